// Whether the camera's picture still changes: a coarse thumbnail of each
// frame against the one before. Cheap enough for every tick while framing,
// and it works for any camera, whatever its motors report.
#ifndef TORVANE_FRAMING_SETTLE_WATCH_H
#define TORVANE_FRAMING_SETTLE_WATCH_H

#include <array>
#include <cstdint>
#include <optional>

namespace framing {

class SettleWatch {
 public:
  static constexpr int kColumns = 32, kRows = 24;  // blocks of 20 x 20 pixels

  // A 640 x 480 bottom-up BGR frame (1920-byte rows) read at nowMs.
  void Frame(const uint8_t* bgrBottomUp, int64_t nowMs);
  // Since when the picture has stood still (the first of several frames alike); nullopt
  // while it moves or too few frames were seen.
  std::optional<int64_t> SteadySince() const;
  void Reset();

  // Two frames differ when the block means (grey levels) differ by this much
  // on average, or by kBlockThreshold in any one block: a slow zoom changes
  // only the blocks on the subject's edges. Sensor noise and compression
  // move a block's mean by a fraction of a level.
  static constexpr double kThreshold = 1.0;
  static constexpr double kBlockThreshold = 3.0;
  static constexpr int kStillFrames = 3;

 private:
  std::array<uint16_t, kColumns * kRows> last_{};
  bool haveLast_ = false;
  int stillFrames_ = 0;
  int64_t stillSinceMs_ = 0;
  int64_t lastMs_ = 0;
};

}  // namespace framing

#endif  // TORVANE_FRAMING_SETTLE_WATCH_H
