// The lens out of focus: a flat disc, the shape a defocused lens spreads a
// point into. Each output pixel sums, for every row of the disc, a run of
// the input row taken from that row's running sums, so the cost grows with
// the radius, not its square.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/sim_internal.h"

namespace sim::internal {
namespace {

void BlurPlane(uint8_t* plane, int width, int height, int stride, int rx, int ry) {
  if (width <= 0 || height <= 0 || (rx <= 0 && ry <= 0)) return;
  // Half widths of the disc's rows (an ellipse when the radii differ).
  std::vector<int> half(static_cast<size_t>(2 * ry + 1));
  int64_t area = 0;
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = ry == 0 ? 0.0 : static_cast<double>(dy) / (ry + 0.5);
    half[static_cast<size_t>(dy + ry)] = static_cast<int>(std::floor((rx + 0.5) * std::sqrt(std::max(0.0, 1 - t * t))));
    area += 2 * half[static_cast<size_t>(dy + ry)] + 1;
  }
  // Running sums of every row, the edge repeated rx pixels outwards.
  const int padded = width + 2 * rx + 1;
  std::vector<int64_t> sums(static_cast<size_t>(height) * padded);
  for (int y = 0; y < height; ++y) {
    int64_t* s = sums.data() + static_cast<size_t>(y) * padded;
    const uint8_t* row = plane + static_cast<size_t>(y) * stride;
    s[0] = 0;
    for (int i = 0; i < width + 2 * rx; ++i) s[i + 1] = s[i] + row[std::clamp(i - rx, 0, width - 1)];
  }
  std::vector<uint8_t> out(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int64_t total = 0;
      for (int dy = -ry; dy <= ry; ++dy) {
        const int h = half[static_cast<size_t>(dy + ry)];
        const int64_t* s = sums.data() + static_cast<size_t>(std::clamp(y + dy, 0, height - 1)) * padded;
        total += s[x + rx + h + 1] - s[x + rx - h];
      }
      out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((total + area / 2) / area);
    }
  }
  for (int y = 0; y < height; ++y) {
    std::copy_n(out.data() + static_cast<size_t>(y) * width, width, plane + static_cast<size_t>(y) * stride);
  }
}

}  // namespace

void Defocus(YuvPlanes* planes, int radius) {
  if (radius <= 0) return;
  const int pairs = (planes->width + 1) / 2;
  BlurPlane(planes->y.data(), planes->width, planes->height, planes->yStride, radius, radius);
  // Chroma pairs are two pixels wide: half the radius across.
  BlurPlane(planes->cb.data(), pairs, planes->height, planes->cStride, radius / 2, radius);
  BlurPlane(planes->cr.data(), pairs, planes->height, planes->cStride, radius / 2, radius);
  // The encoder reads the padding; it repeats the blurred edge.
  for (int y = 0; y < planes->paddedHeight; ++y) {
    const int from = std::min(y, planes->height - 1);
    uint8_t* yRow = planes->y.data() + static_cast<size_t>(y) * planes->yStride;
    const uint8_t* ySrc = planes->y.data() + static_cast<size_t>(from) * planes->yStride;
    if (y != from) std::copy_n(ySrc, planes->width, yRow);
    std::fill(yRow + planes->width, yRow + planes->yStride, yRow[planes->width - 1]);
    for (std::vector<uint8_t>* c : {&planes->cb, &planes->cr}) {
      uint8_t* cRow = c->data() + static_cast<size_t>(y) * planes->cStride;
      if (y != from) std::copy_n(c->data() + static_cast<size_t>(from) * planes->cStride, pairs, cRow);
      std::fill(cRow + pairs, cRow + planes->cStride, cRow[pairs - 1]);
    }
  }
}

}  // namespace sim::internal
