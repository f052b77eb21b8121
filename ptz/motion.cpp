/*
 * Turns key and mouse-button events into numbered controller commands and keeps track of what is
 * running so that it can be stopped. A press first passes the checks for review mode, absent axes
 * and, for zoom, the lock; then a direction and a speed class together select the start command
 * from one table. Held flags record the motion, and Shift and Ctrl consult them to reissue its
 * command at another speed. Releases, StopButtonMotion and FocusLost send the stop commands and
 * clear the flags.
 */
#include "ptz/motion.h"

namespace ptz {
namespace {

// The values index the rows of kStart, so the two orders must change together.
enum Direction { kUp, kDown, kLeft, kRight, kZoomIn, kZoomOut };
// The first three values index the columns of kStart. kNone lies past the last column, so it must
// be ruled out before a lookup.
enum Speed { kSlow, kMedium, kFast, kNone };

// Start commands by direction and speed class.
constexpr int kStart[6][3] = {
    {69, 61, 71}, {70, 62, 72}, {73, 63, 75}, {74, 64, 76}, {21, 1, 23}, {22, 2, 24},
};
constexpr int kStopPanTilt = 65;
constexpr int kStopZoom = 3;

constexpr const char* kZoomLocked = "Zoom Locked";
constexpr const char* kZoomLockedText = "Zoom is locked, See administrator";
constexpr const char* kZoomLockedTextOut = "Zoom is locked. See administrator.";

// A setting other than 0 or 2 counts as 1, so a stored 7 acts as 1.
int EffectiveSpeed(int ptzSpeed) { return ptzSpeed == 0 || ptzSpeed == 2 ? ptzSpeed : 1; }

// The same setting gives a different class per camera type: PTZSpeed 2 is fast on types 4 and 5,
// medium on type 1 and no start command at all on type 3. Setting 0 is slow on every type.
Speed PanTiltClass(int ptzSpeed, int cameraType) {
  const int speed = EffectiveSpeed(ptzSpeed);
  if (speed == 0) return kSlow;
  if (cameraType == 4 || cameraType == 5) return speed == 1 ? kMedium : kFast;
  if (cameraType == 3) return kNone;
  return speed == 1 ? kSlow : kMedium;
}

Speed ZoomClass(int ptzSpeed) {
  const int speed = EffectiveSpeed(ptzSpeed);
  return speed == 0 ? kSlow : speed == 2 ? kFast : kMedium;
}

Direction Opposite(Direction d) {
  switch (d) {
    case kUp: return kDown;
    case kDown: return kUp;
    case kLeft: return kRight;
    case kRight: return kLeft;
    default: return d;
  }
}

bool IsTilt(Direction d) { return d == kUp || d == kDown; }

// A direction as the motor's reverse setting turns it.
Direction Reversed(Direction d, const settings::SettingsRecord& s) {
  // Zoom directions match neither test and come back unchanged.
  if ((IsTilt(d) && s.m_TiltReverse == 1) || ((d == kLeft || d == kRight) && s.m_PanReverse == 1)) {
    return Opposite(d);
  }
  return d;
}

// The motor an arrow key drives follows the picture as shown; -1 for none.
int KeyDirection(int virtualKey, int rotationAngle) {
  static constexpr Direction kByRotation[4][3] = {
      // rotation 0, 1, 2
      {kLeft, kDown, kUp},    // Left
      {kUp, kLeft, kRight},   // Up
      {kRight, kUp, kDown},   // Right
      {kDown, kRight, kLeft}, // Down
  };
  if (rotationAngle < 0 || rotationAngle > 2) return -1;
  // The row is the key's distance from kVkLeft, in the key-code order left, up, right, down, so
  // callers must pass an arrow key. With rotation 1, Left is row 0, column 1 and drives kDown.
  return kByRotation[virtualKey - kVkLeft][rotationAngle];
}

int StepCommand(int virtualKey) {
  switch (virtualKey) {
    case kVkUp: return 161;
    case kVkDown: return 162;
    case kVkRight: return 163;
    default: return 164;
  }
}

// Relies on the four arrow codes being consecutive, 0x25 to 0x28.
bool IsArrow(int virtualKey) { return virtualKey >= kVkLeft && virtualKey <= kVkDown; }

}  // namespace

bool IsMotionButton(int controlId) {
  switch (controlId) {
    case kTiltUpButton:
    case kTiltDownButton:
    case kPanLeftButton:
    case kPanRightButton:
    case kZoomInButton:
    case kZoomOutButton:
      return true;
    default:
      return false;
  }
}

// Keeps references, not copies, so all four arguments must outlive this object.
MotionControl::MotionControl(MotionOutput& out, const settings::SettingsRecord& settings,
                             const int& cameraType, const int& reviewMode)
    : out_(out), settings_(settings), cameraType_(cameraType), reviewMode_(reviewMode) {}

// m_ButtonMotion is needed besides the held flags because a zoom started with the mouse sets none
// of them. Single steps do not count as running, since they leave their key's flag at 0.
bool MotionControl::Running() const {
  return m_UpHeld || m_DownHeld || m_LeftHeld || m_RightHeld || m_ZoomInHeld || m_ZoomOutHeld ||
         m_ButtonMotion;
}

int* MotionControl::HeldFlagOfKey(int virtualKey) {
  switch (virtualKey) {
    case kVkUp: return &m_UpHeld;
    case kVkDown: return &m_DownHeld;
    case kVkLeft: return &m_LeftHeld;
    case kVkRight: return &m_RightHeld;
    case kVkAdd: return &m_ZoomInHeld;
    case kVkSubtract: return &m_ZoomOutHeld;
    default: return nullptr;
  }
}

// The zoom buttons have no held flag: their motion is known only from m_ButtonMotion and
// motionButton_, so Shift and Ctrl do not change its speed midway. Callers must allow for null.
int* MotionControl::HeldFlagOfButton(int controlId) {
  switch (controlId) {
    case kTiltUpButton: return &m_UpHeld;
    case kTiltDownButton: return &m_DownHeld;
    case kPanLeftButton: return &m_LeftHeld;
    case kPanRightButton: return &m_RightHeld;
    default: return nullptr;
  }
}

// ---- keyboard -------------------------------------------------------------------

bool MotionControl::AbsentArrow(int virtualKey) const {
  const int found = KeyDirection(virtualKey, settings_.RotationAngle);
  // A rotation outside 0..2 maps to no motor, so the key is not treated as absent; ArrowDown then
  // sends no start command for it.
  if (found < 0) return false;
  return IsTilt(static_cast<Direction>(found)) ? tiltAbsent_ : panAbsent_;
}

bool MotionControl::KeyDown(int virtualKey) {
  if (reviewMode_ == 1) return false;
  if (IsArrow(virtualKey) && AbsentArrow(virtualKey)) return true;
  if ((virtualKey == kVkAdd || virtualKey == kVkSubtract) && zoomAbsent_) return true;
  if (IsArrow(virtualKey)) return ArrowDown(virtualKey);
  if (virtualKey == kVkAdd || virtualKey == kVkSubtract) return ZoomKeyDown(virtualKey);
  // Modifiers are acted on here but still reported as not consumed, so the window sees them too.
  if (virtualKey == kVkShift || virtualKey == kVkControl) ModifierDown(virtualKey);
  return false;
}

bool MotionControl::KeyUp(int virtualKey) {
  if (reviewMode_ == 1) return false;
  if (IsArrow(virtualKey) && AbsentArrow(virtualKey)) return true;
  if ((virtualKey == kVkAdd || virtualKey == kVkSubtract) && zoomAbsent_) return true;
  if (IsArrow(virtualKey)) return ArrowUp(virtualKey);
  if (virtualKey == kVkAdd || virtualKey == kVkSubtract) return ZoomKeyUp(virtualKey);
  if (virtualKey == kVkShift || virtualKey == kVkControl) ModifierUp(virtualKey);
  return false;
}

bool MotionControl::ArrowDown(int virtualKey) {
  int& held = *HeldFlagOfKey(virtualKey);
  // One counter serves all four arrows, so two steps with Left and two with Up use up the
  // allowance. The release of an arrow or zoom key resets it, as do StopButtonMotion and
  // FocusLost.
  if (m_KeyRepeatCount < 4 && cameraType_ >= 2) {
    out_.Command(StepCommand(virtualKey));
    ++m_KeyRepeatCount;
    // The flag stays clear while stepping, so the press after the fourth step passes the test
    // below and starts the continuous motion.
    held = 0;
    return false;
  }
  // Auto-repeat of a key already in motion must not send the start command again.
  if (held) return virtualKey != kVkUp;
  held = 1;
  const bool modifier = m_ShiftDown || m_CtrlDown;
  const Speed speed = m_ShiftDown ? kSlow
                      : m_CtrlDown ? kFast
                                   : PanTiltClass(settings_.PTZSpeed, cameraType_);
  const int found = KeyDirection(virtualKey, settings_.RotationAngle);
  // The key is marked held even when no command goes out, and its release still sends the stop.
  if (found >= 0 && speed != kNone) {
    auto direction = static_cast<Direction>(found);
    const bool reverse = (virtualKey == kVkLeft || virtualKey == kVkRight)
                             ? settings_.m_PanReverse == 1
                             : settings_.m_TiltReverse == 1;
    if (reverse) direction = Opposite(direction);
    if (virtualKey == kVkUp && !modifier && EffectiveSpeed(settings_.PTZSpeed) == 1 &&
        (cameraType_ == 4 || cameraType_ == 5)) {
      out_.Pause(250);
    }
    out_.Command(kStart[direction][speed]);
  }
  return !(modifier || virtualKey == kVkUp);
}

// The pause comes before the stop command, so a motion runs on for that long after the release.
// The stop is sent even if the key only made single steps.
bool MotionControl::ArrowUp(int virtualKey) {
  if (virtualKey == kVkUp) out_.FocusControl(kTiltUpButton);
  out_.Pause(85);
  out_.Command(kStopPanTilt);
  *HeldFlagOfKey(virtualKey) = 0;
  m_KeyRepeatCount = 0;
  return true;
}

bool MotionControl::ZoomKeyDown(int virtualKey) {
  // The lock only prevents new zooms: ZoomKeyUp does not check it, so a zoom already running when
  // the lock is set can still be stopped.
  if (settings_.Lock_Zoom == 1) {
    out_.Message(kZoomLockedText, kZoomLocked);
    return false;
  }
  int& held = *HeldFlagOfKey(virtualKey);
  if (held) return true;
  const Speed speed = m_ShiftDown ? kSlow : m_CtrlDown ? kFast : ZoomClass(settings_.PTZSpeed);
  out_.Command(kStart[virtualKey == kVkAdd ? kZoomIn : kZoomOut][speed]);
  held = 1;
  return !(m_ShiftDown || m_CtrlDown);
}

bool MotionControl::ZoomKeyUp(int virtualKey) {
  out_.Pause(85);
  out_.Command(kStopZoom);
  *HeldFlagOfKey(virtualKey) = 0;
  m_KeyRepeatCount = 0;
  return true;
}

// The modifiers look at the held flags as if the picture were unrotated.
void MotionControl::ModifierDown(int virtualKey) {
  const bool shift = virtualKey == kVkShift;
  int& down = shift ? m_ShiftDown : m_CtrlDown;
  // Auto-repeat of a held modifier ends here, so the running motion gets its new speed command
  // once.
  if (down) return;
  down = 1;
  SwitchRunningMotion(false, shift ? kSlow : kFast);
}

void MotionControl::ModifierUp(int virtualKey) {
  const bool shift = virtualKey == kVkShift;
  (shift ? m_ShiftDown : m_CtrlDown) = 0;
  // Ctrl's release looks at right before left.
  SwitchRunningMotion(!shift, kMedium);
}

// Sends at most one command, for the first held direction in the order below: with Up and Left
// both held, only Up changes speed. The speed indexes kStart directly and must be 0, 1 or 2.
void MotionControl::SwitchRunningMotion(bool rightBeforeLeft, int speed) {
  const struct {
    int held;
    Direction direction;
  } order[] = {{m_UpHeld, kUp},
               {m_DownHeld, kDown},
               {rightBeforeLeft ? m_RightHeld : m_LeftHeld, rightBeforeLeft ? kRight : kLeft},
               {rightBeforeLeft ? m_LeftHeld : m_RightHeld, rightBeforeLeft ? kLeft : kRight},
               {m_ZoomInHeld, kZoomIn},
               {m_ZoomOutHeld, kZoomOut}};
  for (const auto& o : order) {
    if (o.held) {
      out_.Command(kStart[Reversed(o.direction, settings_)][speed]);
      return;
    }
  }
}

// ---- buttons ----------------------------------------------------------------------

void MotionControl::ButtonPress(int controlId) {
  if (reviewMode_ == 1 || !IsMotionButton(controlId)) return;
  const bool absent = controlId == kZoomInButton || controlId == kZoomOutButton ? zoomAbsent_
                      : controlId == kTiltUpButton || controlId == kTiltDownButton ? tiltAbsent_
                                                                                 : panAbsent_;
  if (absent) return;
  const bool ctrl = m_CtrlDown != 0;
  const bool shift = m_ShiftDown != 0;
  if (controlId == kZoomInButton || controlId == kZoomOutButton) {
    if (settings_.Lock_Zoom == 1) {
      out_.Message(controlId == kZoomInButton ? kZoomLockedText : kZoomLockedTextOut, kZoomLocked);
      return;
    }
    // One button motion runs at a time; a further press is ignored until ButtonStop or
    // StopButtonMotion clears the flag.
    if (m_ButtonMotion) return;
    // Ctrl wins here when both modifiers are down, whereas the key handlers let Shift win.
    const Speed speed = ctrl ? kFast : shift ? kSlow : ZoomClass(settings_.PTZSpeed);
    out_.Command(kStart[controlId == kZoomInButton ? kZoomIn : kZoomOut][speed]);
    m_ButtonMotion = 1;
    motionButton_ = controlId;
    return;
  }
  if (m_ButtonMotion) return;
  // The zoom buttons have returned by now, so the index is 0 to 3 and this order must follow the
  // button ids: pan left, 1039, gives index 2, kLeft.
  static constexpr Direction kOf[] = {kUp, kDown, kLeft, kRight};  // 1037..1040
  *HeldFlagOfButton(controlId) = 1;
  const Direction d = Reversed(kOf[controlId - kTiltUpButton], settings_);
  const Speed speed = ctrl ? kFast : shift ? kSlow : PanTiltClass(settings_.PTZSpeed, cameraType_);
  if (speed != kNone) out_.Command(kStart[d][speed]);
  // Set even when the speed class is kNone, so that the release still runs the stop sequence.
  m_ButtonMotion = 1;
  motionButton_ = controlId;
}

void MotionControl::ButtonStop(int controlId) {
  // Without a running button motion this does nothing, so calls for plain mouse moves send no
  // stray stop.
  if (!m_ButtonMotion || !IsMotionButton(controlId)) return;
  if (int* held = HeldFlagOfButton(controlId)) *held = 0;
  out_.Pause(75);
  m_ButtonMotion = 0;
  motionButton_ = 0;
  const bool zoom = controlId == kZoomInButton || controlId == kZoomOutButton;
  out_.Command(zoom ? kStopZoom : kStopPanTilt);
}

// Sends both stop commands, so it need not work out which axis the button drives.
void MotionControl::StopButtonMotion() {
  if (!m_ButtonMotion) return;
  out_.Command(kStopZoom);
  out_.Pause(100);
  out_.Command(kStopPanTilt);
  m_ButtonMotion = 0;
  // Must come before motionButton_ is zeroed, as that is the only record of whose flag to clear.
  if (int* held = HeldFlagOfButton(motionButton_)) *held = 0;
  motionButton_ = 0;
  m_KeyRepeatCount = 0;
}

bool MotionControl::RightPressHome() {
  if (!m_ButtonMotion) return true;
  StopButtonMotion();
  return false;
}

void MotionControl::FocusLost() {
  // A button's pan or tilt already shows in the held flags; a button's zoom does not and has to be
  // recognised by its id. Both are worked out before the flags are cleared below.
  const bool buttonZoom =
      m_ButtonMotion && (motionButton_ == kZoomInButton || motionButton_ == kZoomOutButton);
  const bool zoom = m_ZoomInHeld || m_ZoomOutHeld || buttonZoom;
  const bool panTilt = m_UpHeld || m_DownHeld || m_LeftHeld || m_RightHeld;
  if (zoom) out_.Command(kStopZoom);
  if (panTilt) out_.Command(kStopPanTilt);
  m_UpHeld = m_DownHeld = m_LeftHeld = m_RightHeld = 0;
  m_ZoomInHeld = m_ZoomOutHeld = 0;
  m_ButtonMotion = 0;
  motionButton_ = 0;
  m_KeyRepeatCount = 0;
  m_ShiftDown = m_CtrlDown = 0;
}

}  // namespace ptz
