// What the station keeps about each real camera, under its identity: the
// field of view and magnification that relate controller pan/tilt units to
// the camera's own, and the factors measured by calibration.
//
//   [HKEY_CURRENT_USER\Software\Torvane PTZ\Cameras\<identity>]
//   "HorizontalFieldOfView"=dword   degrees at the widest zoom (default 60)
//   "MaxMagnification"=dword        at the zoom control's maximum (default 10)
//   "PanTiltCalibration"="ZOOM:ARCSEC;..."  arc-seconds per controller unit
#ifndef TORVANE_SETTINGS_CAMERA_OPTICS_H
#define TORVANE_SETTINGS_CAMERA_OPTICS_H

#include <string>
#include <utility>
#include <vector>

namespace settings {

struct CameraOptics {
  int horizontalFovDegrees = 60;
  int maxMagnification = 10;
  std::vector<std::pair<int, double>> calibration;  // by zoom, ascending
};

// The key's path below HKEY_CURRENT_USER; characters a key name cannot hold
// become '_'.
std::string CameraOpticsKey(const std::string& identity);
// The stored values, defaults for what is missing or out of range.
CameraOptics LoadCameraOptics(const std::string& identity);
// Replaces the measured factors; false when the settings file could not be written.
bool SaveCameraCalibration(const std::string& identity, const std::vector<std::pair<int, double>>& points);

// "0:97.5;5000:40.25" and back; entries that do not parse are left out.
std::string FormatCalibration(const std::vector<std::pair<int, double>>& points);
std::vector<std::pair<int, double>> ParseCalibration(const std::string& text);

}  // namespace settings

#endif  // TORVANE_SETTINGS_CAMERA_OPTICS_H
