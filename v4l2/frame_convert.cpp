#include "v4l2/frame_convert.h"

#include <linux/videodev2.h>

#include <algorithm>

#include "jpeg/jpeg_decoder.h"

namespace v4l2 {
namespace {

// Where each destination sample takes its two source samples and the second
// one's weight out of 256.
struct Tap {
  int first, second, weight;
};

// Destination samples 0..count-1 over source samples offset..offset+span-1
// (of 0..limit-1), centre on centre.
std::vector<Tap> Taps(int count, int offset, int span, int limit) {
  std::vector<Tap> taps(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Source position of the destination sample's centre, in 1/256 samples.
    const int64_t at = (static_cast<int64_t>(2 * i + 1) * span * 256) / (2 * count) - 128 + int64_t{offset} * 256;
    const int64_t clamped = std::clamp<int64_t>(at, 0, int64_t{limit - 1} * 256);
    const int first = static_cast<int>(clamped >> 8);
    taps[static_cast<size_t>(i)] = {first, std::min(first + 1, limit - 1), static_cast<int>(clamped & 255)};
  }
  return taps;
}

// The horizontal blend of two vertically blended samples (each in 1/256).
inline uint8_t Mix(uint32_t left, uint32_t right, const Tap& x) {
  return static_cast<uint8_t>((left * (256 - x.weight) + right * x.weight + (1u << 15)) >> 16);
}

}  // namespace

void ScaleYuyv(const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination, int width,
               int height) {
  int cutWidth = sourceWidth, cutHeight = sourceHeight;
  if (static_cast<int64_t>(sourceWidth) * height > static_cast<int64_t>(sourceHeight) * width) {
    cutWidth = static_cast<int>(static_cast<int64_t>(sourceHeight) * width / height) & ~1;
  } else {
    cutHeight = static_cast<int>(static_cast<int64_t>(sourceWidth) * height / width);
  }
  const int left = ((sourceWidth - cutWidth) / 2) & ~1;
  const int top = (sourceHeight - cutHeight) / 2;
  const std::vector<Tap> rows = Taps(height, top, cutHeight, sourceHeight);
  const std::vector<Tap> luma = Taps(width, left, cutWidth, sourceWidth);
  const std::vector<Tap> chroma = Taps(width / 2, left / 2, cutWidth / 2, sourceWidth / 2);
  // Each destination row blends its two source rows first (the bytes of the
  // cut, in 1/256), then along the row: the same sums as a bilinear blend
  // taken the other way round, so the result does not depend on the order.
  const size_t stride = static_cast<size_t>(sourceWidth) * 2;
  // A tap may fall a sample outside the cut (then clamped to the frame): a
  // pixel pair's margin on each side.
  const size_t from = static_cast<size_t>(std::max(0, 2 * left - 4));
  const size_t to = std::min(stride, static_cast<size_t>(2 * (left + cutWidth) + 4));
  std::vector<uint16_t> blended(stride);
  for (int y = 0; y < height; ++y) {
    const Tap& r = rows[static_cast<size_t>(y)];
    const uint8_t* a = source + static_cast<size_t>(r.first) * stride;
    const uint8_t* b = source + static_cast<size_t>(r.second) * stride;
    const auto upper = static_cast<uint16_t>(256 - r.weight), lower = static_cast<uint16_t>(r.weight);
    for (size_t i = from; i < to; ++i) blended[i] = static_cast<uint16_t>(a[i] * upper + b[i] * lower);
    uint8_t* out = destination + static_cast<size_t>(y) * width * 2;
    for (int x = 0; x < width; ++x) {
      const Tap& t = luma[static_cast<size_t>(x)];
      out[2 * x] = Mix(blended[2 * static_cast<size_t>(t.first)], blended[2 * static_cast<size_t>(t.second)], t);
    }
    for (int k = 0; k < width / 2; ++k) {
      const Tap& t = chroma[static_cast<size_t>(k)];
      const size_t p = 4 * static_cast<size_t>(t.first), q = 4 * static_cast<size_t>(t.second);
      out[4 * k + 1] = Mix(blended[p + 1], blended[q + 1], t);
      out[4 * k + 3] = Mix(blended[p + 3], blended[q + 3], t);
    }
  }
}

FrameConverter::FrameConverter() { JpegCreateDecoder(&decoder_, kJpegYuyv422); }

FrameConverter::~FrameConverter() { JpegDestroyDecoder(&decoder_); }

bool FrameConverter::Convert(uint32_t pixelFormat, const uint8_t* data, size_t size, int sourceWidth,
                             int sourceHeight, int width, int height, std::vector<uint8_t>& out) {
  if (sourceWidth < 2 || sourceHeight < 1 || width < 2 || height < 1 || (width & 1) || (sourceWidth & 1)) return false;
  const size_t sourceBytes = static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight) * 2;
  const uint8_t* picture = data;
  if (pixelFormat == V4L2_PIX_FMT_MJPEG) {
    int w = 0, h = 0;
    if (decoder_ == nullptr || size > UINT32_MAX ||
        JpegParseHeaders(decoder_, data, static_cast<uint32_t>(size), &w, &h) != 0 || w != sourceWidth ||
        h != sourceHeight) {
      return false;
    }
    // What the decoder leaves untouched (a partial last band) stays mid-grey:
    // only the decoder writes here, and never there.
    if (decoded_.size() != sourceBytes) decoded_.assign(sourceBytes, 128);
    if (JpegDecodeFrame(decoder_, decoded_.data(), static_cast<uint32_t>(decoded_.size())) != 0) return false;
    picture = decoded_.data();
  } else if (pixelFormat != V4L2_PIX_FMT_YUYV || size != sourceBytes) {
    return false;
  }
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
  ScaleYuyv(picture, sourceWidth, sourceHeight, out.data(), width, height);
  return true;
}

}  // namespace v4l2
