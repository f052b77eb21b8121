// The operator's hand on the main window's aiming controls: a motion button
// held and let go (wherever the pointer is then), the focus leaving, "Home"
// and its right press that keeps the position, and the zoom presets. The
// keys reach ptz::MotionControl from the window's key hook.
#ifndef TORVANE_APP_AIMING_INPUT_H
#define TORVANE_APP_AIMING_INPUT_H

#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "ptz/motion.h"
#include "ptz/presets.h"
#include "settings/settings_store.h"

namespace app {

class AimingInput {
 public:
  AimingInput(ui::Dialog& window, ptz::MotionControl& motion, settings::SettingsRecord& record,
              ptz::PresetView& presets)
      : window_(window), motion_(motion), record_(record), presets_(presets) {}

  // True when the message was the aiming's.
  bool Hand(const ui::Message& message);

 private:
  void RightPress(int control);

  ui::Dialog& window_;
  ptz::MotionControl& motion_;
  settings::SettingsRecord& record_;
  ptz::PresetView& presets_;
};

}  // namespace app

#endif  // TORVANE_APP_AIMING_INPUT_H
