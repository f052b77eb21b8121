// The V4L2 controls a pan/tilt/zoom camera may offer, queried once at open.
// A control that fails the query, is disabled or has min = max is missing.
// Writes are clamped to the control's range and step; each write is one
// VIDIOC_S_EXT_CTRLS and one trace line.
#ifndef TORVANE_V4L2_CONTROLS_H
#define TORVANE_V4L2_CONTROLS_H

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "v4l2/v4l2_io.h"

namespace v4l2 {

enum class Ctl {
  kPanSpeed,
  kTiltSpeed,
  kPanAbsolute,
  kTiltAbsolute,
  kPanRelative,
  kTiltRelative,
  kZoomContinuous,
  kZoomAbsolute,
  kFocusAuto,
  kAutoWhiteBalance,
  kWhiteBalanceTemperature,
  kRedBalance,
  kBlueBalance,
  kSaturation,
  kBrightness,
  kContrast,
  kSharpness,
  kExposureAuto,
  kExposureAbsolute,
  kCount,
};
inline constexpr int kControlCount = static_cast<int>(Ctl::kCount);

struct ControlRange {
  bool present = false;
  bool is64 = false;
  int64_t minimum = 0, maximum = 0, step = 1;
};

// One line per control write (and read), for the camera trace.
using TraceFn = std::function<void(const std::string&)>;

class Controls {
 public:
  Controls(Io& io, int fd, TraceFn trace) : io_(io), fd_(fd), trace_(std::move(trace)) {}
  void Query();

  bool Has(Ctl c) const { return ranges_[Index(c)].present; }
  const ControlRange& Range(Ctl c) const { return ranges_[Index(c)]; }
  // The value nearest to `value` the control takes.
  int64_t Clamp(Ctl c, int64_t value) const;
  // One write of one or more controls (missing ones left out); false when
  // nothing was written or the driver refused.
  bool Set(std::initializer_list<std::pair<Ctl, int64_t>> values);
  bool Set(Ctl c, int64_t value) { return Set({{c, value}}); }
  std::optional<int64_t> Get(Ctl c);

  static uint32_t Id(Ctl c);
  static const char* Name(Ctl c);

 private:
  static int Index(Ctl c) { return static_cast<int>(c); }
  Io& io_;
  int fd_;
  TraceFn trace_;
  std::array<ControlRange, kControlCount> ranges_{};
};

}  // namespace v4l2

#endif  // TORVANE_V4L2_CONTROLS_H
