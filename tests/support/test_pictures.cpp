/*
 * Fills a tightly packed RGB picture pixel by pixel, row by row, from a formula chosen by the
 * content kind. Noise and the photo-like kind also draw one number per pixel from a single
 * generator, so their result depends on the seed and on the scan order. The other kinds ignore the
 * seed.
 */
#include "tests/support/test_pictures.h"

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

// Small deterministic generator so pictures never depend on the standard library's engines.
struct XorShift32 {
  uint32_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// Rounds and limits before narrowing, since a bare cast would wrap: 256 would become 0.
uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

const char* ContentName(PictureContent content) {
  switch (content) {
    case PictureContent::kGradient: return "gradient";
    case PictureContent::kNoise: return "noise";
    case PictureContent::kEdges: return "edges";
    case PictureContent::kSaturated: return "saturated";
    case PictureContent::kFlatGrey: return "flat_grey";
    case PictureContent::kPhotoLike: return "photo_like";
  }
  return "unknown";
}

RgbPicture MakeTestPicture(PictureContent content, int width, int height, uint32_t seed) {
  RgbPicture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  // The added 1 gives seed 0 the state 1; a xorshift state of zero would stay zero for ever.
  XorShift32 rng{seed * 2654435761u + 1u};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &p.rgb[(static_cast<size_t>(y) * width + x) * 3];
      switch (content) {
        case PictureContent::kGradient:
          // The last column reaches exactly 255; the max avoids dividing by zero when the picture
          // is one pixel wide.
          px[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
          px[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
          px[2] = static_cast<uint8_t>((x + y) * 255 / std::max(1, width + height - 2));
          break;
        case PictureContent::kNoise: {
          const uint32_t r = rng.Next();
          px[0] = static_cast<uint8_t>(r);
          px[1] = static_cast<uint8_t>(r >> 8);
          px[2] = static_cast<uint8_t>(r >> 16);
          break;
        }
        case PictureContent::kEdges: {
          const bool on = ((x / 7) + (y / 5)) % 2 == 0 || (x % 31) == 0;
          px[0] = px[1] = px[2] = on ? 255 : 0;
          // In rows 13 to 25 of every 39, clearing green turns white into magenta, so edges there
          // are in colour too.
          if ((y / 13) % 3 == 1) px[1] = 0;
          break;
        }
        case PictureContent::kSaturated: {
          static const uint8_t colours[6][3] = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},
                                                {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
          // Each row of 9-pixel tiles shifts the palette by two: x = 20, y = 10 gives 2 + 2 = 4,
          // cyan.
          const uint8_t* c = colours[((x / 9) + (y / 9) * 2) % 6];
          px[0] = c[0];
          px[1] = c[1];
          px[2] = c[2];
          break;
        }
        case PictureContent::kFlatGrey:
          px[0] = px[1] = px[2] = 128;
          break;
        case PictureContent::kPhotoLike: {
          // A lit face-like ellipse on a soft background, with mild sensor noise.
          const double cx = width * 0.5, cy = height * 0.45;
          const double dx = (x - cx) / (width * 0.18), dy = (y - cy) / (height * 0.3);
          const double d = dx * dx + dy * dy;
          // One offset from -4 to 4 is shared by all three channels, so the grain changes
          // brightness rather than hue.
          const double noise = static_cast<int>(rng.Next() % 9) - 4;
          double r = 70 + 40.0 * y / height, g = 90 + 30.0 * x / width, b = 120;
          if (d < 1.0) {
            // d runs from 0 at the centre to 1 at the rim, so red falls from 220 to about 143.
            const double shade = 1.0 - 0.35 * d;
            r = 220 * shade;
            g = 170 * shade;
            b = 140 * shade;
          }
          px[0] = Clamp(r + noise);
          px[1] = Clamp(g + noise);
          px[2] = Clamp(b + noise);
          break;
        }
      }
    }
  }
  return p;
}

}  // namespace testing_support
