// Pictures for the quality measures' tests: photographs and frames turned
// into the delivered picture's form (top-down BGR), blurred as a lens out of
// focus blurs, or lit from one side.
#ifndef TORVANE_TESTS_QUALITY_QUALITY_PICTURES_H
#define TORVANE_TESTS_QUALITY_QUALITY_PICTURES_H

#include <cstdint>
#include <vector>

#include "face/grey_picture.h"
#include "tests/face/photo.h"

namespace face_test {

// Top-down BGR, width * 3 bytes a row.
struct Bgr {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  size_t RowBytes() const { return static_cast<size_t>(width) * 3; }
};
Bgr ToBgr(const Rgb& rgb);
// The upright picture of a 640 x 480 bottom-up BGR frame.
Bgr FromFrame(const std::vector<uint8_t>& bgrBottomUp);

// A flat disc blur of `radius` pixels (the lens out of focus); 0 leaves it.
Bgr Defocused(const Bgr& picture, int radius);
// A light from the left: brightness 100 % up to column `from`, falling
// linearly to `rightShare` at column `to` and staying there.
Bgr LitFromLeft(const Bgr& picture, int from, int to, double rightShare);
// Every pixel times `gain`, clamped.
Bgr Exposed(const Bgr& picture, double gain);

face::GreyPicture Grey(const Bgr& picture);

}  // namespace face_test

#endif
