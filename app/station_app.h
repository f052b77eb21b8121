// CKAPLOR09App: the application object. It runs the main window modally and
// ends the application when the window ends. A termination signal closes the
// window the same orderly way as its close button.
#ifndef TORVANE_APP_STATION_APP_H
#define TORVANE_APP_STATION_APP_H

#include "platform/ui/application.h"

namespace app {

class CKAPLOR09Dlg;

class CKAPLOR09App {
 public:
  explicit CKAPLOR09App(ui::Application& application) : application_(application) {}
  // Runs the main window; always false, as the application ends with it.
  bool InitInstance();
  // The process's exit code: 0, or 1 / 2 when the start-up ended it, 3 when
  // an earlier copy would not close.
  int ExitCode() const { return exitCode_; }

 private:
  ui::Application& application_;
  int exitCode_ = 0;
};

}  // namespace app

#endif  // TORVANE_APP_STATION_APP_H
