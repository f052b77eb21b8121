// The picture the operator sees, as the face finder wants it: grey, upright,
// cropped and shrunk. Plain C++; no imaging library.
#ifndef TORVANE_FACE_GREY_PICTURE_H
#define TORVANE_FACE_GREY_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "face/face.h"

namespace face {

// Grey levels, top row first, `width` bytes a row.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
inline constexpr int kFrameRowBytes = kFrameWidth * 3;
inline constexpr int kFrameBytes = kFrameRowBytes * kFrameHeight;

// The crop `view` selects in the turned frame, clamped to that frame (a crop
// partly outside keeps its inside part; one wholly outside is empty).
struct CropRect {
  int left = 0, top = 0, width = 0, height = 0;
};
CropRect ClampedCrop(const PictureView& view);

// The picture the operator sees of a 640 x 480 bottom-up BGR frame (1920-byte
// rows): turned by view.rotation, cropped, converted to BT.601 luma and
// shrunk by `shrink` (>= 1) with a box average; a partial block at the right
// or bottom edge is dropped. Rotation 1 maps the turned frame's (u, v) to the
// frame's (v, 479 - u), rotation 2 to (639 - v, u), both top-down. Empty when
// the crop is empty or smaller than one block.
GreyPicture UprightGrey(const uint8_t* bgrBottomUp, const PictureView& view, int shrink);

// The picture scaled by `factor` (0 < factor <= 1), bilinear between pixel
// centres; the same picture for 1.
GreyPicture Scaled(const GreyPicture& picture, double factor);

}  // namespace face

#endif  // TORVANE_FACE_GREY_PICTURE_H
