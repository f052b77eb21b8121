// torvane-ptz --calibrate: measures how far the picture moves per controller
// pan/tilt unit at a few zoom positions and, for a V4L2 camera, stores the
// factors under the camera's identity for the station to use from then on.
#ifndef TORVANE_APP_CALIBRATE_H
#define TORVANE_APP_CALIBRATE_H

#include <ostream>
#include <string>

namespace app {

inline constexpr int kExitCalibrationFailed = 4;

// The camera provider is installed (without stored factors). 0 measured (and
// stored), 1 no camera, 2 a camera without pan and tilt, 4 not measured.
int RunCalibration(const std::string& camera, std::ostream& out, std::ostream& err);

}  // namespace app

#endif  // TORVANE_APP_CALIBRATE_H
