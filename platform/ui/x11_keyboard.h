// Held keys on X11. By default the X server repeats a held key as
// release/press pairs, and a release whose press has not arrived yet looks
// real, so a held arrow key would stop and restart the camera. With the
// keyboard extension's detectable auto-repeat only the last release comes.
#ifndef TORVANE_PLATFORM_UI_X11_KEYBOARD_H
#define TORVANE_PLATFORM_UI_X11_KEYBOARD_H

namespace ui {

// Asks the X server for detectable auto-repeat; true when it is on. Does
// nothing (false) on other platforms.
bool UseDetectableAutoRepeat();

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_X11_KEYBOARD_H
