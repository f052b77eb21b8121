// What the camera cannot do, plain to see: the motion buttons of an axis it
// lacks disabled with a tooltip saying why, their keys doing nothing; and
// the desk's camera remembered by its stable name in the settings.
#ifndef TORVANE_APP_CAMERA_ABILITIES_VIEW_H
#define TORVANE_APP_CAMERA_ABILITIES_VIEW_H

#include <string>
#include <vector>

#include "platform/camera_abilities.h"
#include "platform/ui/dialog.h"
#include "ptz/motion.h"
#include "settings/settings_store.h"

namespace app {

struct AxisButton {
  int id;
  bool enabled;
  std::string toolTip;  // empty while enabled
};
// The six motion buttons for what the camera can do.
std::vector<AxisButton> AxisButtons(const platform::CameraAbilities& abilities);

// Before the camera opens: the camera the settings remember is looked for first.
void PreferRememberedCamera(const settings::SettingsRecord& record);
// After it opened (and after each return): buttons, keys and the remembered name.
void ShowCameraAbilities(ui::Dialog& dialog, ptz::MotionControl& motion, settings::SettingsRecord& record);

}  // namespace app

#endif  // TORVANE_APP_CAMERA_ABILITIES_VIEW_H
