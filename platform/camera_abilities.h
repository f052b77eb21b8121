// What the camera behind the driver port can do, where its head knows more
// than the controller's model code tells: a V4L2 camera may lack pan, tilt
// or zoom. The head publishes it when the camera opens; the window disables
// what is absent and says why. Nothing published: the camera can do all.
#ifndef TORVANE_PLATFORM_CAMERA_ABILITIES_H
#define TORVANE_PLATFORM_CAMERA_ABILITIES_H

#include <string>

namespace platform {

struct CameraAbilities {
  bool pan = true, tilt = true, zoom = true;
  // The camera's stable name (a /dev/v4l/by-id path, else "card@bus");
  // empty for a camera that has none of its own.
  std::string stablePath;
};

void PublishCameraAbilities(const CameraAbilities& abilities);
// Back to "can do all" (the simulated camera).
void ClearCameraAbilities();
CameraAbilities PublishedCameraAbilities();

// The stable name the desk's settings remember: a V4L2 camera not named on
// the command line is looked for there first.
void SetPreferredCamera(const std::string& stablePath);
std::string PreferredCamera();

}  // namespace platform

#endif  // TORVANE_PLATFORM_CAMERA_ABILITIES_H
