#include "framing/settle_watch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A textured 640 x 480 frame shifted by `shift` pixels, with a little noise.
std::vector<uint8_t> Frame(int shift, unsigned noiseSeed) {
  std::vector<uint8_t> f(640 * 480 * 3);
  std::srand(noiseSeed);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int v = (((x + shift) / 23 + y / 17) % 2) * 120 + 60 + std::rand() % 7 - 3;
      for (int c = 0; c < 3; ++c) f[(static_cast<size_t>(y) * 640 + x) * 3 + c] = static_cast<uint8_t>(v);
    }
  }
  return f;
}

TEST(SettleWatch, SteadyAfterSeveralAlikeFramesAndNotWhileMoving) {
  framing::SettleWatch watch;
  int64_t t = 0;
  for (int shift = 0; shift < 40; shift += 4) {
    watch.Frame(Frame(shift, 1).data(), t += 33);
    EXPECT_FALSE(watch.SteadySince()) << "moving at shift " << shift;
  }
  const int64_t stopped = t + 33;
  for (unsigned i = 0; i <= framing::SettleWatch::kStillFrames; ++i) {
    EXPECT_FALSE(watch.SteadySince()) << "still frame " << i;
    watch.Frame(Frame(40, 2 + i).data(), t += 33);  // noise differs, the picture does not
  }
  ASSERT_TRUE(watch.SteadySince());
  EXPECT_EQ(*watch.SteadySince(), stopped);
  // One pixel of motion is motion.
  watch.Frame(Frame(41, 9).data(), t += 33);
  EXPECT_FALSE(watch.SteadySince());
  watch.Reset();
  EXPECT_FALSE(watch.SteadySince());
}

}  // namespace

// A slow zoom on a flat backdrop changes only the blocks on the subject's
// outline: that is motion too.
TEST(SettleWatch, ASlowZoomIsMotion) {
  auto head = [](double scale) {
    std::vector<uint8_t> f(640 * 480 * 3, 150);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const double dx = (x - 320) / (70 * scale), dy = (y - 200) / (95 * scale);
        if (dx * dx + dy * dy < 1) {
          for (int c = 0; c < 3; ++c) f[(static_cast<size_t>(y) * 640 + x) * 3 + c] = 70;
        }
      }
    }
    return f;
  };
  framing::SettleWatch watch;
  int64_t t = 0;
  for (int i = 0; i < 8; ++i) {
    watch.Frame(head(1.0 + 0.01 * i).data(), t += 33);
    EXPECT_FALSE(watch.SteadySince()) << "zoom step " << i;
  }
}
