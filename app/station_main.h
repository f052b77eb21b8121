// The station program: its command line, then the window on the chosen
// camera. `io` is the V4L2 system-call seam (nullptr: the kernel's), which
// a test program replaces with a fake camera.
#ifndef TORVANE_APP_STATION_MAIN_H
#define TORVANE_APP_STATION_MAIN_H

#include <memory>

#include "v4l2/v4l2_io.h"

namespace app {

int StationMain(int argc, char** argv, std::shared_ptr<v4l2::Io> io);

}  // namespace app

#endif  // TORVANE_APP_STATION_MAIN_H
