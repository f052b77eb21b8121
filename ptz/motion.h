// Aiming by hand: the six held buttons and the arrow, keypad + / - , Shift
// and Ctrl keys become start and stop commands of the camera's controller.
//
// A motion runs from its start command to its stop command (65 pan/tilt,
// 3 zoom); the controller drives the motor in between. On camera types 2 and
// up the first four presses of an arrow key (a tap, or the first auto-repeats
// of a held key) move single steps before continuous motion starts.
//
// The held flags are shared by keys and buttons, which is what lets Shift and
// Ctrl change the speed of a motion started with the mouse. Every motion that
// starts is stopped: on its key's release, on the button's release wherever
// it happens, and when the window loses the keyboard focus (a key-up that
// goes to another window would otherwise never come).
#ifndef TORVANE_PTZ_MOTION_H
#define TORVANE_PTZ_MOTION_H

#include <string_view>

#include "settings/settings_store.h"

namespace ptz {

// What the motion logic needs of the world around it.
class MotionOutput {
 public:
  virtual ~MotionOutput() = default;
  virtual void Command(int code) = 0;  // a controller command; its result is not examined
  virtual void Pause(int ms) = 0;
  // A modal box with an OK button; returns once it is closed.
  virtual void Message(std::string_view text, std::string_view caption) = 0;
  virtual void FocusControl(int controlId) = 0;
};

// The main window's motion buttons.
inline constexpr int kTiltUpButton = 1037, kTiltDownButton = 1038;
inline constexpr int kPanLeftButton = 1039, kPanRightButton = 1040;
inline constexpr int kZoomInButton = 1004, kZoomOutButton = 1006;

bool IsMotionButton(int controlId);

// Virtual-key codes this logic looks at.
inline constexpr int kVkShift = 0x10, kVkControl = 0x11;
inline constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
inline constexpr int kVkAdd = 0x6B, kVkSubtract = 0x6D;

class MotionControl {
 public:
  // The settings, camera type and review flag are read at each event, so a
  // change made elsewhere acts on the next key or button.
  MotionControl(MotionOutput& out, const settings::SettingsRecord& settings, const int& cameraType,
                const int& reviewMode);

  // Keyboard pre-translation: true when the key is consumed, false when it
  // goes on to the window's own key handling. Keys other than the arrows,
  // + / - and the modifiers are passed on untouched.
  bool KeyDown(int virtualKey);
  bool KeyUp(int virtualKey);

  // Left button pressed over a motion button.
  void ButtonPress(int controlId);
  // The held button let go (or the mouse moved) over the motion button
  // `controlId`: the stop sequence of that button.
  void ButtonStop(int controlId);
  // Any other mouse event while a button motion runs: 3, 100 ms, 65.
  void StopButtonMotion();
  // Right button pressed over "Home": true when the position is to be saved;
  // a running button motion is stopped instead.
  bool RightPressHome();
  // The window lost the keyboard focus: stop whatever runs and forget the
  // keys and modifiers whose release will not come.
  void FocusLost();

  // Whether a key or button motion is running.
  bool Running() const;

  // What the camera cannot do: the keys and buttons of an absent axis do
  // nothing at all (not even a stop, which would end another axis's motion).
  void SetAbsentAxes(bool pan, bool tilt, bool zoom) {
    panAbsent_ = pan;
    tiltAbsent_ = tilt;
    zoomAbsent_ = zoom;
  }

  int m_UpHeld = 0, m_DownHeld = 0, m_LeftHeld = 0, m_RightHeld = 0;
  int m_ZoomInHeld = 0, m_ZoomOutHeld = 0;
  int m_ShiftDown = 0, m_CtrlDown = 0;
  unsigned m_KeyRepeatCount = 0;
  int m_ButtonMotion = 0;

 private:
  bool ArrowDown(int virtualKey);
  bool ArrowUp(int virtualKey);
  bool ZoomKeyDown(int virtualKey);
  bool ZoomKeyUp(int virtualKey);
  void ModifierDown(int virtualKey);
  void ModifierUp(int virtualKey);
  // A modifier changed while a direction is held: that motion's command at
  // the new speed class (0 slow, 1 medium, 2 fast).
  void SwitchRunningMotion(bool rightBeforeLeft, int speed);
  int* HeldFlagOfKey(int virtualKey);
  int* HeldFlagOfButton(int controlId);

  MotionOutput& out_;
  const settings::SettingsRecord& settings_;
  const int& cameraType_;
  const int& reviewMode_;
  int motionButton_ = 0;  // the button whose press started the running motion
  bool panAbsent_ = false, tiltAbsent_ = false, zoomAbsent_ = false;
  // An arrow key that drives an axis the camera lacks.
  bool AbsentArrow(int virtualKey) const;
};

}  // namespace ptz

#endif  // TORVANE_PTZ_MOTION_H
