/*
 * Opens the camera, lets it settle, has ptz::CalibratePanTilt measure the picture's movement at
 * the zoom positions, and turns each measurement into a factor in arc-seconds per unit. The camera
 * is closed before the results are examined, so reporting and storing need no open device. Storing
 * is all or nothing: one unmeasured position ends the run before anything is saved.
 */
#include "app/calibrate.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/bringup.h"
#include "app/camera_choice.h"
#include "camera/camera.h"
#include "capture/camera_types.h"
#include "ptz/auto_position.h"
#include "ptz/pan_tilt_calibration.h"
#include "settings/camera_optics.h"
#include "v4l2/v4l2_camera.h"

namespace app {
namespace {

const std::vector<int> kZoomPositions = {0, 5000, 10000};
constexpr int kSettleFrames = 15;

std::string Format(const char* pattern, double a, double b, double c) {
  char line[160];
  std::snprintf(line, sizeof line, pattern, a, b, c);
  return line;
}

}  // namespace

int RunCalibration(const std::string& camera, std::ostream& out, std::ostream& err) {
  std::optional<v4l2::Found> found;
  if (camera != "sim") {
    // The identity found here is the key the factors are stored under; for "sim" it stays empty,
    // which later skips both the arithmetic and the storing.
    found = v4l2::FindCamera(*v4l2::SystemIo(), V4l2Device(camera));
    if (!found) {
      err << "torvane-ptz: Failure to start device: no V4L2 camera streaming MJPEG or YUYV\n";
      return kExitNoCamera;
    }
  }
  if (CamOpen() != CAM_OK) {
    err << "torvane-ptz: Failure to start device\n";
    return kExitNoCamera;
  }
  SetUpStream();
  const int type = capture::CameraTypeForModel(capture::ReadModelCode());
  bool hasTable = false;
  // Asked only for hasTable: the gain at zoom 0 is dropped, and a type without a table ends the
  // run.
  ptz::GainForZoom(type, 0, &hasTable);
  if (!hasTable) {
    CamClose();
    err << "torvane-ptz: this camera has no pan and tilt to calibrate\n";
    return kExitUnknownCamera;
  }
  std::vector<uint8_t> frame(640 * 480 * 3);
  // These pictures are thrown away and failed reads are not retried, so the loop makes exactly 15
  // attempts.
  for (int i = 0; i < kSettleFrames; ++i) {
    uint32_t bytes = 0;
    CamReadFrame(frame.data(), static_cast<uint32_t>(frame.size()), &bytes);
  }
  const std::vector<ptz::ZoomCalibration> results = ptz::CalibratePanTilt(type, kZoomPositions);
  CamClose();

  std::vector<std::pair<int, double>> factors;
  const v4l2::Optics uncalibrated = found ? OpticsFor(found->identity, false) : v4l2::Optics{};
  bool failed = false;
  for (const ptz::ZoomCalibration& r : results) {
    out << "zoom " << r.reportedZoom << ": ";
    if (!r.Measured()) {
      out << "not measured: " << r.error << "\n";
      // The loop carries on after a failure so that the remaining positions are still reported.
      failed = true;
      continue;
    }
    // One factor serves both axes, so their magnitudes are averaged; the sign only tells
    // direction.
    const double measured = (std::fabs(r.pan->pixelsPerUnit) + std::fabs(r.tilt->pixelsPerUnit)) / 2.0;
    out << Format("pan %.4f, tilt %.4f pixels per unit; the gain table expects %.4f\n", r.pan->pixelsPerUnit,
                  r.tilt->pixelsPerUnit, r.expectedPixelsPerUnit);
    // The moves were made with the field-of-view factor; the one that makes a
    // unit move the picture as the table expects follows by proportion.
    if (found && measured > 0) {
      const double used = v4l2::ArcsecPerUnit(uncalibrated, r.reportedZoom);
      // With 300 arc-seconds used, 2.0 pixels expected and 2.5 measured, the factor becomes 300 *
      // 2.0 / 2.5 = 240.
      factors.emplace_back(r.reportedZoom, used * r.expectedPixelsPerUnit / measured);
    }
  }
  if (failed) {
    err << "torvane-ptz: the calibration could not measure every zoom position; nothing was stored\n";
    return kExitCalibrationFailed;
  }
  if (!found) {
    out << "The simulated camera follows the gain table; nothing is stored for it.\n";
    return 0;
  }
  if (!settings::SaveCameraCalibration(found->identity, factors)) {
    err << "torvane-ptz: the factors could not be stored\n";
    return kExitCalibrationFailed;
  }
  out << "Stored for " << found->identity << ": " << settings::FormatCalibration(factors)
      << " (arc-seconds per unit by zoom)\n";
  return 0;
}

}  // namespace app
