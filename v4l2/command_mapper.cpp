#include "v4l2/command_mapper.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cmath>

namespace v4l2 {
namespace {

constexpr Ctl kSpeed[3] = {Ctl::kPanSpeed, Ctl::kTiltSpeed, Ctl::kZoomContinuous};
constexpr Ctl kAbsolute[3] = {Ctl::kPanAbsolute, Ctl::kTiltAbsolute, Ctl::kZoomAbsolute};
// Share of the speed range for slow, medium and fast.
constexpr double kSpeedShare[3] = {1.0 / 3.0, 2.0 / 3.0, 1.0};
// Stepping an absolute control: share of its whole range per second.
constexpr double kStepShare[3] = {1.0 / 60.0, 1.0 / 20.0, 1.0 / 8.0};
constexpr int kStepUnits = 8;         // a single step, in controller units
constexpr int kPulseMs = 100;         // a step made with a speed pulse
constexpr double kExposureFactor = 1.25;
constexpr int kBrightnessSteps = 16;  // a darker/brighter step while exposure is automatic
constexpr int kControllerLevelMax = 255;
constexpr int kUnityGain = 160;       // what a missing colour gain reads as
constexpr int kSharpnessFirst = 144, kSharpnessLast = 151;

int64_t Round(double v) { return static_cast<int64_t>(std::llround(v)); }

}  // namespace

void CommandMapper::StopAllMotion() {
  for (Motion& m : motion_) m = {};
  c_.Set({{Ctl::kPanSpeed, 0}, {Ctl::kTiltSpeed, 0}});
  c_.Set(Ctl::kZoomContinuous, 0);
}

bool CommandMapper::HasPanTilt() const {
  auto any = [this](Ctl a, Ctl b, Ctl d) { return c_.Has(a) || c_.Has(b) || c_.Has(d); };
  return any(Ctl::kPanSpeed, Ctl::kPanAbsolute, Ctl::kPanRelative) &&
         any(Ctl::kTiltSpeed, Ctl::kTiltAbsolute, Ctl::kTiltRelative);
}

int CommandMapper::ControllerZoom() {
  const std::optional<int64_t> zoom = c_.Get(Ctl::kZoomAbsolute);
  if (!zoom) return 0;
  const ControlRange& r = c_.Range(Ctl::kZoomAbsolute);
  return static_cast<int>(Round(static_cast<double>(*zoom - r.minimum) * kControllerZoomMax /
                                static_cast<double>(r.maximum - r.minimum)));
}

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
  const double magnification = 1.0 + (optics.maxMagnification - 1.0) * zoom / kControllerZoomMax;
  const double arcsecPerPixel = optics.horizontalFovDegrees * 3600.0 / magnification / 640.0;
  const double unitsPerPixel = optics.unitsPerPixel ? optics.unitsPerPixel(zoom) : 0.0;
  return unitsPerPixel > 0 ? arcsecPerPixel / unitsPerPixel : arcsecPerPixel;
}

void CommandMapper::RunAxis(Axis axis, int speedClass, int direction, int64_t nowMs) {
  Motion& m = motion_[axis];
  m = {};
  const Ctl speed = kSpeed[axis];
  const ControlRange& s = c_.Range(speed);
  // Some drivers report a speed minimum of -1 or 0: that direction is then
  // driven by stepping the absolute control, when there is one.
  const int64_t limit = direction > 0 ? s.maximum : -s.minimum;
  const bool speedWorks = c_.Has(speed) && limit >= 2;
  if (speedWorks || (c_.Has(speed) && limit >= 1 && !c_.Has(kAbsolute[axis]))) {
    const int64_t value = std::max<int64_t>(1, Round(static_cast<double>(limit) * kSpeedShare[speedClass]));
    m.kind = Motion::kSpeed;
    m.direction = direction;
    c_.Set(speed, direction * value);
    return;
  }
  const Ctl absolute = kAbsolute[axis];
  const std::optional<int64_t> at = c_.Get(absolute);
  if (!at) return;
  const ControlRange& a = c_.Range(absolute);
  m.kind = Motion::kStepping;
  m.direction = direction;
  m.ratePerSecond = static_cast<double>(a.maximum - a.minimum) * kStepShare[speedClass];
  m.position = static_cast<double>(*at);
  m.lastMs = nowMs;
}

void CommandMapper::StopAxis(Axis axis) {
  motion_[axis] = {};
  c_.Set(kSpeed[axis], 0);
}

void CommandMapper::Advance(int64_t nowMs) {
  for (int axis = 0; axis < 3; ++axis) {
    Motion& m = motion_[axis];
    if (m.kind == Motion::kPulse && nowMs >= m.endMs) {
      StopAxis(static_cast<Axis>(axis));
    } else if (m.kind == Motion::kStepping && nowMs > m.lastMs) {
      const Ctl absolute = kAbsolute[axis];
      const ControlRange& a = c_.Range(absolute);
      const int64_t before = c_.Clamp(absolute, Round(m.position));
      m.position += m.direction * m.ratePerSecond * static_cast<double>(nowMs - m.lastMs) / 1000.0;
      m.position = std::clamp(m.position, static_cast<double>(a.minimum), static_cast<double>(a.maximum));
      m.lastMs = nowMs;
      const int64_t target = c_.Clamp(absolute, Round(m.position));
      if (target != before) c_.Set(absolute, target);
      if (target == (m.direction > 0 ? a.maximum : a.minimum)) m = {};
    }
  }
}

