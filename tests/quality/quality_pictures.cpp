/*
 * Turns RGB pictures and bottom-up camera frames into top-down BGR, and makes faulty copies for
 * the quality checks to catch: blurred, shaded across, or scaled in brightness. Pixels lie three
 * bytes each with no row padding, which the index sums here rely on. The fault makers change a
 * copy, so one source can serve several cases.
 */
#include "tests/quality/quality_pictures.h"

#include <algorithm>
#include <cmath>

#include "quality/quality.h"

namespace face_test {

Bgr ToBgr(const Rgb& rgb) {
  Bgr out{rgb.width, rgb.height, std::vector<uint8_t>(rgb.pixels.size())};
  for (size_t i = 0; i + 2 < rgb.pixels.size(); i += 3) {
    out.pixels[i] = rgb.pixels[i + 2];
    out.pixels[i + 1] = rgb.pixels[i + 1];
    out.pixels[i + 2] = rgb.pixels[i];
  }
  return out;
}

Bgr FromFrame(const std::vector<uint8_t>& bgrBottomUp) {
  constexpr int kW = 640, kH = 480;
  Bgr out{kW, kH, std::vector<uint8_t>(static_cast<size_t>(kW) * kH * 3)};
  for (int y = 0; y < kH; ++y) {
    // The frame must hold at least 640 * 480 * 3 bytes, as nothing checks its size; output row 0
    // comes from stored row 479.
    std::copy_n(bgrBottomUp.data() + static_cast<size_t>(kH - 1 - y) * kW * 3, kW * 3,
                out.pixels.data() + static_cast<size_t>(y) * kW * 3);
  }
  return out;
}

Bgr Defocused(const Bgr& picture, int radius) {
  if (radius <= 0) return picture;
  Bgr out = picture;
  // The disc's offsets once; the picture's edge repeats outwards.
  std::vector<std::pair<int, int>> disc;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // Radius 1 keeps 5 offsets, radius 2 keeps 13; the centre always counts, so the division
      // below never meets zero.
      if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (const auto& [dx, dy] : disc) {
        const int sx = std::clamp(x + dx, 0, picture.width - 1), sy = std::clamp(y + dy, 0, picture.height - 1);
        const uint8_t* p = picture.pixels.data() + (static_cast<size_t>(sy) * picture.width + sx) * 3;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
      }
      uint8_t* d = out.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 3;
      const int n = static_cast<int>(disc.size());
      // Adding half the count rounds to nearest instead of down, so blurring doesn't darken the
      // picture.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

Bgr LitFromLeft(const Bgr& picture, int from, int to, double rightShare) {
  Bgr out = picture;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double along = std::clamp(double(x - from) / std::max(1, to - from), 0.0, 1.0);
      // From 170 to 370 with a share of 0.3, column 270 is halfway and gets 0.65.
      const double gain = 1 - (1 - rightShare) * along;
      uint8_t* d = out.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 3;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(d[c] * gain));
    }
  }
  return out;
}

Bgr Exposed(const Bgr& picture, double gain) {
  Bgr out = picture;
  // Clamped before narrowing, or 200 at gain 1.6 would wrap from 320 to 64 instead of burning out
  // at 255.
  for (uint8_t& v : out.pixels) v = static_cast<uint8_t>(std::clamp(std::lround(v * gain), 0L, 255L));
  return out;
}

face::GreyPicture Grey(const Bgr& picture) {
  return quality::GreyOf(picture.pixels.data(), picture.width, picture.height, picture.RowBytes());
}

}  // namespace face_test
