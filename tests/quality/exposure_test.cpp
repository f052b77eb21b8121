// Exposure judged fairly across skin tones: drawn faces in each of the ten
// Monk skin tones on a light backdrop, correctly lit, then over-exposed,
// the whole picture far too dark, and the face alone in deep shadow; and
// the bounds of the picture's own light and of burning out in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "quality/quality.h"

namespace {

using quality::CheckResult;
using quality::QualityCheck;

// The ten tones of the Monk scale as sRGB swatches, 1 the lightest.
struct ExposureTone {
  uint8_t r, g, b;
};
constexpr std::array<ExposureTone, 10> kMonkTones = {{{246, 237, 228},
                                                      {243, 231, 219},
                                                      {247, 234, 208},
                                                      {234, 218, 186},
                                                      {215, 189, 150},
                                                      {160, 126, 86},
                                                      {130, 92, 67},
                                                      {96, 65, 52},
                                                      {58, 49, 42},
                                                      {41, 36, 32}}};

constexpr int kExposureW = 240, kExposureH = 300;
constexpr uint8_t kBackdrop = 200;  // a light grey backdrop, correctly exposed

// The face box; the measures take it without its outer tenth.
face::Face ExposureFace() {
  face::Face f;
  f.left = 70, f.right = 170, f.top = 110, f.bottom = 210;
  f.crown = 60, f.eyeLine = 140, f.chin = 215, f.centreX = 120;
  return f;
}

struct ExposurePicture {
  std::vector<uint8_t> bgr;  // top-down, kExposureW * 3 a row
  face::GreyPicture grey;
};

uint8_t ExposureClamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The face lit from above so that its brightest skin reads the swatch and
// the rest falls off to 80 % of it, with brows, eyes and mouth at 30 %;
// `gain` is the exposure on the whole picture, `faceGain` on the face alone.
ExposurePicture DrawnFace(const ExposureTone& tone, double gain, double faceGain = 1) {
  ExposurePicture p;
  p.bgr.assign(static_cast<size_t>(kExposureW) * kExposureH * 3, 0);
  const face::Face f = ExposureFace();
  for (int y = 0; y < kExposureH; ++y) {
    for (int x = 0; x < kExposureW; ++x) {
      uint8_t* px = p.bgr.data() + (static_cast<size_t>(y) * kExposureW + x) * 3;
      const bool inFace = x >= f.left && x < f.right && y >= f.top && y < f.bottom;
      if (!inFace) {
        px[0] = px[1] = px[2] = ExposureClamp(kBackdrop * gain);
        continue;
      }
      const double u = (x - f.left) / (f.right - f.left), v = (y - f.top) / (f.bottom - f.top);
      double shade = 1.0 - 0.2 * v - 0.1 * std::abs(u - 0.5);
      const bool brow = v > 0.22 && v < 0.28 && ((u > 0.2 && u < 0.42) || (u > 0.58 && u < 0.8));
      const bool eye = v > 0.32 && v < 0.38 && ((u > 0.25 && u < 0.4) || (u > 0.6 && u < 0.75));
      const bool mouth = v > 0.72 && v < 0.77 && u > 0.35 && u < 0.65;
      if (brow || eye || mouth) shade = 0.3;
      const double k = shade * gain * faceGain;
      px[0] = ExposureClamp(tone.b * k), px[1] = ExposureClamp(tone.g * k), px[2] = ExposureClamp(tone.r * k);
    }
  }
  p.grey = quality::GreyOf(p.bgr.data(), kExposureW, kExposureH, kExposureW * 3);
  return p;
}

CheckResult ExposureOf(const ExposurePicture& p, const quality::QualityRules& rules = {}) {
  quality::Shot shot;
  shot.topDownBgr = p.bgr.data();
  shot.rowBytes = kExposureW * 3;
  return quality::MeasureQuality(p.grey, {ExposureFace()}, rules, shot).Of(QualityCheck::kExposure);
}

std::string ExposureTrace(const CheckResult& c) {
  return "mean " + std::to_string(c.value) + " range " + std::to_string(c.min.value_or(-1)) + ".." +
         std::to_string(c.max.value_or(-1)) + " reference " + std::to_string(c.reference) + " black " +
         std::to_string(c.clippedDark) + " burnt " + std::to_string(c.clippedBright) + ": " + quality::OperatorLine(c);
}

TEST(ExposureAcrossTones, EachToneLitRightPassesAndEachFaultFailsOnItsSide) {
  enum class Side { kInside, kBelow, kAbove };
  struct Fault {
    const char* name;
    double (*gain)(const ExposureTone&);
    double faceGain;
    Side side;
  };
  // Over-exposed: the face's middle channel a quarter past full scale, as
  // many stops as that takes for its tone. Far too dark: the picture at 35 %,
  // its backdrop 70. Crushed: the whole picture so dark the face's mid
  // tones read 8, and, behind a bright backdrop, the face alone in shadow.
  const Fault faults[] = {
      {"lit right", [](const ExposureTone&) { return 1.0; }, 1, Side::kInside},
      {"over-exposed", [](const ExposureTone& t) { return 1.25 * 255 / std::min(t.r, t.g); }, 1, Side::kAbove},
      {"far too dark", [](const ExposureTone&) { return 0.35; }, 1, Side::kBelow},
      {"crushed", [](const ExposureTone& t) { return 8.0 / t.g; }, 1, Side::kBelow},
      {"face in shadow", [](const ExposureTone&) { return 1.0; }, 0, Side::kBelow},
  };
  for (size_t i = 0; i < kMonkTones.size(); ++i) {
    const ExposureTone& tone = kMonkTones[i];
    for (const Fault& fault : faults) {
      SCOPED_TRACE("tone " + std::to_string(i + 1) + ", " + fault.name);
      // In shadow: the face's mid tones at 8 whatever the tone.
      const double faceGain = fault.faceGain == 0 ? 8.0 / tone.g : fault.faceGain;
      const CheckResult c = ExposureOf(DrawnFace(tone, fault.gain(tone), faceGain));
      ASSERT_TRUE(c.measured);
      ASSERT_TRUE(c.min && c.max);
      EXPECT_EQ(c.pass, fault.side == Side::kInside) << ExposureTrace(c);
      if (fault.side == Side::kBelow) {
        EXPECT_LT(c.value, *c.min) << ExposureTrace(c);
      }
      if (fault.side == Side::kAbove) {
        EXPECT_GT(c.value, *c.max) << ExposureTrace(c);
      }
    }
  }
}

// A grey picture at `backdrop` with a face box of mean `face` (half of it
// `face` - 10, half `face` + 10).
face::GreyPicture ExposureGrey(uint8_t backdrop, uint8_t face) {
  face::GreyPicture g{kExposureW, kExposureH, std::vector<uint8_t>(static_cast<size_t>(kExposureW) * kExposureH, backdrop)};
  const face::Face f = ExposureFace();
  for (int y = static_cast<int>(f.top); y < f.bottom; ++y) {
    for (int x = static_cast<int>(f.left); x < f.right; ++x) {
      g.pixels[static_cast<size_t>(y) * kExposureW + x] = static_cast<uint8_t>(x % 2 ? face - 10 : face + 10);
    }
  }
  return g;
}

TEST(ExposureAcrossTones, ThePicturesOwnLightAtItsFloor) {
  // The face (mean 60, at most 70) darker than the backdrop, so the backdrop
  // is the picture's light: at the floor of 110 it passes, a level below fails.
  struct Row {
    const char* name;
    uint8_t backdrop;
    int floor;
    bool pass;
  };
  const Row rows[] = {
      {"at the floor", 110, 110, true},  {"just above", 111, 110, true}, {"just below", 109, 110, false},
      {"far below", 80, 110, false},     {"floor moved down", 90, 90, true}, {"floor 0: never too dark", 75, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    quality::QualityRules rules;
    rules.referenceMin = r.floor;
    const CheckResult c =
        quality::MeasureQuality(ExposureGrey(r.backdrop, 60), {ExposureFace()}, rules).Of(QualityCheck::kExposure);
    EXPECT_EQ(c.reference, r.backdrop);
    EXPECT_EQ(c.referenceMin, r.floor);
    EXPECT_EQ(c.pass, r.pass) << ExposureTrace(c);
    if (!r.pass) {
      EXPECT_LT(c.value, *c.min) << "below its range";
    }
    // The bottom of the range is where the backdrop would reach the floor.
    EXPECT_NEAR(*c.min, std::max(20.0, 60.0 * r.floor / r.backdrop), 1e-9);
  }
}

TEST(ExposureAcrossTones, BurntOutCountsTwoChannelsNotRedAlone) {
  // The measured face is 80..160 x 120..200: 40 x 40 = 1600 patches of
  // 2 x 2 pixels, 5 % is 80.
  struct Row {
    const char* name;
    int patches;  // set to the colour below, row by row from the top left
    uint8_t b, g, r;
    bool pass;
  };
  const Row rows[] = {
      {"red alone at the top, whole face", 1600, 150, 200, 255, true},
      {"red and green, 5 %", 80, 150, 255, 255, true},
      {"red and green, one patch over 5 %", 81, 150, 255, 255, false},
      {"all three, one patch over 5 %", 81, 255, 255, 255, false},
      {"green and blue, one patch over 5 %", 81, 250, 250, 120, false},
      {"red and green just below the top, whole face", 1600, 150, 249, 249, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExposurePicture p = DrawnFace(kMonkTones[5], 1.0);
    for (int i = 0; i < r.patches; ++i) {
      const int x0 = 80 + 2 * (i % 40), y0 = 120 + 2 * (i / 40);
      for (int y = y0; y < y0 + 2; ++y) {
        for (int x = x0; x < x0 + 2; ++x) {
          uint8_t* px = p.bgr.data() + (static_cast<size_t>(y) * kExposureW + x) * 3;
          px[0] = r.b, px[1] = r.g, px[2] = r.r;
        }
      }
    }
    p.grey = quality::GreyOf(p.bgr.data(), kExposureW, kExposureH, kExposureW * 3);
    const CheckResult c = ExposureOf(p);
    EXPECT_EQ(c.pass, r.pass) << ExposureTrace(c);
    if (!r.pass) {
      EXPECT_GT(c.value, *c.max) << "above its range";
      EXPECT_EQ(quality::OperatorLine(c), "Face too bright: 5.1 % of it burnt out, want at most 5 %");
    }
  }
}

}  // namespace
