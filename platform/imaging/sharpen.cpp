// Unsharp mask: out = in + k * (in - blur), with a 3x3 Gaussian blur
// (1 2 1 / 2 4 2 / 1 2 1, sixteenths), edges repeated outward, and
// k = amount / 400, so 200, 250, 600 and 900 give 0.5, 0.625, 1.5 and 2.25.
// Each channel alone; results clamped to 0..255.
#include <algorithm>
#include <cstdint>

#include "platform/imaging/imaging.h"

namespace imaging {

bool Bitmap::Sharpen(int amount) {
  if (Empty() || amount <= 0) return false;
  const std::vector<uint8_t> in = pixels_;
  const size_t stride = static_cast<size_t>(width_) * 3;
  for (int row = 0; row < height_; ++row) {
    const uint8_t* lines[3] = {
        in.data() + static_cast<size_t>(std::max(row - 1, 0)) * stride,
        in.data() + static_cast<size_t>(row) * stride,
        in.data() + static_cast<size_t>(std::min(row + 1, height_ - 1)) * stride,
    };
    uint8_t* out = pixels_.data() + static_cast<size_t>(row) * stride;
    for (int column = 0; column < width_; ++column) {
      const size_t at[3] = {static_cast<size_t>(std::max(column - 1, 0)) * 3,
                            static_cast<size_t>(column) * 3,
                            static_cast<size_t>(std::min(column + 1, width_ - 1)) * 3};
      for (size_t channel = 0; channel < 3; ++channel) {
        int blur16 = 0;
        for (int r = 0; r < 3; ++r) {
          const uint8_t* line = lines[r] + channel;
          const int horizontal = line[at[0]] + 2 * line[at[1]] + line[at[2]];
          blur16 += r == 1 ? 2 * horizontal : horizontal;
        }
        const int centre = lines[1][at[1] + channel];
        // k * (in - blur) = amount * (16 in - blur16) / 6400, rounded half away from 0.
        const int64_t scaled = int64_t{amount} * (16 * centre - blur16);
        const int64_t delta = scaled >= 0 ? (scaled + 3200) / 6400 : -((3200 - scaled) / 6400);
        out[at[1] + channel] = static_cast<uint8_t>(std::clamp<int64_t>(centre + delta, 0, 255));
      }
    }
  }
  return true;
}

}  // namespace imaging
