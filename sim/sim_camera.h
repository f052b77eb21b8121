// The simulated camera: a device behind the driver port that behaves like the
// real identity camera.
//
// It answers the information request, the register requests (reads, writes,
// the two 256-byte tables, extended registers 256..511), streams frames at the
// camera's frame rate on the installed clock (JPEG made by libjpeg-turbo with
// the quantization tables last written to register 25, or raw packed 4:2:2),
// and runs the motion, lens and colour controller behind register 7 with
// motors that take time and stop at their limits. The picture is a
// head-and-shoulders subject (or none) in front of a marked backdrop, seen
// through the current pan, tilt and zoom and a lens with a little blur; the
// optics follow the auto-positioning gain table of the model it reports, so
// one preview pixel's worth of gain moves the scene by one pixel.
//
// Everything is deterministic for a given seed and clock. The only shared
// state is what the caller shares: each provider is its own camera.
#ifndef TORVANE_SIM_SIM_CAMERA_H
#define TORVANE_SIM_SIM_CAMERA_H

#include <cstdint>
#include <memory>

#include "platform/device.h"

namespace sim {

// Faults a test (or a demonstration) can make the camera show. All off by default.
struct SimCameraFaults {
  // Milliseconds after the provider was made at which the camera is pulled
  // out: from then on every request and read fails, enumeration finds nothing
  // and opening fails. Negative: never.
  int64_t unplugAfterMs = -1;
  // Milliseconds after the provider was made at which the pulled camera is
  // plugged back in: enumeration finds it again and a new handle reaches a
  // camera in its power-on state (motors at their origin, streaming off).
  // Handles opened before the unplug stay dead, as a real handle does.
  // Needs unplugAfterMs and must lie after it. Negative: never.
  int64_t replugAfterMs = -1;
  // With both of the above: the unplug and the replug come back every this
  // many milliseconds (longer than the time unplugged). 0: once.
  int64_t plugCycleMs = 0;
  // The controller never answers 175 ("ready") to command 137.
  bool neverReady = false;
  // Auto focus is off and command 9 does not switch it on.
  bool autoFocusStuckOff = false;
  // Share of frames (0..1) whose entropy-coded data is damaged, and share cut
  // short; chosen by the seeded generator, so the same frames fail every run.
  double corruptFrameRate = 0.0;
  double truncatedFrameRate = 0.0;
  // Extra milliseconds every frame read waits beyond the frame time.
  int slowFrameMs = 0;
  // The lens out of focus: every frame blurred by a disc of this radius in
  // pixels, whatever the auto focus says. 0: sharp.
  int defocusPx = 0;
};

// How the camera is fixed. On its side it sees the world turned a quarter,
// and its motors still move the view along the sensor's axes. The station's
// RotationAngle turns the preview back: 1 (a quarter clockwise) for kRight,
// 2 (counter-clockwise) for kLeft.
//   kRight: sensor right = world down, sensor up = world right; the view's
//           centre in the world is (x, y) = (tilt, -pan).
//   kLeft:  sensor right = world up, sensor up = world left; the view's
//           centre is (-tilt, pan).
enum class SimMount { kUpright, kLeft, kRight };

// Who stands in front of the backdrop: one person, nobody, or two people, a
// second beside the first (to its right as an upright camera sees it),
// both whole in a wide shot at zoom 0.
enum class SimSubject { kOne, kNone, kTwo };

// How the scene is lit: evenly from the front, or from the side (the
// picture's left), so that one half of a face is in shade.
enum class SimLight { kEven, kSide };

struct SimCameraConfig {
  // false: the provider presents no camera interface (no camera attached).
  bool present = true;
  // Answer to command 152. 2 Pantilt Mk1; 8, 13 Pantilt Mk2; 14 Pantilt Mk3;
  // 26, 27, 62 Zoomonly Mk2; anything else is reported as given. The optics
  // follow the Mk2 gain table for 8 and 13 and the Mk3 table otherwise.
  int modelCode = 14;
  // Registers 33 and 34; the sensor has this many pixels.
  int maxWidth = 640;
  int maxHeight = 480;
  int framesPerSecond = 30;
  // Drives the sensor noise, the fault choices and the serial number.
  uint64_t seed = 1;
  SimMount mount = SimMount::kUpright;
  SimSubject subject = SimSubject::kOne;
  SimLight light = SimLight::kEven;
  SimCameraFaults faults;
};

// A provider presenting one camera interface of the camera's GUID at index 0
// (none when config.present is false). Handles opened on it share one camera.
std::shared_ptr<platform::DeviceProvider> MakeSimCameraProvider(const SimCameraConfig& config = {});

// The device path the provider presents.
inline constexpr char16_t kSimCameraPath[] = u"\\\\?\\sim#torvane-ptz#0";

}  // namespace sim

#endif  // TORVANE_SIM_SIM_CAMERA_H
