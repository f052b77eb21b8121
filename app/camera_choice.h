// Which camera the station drives: the simulated one, the first suitable
// V4L2 camera, or a named V4L2 device node; and its provider.
#ifndef TORVANE_APP_CAMERA_CHOICE_H
#define TORVANE_APP_CAMERA_CHOICE_H

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/device.h"
#include "v4l2/command_mapper.h"

namespace app {

// The option's value, else $TORVANE_CAMERA, else "sim": sim, v4l2, a device
// path (/dev/video2, /dev/v4l/by-id/...) or a part of a V4L2 camera's name.
std::string ResolveCamera(const std::string& option, const char* environment);

// The V4L2 device the choice names ("" for the first suitable one, the one
// the settings remember when it is there).
inline std::string V4l2Device(const std::string& camera) { return camera == "v4l2" ? std::string() : camera; }

// The optics kept for a V4L2 camera, with the station's gain table for the
// model it reports; `calibrated` false leaves the measured factors out.
v4l2::Optics OpticsFor(const std::string& identity, bool calibrated);

// nullptr for the simulated camera with --no-camera.
// `io`: the V4L2 system calls (nullptr: the kernel's).
std::shared_ptr<platform::DeviceProvider> MakeCameraProvider(const std::string& camera, const Options& options,
                                                             bool calibrated = true,
                                                             std::shared_ptr<v4l2::Io> io = nullptr);

}  // namespace app

#endif  // TORVANE_APP_CAMERA_CHOICE_H
