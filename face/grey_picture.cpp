/*
 * Turns a raw colour frame into the small upright grey picture a detector reads, in two stages.
 * UprightGrey limits the crop with ClampedCrop, samples luma in the turned picture's order and
 * averages whole blocks; Scaled can then apply the fractional rest of a shrink. Neither keeps
 * state between calls. An empty crop gives a 0 x 0 picture, which Scaled hands back unchanged.
 */
#include "face/grey_picture.h"

#include <algorithm>
#include <cmath>

namespace face {

CropRect ClampedCrop(const PictureView& view) {
  // Rotations 1 and 2 are quarter turns, so the turned frame is 480 wide and 640 high.
  const bool turned = view.rotation == 1 || view.rotation == 2;
  const int w = turned ? kFrameHeight : kFrameWidth;
  const int h = turned ? kFrameWidth : kFrameHeight;
  // The near edges are clamped first because they are the lower bounds for the far ones: left 600
  // with width 100 keeps 40 columns, left 700 keeps none, and a negative size also ends at 0.
  const int left = std::clamp(view.cropLeft, 0, w);
  const int top = std::clamp(view.cropTop, 0, h);
  // In 64 bits: a crop size near INT_MAX must not wrap.
  const int right = static_cast<int>(std::clamp<int64_t>(int64_t{view.cropLeft} + view.cropWidth, left, w));
  const int bottom = static_cast<int>(std::clamp<int64_t>(int64_t{view.cropTop} + view.cropHeight, top, h));
  return {left, top, right - left, bottom - top};
}

GreyPicture UprightGrey(const uint8_t* bgrBottomUp, const PictureView& view, int shrink) {
  shrink = std::max(shrink, 1);
  const CropRect crop = ClampedCrop(view);
  GreyPicture out;
  out.width = crop.width / shrink;
  out.height = crop.height / shrink;
  if (out.width == 0 || out.height == 0) return {};

  // Luma of the whole crop at full size first, in the turned frame's order,
  // then the box average; the frame is read once per pixel either way.
  const int cw = out.width * shrink;
  // Whole blocks only: a crop 101 wide at shrink 2 gives cw 100, so the block sums stay inside
  // each row.
  const int ch = out.height * shrink;
  std::vector<uint8_t> full(static_cast<size_t>(cw) * ch);
  // Frame pixel (x, y) top-down lives at memory row 479 - y.
  auto luma = [bgrBottomUp](int x, int y) {
    // Bytes run blue, green, red. The weights below add up to 65536, so white comes out as exactly
    // 255.
    const uint8_t* p = bgrBottomUp + static_cast<size_t>(kFrameHeight - 1 - y) * kFrameRowBytes + x * 3;
    // BT.601: 0.299 R + 0.587 G + 0.114 B in 16-bit fixed point, rounded.
    return static_cast<uint8_t>((19595 * p[2] + 38470 * p[1] + 7471 * p[0] + 32768) >> 16);
  };
  for (int v = 0; v < ch; ++v) {
    uint8_t* row = full.data() + static_cast<size_t>(v) * cw;
    const int tv = crop.top + v;
    for (int u = 0; u < cw; ++u) {
      const int tu = crop.left + u;
      switch (view.rotation) {
        // The turned picture's top left is the frame's bottom left here, and its top right for
        // rotation 2.
        case 1: row[u] = luma(tv, kFrameHeight - 1 - tu); break;
        case 2: row[u] = luma(kFrameWidth - 1 - tv, tu); break;
        default: row[u] = luma(tu, tv); break;
      }
    }
  }
  if (shrink == 1) {
    out.pixels = std::move(full);
    return out;
  }

  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const int area = shrink * shrink;
  // One running sum per output column lets the source be read row by row.
  std::vector<int> sums(out.width);
  for (int y = 0; y < out.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int dy = 0; dy < shrink; ++dy) {
      const uint8_t* row = full.data() + static_cast<size_t>(y * shrink + dy) * cw;
      for (int x = 0; x < out.width; ++x) {
        const uint8_t* p = row + x * shrink;
        int s = 0;
        for (int dx = 0; dx < shrink; ++dx) s += p[dx];
        sums[x] += s;
      }
    }
    uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * out.width;
    // Adding half the area rounds to nearest: at shrink 2 a sum of 10 gives 12 / 4 = 3.
    for (int x = 0; x < out.width; ++x) dst[x] = static_cast<uint8_t>((sums[x] + area / 2) / area);
  }
  return out;
}

GreyPicture Scaled(const GreyPicture& picture, double factor) {
  // The blend below needs two pixels each way.
  if (factor >= 1 || factor <= 0 || picture.width < 2 || picture.height < 2) return picture;
  GreyPicture out;
  out.width = std::max(1, static_cast<int>(picture.width * factor));
  out.height = std::max(1, static_cast<int>(picture.height * factor));
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // Taken from the truncated size, not from factor: 101 wide at 0.8 becomes 80, a step of 1.2625,
  // so the output still spans the full width.
  const double sx = static_cast<double>(picture.width) / out.width;
  const double sy = static_cast<double>(picture.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, picture.height - 1.0);
    // The cap keeps row y0 + 1 inside the picture. From 5 rows to 4, y = 3 gives fy 3.875,
    // blending rows 3 and 4 with wy 0.875.
    const int y0 = std::min(static_cast<int>(fy), picture.height - 2);
    const double wy = fy - y0;
    for (int x = 0; x < out.width; ++x) {
      const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, picture.width - 1.0);
      const int x0 = std::min(static_cast<int>(fx), picture.width - 2);
      const double wx = fx - x0;
      const double top = picture.At(x0, y0) * (1 - wx) + picture.At(x0 + 1, y0) * wx;
      const double bottom = picture.At(x0, y0 + 1) * (1 - wx) + picture.At(x0 + 1, y0 + 1) * wx;
      out.pixels[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(std::lround(top * (1 - wy) + bottom * wy));
    }
  }
  return out;
}

}  // namespace face
