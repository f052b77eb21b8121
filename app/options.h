// The station's command line (Qt's own options such as -platform are left to Qt).
#ifndef TORVANE_APP_OPTIONS_H
#define TORVANE_APP_OPTIONS_H

#include <string>
#include <vector>

#include "sim/sim_camera.h"

namespace app {

struct Options {
  bool help = false;
  bool noCamera = false;
  bool setPassword = false;
  bool calibrate = false;
  bool listCameras = false;  // print the V4L2 capture devices and exit
  std::string camera;        // empty: $TORVANE_CAMERA, else the simulated camera
  std::string registryFile;  // empty: the default place
  std::string cameraTrace;   // empty: no trace (unless $TORVANE_CAMERA_TRACE names one)
  std::string exportSettings;  // non-empty: write the settings to this file and exit
  std::string importSettings;  // non-empty: take the settings from this file and exit
  sim::SimCameraConfig sim;
  std::string error;  // non-empty: the command line was refused
};

// Parses the arguments after the program name.
Options ParseOptions(const std::vector<std::string>& args);

// What --help prints.
std::string Usage();

}  // namespace app

#endif  // TORVANE_APP_OPTIONS_H
