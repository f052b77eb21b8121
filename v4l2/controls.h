// The V4L2 controls a pan/tilt/zoom camera may offer, queried once at open.
// A control that fails the query, is disabled or has min = max is missing;
// so is a menu that lists no item. Writes are clamped to the control's range
// and onto its step, a menu is written only with an item it lists, and a
// write-only control is never read. Values read are clamped into the range
// before anyone does arithmetic with them. Each write is one
// VIDIOC_S_EXT_CTRLS and one trace line.
#ifndef TORVANE_V4L2_CONTROLS_H
#define TORVANE_V4L2_CONTROLS_H

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
  kZoomRelative,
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
  kPowerLineFrequency,
  kCount,
};
inline constexpr int kControlCount = static_cast<int>(Ctl::kCount);

struct ControlRange {
  bool present = false;
  bool is64 = false;
  bool writeOnly = false;
  bool readOnly = false;
  int64_t minimum = 0, maximum = 0, step = 1;
  // A menu's items as VIDIOC_QUERYMENU lists them; empty for other types.
  std::vector<int64_t> items;
  // The last value on the control's grid (the maximum unless the step skips it).
  int64_t Top() const { return minimum + (maximum - minimum) / step * step; }
};

// The values the station gave a camera's controls (and what it found in
// those it never wrote), kept across a replug of the same camera so that
// they can be set again. Speed and relative controls are never kept.
struct KeptValues {
  std::array<std::optional<int64_t>, kControlCount> values{};
};

// One line per control write (and read), for the camera trace.
using TraceFn = std::function<void(const std::string&)>;

class Controls {
 public:
  Controls(Io& io, int fd, TraceFn trace, std::shared_ptr<KeptValues> kept = nullptr)
      : io_(io), fd_(fd), trace_(std::move(trace)), kept_(std::move(kept)) {}
  void Query();

  bool Has(Ctl c) const { return ranges_[Index(c)].present; }
  // Present and its value can be read back.
  bool Readable(Ctl c) const { return Has(c) && !ranges_[Index(c)].writeOnly; }
  const ControlRange& Range(Ctl c) const { return ranges_[Index(c)]; }
  // The value nearest to `value` the control takes.
  int64_t Clamp(Ctl c, int64_t value) const;
  // Whether a menu lists `value` (always true for other controls).
  bool Offers(Ctl c, int64_t value) const;
  // One write of one or more controls (missing ones, read-only ones and
  // menu items the camera does not list left out); false when nothing was
  // written or the driver refused.
  bool Set(std::initializer_list<std::pair<Ctl, int64_t>> values);
  bool Set(Ctl c, int64_t value) { return Set({{c, value}}); }
  // The value, clamped into the range; nullopt when missing, write-only or refused.
  std::optional<int64_t> Get(Ctl c);

  // What the station holds a kept control at, without writing it (a
  // position read back after a motion at a speed).
  void Keep(Ctl c, int64_t value);
  // Each control kept in `from` that reads otherwise is written again:
  // the aim (pan, tilt, zoom) when `aim`, else everything else. Automatic
  // switches go first, as manual values are refused while they are on.
  void Restore(const KeptValues& from, bool aim);

  static uint32_t Id(Ctl c);
  static const char* Name(Ctl c);
  static bool IsKept(Ctl c);
  static bool IsAim(Ctl c) { return c == Ctl::kPanAbsolute || c == Ctl::kTiltAbsolute || c == Ctl::kZoomAbsolute; }

 private:
  static int Index(Ctl c) { return static_cast<int>(c); }
  void QueryMenu(uint32_t id, ControlRange& r);
  Io& io_;
  int fd_;
  TraceFn trace_;
  std::shared_ptr<KeptValues> kept_;
  std::array<ControlRange, kControlCount> ranges_{};
};

}  // namespace v4l2

#endif  // TORVANE_V4L2_CONTROLS_H
