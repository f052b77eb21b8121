// The camera's controller commands (register 7 with ARG/ARG2) carried out
// with a UVC camera's V4L2 controls: motion at three speeds and its stop,
// steps and measured moves, positions, focus, white balance, picture
// settings and exposure. How each axis is driven is decided once per camera
// from the controls it offers (AxisPlan); what a camera lacks falls back as
// the README's table says: absolute controls stepped on the clock, relative
// controls, short speed pulses, or nothing.
#ifndef TORVANE_V4L2_COMMAND_MAPPER_H
#define TORVANE_V4L2_COMMAND_MAPPER_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/protocol_device.h"
#include "v4l2/controls.h"

namespace v4l2 {

// The controller's zoom scale: positions 0..kControllerZoomMax.
inline constexpr int kControllerZoomMax = 15000;

// How controller pan/tilt units relate to the camera's arc-seconds.
struct Optics {
  double horizontalFovDegrees = 60.0;  // at the widest zoom
  double maxMagnification = 10.0;      // at the zoom control's maximum
  // Controller units per preview pixel at a controller zoom position (the
  // station's gain table for the model this camera reports).
  std::function<double(int zoom)> unitsPerPixel;
  // Measured arc-seconds per controller unit by controller zoom position,
  // ascending; empty: derived from the field of view.
  std::vector<std::pair<int, double>> calibration;
};

// Arc-seconds one controller pan/tilt unit turns the camera at a controller
// zoom position: the measured factors interpolated when there are any,
// otherwise one preview pixel's angle (field of view over magnification)
// divided by the units the gain table gives a pixel.
double ArcsecPerUnit(const Optics& optics, int controllerZoom);

// How a held key drives one direction of an axis.
enum class Drive {
  kNone,          // the camera cannot move that way
  kSpeed,         // the speed control, until 0 is written
  kStepAbsolute,  // the absolute control stepped on the clock
  kStepRelative,  // the relative control written on the clock
};
enum Axis { kPan, kTilt, kZoom };

struct AxisPlan {
  Drive toward[2] = {Drive::kNone, Drive::kNone};  // [0] left / down / out, [1] right / up / in
  bool Any() const { return toward[0] != Drive::kNone || toward[1] != Drive::kNone; }
};

// The plan for each axis from the queried controls: a speed control in a
// direction its range reaches with room (two units or more; one will do
// where nothing else could move that way), otherwise the absolute control
// when it can be read back, otherwise the relative one.
std::array<AxisPlan, 3> PlanAxes(const Controls& controls);
// "speed PAN_SPEED -10..10" / "steps ZOOM_ABSOLUTE 1..5" / "none", with the
// directions named where they differ: one line's worth for an axis.
std::string DescribeAxis(const Controls& controls, Axis axis, const AxisPlan& plan);

class CommandMapper {
 public:
  CommandMapper(Controls& controls, Optics optics) : c_(controls), optics_(std::move(optics)) {}
  // Decides how each axis moves; after the controls were queried.
  void PlanAxes() { plan_ = v4l2::PlanAxes(c_); }
  const std::array<AxisPlan, 3>& Plan() const { return plan_; }

  // Motion runs until 0 is written: every speed control gets 0 at open and
  // at close, whatever the last station left behind.
  void StopAllMotion();
  void Run(uint16_t command, protocol::Registers& regs, int64_t nowMs);
  // Motion stepped on the clock, and pulses that end.
  void Advance(int64_t nowMs);

  bool HasAxis(Axis axis) const { return plan_[axis].Any(); }
  bool HasPanTilt() const { return HasAxis(kPan) && HasAxis(kTilt); }
  // Model answered to command 152: Pantilt Mk3 with pan or tilt (the window
  // disables the one missing), else Zoomonly Mk2.
  int ModelCode() const { return HasAxis(kPan) || HasAxis(kTilt) ? 14 : 26; }
  double ArcsecPerUnit(int controllerZoom) const { return v4l2::ArcsecPerUnit(optics_, controllerZoom); }
  // The zoom control on the controller's 0..15000 scale; 0 without one.
  int ControllerZoom();

 private:
  struct Motion {
    enum Kind { kNone, kSpeed, kStepping, kRelative, kPulse } kind = kNone;
    int direction = 0;
    double ratePerSecond = 0;  // stepping: control units per second
    double position = 0;       // stepping: where the absolute control is meant to be
    int64_t written = 0;       // stepping: the last value written
    double owed = 0;           // relative: units due and not yet written
    int64_t lastMs = 0;
    int64_t endMs = 0;         // pulse: when its speed goes back to 0
  };

  void RunAxis(Axis axis, int speedClass, int direction, int64_t nowMs);
  void StopAxis(Axis axis);
  // After a motion at a speed the camera is wherever it got to.
  void KeepPosition(Axis axis);
  void MoveBy(double panArcsec, double tiltArcsec, int64_t nowMs);
  void SetScaled(Ctl control, int controllerValue, int controllerMax);
  int GetScaled(Ctl control, int controllerMax, int missing);
  void StepExposure(bool brighter);
  bool AutoExposure();

  Controls& c_;
  Optics optics_;
  Motion motion_[3];
  std::array<AxisPlan, 3> plan_{};
};

}  // namespace v4l2

#endif  // TORVANE_V4L2_COMMAND_MAPPER_H
