/*
 * Feeds ptz::FindPictureShift pairs of made frames and checks both the shift it finds and the
 * cases where it must find none. Scene holds a random grey landscape larger than the frame, and
 * its View cuts out a frame moved by a known amount, so the expected answer is exact. Pattern
 * paints frames from a formula instead, for pictures that offer no single match. Both end in
 * ToLinkFrame, which puts top-down grey levels into the layout of the link. The randomness is a
 * pure function of seed and position, so every run sees the same pictures.
 */
#include "ptz/picture_shift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using ptz::kShiftFrameBytes;
using ptz::kShiftFrameHeight;
using ptz::kShiftFrameWidth;

using Frame = std::vector<uint8_t>;

// Scrambles all 64 bits so that neighbouring inputs give unrelated outputs. The constant added
// first keeps an input of 0 from coming out as 0, and overflow simply wraps because the type is
// unsigned.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// 0..1 from a seed and a position.
double Random(uint64_t seed, int64_t i, int64_t j) {
  const uint64_t cell = static_cast<uint64_t>(i) * 0x1F123BB5u + static_cast<uint64_t>(j);
  // Dropping 11 bits leaves 53, the precision of a double, and the divisor is 2^53. The result is
  // therefore exact, can be 0 and stays below 1.
  return static_cast<double>(Mix(seed ^ Mix(cell)) >> 11) / 9007199254740992.0;
}

// A scene larger than the frame: smooth random blotches of two sizes, with
// edges in every direction, like a face or a backdrop seen by the camera.
class Scene {
 public:
  // Must stay larger than any shift asked of View, since At has no bounds check. The largest here
  // is 185, which starts reading at column 260 - 185 = 75.
  static constexpr int kMargin = 260;
  static constexpr int kWidth = kShiftFrameWidth + 2 * kMargin;
  static constexpr int kHeight = kShiftFrameHeight + 2 * kMargin;

  // The two octaves add up to levels from 30 to below 225. With two levels of grain on top the
  // picture stays within 28 to 227, so the clamp in ToLinkFrame never flattens it.
  explicit Scene(uint64_t seed) : grey_(static_cast<size_t>(kWidth) * kHeight) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        grey_[static_cast<size_t>(y) * kWidth + x] =
            30.0 + 130.0 * Octave(seed, x, y, 17.0) + 65.0 * Octave(seed + 1, x, y, 6.0);
      }
    }
  }

  // The frame whose top-left pixel sees the scene at (kMargin - dx, kMargin -
  // dy): the scene moved by (dx, dy), resampled bilinearly between its pixels.
  // `noiseSeed` adds a sensor's grain of up to two grey levels.
  Frame View(double dx, double dy, uint64_t noiseSeed) const {
    std::vector<double> grey(static_cast<size_t>(kShiftFrameWidth) * kShiftFrameHeight);
    for (int y = 0; y < kShiftFrameHeight; ++y) {
      for (int x = 0; x < kShiftFrameWidth; ++x) {
        // The shift is subtracted because the scene moves, not the window: the scene point at
        // column 260 shows up at x = dx. For dx = 0.25, pixel 0 reads 259.75, a quarter of column
        // 259 and three quarters of column 260.
        const double sx = x + kMargin - dx, sy = y + kMargin - dy;
        const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        const double fx = sx - ix, fy = sy - iy;
        const double top = (1 - fx) * At(ix, iy) + fx * At(ix + 1, iy);
        const double bottom = (1 - fx) * At(ix, iy + 1) + fx * At(ix + 1, iy + 1);
        grey[static_cast<size_t>(y) * kShiftFrameWidth + x] =
            (1 - fy) * top + fy * bottom + 4.0 * (Random(noiseSeed, x, y) - 0.5);
      }
    }
    return ToLinkFrame(grey);
  }

  // Top-down grey levels as the link delivers a picture: bottom-up BGR.
  static Frame ToLinkFrame(const std::vector<double>& grey) {
    Frame frame(kShiftFrameBytes);
    for (int y = 0; y < kShiftFrameHeight; ++y) {
      // Picture row 0 goes to the last row of the buffer, and rows follow each other without
      // padding.
      uint8_t* row = frame.data() + static_cast<size_t>(kShiftFrameHeight - 1 - y) * kShiftFrameWidth * 3;
      for (int x = 0; x < kShiftFrameWidth; ++x) {
        const double v = std::clamp(grey[static_cast<size_t>(y) * kShiftFrameWidth + x], 0.0, 255.0);
        const auto level = static_cast<uint8_t>(std::lround(v));
        row[3 * x] = level;
        row[3 * x + 1] = level;
        row[3 * x + 2] = level;
      }
    }
    return frame;
  }

 private:
  double At(int x, int y) const { return grey_[static_cast<size_t>(y) * kWidth + x]; }

  // Value noise: random levels on a lattice of `cell` pixels, eased between.
  static double Octave(uint64_t seed, int x, int y, double cell) {
    // Truncation works as floor here because x and y are never negative. Neighbouring cells share
    // their corner values, so the levels join without a step.
    const double gx = x / cell, gy = y / cell;
    const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
    // The slope is 0 at both ends, so no crease shows along the lattice lines.
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = ease(gx - ix), fy = ease(gy - iy);
    const double top = (1 - fx) * Random(seed, ix, iy) + fx * Random(seed, ix + 1, iy);
    const double bottom = (1 - fx) * Random(seed, ix, iy + 1) + fx * Random(seed, ix + 1, iy + 1);
    return (1 - fy) * top + fy * bottom;
  }

  std::vector<double> grey_;
};

