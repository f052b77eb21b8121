// What --list-cameras prints: every video capture device (metadata-only
// nodes left out) with its card name, the stable name the station remembers
// it by, the pixel formats it offers at 640 x 480 and how each axis moves.
#ifndef TORVANE_V4L2_CAMERA_LIST_H
#define TORVANE_V4L2_CAMERA_LIST_H

#include <string>

#include "v4l2/v4l2_io.h"

namespace v4l2 {

// The formats line of one open device: "MJPG YUYV", or "none".
std::string FormatsAt640(Io& io, int fd);

// The whole listing, one block per capture device; a line saying so when
// there is none.
std::string ListCameras(Io& io);

}  // namespace v4l2

#endif  // TORVANE_V4L2_CAMERA_LIST_H
