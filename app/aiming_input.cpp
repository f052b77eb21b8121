/*
 * Turns window messages into motion, home and preset calls, and tells the caller by its return
 * value whether the message was used up. Presses, releases and a lost focus go to the shared
 * motion control, while commands act on the settings record.
 */
#include "app/aiming_input.h"

#include "app/layout.h"
#include "platform/ui/application.h"
#include "ptz/controller.h"

namespace app {

bool AimingInput::Hand(const ui::Message& message) {
  switch (message.msg) {
    case ui::Msg::kLButtonDown:
      if (ptz::IsMotionButton(message.id)) motion_.ButtonPress(message.id);
      else motion_.StopButtonMotion();
      return true;
    case ui::Msg::kLButtonUp: {
      // Letting go ends the motion at once, wherever the pointer is.
      const int pressed = static_cast<int>(message.wParam);
      // A release on the control that was pressed stops that button's motion; any other release
      // takes the general stop.
      if (message.id == pressed && ptz::IsMotionButton(pressed)) motion_.ButtonStop(pressed);
      else motion_.StopButtonMotion();
      return true;
    }
    case ui::Msg::kRButtonDown:
      RightPress(message.id);
      return true;
    case ui::Msg::kFocusLost:
      motion_.FocusLost();
      return true;
    case ui::Msg::kCommand:
      if (message.id == id::kHome) {
        ptz::GoHome(record_);
        return true;
      }
      if (message.id == id::kPreset1 || message.id == id::kPreset2 || message.id == id::kPreset3) {
        // Presets count from 1, so kPreset1 + 2 selects preset 3; the three ids must stay
        // consecutive.
        ptz::SelectPreset(message.id - id::kPreset1 + 1, record_, presets_);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void AimingInput::RightPress(int control) {
  if (control != id::kHome) {
    motion_.StopButtonMotion();
    return;
  }
  // When the motion control declines the press, neither the box nor the save follows.
  if (!motion_.RightPressHome()) return;
  ui::MessageBox(&window_, QT_TRANSLATE_NOOP("Messages", "Save PTZ Position"),
                 QT_TRANSLATE_NOOP("Messages", "Save PTZ Position"));
  ptz::SavePtzPosition(record_);
}

}  // namespace app