Frame Pattern(const std::function<double(int x, int y)>& grey) {
  std::vector<double> values(static_cast<size_t>(kShiftFrameWidth) * kShiftFrameHeight);
  for (int y = 0; y < kShiftFrameHeight; ++y) {
    for (int x = 0; x < kShiftFrameWidth; ++x) {
      values[static_cast<size_t>(y) * kShiftFrameWidth + x] = grey(x, y);
    }
  }
  return Scene::ToLinkFrame(values);
}

// Built on first use and shared by both tests, as filling it takes eight random values per pixel.
// It is const, so no test can disturb another.
const Scene& TestScene() {
  static const Scene scene(7);
  return scene;
}

// Positive dx moves the picture right and positive dy moves it down; radius is the search limit
// passed on, in pixels.
struct ShiftCase {
  const char* name;
  double dx, dy;
  int radius;
};

TEST(PictureShiftTest, FindsKnownShiftsOfATexturedScene) {
  const ShiftCase cases[] = {
      {"still", 0, 0, 40},
      {"right", 70, 0, 200},
      {"left", -70, 0, 200},
      {"down", 0, 65, 200},
      {"up", 0, -65, 200},
      {"diagonal", 48, -36, 200},
      {"quarter pixels", 0.25, -0.75, 20},
      {"fractional right and down", 61.4, 7.6, 200},
      {"fractional left and up", -33.7, -58.2, 200},
      {"half pixels", -70.5, 0.5, 100},
      {"far right", 185, 12, 200},
      {"just inside the radius", 79.6, 0, 80},
  };
  // The two views use different grain seeds. With the same seed the grain would stand still while
  // the scene moves and would speak for a shift of 0.
  const Frame before = TestScene().View(0, 0, 1);
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame after = TestScene().View(c.dx, c.dy, 2);
    const auto shift = ptz::FindPictureShift(before, after, c.radius);
    // Has to be an ASSERT: the lines below read through the optional.
    ASSERT_TRUE(shift.has_value());
    // A tolerance of 0.1 demands an answer finer than whole pixels; 61 for 61.4 would fail.
    EXPECT_NEAR(shift->dx, c.dx, 0.1);
    EXPECT_NEAR(shift->dy, c.dy, 0.1);
    EXPECT_GE(shift->score, ptz::kMinShiftScore);
  }
}

struct NoMatchCase {
  const char* name;
  Frame before, after;
  int radius;
};

TEST(PictureShiftTest, GivesNothingWithoutAConfidentMatch) {
  const Scene& scene = TestScene();
  const auto flat = [](int, int) { return 128.0; };
  const auto noise = [](uint64_t seed) {
    // The integer division makes blocks of 3 x 3 equal pixels, with levels from 78 to 178.
    return Pattern([seed](int x, int y) { return 128.0 + 100.0 * (Random(seed, x / 3, y / 3) - 0.5); });
  };
  // The same tiles every 32 pixels both ways: a shift of 10 looks like 42 or -22.
  const auto tiles = [](double dx) {
    return Pattern([dx](int x, int y) {
      constexpr double kStep = std::numbers::pi / 16.0;
      return 128.0 + 80.0 * std::sin((x - dx) * kStep) * std::sin(y * kStep);
    });
  };
  // The picture itself is a good match for a shift of 10, and one missing pixel at the end is all
  // that can rule it out.
  Frame cut = scene.View(10, 0, 2);
  cut.resize(kShiftFrameBytes - 3);
  const NoMatchCase cases[] = {
      {"flat", Pattern(flat), Pattern(flat), 100},
      {"flat after a textured picture", scene.View(0, 0, 1), Pattern(flat), 100},
      {"unrelated pictures", noise(1), noise(2), 100},
      {"repeating pattern", tiles(0), tiles(10), 100},
      {"beyond the radius", scene.View(0, 0, 1), scene.View(120, 0, 2), 80},
      {"just beyond the radius", scene.View(0, 0, 1), scene.View(0, -83.5, 2), 80},
      {"beyond the radius diagonally", scene.View(0, 0, 1), scene.View(-45, 45, 2), 40},
      {"frame cut short", scene.View(0, 0, 1), cut, 100},
  };
  for (const NoMatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shift = ptz::FindPictureShift(c.before, c.after, c.radius);
    // The message reads the optional only when the expectation fails, which is when it holds a
    // value.
    EXPECT_FALSE(shift.has_value())
        << "found " << shift->dx << ", " << shift->dy << " score " << shift->score;
  }
}

}  // namespace
