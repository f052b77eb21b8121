// Which of a camera's pixel formats and frame sizes the station streams.
//
// The station's pictures are 640 x 480. In order of preference: MJPEG at that
// size (decoded by the camera link, 4:2:2 or 4:2:0, whichever the camera
// uses); YUYV at that size; else the nearest size the camera offers, MJPEG
// before YUYV, its centre cut to 4:3 and scaled. The nearest size is the
// smallest whose 4:3 centre covers the picture, else the largest one.
#ifndef TORVANE_V4L2_FRAME_FORMATS_H
#define TORVANE_V4L2_FRAME_FORMATS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "v4l2/v4l2_io.h"

namespace v4l2 {

// One pixel format at one frame size, as VIDIOC_ENUM_FMT and
// VIDIOC_ENUM_FRAMESIZES report it (a stepwise range gives the wanted size
// when it lies inside, and its largest size).
struct FrameOffer {
  uint32_t pixelFormat = 0;  // V4L2_PIX_FMT_MJPEG or V4L2_PIX_FMT_YUYV; others are not listed
  int width = 0, height = 0;
  bool operator==(const FrameOffer&) const = default;
};

// The MJPEG and YUYV sizes the open device offers, in the driver's order.
std::vector<FrameOffer> ListOffers(Io& io, int fd, int wantedWidth, int wantedHeight);

struct FormatChoice {
  FrameOffer offer;
  // The pictures the camera link gets: as sent (MJPEG of the wanted size,
  // YUYV of the wanted size) or converted here to YUYV of the wanted size.
  bool converted = false;
  std::string reason;  // one line for standard error
};

// The format to stream for pictures of wantedWidth x wantedHeight, if any.
// `mjpegUsable` false skips MJPEG (its frames came in a sampling the decoder
// does not take); `raw` puts YUYV at the wanted size first (a raw stream).
std::optional<FormatChoice> ChooseFormat(const std::vector<FrameOffer>& offers, int wantedWidth, int wantedHeight,
                                         bool mjpegUsable = true, bool raw = false);

// "MJPEG, YUYV" of the formats offered at exactly width x height; "none".
std::string FormatsAt(const std::vector<FrameOffer>& offers, int width, int height);

// "MJPEG", "YUYV" or the four characters of another code.
std::string FormatName(uint32_t pixelFormat);

}  // namespace v4l2

#endif  // TORVANE_V4L2_FRAME_FORMATS_H
