// Window messages as the framework routes them to handlers.
#ifndef TORVANE_PLATFORM_UI_MESSAGE_H
#define TORVANE_PLATFORM_UI_MESSAGE_H

#include <cstdint>

#include "platform/ui/geometry.h"

namespace ui {

enum class Msg {
  kCommand,      // a control's notification (button clicked, radio chosen); id = control id
  kTimer,        // id = timer id
  kClose,        // the window is asked to close
  kVScroll,      // a vertical trackbar moved; id = control id
  kHScroll,
  kSysCommand,   // a window-menu entry; id = its command id
  kRButtonDown,  // right button pressed over a control; id = control id
  kPrivate,      // a private message; id = message number
  kDeltaPos,     // an up-down is about to move; id = control id, wParam = the step (+1 / -1)
  kLButtonDown,  // left button pressed over a push button; id = control id
  kLButtonUp,    // left button released after a press on a push button; id = the push button
                 // under the pointer at the release (0: none), wParam = the pressed one
  kFocusLost,    // the window stopped being the active window (another window, a box, hidden)
  kKeyDown,      // a key press reached the window itself: no control has the focus
};

struct Message {
  Msg msg = Msg::kCommand;
  int id = 0;
  intptr_t wParam = 0;
  intptr_t lParam = 0;
  Point point;
};

// Virtual-key codes of the keys the station looks at.
enum VirtualKey : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,  // .. VK_NUMPAD9 = 0x69
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_F1 = 0x70,
};

// A key as the pre-translation hook sees it.
struct KeyMessage {
  bool down = true;       // key pressed (false: released)
  int virtualKey = 0;     // a VirtualKey, a letter or digit ('A', '0'), or 0 for others
  // The keyboard's auto-repeat. X11 repeats a held key as release/press
  // pairs, both marked as repeats; a repeated release is not a real release.
  bool autoRepeat = false;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_MESSAGE_H
