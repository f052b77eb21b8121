// Lens and motors of the simulated camera.
#include <algorithm>
#include <cmath>

#include "sim/sim_internal.h"

namespace sim::internal {
namespace {

// The station's auto-positioning tables. The lens is built to them (including
// the odd entry 12 of the Mk2 table), so that a move computed from the table
// lands where the operator pointed.
constexpr double kGainMk2[kGainEntries] = {
    1.4285, 1.4056, 1.3725, 1.3565, 1.3257, 1.3011, 1.2727, 1.2544, 1.228,  1.2069,
    1.1824, 1.1589, 1.363,  1.1182, 1.0903, 1.0736, 1.0683, 1.046,  1.0162, 1,
    0.9842, 0.9708, 0.9523, 0.9259, 0.909,  0.8928, 0.8695, 0.8474, 0.8296, 0.8119,
    0.7983, 0.7786, 0.7582, 0.7441, 0.7305, 0.7042, 0.6944, 0.673,  0.6542, 0.6422,
    0.625,  0.606,  0.5882, 0.5741, 0.5555, 0.5418, 0.5263, 0.5116, 0.4954, 0.4803,
    0.468,  0.4524, 0.4385, 0.4285, 0.4109, 0.3964, 0.3864, 0.3738, 0.3619, 0.3493,
    0.3389, 0.3255, 0.3153, 0.3043, 0.2941, 0.2845, 0.2752, 0.2643, 0.2564, 0.2463,
    0.238,  0.2298, 0.2222, 0.2158, 0.2068, 0.2};
constexpr double kGainMk3[kGainEntries] = {
    0.9756, 0.9478, 0.9375, 0.9202, 0.909,  0.8875, 0.872,  0.8571, 0.8426, 0.8152,
    0.8021, 0.7853, 0.7692, 0.7537, 0.7425, 0.7309, 0.7062, 0.6906, 0.6773, 0.6642,
    0.647,  0.6351, 0.6218, 0.6097, 0.5938, 0.5827, 0.5668, 0.5543, 0.5429, 0.5298,
    0.5168, 0.5032, 0.4941, 0.4816, 0.4719, 0.4587, 0.447,  0.4357, 0.4235, 0.4109,
    0.4009, 0.3926, 0.3791, 0.3703, 0.3579, 0.3496, 0.3381, 0.3278, 0.317,  0.3073,
    0.2948, 0.2857, 0.2736, 0.2644, 0.2551, 0.2463, 0.2356, 0.2305, 0.224,  0.2144,
    0.2067, 0.1994, 0.1927, 0.1808, 0.1736, 0.1662, 0.1591, 0.1515, 0.1409, 0.1312,
    0.1262, 0.1219, 0.1139, 0.1086, 0.1036, 0.0968};

}  // namespace

// Codes 8 and 13 get the Mk2 table; every other code, known or not, falls through to Mk3.
const double* GainTableFor(int modelCode) {
  return (modelCode == 8 || modelCode == 13) ? kGainMk2 : kGainMk3;
}

// Rounds to the nearest multiple of 200 with ties going down: 100 gives 0, 101 gives 1, 300 gives
// 1. Negative zoom counts as 0, and the cap at 75 keeps the index on the last listed entry.
int ZoomIndex(int zoom) {
  if (zoom < 0) zoom = 0;
  int index = zoom / 200;
  if (zoom % 200 > 100) ++index;
  return std::min(index, 75);
}

double UnitsPerPixel(int modelCode, int zoom) { return GainTableFor(modelCode)[ZoomIndex(zoom)]; }

bool HasPanTilt(int modelCode) { return modelCode != 26 && modelCode != 27 && modelCode != 62; }

bool HasMeasuredMoves(int modelCode) { return HasPanTilt(modelCode) && modelCode != 2; }

// The first call only sets the clock, since there is no earlier time to measure from; motion
// starts with the second.
void Axis::Update(int64_t nowMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
    return;
  }
  const int64_t dtMs = nowMs - lastMs_;
  // Stored even when the axis stands still or time ran backwards, so that interval is not charged
  // to a later move.
  lastMs_ = nowMs;
  if (dtMs <= 0 || velocity_ == 0.0) return;
  // 50 units per second over 40 ms gives 2.0 units; fractions stay in pos_ between calls, so slow
  // moves still add up.
  const double step = velocity_ * static_cast<double>(dtMs) / 1000.0;
  pos_ += step;
  // A step may jump past the target, so passing it counts as arriving: from 99 with a step of 2
  // and target 100, the axis ends at 100.
  if (hasTarget_ && ((velocity_ > 0 && pos_ >= target_) || (velocity_ < 0 && pos_ <= target_))) {
    pos_ = target_;
    Stop();
  }
  if (pos_ <= min_) {
    pos_ = min_;
    if (velocity_ < 0) Stop();
  } else if (pos_ >= max_) {
    pos_ = max_;
    if (velocity_ > 0) Stop();
  }
}

void Axis::Run(double unitsPerSecond) {
  hasTarget_ = false;
  velocity_ = unitsPerSecond;
}

void Axis::MoveTo(int target, double unitsPerSecond) {
  // Clamped before the comparison below, so a target beyond the travel becomes a move to the
  // limit.
  target = std::clamp(target, min_, max_);
  if (static_cast<double>(target) == pos_) {
    Stop();
    return;
  }
  hasTarget_ = true;
  target_ = target;
  // The speed is a magnitude; direction comes from which side of pos_ the target lies.
  velocity_ = target_ > pos_ ? unitsPerSecond : -unitsPerSecond;
}

void Axis::Stop() {
  velocity_ = 0.0;
  hasTarget_ = false;
  // A stopped motor holds a whole position: the controller counts steps.
  pos_ = std::round(pos_);
}

int Axis::Position() const { return static_cast<int>(std::lround(pos_)); }

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace sim::internal
