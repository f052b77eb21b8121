// A frame of the camera link as grey levels, top row first, and its halved
// copies: what measuring the picture's movement works on.
#ifndef TORVANE_PTZ_GREY_PICTURE_H
#define TORVANE_PTZ_GREY_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ptz {

struct GreyPicture {
  int width = 0, height = 0;
  std::vector<float> values;  // row after row, the picture's top row first

  float At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// bgr: width * height pixels of blue, green, red, rows of width * 3 bytes,
// the picture's top row last (the link's BGR24 frame).
GreyPicture GreyFromLinkFrame(const uint8_t* bgr, int width, int height);

// Half the size, each value the mean of a 2 x 2 block; an odd last row or
// column is dropped.
GreyPicture Halve(const GreyPicture& picture);

}  // namespace ptz

#endif  // TORVANE_PTZ_GREY_PICTURE_H
