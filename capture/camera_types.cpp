/*
 * Maps camera model codes to the station's types and types to display names, and reads the code
 * through two timed controller rounds.
 */
#include "capture/camera_types.h"

#include "platform/clock.h"
#include "ptz/controller.h"

namespace capture {

int CameraTypeForModel(int modelCode) {
  switch (modelCode) {
    case 2: return 1;
    case 8:
    case 13: return 4;
    case 14: return 5;
    case 26:
    case 27:
    case 62: return 3;
    default: return 0;
  }
}

std::string_view CameraTypeName(int cameraType) {
  switch (cameraType) {
    case 1: return "Pantilt Mk1";
    case 3: return "Zoomonly Mk2";
    case 4: return "Pantilt Mk2";
    case 5: return "Pantilt Mk3";
    default: return "Other";
  }
}

int ReadModelCode() {
  int first = 0;
  ptz::Command(152);
  platform::Sleep(200);
  ptz::ReadArg(first);
  platform::Sleep(50);
  int code = 0;
  // The first answer is discarded. code starts at 0, which CameraTypeForModel turns into type 0.
  ptz::Command(152);
  platform::Sleep(200);
  ptz::ReadArg(code);
  return code;
}

}  // namespace capture
