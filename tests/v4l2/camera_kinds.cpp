#include "tests/v4l2/camera_kinds.h"

#include <linux/videodev2.h>

namespace fake_v4l2 {
namespace {

constexpr uint32_t kPanTiltIds[] = {V4L2_CID_PAN_SPEED, V4L2_CID_TILT_SPEED, V4L2_CID_PAN_ABSOLUTE,
                                    V4L2_CID_TILT_ABSOLUTE};

// A UVC camera's two nodes: the pictures, and its metadata beside them,
// with the names udev gives them.
std::shared_ptr<FakeCamera> Base(const char* card, const char* byId = nullptr) {
  auto c = std::make_shared<FakeCamera>();
  c->card = card;
  c->nodes = {"/dev/video0", "/dev/video1"};
  c->metadataNodes = {"/dev/video1"};
  if (byId) {
    const std::string link = std::string("/dev/v4l/by-id/") + byId;
    c->links = {{link + "-video-index0", "/dev/video0"}, {link + "-video-index1", "/dev/video1"}};
  }
  c->speedUnitsPerSecond = 3600;  // a speed of 10 turns 10 degrees a second
  return c;
}

// Every control of the full set, speeds with sound ranges.
std::shared_ptr<FakeCamera> Speed() { return Base("Fake PTZ Camera", "usb-Fake_PTZ_Camera_0001"); }

// Conference cameras: absolute pan and tilt in 1-degree steps of 3600
// arc-seconds, a zoom of five positions, no speed controls.
std::shared_ptr<FakeCamera> Zoom15() {
  auto c = Base("Fake Conference Camera", "usb-Fake_Conference_Camera_5A1B");
  c->Remove(V4L2_CID_PAN_SPEED);
  c->Remove(V4L2_CID_TILT_SPEED);
  c->Remove(V4L2_CID_ZOOM_CONTINUOUS);
  c->controls[V4L2_CID_PAN_ABSOLUTE] = {-36000, 36000, 3600, 0};
  c->controls[V4L2_CID_TILT_ABSOLUTE] = {-36000, 36000, 3600, 0};
  c->controls[V4L2_CID_ZOOM_ABSOLUTE] = {1, 5, 1, 1};
  return c;
}

// A webcam whose only motion is a four-position zoom.
std::shared_ptr<FakeCamera> Zoom03() {
  auto c = Base("Fake Zoom Webcam", "usb-Fake_Zoom_Webcam");
  for (uint32_t id : kPanTiltIds) c->Remove(id);
  c->Remove(V4L2_CID_ZOOM_CONTINUOUS);
  c->controls[V4L2_CID_ZOOM_ABSOLUTE] = {0, 3, 1, 0};
  return c;
}

// Digital pan and tilt (a crop of the sensor): they reach only as far as
// the zoom leaves room; the zoom in five steps of 10.
std::shared_ptr<FakeCamera> Zoom100To140() {
  auto c = Base("Fake Digital PTZ Webcam", "usb-Fake_Digital_PTZ_Webcam_200901010001");
  c->Remove(V4L2_CID_PAN_SPEED);
  c->Remove(V4L2_CID_TILT_SPEED);
  c->Remove(V4L2_CID_ZOOM_CONTINUOUS);
  c->controls[V4L2_CID_PAN_ABSOLUTE] = {-36000, 36000, 3600, 0};
  c->controls[V4L2_CID_TILT_ABSOLUTE] = {-36000, 36000, 3600, 0};
  c->controls[V4L2_CID_ZOOM_ABSOLUTE] = {100, 140, 10, 100};
  c->digitalPanTilt = true;
  return c;
}

// Older kernels report speed ranges of -1..1 and 0..1.
std::shared_ptr<FakeCamera> WrongSpeedRange() {
  auto c = Base("Fake PTZ Camera (old kernel)");
  c->controls[V4L2_CID_PAN_SPEED] = {-1, 1, 1, 0};
  c->controls[V4L2_CID_TILT_SPEED] = {0, 1, 1, 0};
  c->controls[V4L2_CID_ZOOM_CONTINUOUS] = {0, 1, 1, 0};
  return c;
}

// Pan and tilt read back beyond their own range.
std::shared_ptr<FakeCamera> OutOfRange() {
  auto c = Base("Fake PTZ Camera (odd readings)");
  c->Remove(V4L2_CID_PAN_SPEED);
  c->Remove(V4L2_CID_TILT_SPEED);
  c->controls[V4L2_CID_PAN_ABSOLUTE].reported = 700000;
  c->controls[V4L2_CID_TILT_ABSOLUTE].reported = -400000;
  return c;
}

// Motorised webcams with write-only relative pan and tilt and no zoom.
std::shared_ptr<FakeCamera> RelativeWriteOnly() {
  auto c = Base("Fake Motor Webcam", "usb-Fake_Motor_Webcam_3E2A");
  for (uint32_t id : kPanTiltIds) c->Remove(id);
  c->Remove(V4L2_CID_ZOOM_CONTINUOUS);
  c->Remove(V4L2_CID_ZOOM_ABSOLUTE);
  FakeControl relative{-4480, 4480, 1, 0};
  relative.writeOnly = true;
  c->controls[V4L2_CID_PAN_RELATIVE] = relative;
  c->controls[V4L2_CID_TILT_RELATIVE] = relative;
  return c;
}

// Tilt advertised with an empty range: pan and zoom only.
std::shared_ptr<FakeCamera> NoTilt() {
  auto c = Base("Fake Pan Camera", "usb-Fake_Pan_Camera");
  c->controls[V4L2_CID_TILT_SPEED] = {0, 0, 1, 0};
  c->controls[V4L2_CID_TILT_ABSOLUTE] = {0, 0, 1, 0};
  return c;
}

// Menus without manual exposure (shutter priority instead) and a power
// line frequency of 50 Hz or off only.
std::shared_ptr<FakeCamera> ShortMenus() {
  auto c = Base("Fake PTZ Camera (short menus)", "usb-Fake_PTZ_Camera_0002");
  c->controls[V4L2_CID_EXPOSURE_AUTO].menu = {2, 3};
  c->controls[V4L2_CID_POWER_LINE_FREQUENCY].menu = {0, 1};
  return c;
}

}  // namespace

const std::vector<CameraKind>& CameraKinds() {
  static const std::vector<CameraKind> kinds = {
      {"speed", "speed controls with sound ranges, absolute positions, continuous zoom", true, true, true, Speed},
      {"zoom-1-5", "absolute pan/tilt in steps of 3600, zoom_absolute 1..5, no speed controls", true, true, true, Zoom15},
      {"zoom-0-3", "zoom_absolute 0..3 and nothing else that moves", false, false, true, Zoom03},
      {"zoom-100-140", "zoom_absolute 100..140 step 10, digital pan/tilt acting only when zoomed in", true, true, true,
       Zoom100To140},
      {"wrong-speed", "speed ranges -1..1 and 0..1 as older kernels report them, absolute positions", true, true, true,
       WrongSpeedRange},
      {"out-of-range", "pan and tilt read back outside their range", true, true, true, OutOfRange},
      {"relative", "write-only relative pan/tilt, no zoom", true, true, false, RelativeWriteOnly},
      {"no-tilt", "tilt with an empty range (min = max)", true, false, true, NoTilt},
      {"short-menus", "exposure modes 2 and 3 only, power line frequency 0 and 1 only", true, true, true, ShortMenus},
  };
  return kinds;
}

const CameraKind* FindKind(const std::string& name) {
  for (const CameraKind& kind : CameraKinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace fake_v4l2