void CommandMapper::MoveBy(double panArcsec, double tiltArcsec, int64_t nowMs) {
  if (c_.Has(Ctl::kPanAbsolute) || c_.Has(Ctl::kTiltAbsolute)) {
    const int64_t pan = c_.Get(Ctl::kPanAbsolute).value_or(0);
    const int64_t tilt = c_.Get(Ctl::kTiltAbsolute).value_or(0);
    c_.Set({{Ctl::kPanAbsolute, pan + Round(panArcsec)}, {Ctl::kTiltAbsolute, tilt + Round(tiltArcsec)}});
    return;
  }
  if (c_.Has(Ctl::kPanRelative) || c_.Has(Ctl::kTiltRelative)) {
    if (Round(panArcsec) != 0) c_.Set(Ctl::kPanRelative, Round(panArcsec));
    if (Round(tiltArcsec) != 0) c_.Set(Ctl::kTiltRelative, Round(tiltArcsec));
    return;
  }
  // Neither: a short run at the slow speed towards the move.
  const double amounts[2] = {panArcsec, tiltArcsec};
  for (int axis = kPan; axis <= kTilt; ++axis) {
    if (Round(amounts[axis]) == 0) continue;
    RunAxis(static_cast<Axis>(axis), 0, amounts[axis] > 0 ? 1 : -1, nowMs);
    if (motion_[axis].kind == Motion::kSpeed) {
      motion_[axis].kind = Motion::kPulse;
      motion_[axis].endMs = nowMs + kPulseMs;
    }
  }
}

void CommandMapper::SetScaled(Ctl control, int value, int controllerMax) {
  if (!c_.Has(control)) return;
  const ControlRange& r = c_.Range(control);
  const double share = std::clamp(static_cast<double>(value) / controllerMax, 0.0, 1.0);
  c_.Set(control, r.minimum + Round(share * static_cast<double>(r.maximum - r.minimum)));
}

int CommandMapper::GetScaled(Ctl control, int controllerMax, int missing) {
  const std::optional<int64_t> v = c_.Get(control);
  if (!v) return missing;
  const ControlRange& r = c_.Range(control);
  return static_cast<int>(Round(static_cast<double>(*v - r.minimum) * controllerMax /
                                static_cast<double>(r.maximum - r.minimum)));
}

bool CommandMapper::AutoExposure() {
  const std::optional<int64_t> mode = c_.Get(Ctl::kExposureAuto);
  return !mode || *mode != V4L2_EXPOSURE_MANUAL || !c_.Has(Ctl::kExposureAbsolute);
}

void CommandMapper::StepExposure(bool brighter) {
  if (!AutoExposure()) {
    if (const std::optional<int64_t> e = c_.Get(Ctl::kExposureAbsolute)) {
      const double next = brighter ? static_cast<double>(*e) * kExposureFactor : static_cast<double>(*e) / kExposureFactor;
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
  const int64_t step = std::max<int64_t>(1, (r.maximum - r.minimum) / kBrightnessSteps);
  c_.Set(Ctl::kBrightness, *b + (brighter ? step : -step));
}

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
    case 65:
      motion_[kPan] = {};
      motion_[kTilt] = {};
      c_.Set({{Ctl::kPanSpeed, 0}, {Ctl::kTiltSpeed, 0}});
      break;
    // Single steps up, down, right, left; the measured move.
    case 161:
    case 162:
    case 163:
    case 164: {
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
      const double perUnit = ArcsecPerUnit(0);
      auto units = [perUnit](std::optional<int64_t> arcsec) {
        return arcsec ? static_cast<int>(std::clamp<int64_t>(Round(static_cast<double>(*arcsec) / perUnit), -32768, 32767)) : 0;
      };
      regs.SetArg(units(c_.Get(Ctl::kPanAbsolute)));
      regs.SetArg2(units(c_.Get(Ctl::kTiltAbsolute)));
      break;
    }
    case 157: {
      motion_[kZoom] = {};
      SetScaled(Ctl::kZoomAbsolute, regs.words[protocol::kRegArg], kControllerZoomMax);
      break;
    }
    case 160: {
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
      regs.SetArg(!c_.Has(Ctl::kFocusAuto) || (autoFocus && *autoFocus != 0) ? 2 : 1);
      break;
    }
    // Exposure and iris.
    case 5: StepExposure(false); break;
    case 6: StepExposure(true); break;
    case 29: c_.Set(Ctl::kExposureAuto, V4L2_EXPOSURE_MANUAL); break;
    case 27:
      if (!AutoExposure()) StepExposure(true);
      break;
    // White balance and picture.
    case 7: c_.Set(Ctl::kAutoWhiteBalance, 1); break;
    case 12: {
      // Hold: the temperature automatic found becomes the manual one.
      const std::optional<int64_t> temperature = c_.Get(Ctl::kWhiteBalanceTemperature);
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
    case 144: regs.SetArg(GetScaled(Ctl::kRedBalance, kControllerLevelMax, kUnityGain)); break;
    case 145: regs.SetArg2(GetScaled(Ctl::kBlueBalance, kControllerLevelMax, kUnityGain)); break;
    case 146: SetScaled(Ctl::kSaturation, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 147: SetScaled(Ctl::kBrightness, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 148: SetScaled(Ctl::kContrast, regs.words[protocol::kRegArg], kControllerLevelMax); break;
    case 151:
      SetScaled(Ctl::kSharpness, std::clamp<int>(regs.words[protocol::kRegArg], kSharpnessFirst, kSharpnessLast) - kSharpnessFirst,
                kSharpnessLast - kSharpnessFirst);
      break;
    default:
      // 100..141: the flash, which UVC cameras do not have.
      break;
  }
}

}  // namespace v4l2
