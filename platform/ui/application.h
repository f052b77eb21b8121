// The application object: owns the Qt application, knows the screen, and
// turns the termination signals into a call on the user-interface thread.
#ifndef TORVANE_PLATFORM_UI_APPLICATION_H
#define TORVANE_PLATFORM_UI_APPLICATION_H

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/geometry.h"

class QApplication;

namespace ui {

class Application {
 public:
  // argc/argv reach Qt, which takes its own options (-platform ...) out of them.
  Application(int& argc, char** argv);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // SIGTERM, SIGINT and SIGHUP call onSignal on the user-interface thread
  // (through a pipe written by the handler, so nothing unsafe runs in it).
  void OnTerminationSignal(std::function<void()> onSignal);

 private:
  std::unique_ptr<QApplication> app_;
  struct SignalWatch;
  std::unique_ptr<SignalWatch> signals_;
};

// How the desktop knows the program's windows: the window class it groups them
// by (X11 WM_CLASS, the desktop entry's StartupWMClass) and the desktop entry
// they belong to (the Wayland app id). Before the first window is shown.
void SetDesktopIdentity(std::string_view windowClass, std::string_view desktopEntry);

// The primary screen's size in pixels (0 x 0 without a screen).
Size ScreenSize();
// Whether a window's place on the screen is known to the program and can be
// set by it: not on Wayland, where the compositor places windows and tells
// nobody where.
bool WindowPlacementKnown();

// Whether the keyboard focus is in a field the user can type into, where a
// letter is text and not a command.
bool TextFieldHasFocus();

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_APPLICATION_H
