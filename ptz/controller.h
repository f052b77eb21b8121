// The camera's motion, lens and colour controller, reached through the camera
// link's properties: a command code written to PROP_COMMAND, arguments and
// answers in the 16-bit words ARG (PROP_COMMAND_ARG) and ARG2
// (PROP_COMMAND_ARG2). Results of sends are not examined; a read that fails
// leaves the caller's value as it was.
#ifndef TORVANE_PTZ_CONTROLLER_H
#define TORVANE_PTZ_CONTROLLER_H

#include <cstdint>

#include "camera/camera.h"

namespace ptz {

// The codes more than one part of the controller sends.
inline constexpr int kReportZoom = 155, kReportPanTilt = 156, kZoomTo = 157, kMoveBy = 159, kPanTiltTo = 160;

inline void Command(int code) { CamSetProperty(PROP_COMMAND, code, 4); }
inline void SetArg(int value) { CamSetProperty(PROP_COMMAND_ARG, value, 4); }
inline void SetArg2(int value) { CamSetProperty(PROP_COMMAND_ARG2, value, 4); }

inline void ReadWord(int property, int& value) {
  int read = 0;
  uint32_t length = 0;
  if (CamGetProperty(property, &read, sizeof read, &length) == CAM_OK) value = read;
}
inline void ReadArg(int& value) { ReadWord(PROP_COMMAND_ARG, value); }
inline void ReadArg2(int& value) { ReadWord(PROP_COMMAND_ARG2, value); }

}  // namespace ptz

#endif  // TORVANE_PTZ_CONTROLLER_H
