/*
 * Turns the controller's numbered commands into writes to the camera's V4L2 controls, and answers
 * its queries through the registers. PlanAxes chooses for each axis and direction whether to drive
 * by speed, by steps of the absolute position or by relative steps. Run then starts movements
 * through RunAxis or MoveBy, which record them in motion_. The steps after the first and the end
 * of a pulse come from Advance, so it has to be called regularly with the same clock that is
 * passed to Run. Distances are worked out in arcseconds, scaled through ArcsecPerUnit.
 */
#include "v4l2/command_mapper.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cmath>

namespace v4l2 {
namespace {

// These tables and the two below are indexed by Axis in the order pan, tilt, zoom. A change of
// order must be made in all three, and in kWays.
constexpr Ctl kSpeed[3] = {Ctl::kPanSpeed, Ctl::kTiltSpeed, Ctl::kZoomContinuous};
constexpr Ctl kAbsolute[3] = {Ctl::kPanAbsolute, Ctl::kTiltAbsolute, Ctl::kZoomAbsolute};
constexpr Ctl kRelative[3] = {Ctl::kPanRelative, Ctl::kTiltRelative, Ctl::kZoomRelative};
// Share of the speed range for slow, medium and fast.
constexpr double kSpeedShare[3] = {1.0 / 3.0, 2.0 / 3.0, 1.0};
// Stepping an absolute control: share of its whole range per second.
constexpr double kStepShare[3] = {1.0 / 60.0, 1.0 / 20.0, 1.0 / 8.0};
// ... and at least this many of its steps per second.
constexpr double kStepsPerSecondMin[3] = {1.0, 2.0, 4.0};
constexpr int kStepUnits = 8;         // a single step, in controller units
constexpr int kPulseMs = 100;         // a step made with a speed pulse
constexpr double kExposureFactor = 1.25;
constexpr int kBrightnessSteps = 16;  // a darker/brighter step while exposure is automatic
constexpr int kControllerLevelMax = 255;
constexpr int kUnityGain = 160;       // what a missing colour gain reads as
constexpr int kSharpnessFirst = 144, kSharpnessLast = 151;

int64_t Round(double v) { return static_cast<int64_t>(std::llround(v)); }

// An amount onto a control's grid, at least one step when it is not nothing.
int64_t OnGrid(const ControlRange& r, double amount) {
  // With a step of 3600, an amount of 5000 is 1.39 steps and gives 3600. An amount of 1000 rounds
  // to no steps but still gives 3600, so a small move is not swallowed. An amount of 0.3 rounds to
  // nothing itself and gives 0.
  const int64_t steps = Round(amount / static_cast<double>(r.step));
  if (steps == 0 && Round(amount) != 0) return amount > 0 ? r.step : -r.step;
  return steps * r.step;
}

}  // namespace

// The records are cleared first, so a later Advance has nothing left to continue, and then the
// speed controls are set to zero. Unlike StopAxis, this does not read the positions back.
void CommandMapper::StopAllMotion() {
  for (Motion& m : motion_) m = {};
  c_.Set({{Ctl::kPanSpeed, 0}, {Ctl::kTiltSpeed, 0}});
  c_.Set(Ctl::kZoomContinuous, 0);
}

// Maps the camera's own zoom range onto 0..kControllerZoomMax. With a range of 100..500, a zoom of
// 200 gives 100 * 15000 / 400 = 3750. A zoom that cannot be read counts as 0, the widest.
int CommandMapper::ControllerZoom() {
  const std::optional<int64_t> zoom = c_.Get(Ctl::kZoomAbsolute);
  if (!zoom) return 0;
  const ControlRange& r = c_.Range(Ctl::kZoomAbsolute);
  return static_cast<int>(Round(static_cast<double>(*zoom - r.minimum) * kControllerZoomMax /
                                static_cast<double>(r.maximum - r.minimum)));
}

// Measured calibration points win over the optical estimate. They must be sorted by rising zoom:
// values outside them take the nearest end, those between are interpolated. With (0, 40) and
// (10000, 20), a zoom of 5000 gives t = 0.5 and so 30.
double ArcsecPerUnit(const Optics& optics, int zoom) {
  const auto& cal = optics.calibration;
  if (!cal.empty()) {
    if (zoom <= cal.front().first) return cal.front().second;
    if (zoom >= cal.back().first) return cal.back().second;
    for (size_t i = 1; i < cal.size(); ++i) {
      if (zoom <= cal[i].first) {
        const double t = static_cast<double>(zoom - cal[i - 1].first) / (cal[i].first - cal[i - 1].first);
        return cal[i - 1].second + t * (cal[i].second - cal[i - 1].second);
      }
    }
  }
  // Without calibration the scale follows from the field of view across a picture 640 pixels wide.
  // At zoom 0, 60 degrees give 60 * 3600 / 640 = 337.5 arcseconds a pixel, and at 2 units a pixel
  // 168.75 a unit. If no units per pixel are known, one unit counts as one pixel.
  const double magnification = 1.0 + (optics.maxMagnification - 1.0) * zoom / kControllerZoomMax;
  const double arcsecPerPixel = optics.horizontalFovDegrees * 3600.0 / magnification / 640.0;
  const double unitsPerPixel = optics.unitsPerPixel ? optics.unitsPerPixel(zoom) : 0.0;
  return unitsPerPixel > 0 ? arcsecPerPixel / unitsPerPixel : arcsecPerPixel;
}

// Fills toward[1] for the positive direction and toward[0] for the negative one. Speed is
// preferred, then absolute steps, then relative ones. The two directions are judged separately,
// because a driver's speed range may be usable on one side only.
std::array<AxisPlan, 3> PlanAxes(const Controls& c) {
  std::array<AxisPlan, 3> plan{};
  for (int axis = 0; axis < 3; ++axis) {
    const Ctl speed = kSpeed[axis];
    // Stepping needs to know where the control stands.
    const bool absolute = c.Readable(kAbsolute[axis]) && !c.Range(kAbsolute[axis]).readOnly;
    const bool relative = c.Has(kRelative[axis]) && !c.Range(kRelative[axis]).readOnly;
    for (int toward = 0; toward < 2; ++toward) {
      Drive& d = plan[axis].toward[toward];
      if (c.Has(speed) && !c.Range(speed).readOnly) {
        // Some drivers report a speed minimum of -1 or 0: that direction is
        // then stepped when the camera offers another way.
        const ControlRange& s = c.Range(speed);
        const int64_t limit = toward == 1 ? s.maximum : -s.minimum;
        // A limit of 1 leaves a single speed, so slow, medium and fast would be the same. A range
        // of -1..1 is therefore used only when the axis has no absolute or relative control to
        // step. A range of 0..8 has limit 0 towards the negative side, which never qualifies.
        if (limit >= 2 || (limit >= 1 && !absolute && !relative)) {
          d = Drive::kSpeed;
          continue;
        }
      }
      if (absolute) d = Drive::kStepAbsolute;
      else if (relative) d = Drive::kStepRelative;
    }
  }
  return plan;
}

std::string DescribeAxis(const Controls& c, Axis axis, const AxisPlan& plan) {
  // Indexed by axis, then by direction as in AxisPlan::toward, with the negative direction first.
  static constexpr const char* kWays[3][2] = {{"left", "right"}, {"down", "up"}, {"out", "in"}};
  auto one = [&c, axis](Drive d) -> std::string {
    Ctl control;
    const char* how;
    switch (d) {
      case Drive::kSpeed: control = kSpeed[axis], how = "speed "; break;
      case Drive::kStepAbsolute: control = kAbsolute[axis], how = "steps "; break;
      case Drive::kStepRelative: control = kRelative[axis], how = "relative "; break;
      default: return "none";
    }
    const ControlRange& r = c.Range(control);
    std::string text = how + std::string(Controls::Name(control)) + " " + std::to_string(r.minimum) + ".." +
                       std::to_string(r.maximum);
    if (r.step != 1) text += " step " + std::to_string(r.step);
    if (r.writeOnly) text += " write-only";
    return text;
  };
  // An axis driven alike both ways is described once. Otherwise the positive direction comes
  // first, each with its word from kWays.
  std::string text = plan.toward[0] == plan.toward[1]
                         ? one(plan.toward[0])
                         : one(plan.toward[1]) + " (" + kWays[axis][1] + "), " + one(plan.toward[0]) + " (" +
                               kWays[axis][0] + ")";
  // A speed control whose range was not believed.
  const Ctl speed = kSpeed[axis];
  if (c.Has(speed) && plan.toward[0] != Drive::kSpeed && plan.toward[1] != Drive::kSpeed) {
    const ControlRange& r = c.Range(speed);
    text += "; " + std::string(Controls::Name(speed)) + " " + std::to_string(r.minimum) + ".." +
            std::to_string(r.maximum) + " not used";
  }
  return text;
}

// Starts a movement that goes on until it is stopped or reaches the end of its range, replacing
// whatever the axis was doing. The speed class 0, 1 or 2 indexes the share tables. The direction
// must be 1 or -1, because it is multiplied into the values written.
void CommandMapper::RunAxis(Axis axis, int speedClass, int direction, int64_t nowMs) {
  Motion& m = motion_[axis];
  m = {};
  const Drive drive = plan_[axis].toward[direction > 0 ? 1 : 0];
  if (drive == Drive::kSpeed) {
    const ControlRange& s = c_.Range(kSpeed[axis]);
    const int64_t limit = direction > 0 ? s.maximum : -s.minimum;
    // A limit of 10 gives 3, 7 and 10 for the three classes. The floor of 1 matters for a limit of
    // 1, where slow would round to 0 and the axis would stand still.
    const int64_t value = std::max<int64_t>(1, Round(static_cast<double>(limit) * kSpeedShare[speedClass]));
    m.kind = Motion::kSpeed;
    m.direction = direction;
    c_.Set(kSpeed[axis], direction * value);
    return;
  }
  if (drive != Drive::kStepAbsolute && drive != Drive::kStepRelative) return;
  const Ctl control = drive == Drive::kStepAbsolute ? kAbsolute[axis] : kRelative[axis];
  // The range and step set the pace computed below. For -36000..36000 in steps of 3600, slow is
  // 72000 / 60 = 1200 a second by share, and the minimum of one step a second raises that to 3600.
  const ControlRange& r = c_.Range(control);
  m.direction = direction;
  // A share of the range a second, but never so slow that a camera with a
  // few coarse steps takes seconds for each.
  m.ratePerSecond = std::max(static_cast<double>(r.maximum - r.minimum) * kStepShare[speedClass],
                             static_cast<double>(r.step) * kStepsPerSecondMin[speedClass]);
  m.lastMs = nowMs;
  if (drive == Drive::kStepRelative) {
    // The first step at once, the rest as the clock runs.
    m.kind = Motion::kRelative;
    c_.Set(control, direction * r.step);
    return;
  }
  // Absolute steps start from where the camera stands. If that cannot be read, the kind stays
  // unset and Advance leaves the axis alone.
  const std::optional<int64_t> at = c_.Get(control);
  if (!at) return;
  m.kind = Motion::kStepping;
  // The exact position and the value last written are kept apart: the first lets fractions add up,
  // the second tells whether a new write is due.
  m.position = static_cast<double>(*at);
  m.written = c_.Clamp(control, *at);
  const int64_t first = c_.Clamp(control, m.written + direction * r.step);
  if (first != m.written) {
    c_.Set(control, first);
    m.written = first;
  }
  // An axis already at the end of its travel, or brought there by the first step, has nothing left
  // for Advance to do.
  if (first == (direction > 0 ? r.Top() : r.minimum)) m = {};
}

// After a run at speed no absolute position has been written here, so the one the camera reached
// is read back and handed to Keep. Nothing happens if it cannot be read.
void CommandMapper::KeepPosition(Axis axis) {
  if (const std::optional<int64_t> at = c_.Get(kAbsolute[axis])) c_.Keep(kAbsolute[axis], *at);
}

// The kind of motion must be noted before the record is cleared. Zero speed is written whatever
// the axis was doing, but only a speed run or pulse needs KeepPosition, since stepping has written
// its positions itself.
void CommandMapper::StopAxis(Axis axis) {
  const bool atSpeed = motion_[axis].kind == Motion::kSpeed || motion_[axis].kind == Motion::kPulse;
  motion_[axis] = {};
  c_.Set(kSpeed[axis], 0);
  if (atSpeed) KeepPosition(axis);
}

// Works from the time elapsed, not the number of calls, so the pace does not depend on how often
// it runs. An axis in a plain speed run is left alone, as the camera keeps moving by itself until
// StopAxis.
void CommandMapper::Advance(int64_t nowMs) {
  for (int axis = 0; axis < 3; ++axis) {
    Motion& m = motion_[axis];
    if (m.kind == Motion::kPulse && nowMs >= m.endMs) {
      StopAxis(static_cast<Axis>(axis));
    } else if (m.kind == Motion::kStepping && nowMs > m.lastMs) {
      const Ctl absolute = kAbsolute[axis];
      const ControlRange& a = c_.Range(absolute);
      // At 3600 a second, 50 ms adds 180. The sum stays in position even when it is too little to
      // change the target yet, so frequent calls lose nothing.
      m.position += m.direction * m.ratePerSecond * static_cast<double>(nowMs - m.lastMs) / 1000.0;
      m.position = std::clamp(m.position, static_cast<double>(a.minimum), static_cast<double>(a.Top()));
      m.lastMs = nowMs;
      const int64_t target = c_.Clamp(absolute, Round(m.position));
      // Only onwards: the first step went ahead of the clock.
      if ((target - m.written) * m.direction > 0) {
        c_.Set(absolute, target);
        m.written = target;
      }
      // Once the last value written is the end of the range, the motion is dropped and no further
      // writes follow.
      if (m.written == (m.direction > 0 ? a.Top() : a.minimum)) m = {};
    } else if (m.kind == Motion::kRelative && nowMs > m.lastMs) {
      const Ctl relative = kRelative[axis];
      const int64_t step = c_.Range(relative).step;
      // Relative controls give no position to compare with, so the distance still due is collected
      // here and paid out in whole steps.
      m.owed += m.ratePerSecond * static_cast<double>(nowMs - m.lastMs) / 1000.0;
      m.lastMs = nowMs;
      // The first step is paid for already.
      if (m.owed < static_cast<double>(step)) continue;
      // With a step of 1 and 2.4 owed, 2 is written and 0.4 stays for the next call. One write
      // cannot exceed the control's maximum: if that is 1, then 1 goes out now and 1.4 remains
      // owed.
      const int64_t steps = static_cast<int64_t>(m.owed / static_cast<double>(step));
      const int64_t amount = std::min(steps * step, c_.Range(relative).maximum / step * step);
      m.owed -= static_cast<double>(amount);
      if (amount > 0) c_.Set(relative, m.direction * amount);
    }
  }
}

// Turns the camera by a given angle, choosing for each axis an absolute write, then a relative
// one, then a timed speed pulse. The time is needed only for the pulse, whose end Advance has to
// carry out.
void CommandMapper::MoveBy(double panArcsec, double tiltArcsec, int64_t nowMs) {
  const double amounts[2] = {panArcsec, tiltArcsec};
  bool absolute[2], relative[2];
  for (int axis = kPan; axis <= kTilt; ++axis) {
    absolute[axis] = c_.Readable(kAbsolute[axis]) && !c_.Range(kAbsolute[axis]).readOnly;
    relative[axis] = !absolute[axis] && c_.Has(kRelative[axis]) && !c_.Range(kRelative[axis]).readOnly;
  }
  // Both absolute controls in one write, so the camera turns on one path.
  if (absolute[kPan] || absolute[kTilt]) {
    int64_t target[2] = {0, 0};
    for (int axis = kPan; axis <= kTilt; ++axis) {
      if (!absolute[axis]) continue;
      const Ctl control = kAbsolute[axis];
      const int64_t at = c_.Clamp(control, c_.Get(control).value_or(0));
      target[axis] = c_.Clamp(control, at + OnGrid(c_.Range(control), amounts[axis]));
    }
    // In the joint write an axis with no movement simply receives its present position again,
    // since OnGrid returns 0 for it. With a single absolute axis the write is skipped instead.
    if (absolute[kPan] && absolute[kTilt]) {
      c_.Set({{Ctl::kPanAbsolute, target[kPan]}, {Ctl::kTiltAbsolute, target[kTilt]}});
    } else {
      const int axis = absolute[kPan] ? kPan : kTilt;
      if (Round(amounts[axis]) != 0) c_.Set(kAbsolute[axis], target[axis]);
    }
  }
  for (int axis = kPan; axis <= kTilt; ++axis) {
    if (absolute[axis] || Round(amounts[axis]) == 0) continue;
    if (relative[axis]) {
      c_.Set(kRelative[axis], OnGrid(c_.Range(kRelative[axis]), amounts[axis]));
      continue;
    }
    // Neither: a short run at the slow speed towards the move.
    RunAxis(static_cast<Axis>(axis), 0, amounts[axis] > 0 ? 1 : -1, nowMs);
    // RunAxis has started the axis at its slow speed, and marking the motion as a pulse is what
    // makes Advance stop it after kPulseMs. Left as kSpeed, it would run on until a stop command.
    if (motion_[axis].kind == Motion::kSpeed) {
      motion_[axis].kind = Motion::kPulse;
      motion_[axis].endMs = nowMs + kPulseMs;
    } else {
      motion_[axis] = {};
    }
  }
}

// Spreads 0..controllerMax over the control's range. For a range of -64..64, 128 of 255 is a share
// of 0.502, or 64 above the minimum, and sets 0. Values beyond the scale are held at its ends.
void CommandMapper::SetScaled(Ctl control, int value, int controllerMax) {
  if (!c_.Has(control)) return;
  const ControlRange& r = c_.Range(control);
  const double share = std::clamp(static_cast<double>(value) / controllerMax, 0.0, 1.0);
  c_.Set(control, r.minimum + Round(share * static_cast<double>(r.maximum - r.minimum)));
}

// The reverse of SetScaled: 50 in a range of 0..100 reads as 127.5 on a scale of 255, rounded to
// 128. A control that cannot be read gives the caller's substitute.
int CommandMapper::GetScaled(Ctl control, int controllerMax, int missing) {
  const std::optional<int64_t> v = c_.Get(control);
  if (!v) return missing;
  const ControlRange& r = c_.Range(control);
  return static_cast<int>(Round(static_cast<double>(*v - r.minimum) * controllerMax /
                                static_cast<double>(r.maximum - r.minimum)));
}

// Also true when the mode cannot be read or there is no exposure time to set. StepExposure then
// works on brightness instead.
bool CommandMapper::AutoExposure() {
  const std::optional<int64_t> mode = c_.Get(Ctl::kExposureAuto);
  // Shutter priority keeps the exposure time the station's to set.
  return !mode || (*mode != V4L2_EXPOSURE_MANUAL && *mode != V4L2_EXPOSURE_SHUTTER_PRIORITY) ||
         !c_.Has(Ctl::kExposureAbsolute);
}

void CommandMapper::StepExposure(bool brighter) {
  if (!AutoExposure()) {
    if (const std::optional<int64_t> e = c_.Get(Ctl::kExposureAbsolute)) {
      const double next = brighter ? static_cast<double>(*e) * kExposureFactor : static_cast<double>(*e) / kExposureFactor;
      // An exposure of 100 goes to 125 or 80. From 1, brighter gives 1.25, which rounds back to 1,
      // so the next line makes it 2.
      int64_t value = Round(next);
      // Short exposures would never move by a quarter of themselves.
      if (value == *e) value += brighter ? 1 : -1;
      c_.Set(Ctl::kExposureAbsolute, value);
    }
    return;
  }
  const std::optional<int64_t> b = c_.Get(Ctl::kBrightness);
  if (!b) return;
  const ControlRange& r = c_.Range(Ctl::kBrightness);
  // A brightness range of -64..64 moves by 128 / 16 = 8. A range of 0..10 would divide to 0, so at
  // least 1 is used.
  const int64_t step = std::max<int64_t>(1, (r.maximum - r.minimum) / kBrightnessSteps);
  c_.Set(Ctl::kBrightness, *b + (brighter ? step : -step));
}

// Arguments are taken from the registers and answers are written back into them, so the caller
// reads regs after a query. In the RunAxis calls the second argument is the speed class and the
// third the direction, positive being in, up and right. Numbers without a case change nothing.
void CommandMapper::Run(uint16_t command, protocol::Registers& regs, int64_t nowMs) {
  switch (command) {
    // Zoom at medium, slow, fast speed; stop.
    case 1: RunAxis(kZoom, 1, 1, nowMs); break;
    case 2: RunAxis(kZoom, 1, -1, nowMs); break;
    case 21: RunAxis(kZoom, 0, 1, nowMs); break;
    case 22: RunAxis(kZoom, 0, -1, nowMs); break;
    case 23: RunAxis(kZoom, 2, 1, nowMs); break;
    case 24: RunAxis(kZoom, 2, -1, nowMs); break;
    case 3: StopAxis(kZoom); break;
    // Tilt up/down and pan left/right at medium, slow, fast speed; stop both.
    case 61: RunAxis(kTilt, 1, 1, nowMs); break;
    case 62: RunAxis(kTilt, 1, -1, nowMs); break;
    case 69: RunAxis(kTilt, 0, 1, nowMs); break;
    case 70: RunAxis(kTilt, 0, -1, nowMs); break;
    case 71: RunAxis(kTilt, 2, 1, nowMs); break;
    case 72: RunAxis(kTilt, 2, -1, nowMs); break;
    case 63: RunAxis(kPan, 1, -1, nowMs); break;
    case 64: RunAxis(kPan, 1, 1, nowMs); break;
    case 73: RunAxis(kPan, 0, -1, nowMs); break;
    case 74: RunAxis(kPan, 0, 1, nowMs); break;
    case 75: RunAxis(kPan, 2, -1, nowMs); break;
    case 76: RunAxis(kPan, 2, 1, nowMs); break;
    case 65: {
      // Both kinds are noted before the records are cleared, as in StopAxis. Calling that twice
      // would stop the axes in two writes, whereas here pan and tilt go to zero in one.
      const bool atSpeed[2] = {motion_[kPan].kind == Motion::kSpeed || motion_[kPan].kind == Motion::kPulse,
                               motion_[kTilt].kind == Motion::kSpeed || motion_[kTilt].kind == Motion::kPulse};
      motion_[kPan] = {};
      motion_[kTilt] = {};
      c_.Set({{Ctl::kPanSpeed, 0}, {Ctl::kTiltSpeed, 0}});
      if (atSpeed[kPan]) KeepPosition(kPan);
      if (atSpeed[kTilt]) KeepPosition(kTilt);
      break;
    }
    // Single steps up, down, right, left; the measured move.
    case 161:
    case 162:
    case 163:
    case 164: {
      // The step is fixed in controller units, so its angle depends on the current zoom. At 40
      // arcseconds a unit, 8 units turn the camera by 320.
      const double step = kStepUnits * ArcsecPerUnit(ControllerZoom());
      const bool tilt = command <= 162;
      const double amount = (command == 161 || command == 163) ? step : -step;
      MoveBy(tilt ? 0 : amount, tilt ? amount : 0, nowMs);
      break;
    }
    case 159: {
      const double perUnit = ArcsecPerUnit(ControllerZoom());
      MoveBy(regs.Arg() * perUnit, regs.Arg2() * perUnit, nowMs);
      break;
    }
    // Positions: zoom on the controller's 0..15000 scale, pan and tilt in
    // controller units at the widest zoom.
    case 155: regs.SetArg(ControllerZoom()); break;
    case 156: {
      // The scale of zoom 0 is used whatever the current zoom, so a position reads the same at any
      // zoom. At 40 arcseconds a unit, 72000 reads as 1800. The clamp keeps the answer within a
      // signed 16-bit register, and an unreadable axis answers 0.
      const double perUnit = ArcsecPerUnit(0);
      auto units = [perUnit](std::optional<int64_t> arcsec) {
        return arcsec ? static_cast<int>(std::clamp<int64_t>(Round(static_cast<double>(*arcsec) / perUnit), -32768, 32767)) : 0;
      };
      regs.SetArg(units(c_.Get(Ctl::kPanAbsolute)));
      regs.SetArg2(units(c_.Get(Ctl::kTiltAbsolute)));
      break;
    }
    case 157: {
      // A zoom still being stepped is forgotten first, otherwise the next Advance would pull the
      // lens away from the position set here.
      motion_[kZoom] = {};
      SetScaled(Ctl::kZoomAbsolute, regs.words[protocol::kRegArg], kControllerZoomMax);
      break;
    }
    case 160: {
      // The same scale as in 156, so a position read there and sent back here leads to the same
      // place, apart from rounding.
      const double perUnit = ArcsecPerUnit(0);
      c_.Set({{Ctl::kPanAbsolute, Round(regs.Arg() * perUnit)}, {Ctl::kTiltAbsolute, Round(regs.Arg2() * perUnit)}});
      break;
    }
    // Controller state.
    case 137: regs.SetArg2(175); break;
    case 152: regs.SetArg(ModelCode()); break;
    // Focus: a fixed-focus camera is always in focus.
    case 9: c_.Set(Ctl::kFocusAuto, 1); break;
    case 10: c_.Set(Ctl::kFocusAuto, 0); break;
    case 170: {
      const std::optional<int64_t> autoFocus = c_.Get(Ctl::kFocusAuto);
      // A camera without the control answers 2, just as with automatic focus on. A control that is
      // present but cannot be read answers 1.
      regs.SetArg(!c_.Has(Ctl::kFocusAuto) || (autoFocus && *autoFocus != 0) ? 2 : 1);
      break;
    }
    // Exposure and iris.
    case 5: StepExposure(false); break;
    case 6: StepExposure(true); break;
    // Either mode counts as not automatic in AutoExposure, so on a camera with an exposure time
    // commands 5 and 6 then change that time rather than the brightness.
    case 29:
      // Only a mode the camera lists: many offer manual and aperture
      // priority, some shutter priority instead of manual.
      if (c_.Offers(Ctl::kExposureAuto, V4L2_EXPOSURE_MANUAL)) c_.Set(Ctl::kExposureAuto, V4L2_EXPOSURE_MANUAL);
      else c_.Set(Ctl::kExposureAuto, V4L2_EXPOSURE_SHUTTER_PRIORITY);
      break;
    case 27:
      // Unlike command 6, this does nothing while exposure is automatic and leaves the brightness
      // untouched.
      if (!AutoExposure()) StepExposure(true);
      break;
    // White balance and picture.
    case 7: c_.Set(Ctl::kAutoWhiteBalance, 1); break;
    case 12: {
      // Hold: the temperature automatic found becomes the manual one.
      const std::optional<int64_t> temperature = c_.Get(Ctl::kWhiteBalanceTemperature);
      // The temperature has to be read before this write and set after it, so that the value found
      // by automatic replaces whatever the camera falls back to.
      c_.Set(Ctl::kAutoWhiteBalance, 0);
      if (temperature) c_.Set(Ctl::kWhiteBalanceTemperature, *temperature);
      break;
    }
    case 142:
    case 143: {
      // A manual gain is refused (EACCES) while automatic white balance is on.
      if (c_.Get(Ctl::kAutoWhiteBalance).value_or(0) != 0) c_.Set(Ctl::kAutoWhiteBalance, 0);
      if (command == 142) SetScaled(Ctl::kRedBalance, regs.words[protocol::kRegArg], kControllerLevelMax);
      else SetScaled(Ctl::kBlueBalance, regs.words[protocol::kRegArg2], kControllerLevelMax);
      break;
    }
    // Red answers in the first argument and blue in the second, the same registers that 142 and
    // 143 read their levels from.
    case 144: regs.SetArg(GetScaled(Ctl::kRedBalance, kControllerLevelMax, kUnityGain)); break;
    case 145: regs.SetArg2(GetScaled(Ctl::kBlueBalance, kControllerLevelMax, kUnityGain)); break;
    case 146: SetScaled(Ctl::kSaturation, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 147: SetScaled(Ctl::kBrightness, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 148: SetScaled(Ctl::kContrast, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 151:
      // The eight levels 144..151 become 0..7 before scaling. Level 147 is 3/7 of the range, which
      // on 0..100 sets 43.
      SetScaled(Ctl::kSharpness, std::clamp<int>(regs.words[protocol::kRegArg], kSharpnessFirst, kSharpnessLast) - kSharpnessFirst,
                kSharpnessLast - kSharpnessFirst);
      break;
    default:
      // 100..141: the flash, which UVC cameras do not have.
      break;
  }
}

}  // namespace v4l2
