/*
 * Settles the camera choice as one string, then builds the matching provider: the simulated one
 * for exactly "sim", a V4L2 one for anything else. The V4L2 provider gets callbacks for optics,
 * trace and log, and OpticsFor joins the stored optics with the gain table.
 */
#include "app/camera_choice.h"

#include <iostream>

#include "camera/camera_trace.h"
#include "ptz/auto_position.h"
#include "settings/camera_optics.h"
#include "sim/sim_camera.h"
#include "v4l2/v4l2_camera.h"

namespace app {
namespace {

// A V4L2 camera with pan and tilt answers as the Pantilt Mk3 (type 5).
constexpr int kPanTiltType = 5;

}  // namespace

std::string ResolveCamera(const std::string& option, const char* environment) {
  std::string camera = option;
  // An environment variable that is set but empty counts as unset, so the choice still falls to
  // "sim".
  if (camera.empty() && environment != nullptr) camera = environment;
  if (camera.empty()) camera = "sim";
  return camera;
}

v4l2::Optics OpticsFor(const std::string& identity, bool calibrated) {
  const settings::CameraOptics stored = settings::LoadCameraOptics(identity);
  v4l2::Optics optics;
  optics.horizontalFovDegrees = stored.horizontalFovDegrees;
  optics.maxMagnification = stored.maxMagnification;
  optics.unitsPerPixel = [](int zoom) { return ptz::GainForZoom(kPanTiltType, zoom, nullptr); };
  // Without this the default calibration stays, which a calibration run needs as its starting
  // point.
  if (calibrated) optics.calibration = stored.calibration;
  return optics;
}

std::shared_ptr<platform::DeviceProvider> MakeCameraProvider(const std::string& camera, const Options& options,
                                                             bool calibrated, std::shared_ptr<v4l2::Io> io) {
  if (camera == "sim") return options.noCamera ? nullptr : sim::MakeSimCameraProvider(options.sim);
  v4l2::V4l2Config config;
  config.device = V4l2Device(camera);
  config.io = std::move(io);
  // `calibrated` is captured by value because the callback can run after this function has
  // returned.
  config.opticsFor = [calibrated](const std::string& identity) { return OpticsFor(identity, calibrated); };
  config.trace = [](const std::string& line) { CamTraceText(line.c_str()); };
  config.log = [](const std::string& line) { std::cerr << "torvane-ptz: " << line << "\n"; };
  return v4l2::MakeV4l2Provider(std::move(config));
}

}  // namespace app
