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

// How the person in the middle looks. The default is the subject as it has
// always been drawn; every field apart from the skin turns the drawing into a
// solid head whose features are projected from three dimensions, so that a
// measured pose can be checked against the angles given here.
enum class SimEyes { kOpen, kHalf, kClosed };
enum class SimMouth { kClosed, kOpen, kSmile };
enum class SimGlasses { kNone, kClear, kGlare };
struct SimLook {
  // 0: the subject's own colours; 1..10: the ten tones of the Monk skin tone
  // scale, 1 the lightest.
  int skin = 0;
  // Degrees, applied yaw first, then pitch, then roll. Yaw is positive when
  // the face turns toward the picture's right-hand side, pitch when the chin
  // rises, roll when the head leans clockwise as the picture shows it.
  double yawDeg = 0, pitchDeg = 0, rollDeg = 0;
  SimEyes eyes = SimEyes::kOpen;
  // A blink of kBlinkMs every this many milliseconds on the camera's clock,
  // the first one blinkEveryMs after the camera was made. 0: never.
  int blinkEveryMs = 0;
  SimMouth mouth = SimMouth::kClosed;
  SimGlasses glasses = SimGlasses::kNone;
  // Red pupils in frames exposed with the flash.
  bool redEye = false;
};
inline constexpr int kBlinkMs = 250;
inline constexpr double kMaxLookAngleDeg = 45.0;

// The eyes at msSinceStart on the camera's clock: the look's own, or within
// a blink half shut while the lids move (the first and last 60 ms) and
// closed between.
SimEyes EyesAt(const SimLook& look, int64_t msSinceStart);

// Named points of the person's face as the camera sees them, in world units
// (x right, y up; the person's middle at x = 0), for checking measures
// against the drawing. Left and right as the picture shows them.
enum class SimFacePoint { kNoseTip, kLeftEye, kRightEye, kMouthLeft, kMouthRight, kMouthTop, kMouthBottom, kChin };
struct SimWorldPoint {
  double x = 0, y = 0;
};
SimWorldPoint ProjectFacePoint(const SimLook& look, SimFacePoint point);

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
  // The person in the middle; a second person (kTwo) shares only the skin.
  SimLook look;
  SimCameraFaults faults;
};

// A provider presenting one camera interface of the camera's GUID at index 0
// (none when config.present is false). Handles opened on it share one camera.
std::shared_ptr<platform::DeviceProvider> MakeSimCameraProvider(const SimCameraConfig& config = {});

// The device path the provider presents.
inline constexpr char16_t kSimCameraPath[] = u"\\\\?\\sim#torvane-ptz#0";

}  // namespace sim

#endif  // TORVANE_SIM_SIM_CAMERA_H
