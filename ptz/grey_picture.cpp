/*
 * Turns a bottom-up BGR frame into a top-down grey picture and shrinks such pictures by half, each
 * time returning a new picture, so that a caller can halve repeatedly to build a pyramid.
 */
#include "ptz/grey_picture.h"

namespace ptz {

GreyPicture GreyFromLinkFrame(const uint8_t* bgr, int width, int height) {
  GreyPicture grey;
  grey.width = width;
  grey.height = height;
  grey.values.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Undoes the bottom-up order: with a height of 480, output row 0 reads source row 479.
    const uint8_t* p = bgr + static_cast<size_t>(height - 1 - y) * width * 3;
    float* out = grey.values.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, p += 3) {
      out[x] = 0.114f * p[0] + 0.587f * p[1] + 0.299f * p[2];
    }
  }
  return grey;
}

GreyPicture Halve(const GreyPicture& picture) {
  GreyPicture half;
  // Rounding down keeps 2 * x + 1 inside the source: a width of 5 gives 2 columns, which read
  // columns 0 to 3.
  half.width = picture.width / 2;
  half.height = picture.height / 2;
  half.values.resize(static_cast<size_t>(half.width) * half.height);
  for (int y = 0; y < half.height; ++y) {
    const float* a = picture.values.data() + static_cast<size_t>(2 * y) * picture.width;
    const float* b = a + picture.width;
    float* out = half.values.data() + static_cast<size_t>(y) * half.width;
    for (int x = 0; x < half.width; ++x) {
      out[x] = 0.25f * (a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1]);
    }
  }
  return half;
}

}  // namespace ptz
