/*
 * Turns what a driver enumerates into a flat list of format and size pairs, then picks the one to
 * stream and words the reason. ListOffers is the part that talks to the device; ChooseFormat and
 * FormatsAt work on the list alone, so one listing can be judged again with other flags. The
 * choice goes through exact matches first and ranks the other sizes when none fits, by whether
 * their centre cut covers the wanted picture and then by area. No state is kept between calls.
 */
#include "v4l2/frame_formats.h"

#include <linux/videodev2.h>

#include <algorithm>

namespace v4l2 {
namespace {

bool Listed(uint32_t pixelFormat) { return pixelFormat == V4L2_PIX_FMT_MJPEG || pixelFormat == V4L2_PIX_FMT_YUYV; }

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// The centre of a picture of the wanted shape, as large as the frame allows.
void CentreCut(int width, int height, int wantedWidth, int wantedHeight, int* cutWidth, int* cutHeight) {
  // The two shapes are compared by cross products in 64 bits, so no ratio is rounded. For 640 x
  // 480 wanted, a 1280 x 720 frame gives 614400 > 460800: it is too wide, keeps its height and is
  // cut to 960 x 720. A 1280 x 1024 frame gives 614400 against 655360, keeps its width and is cut
  // to 1280 x 960. Equal products cut nothing.
  if (static_cast<int64_t>(width) * wantedHeight > static_cast<int64_t>(height) * wantedWidth) {
    *cutWidth = static_cast<int>(static_cast<int64_t>(height) * wantedWidth / wantedHeight);
    *cutHeight = height;
  } else {
    *cutWidth = width;
    *cutHeight = static_cast<int>(static_cast<int64_t>(width) * wantedHeight / wantedWidth);
  }
}

// The decoder takes whole 16 x 8 blocks; a size of others would lose its edges.
bool Decodable(const FrameOffer& o) { return o.width % 16 == 0 && o.height % 8 == 0; }

}  // namespace

std::string FormatName(uint32_t pixelFormat) {
  if (pixelFormat == V4L2_PIX_FMT_MJPEG) return "MJPEG";
  if (pixelFormat == V4L2_PIX_FMT_YUYV) return "YUYV";
  std::string name;
  // V4L2 packs a format code with its first character in the lowest byte, so the shifts run 0, 8,
  // 16, 24. Bytes outside printable ASCII become '?', which keeps the name fit for a log line.
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((pixelFormat >> (8 * i)) & 0xFF);
    name.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  return name;
}

std::vector<FrameOffer> ListOffers(Io& io, int fd, int wantedWidth, int wantedHeight) {
  std::vector<FrameOffer> offers;
  // The list normally ends when the driver refuses an index; 64 and, below, 256 bound the loops
  // for a driver that never does.
  for (uint32_t i = 0; i < 64; ++i) {
    v4l2_fmtdesc f{};
    f.index = i;
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io.Ioctl(fd, VIDIOC_ENUM_FMT, &f) != 0) break;
    if (!Listed(f.pixelformat)) continue;
    for (uint32_t k = 0; k < 256; ++k) {
      v4l2_frmsizeenum s{};
      s.index = k;
      s.pixel_format = f.pixelformat;
      // A refusal at index 0 leaves this format without offers, and the outer loop goes on to the
      // next format.
      if (io.Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &s) != 0) break;
      if (s.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
        offers.push_back({f.pixelformat, static_cast<int>(s.discrete.width), static_cast<int>(s.discrete.height)});
        continue;
      }
      // A range (only ever index 0): the wanted size when it is on the range's steps, and its largest.
      const auto& w = s.stepwise;
      // The minimum is tested first because the unsigned v - min would wrap below it, and a step
      // of 0 never reaches the remainder. With a minimum of 160 and a step of 16, 640 is on the
      // range: 480 % 16 is 0.
      const auto on = [](uint32_t v, uint32_t min, uint32_t max, uint32_t step) {
        return min <= v && v <= max && (step <= 1 || (v - min) % step == 0);
      };
      if (on(static_cast<uint32_t>(wantedWidth), w.min_width, w.max_width, w.step_width) &&
          on(static_cast<uint32_t>(wantedHeight), w.min_height, w.max_height, w.step_height)) {
        offers.push_back({f.pixelformat, wantedWidth, wantedHeight});
      }
      // When the wanted size is also the largest, it is listed twice. The exact search takes the
      // first and FormatsAt names a format once, so the repeat changes no result.
      offers.push_back({f.pixelformat, static_cast<int>(w.max_width), static_cast<int>(w.max_height)});
      break;
    }
  }
  return offers;
}

