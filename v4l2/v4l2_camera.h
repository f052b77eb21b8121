// UVC pan/tilt/zoom cameras through V4L2 as a device provider: the camera
// protocol's model in front, V4L2 controls and memory-mapped frames behind.
#ifndef TORVANE_V4L2_V4L2_CAMERA_H
#define TORVANE_V4L2_V4L2_CAMERA_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device.h"
#include "v4l2/command_mapper.h"
#include "v4l2/controls.h"
#include "v4l2/mmap_stream.h"
#include "v4l2/v4l2_io.h"

namespace v4l2 {

struct V4l2Config {
  // A device node ("/dev/video2"), a stable name ("/dev/v4l/by-id/..."),
  // "card@bus" or a part of the card's name (any case); empty: the first
  // capture device that streams 640 x 480 MJPEG.
  std::string device;
  std::shared_ptr<Io> io;  // nullptr: the kernel's
  // The optics of a camera by its identity (card, bus): its field of view,
  // magnification and measured factors.
  std::function<Optics(const std::string& identity)> opticsFor;
  TraceFn trace;  // one line per control write
  LogFn log;      // lines for standard error
};

// The identity a camera's stored settings are kept under: "card@bus".
struct Found {
  std::string path;
  std::string identity;
  int maxWidth = 0, maxHeight = 0;
  // What the station remembers it by: its /dev/v4l/by-id link where udev
  // made one, else its identity. Device numbers change between boots.
  std::string stablePath;
};
// The camera the configuration names, if it is there and suitable.
std::optional<Found> FindCamera(Io& io, const std::string& device);
// A node's stable name: its by-id link, else `identity`.
std::string StablePath(Io& io, const std::string& node, const std::string& identity);

std::shared_ptr<platform::DeviceProvider> MakeV4l2Provider(V4l2Config config);

}  // namespace v4l2

#endif  // TORVANE_V4L2_V4L2_CAMERA_H
