/*
 * Measures how many pixels the picture moves per controller unit of pan and of tilt at each
 * requested zoom, next to the figure the gain table predicts. The zoom is set and read back, the
 * gain at the reported zoom sizes the move, and each axis is moved, compared by picture shift and
 * moved back. Errors stay in their own zoom's result, so one failure does not end the run. The
 * call blocks through all the settling waits.
 */
#include "ptz/pan_tilt_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "camera/camera.h"
#include "platform/clock.h"
#include "ptz/auto_position.h"
#include "ptz/controller.h"

namespace ptz {
namespace {

constexpr int kZoomReplyMs = 100;
// A camera that moved the picture less than this along the axis did not move:
// dividing by it would give a factor of noise.
constexpr double kMinMovedPixels = 1.0;

enum class Axis { kPan, kTilt };

// The last of `count` frames, so that none taken before the motors settled is used.
bool ReadPicture(int count, std::vector<uint8_t>& frame, std::string& error) {
  frame.resize(kShiftFrameBytes);
  // At least one frame is read even for a count of 0 or less, because a true result promises a
  // filled buffer.
  for (int i = 0; i < std::max(1, count); ++i) {
    uint32_t bytes = 0;
    const int result = CamReadFrame(frame.data(), static_cast<uint32_t>(frame.size()), &bytes);
    if (result != CAM_OK) {
      error = std::string("frame read failed (") + CamResultText(result) + ")";
      return false;
    }
    if (bytes != kShiftFrameBytes) {
      error = "a frame of " + std::to_string(bytes) + " bytes is not the 640 x 480 BGR picture";
      return false;
    }
  }
  return true;
}

// Both words are written each time, so the other axis gets 0 and not a value left by an earlier
// command, such as the zoom position.
void MoveBy(Axis axis, int units) {
  SetArg(axis == Axis::kPan ? units : 0);
  SetArg2(axis == Axis::kTilt ? units : 0);
  Command(kMoveBy);
}

std::optional<AxisMeasurement> MeasureAxis(Axis axis, int units, const CalibrationOptions& options,
                                           std::string& error) {
  std::vector<uint8_t> before, after;
  if (!ReadPicture(options.framesPerPicture, before, error)) return std::nullopt;
  MoveBy(axis, units);
  platform::Sleep(options.moveSettleMs);
  const bool read = ReadPicture(options.framesPerPicture, after, error);
  // Back first, whatever the picture shows, so the next measurement starts
  // where this one did.
  MoveBy(axis, -units);
  platform::Sleep(options.moveSettleMs);
  if (!read) return std::nullopt;
  const std::optional<Shift> shift = FindPictureShift(before, after, options.searchRadius);
  if (!shift) {
    error = "the picture's shift was not found";
    return std::nullopt;
  }
  // A positive pan moves the scene left, which is a negative dx, hence the sign change; rows count
  // downwards, so a positive tilt already gives a positive dy. A pan of 35 units with dx = -70
  // yields 70 / 35 = 2 pixels per unit.
  const double along = axis == Axis::kPan ? -shift->dx : shift->dy;
  if (std::abs(along) < kMinMovedPixels) {
    error = "the picture moved less than a pixel";
    return std::nullopt;
  }
  return AxisMeasurement{units, *shift, along / units};
}

}  // namespace

std::vector<ZoomCalibration> CalibratePanTilt(int cameraType, const std::vector<int>& zoomPositions,
                                              const CalibrationOptions& options) {
  std::vector<ZoomCalibration> results;
  bool known = false;
  // Asked once, only to learn whether the type has a table; without one, every zoom gets an error
  // and no command is sent.
  GainForZoom(cameraType, 0, &known);
  for (const int zoom : zoomPositions) {
    ZoomCalibration& result = results.emplace_back();
    result.zoom = zoom;
    result.reportedZoom = zoom;
    const std::string where = "zoom " + std::to_string(zoom) + ": ";
    if (!known) {
      result.error = where + "no gain table for camera type " + std::to_string(cameraType);
      continue;
    }
    SetArg(zoom);
    Command(kZoomTo);
    platform::Sleep(options.zoomSettleMs);
    SetArg(0);
    Command(kReportZoom);
    platform::Sleep(kZoomReplyMs);
    ReadArg(result.reportedZoom);

    const double gain = GainForZoom(cameraType, result.reportedZoom, nullptr);
    // The gain is in units per pixel: 70 target pixels at a gain of 0.5 make 35 units, with 1 /
    // 0.5 = 2 pixels expected per unit.
    const int units = static_cast<int>(std::lround(options.targetPixels * gain));
    // Guards the division below and rejects moves that round to nothing, such as 70 * 0.005 =
    // 0.35.
    if (gain <= 0.0 || units < 1) {
      result.error = where + "the gain table has no move for zoom " + std::to_string(result.reportedZoom);
      continue;
    }
    result.expectedPixelsPerUnit = 1.0 / gain;
    for (const Axis axis : {Axis::kPan, Axis::kTilt}) {
      std::string error;
      std::optional<AxisMeasurement> measured = MeasureAxis(axis, units, options, error);
      if (!measured) {
        result.error = where + (axis == Axis::kPan ? "pan: " : "tilt: ") + error;
        // A failed pan skips tilt as well, so an empty tilt does not mean that tilt was tried.
        break;
      }
      (axis == Axis::kPan ? result.pan : result.tilt) = measured;
    }
  }
  return results;
}

}  // namespace ptz