std::optional<FormatChoice> ChooseFormat(const std::vector<FrameOffer>& offers, int wantedWidth, int wantedHeight,
                                         bool mjpegUsable, bool raw) {
  const auto offered = [&offers](uint32_t format, int width, int height) {
    return std::find(offers.begin(), offers.end(), FrameOffer{format, width, height}) != offers.end();
  };
  const std::string wanted = Size(wantedWidth, wantedHeight);
  // The order of these exact matches is the preference itself: YUYV comes before MJPEG for a raw
  // stream, otherwise after it with the reason why MJPEG was passed over.
  if (raw && offered(V4L2_PIX_FMT_YUYV, wantedWidth, wantedHeight)) {
    return FormatChoice{{V4L2_PIX_FMT_YUYV, wantedWidth, wantedHeight}, false, "YUYV " + wanted + " (a raw stream)"};
  }
  if (mjpegUsable && offered(V4L2_PIX_FMT_MJPEG, wantedWidth, wantedHeight)) {
    return FormatChoice{{V4L2_PIX_FMT_MJPEG, wantedWidth, wantedHeight}, false, "MJPEG " + wanted};
  }
  const std::string whyNotMjpeg = mjpegUsable ? "no MJPEG at " + wanted
                                              : "its MJPEG at " + wanted + " comes in a sampling the decoder does not take";
  if (offered(V4L2_PIX_FMT_YUYV, wantedWidth, wantedHeight)) {
    return FormatChoice{{V4L2_PIX_FMT_YUYV, wantedWidth, wantedHeight}, false, "YUYV " + wanted + " (" + whyNotMjpeg + ")"};
  }

  // The nearest other size: the smallest covering the wanted picture once cut
  // to its shape, else the largest; MJPEG before YUYV at the same size.
  const FrameOffer* best = nullptr;
  bool bestCovers = false;
  int64_t bestArea = 0;
  for (const FrameOffer& o : offers) {
    // Sizes without area cannot be cut or ranked. An MJPEG or YUYV offer of the wanted size that
    // gets this far is MJPEG ruled out by mjpegUsable, so it must not return as a candidate.
    if (o.width <= 0 || o.height <= 0 || (o.width == wantedWidth && o.height == wantedHeight)) continue;
    if (o.pixelFormat == V4L2_PIX_FMT_MJPEG && (!mjpegUsable || !Decodable(o))) continue;
    int cutWidth = 0, cutHeight = 0;
    CentreCut(o.width, o.height, wantedWidth, wantedHeight, &cutWidth, &cutHeight);
    const bool covers = cutWidth >= wantedWidth && cutHeight >= wantedHeight;
    const int64_t area = static_cast<int64_t>(o.width) * o.height;
    bool better = best == nullptr;
    if (!better && covers != bestCovers) better = covers;
    // Covering offers compete for the smallest area, the others for the largest. Among 320 x 240,
    // 1280 x 720 and 800 x 600 for 640 x 480, the first does not cover, and 800 x 600 (480000)
    // beats 1280 x 720 (921600).
    if (!better && covers == bestCovers && area != bestArea) better = covers ? area < bestArea : area > bestArea;
    if (!better && area == bestArea && covers == bestCovers) {
      // On a full tie the earlier offer stays, unless it is not MJPEG and this one is.
      better = o.pixelFormat == V4L2_PIX_FMT_MJPEG && best->pixelFormat != V4L2_PIX_FMT_MJPEG;
    }
    if (better) {
      best = &o;
      bestCovers = covers;
      bestArea = area;
    }
  }
  if (best == nullptr) return std::nullopt;
  int cutWidth = 0, cutHeight = 0;
  CentreCut(best->width, best->height, wantedWidth, wantedHeight, &cutWidth, &cutHeight);
  std::string how = FormatName(best->pixelFormat) + " " + Size(best->width, best->height) + ", ";
  // A cut equal to the whole frame is worded as plain scaling, as for 800 x 600. For 1280 x 720
  // the text reads "its centre 960 x 720 scaled to 640 x 480".
  how += cutWidth == best->width && cutHeight == best->height ? "scaled" : "its centre " + Size(cutWidth, cutHeight) + " scaled";
  how += " to " + wanted + " (no MJPEG or YUYV at " + wanted + ")";
  return FormatChoice{*best, true, how};
}

std::string FormatsAt(const std::vector<FrameOffer>& offers, int width, int height) {
  std::string out;
  for (const FrameOffer& o : offers) {
    if (o.width != width || o.height != height) continue;
    const std::string name = FormatName(o.pixelFormat);
    if (out.find(name) != std::string::npos) continue;
    out += (out.empty() ? "" : ", ") + name;
  }
  return out.empty() ? "none" : out;
}

}  // namespace v4l2
