#include "framing/settle_watch.h"

#include <algorithm>
#include <cstdlib>

namespace framing {

void SettleWatch::Frame(const uint8_t* bgrBottomUp, int64_t nowMs) {
  constexpr int kWidth = 640, kBlock = 20, kStride = kWidth * 3;
  std::array<uint16_t, kColumns * kRows> now{};
  // Green alone: it carries most of the luma, and a sum of 100 of the 400
  // pixels of each block (every other row and column) is plenty to see motion.
  for (int by = 0; by < kRows; ++by) {
    for (int bx = 0; bx < kColumns; ++bx) {
      uint32_t sum = 0;
      for (int y = 0; y < kBlock; y += 2) {
        const uint8_t* row = bgrBottomUp + static_cast<size_t>(by * kBlock + y) * kStride + bx * kBlock * 3 + 1;
        for (int x = 0; x < kBlock; x += 2) sum += row[x * 3];
      }
      now[by * kColumns + bx] = static_cast<uint16_t>(sum);
    }
  }
  if (haveLast_) {
    uint32_t diff = 0, largest = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      const auto d = static_cast<uint32_t>(std::abs(now[i] - last_[i]));
      diff += d;
      largest = std::max(largest, d);
    }
    const double meanLevels = diff / 100.0 / static_cast<double>(now.size());
    if (meanLevels > kThreshold || largest / 100.0 > kBlockThreshold) {
      stillFrames_ = 0;
    } else if (stillFrames_++ == 0) {
      stillSinceMs_ = lastMs_;  // the frame before was already at rest
    }
  }
  last_ = now;
  lastMs_ = nowMs;
  haveLast_ = true;
}

std::optional<int64_t> SettleWatch::SteadySince() const {
  if (stillFrames_ < kStillFrames) return std::nullopt;
  return stillSinceMs_;
}

void SettleWatch::Reset() {
  haveLast_ = false;
  stillFrames_ = 0;
}

}  // namespace framing
