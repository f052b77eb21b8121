// Decodes 4:2:0 frames of any size, restart interval, tables and scan data
// (input layout in jpeg420_input.h) in every output kind. Each parses; the packed kinds give
// the two sample rows of a chroma row the same chroma; the colour kinds
// agree with the packed one; lines of a last partial band stay untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "jpeg/jpeg_decoder.h"
#include "tests/fuzz/jpeg420_input.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr uint8_t kUntouched = 0xA5;

std::vector<uint8_t> Decode(const std::vector<uint8_t>& frame, int kind, int width, int height) {
  JpegDecoder* d = nullptr;
  Check(JpegCreateDecoder(&d, kind) == 0);
  int w = 0, h = 0;
  Check(JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), &w, &h) == 0);
  Check(w == width && h == height);
  std::vector<uint8_t> out(JpegOutputSize(d), kUntouched);
  Check(out.size() == static_cast<size_t>(width) * height * (kind <= kJpegUyvy422 ? 2 : 3));
  Check(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size()) - 1) == 5);
  Check(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())) == 0);
  JpegDestroyDecoder(&d);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const jpeg420_fuzz::Input in = jpeg420_fuzz::Read(data, size);
  const std::vector<uint8_t> frame = jpeg420_fuzz::Frame(in);
  const int w = in.width, h = in.height;
  const int rows = h / 8 * 8;
  const std::vector<uint8_t> yuyv = Decode(frame, kJpegYuyv422, w, h);
  const std::vector<uint8_t> uyvy = Decode(frame, kJpegUyvy422, w, h);
  const std::vector<uint8_t> bgr = Decode(frame, kJpegBgrBottomUp, w, h);
  const std::vector<uint8_t> rgb = Decode(frame, kJpegRgbBottomUp, w, h);
  const size_t stride = static_cast<size_t>(w) * 2;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = yuyv.data() + y * stride;
    const uint8_t* other = uyvy.data() + y * stride;
    const uint8_t* b = bgr.data() + static_cast<size_t>(h - 1 - y) * w * 3;
    const uint8_t* r = rgb.data() + static_cast<size_t>(h - 1 - y) * w * 3;
    for (int x = 0; x < w; ++x) {
      if (y >= rows) {
        Check(row[2 * x] == kUntouched && row[2 * x + 1] == kUntouched && b[3 * x] == kUntouched);
        continue;
      }
      Check(other[2 * x + 1] == row[2 * x] && other[2 * x] == row[2 * x + 1]);
      Check(b[3 * x] == r[3 * x + 2] && b[3 * x + 1] == r[3 * x + 1] && b[3 * x + 2] == r[3 * x]);
      if (y % 2 == 1) Check(row[2 * x + 1] == row[2 * x + 1 - static_cast<ptrdiff_t>(stride)]);
    }
  }
  return 0;
}
