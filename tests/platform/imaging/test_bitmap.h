// Small pictures for the imaging tests, built through the library's own
// entry point (a bottom-up padded DIB) so no test reaches past the interface.
#ifndef TORVANE_TESTS_PLATFORM_IMAGING_TEST_BITMAP_H
#define TORVANE_TESTS_PLATFORM_IMAGING_TEST_BITMAP_H

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/imaging/imaging.h"

namespace imaging_test {

struct Bgr {
  uint8_t b, g, r;
  bool operator==(const Bgr&) const = default;
};

// A DIB whose padding bytes hold 0xEE, so a reader that copies padding shows.
inline std::vector<uint8_t> MakeDib(int width, int height,
                                    const std::function<Bgr(int row, int column)>& colour) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> dib(stride * height, 0xEE);
  for (int row = 0; row < height; ++row) {
    uint8_t* line = dib.data() + static_cast<size_t>(height - 1 - row) * stride;
    for (int column = 0; column < width; ++column) {
      const Bgr c = colour(row, column);
      line[column * 3] = c.b;
      line[column * 3 + 1] = c.g;
      line[column * 3 + 2] = c.r;
    }
  }
  return dib;
}

inline imaging::Bitmap MakeBitmap(int width, int height,
                                  const std::function<Bgr(int row, int column)>& colour,
                                  int32_t xPpm = 3782, int32_t yPpm = 3782) {
  const std::vector<uint8_t> dib = MakeDib(width, height, colour);
  imaging::Bitmap bitmap;
  bitmap.CreateFromDib(width, height, dib.data(), xPpm, yPpm);
  return bitmap;
}

// A colour that tells every pixel of a picture up to 256 x 256 apart.
inline Bgr Label(int row, int column) {
  return {static_cast<uint8_t>(column), static_cast<uint8_t>(row),
          static_cast<uint8_t>(0x80 | ((row + column) & 0x7F))};
}

inline Bgr At(const imaging::Bitmap& bitmap, int row, int column) {
  const uint8_t* p = bitmap.Pixels() + (static_cast<size_t>(row) * bitmap.Width() + column) * 3;
  return {p[0], p[1], p[2]};
}

inline std::vector<uint8_t> Bytes(const imaging::Bitmap& bitmap) {
  const size_t size = static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 3;
  return std::vector<uint8_t>(bitmap.Pixels(), bitmap.Pixels() + size);
}

}  // namespace imaging_test

#endif  // TORVANE_TESTS_PLATFORM_IMAGING_TEST_BITMAP_H
