// The station's V4L2 head on each published kind of control set: how every
// axis is mapped, held motion that moves at once on the control's grid and
// stops, single steps, readings outside the range, menus, write-only
// controls, the listing, and the station's values set again after another
// program changed them and after a replug.
#include <linux/videodev2.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera.h"
#include "platform/camera_abilities.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "tests/v4l2/camera_kinds.h"
#include "tests/v4l2/fake_v4l2.h"
#include "v4l2/camera_list.h"
#include "v4l2/v4l2_camera.h"

namespace {

using fake_v4l2::CameraKind;
using fake_v4l2::CameraKinds;
using fake_v4l2::FakeCamera;

std::string KindsJoined(const std::vector<std::string>& w) {
  std::string out;
  for (const std::string& s : w) out += "[" + s + "] ";
  return out;
}

class CameraKindsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CamClose();
    platform::SetDeviceProvider(nullptr);
  }
  void OpenKind(const CameraKind& kind) {
    CamClose();
    camera_ = kind.make();
    v4l2::V4l2Config config;
    config.io = camera_;
    config.opticsFor = [](const std::string&) {
      v4l2::Optics optics;
      optics.unitsPerPixel = [](int) { return 1.0; };  // a unit is 337.5 arc-seconds at every zoom
      return optics;
    };
    config.log = [](const std::string&) {};
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
    ASSERT_EQ(CamOpen(), CAM_OK);
    camera_->writes.clear();
  }
  void Command(int code, int arg = 0, int arg2 = 0) {
    ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG, arg, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG2, arg2, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMMAND, code, 4), CAM_OK);
  }
  int Arg() {
    int value = 0;
    uint32_t length = 0;
    EXPECT_EQ(CamGetProperty(PROP_COMMAND_ARG, &value, sizeof value, &length), CAM_OK);
    return static_cast<int16_t>(value);
  }
  void Pass(int ms) {
    for (int t = 0; t < ms; t += 25) {
      clock_->Advance(25);
      Arg();
    }
  }
  void Stream(bool on) {
    if (on) {
      const int steps[][2] = {{PROP_IMAGE_WIDTH, 640}, {PROP_IMAGE_HEIGHT, 480}, {PROP_COMPRESSED, 1}};
      for (const auto& s : steps) ASSERT_EQ(CamSetProperty(s[0], s[1], 4), CAM_OK);
    }
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, on ? 1 : 0, 4), CAM_OK);
  }
  // Every write a value the control takes, none refused, nothing write-only read.
  void ExpectOnlyAcceptedWrites() {
    for (const std::string& w : camera_->writes) {
      EXPECT_EQ(w.find(" E"), std::string::npos) << "refused: " << w;
      size_t at = 0;
      while (at < w.size()) {
        const size_t end = std::min(w.find(',', at), w.size());
        const std::string one = w.substr(at, end - at);
        const size_t eq = one.find('=');
        at = end + 1;
        if (eq == std::string::npos) continue;
        for (const auto& [id, c] : camera_->controls) {
          if (FakeCamera::Name(id) != one.substr(0, eq)) continue;
          const int64_t v = std::stoll(one.substr(eq + 1));
          EXPECT_TRUE(v >= c.minimum && v <= c.maximum && (v - c.minimum) % c.step == 0) << "off the grid: " << one;
        }
      }
    }
    EXPECT_TRUE(camera_->refusedReads.empty()) << KindsJoined(camera_->refusedReads);
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scoped_{clock_};
  std::shared_ptr<FakeCamera> camera_;
};

// Where an axis stands: its absolute control, or for a camera with only a
// relative one, the sum of what was written to it.
struct AxisIds {
  const char* name;
  uint32_t absolute, relative;
  int plus, minus, stop;  // start commands at medium speed and the stop
};
constexpr AxisIds kKindAxes[3] = {
    {"pan", V4L2_CID_PAN_ABSOLUTE, V4L2_CID_PAN_RELATIVE, 64, 63, 65},
    {"tilt", V4L2_CID_TILT_ABSOLUTE, V4L2_CID_TILT_RELATIVE, 61, 62, 65},
    {"zoom", V4L2_CID_ZOOM_ABSOLUTE, V4L2_CID_ZOOM_RELATIVE, 1, 2, 3},
};

int64_t AxisPosition(FakeCamera& c, const AxisIds& axis) {
  c.Move();
  if (c.controls.count(axis.absolute)) return c.Value(axis.absolute);
  int64_t sum = 0;
  const std::string prefix = FakeCamera::Name(axis.relative) + "=";
  for (const std::string& w : c.writes) {
    if (w.rfind(prefix, 0) == 0 && w.find(' ') == std::string::npos) sum += std::stoll(w.substr(prefix.size()));
  }
  return sum;
}

int64_t AxisStep(const FakeCamera& c, const AxisIds& axis) {
  const auto it = c.controls.find(axis.absolute);
  return it != c.controls.end() ? it->second.step : c.controls.at(axis.relative).step;
}

TEST_F(CameraKindsTest, EachKindIsMappedFromWhatItOffers) {
  for (const CameraKind& kind : CameraKinds()) {
    SCOPED_TRACE(kind.name);
    OpenKind(kind);
    const platform::CameraAbilities abilities = platform::PublishedCameraAbilities();
    EXPECT_EQ(abilities.pan, kind.pan);
    EXPECT_EQ(abilities.tilt, kind.tilt);
    EXPECT_EQ(abilities.zoom, kind.zoom);
    Command(152);
    EXPECT_EQ(Arg(), kind.pan || kind.tilt ? 14 : 26) << "the camera type follows what is present";
    const std::string listing = v4l2::ListCameras(*camera_);
    EXPECT_NE(listing.find(camera_->card), std::string::npos) << listing;
    EXPECT_NE(listing.find("formats at 640x480: MJPG YUYV"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("pan: none") == std::string::npos, kind.pan) << listing;
    EXPECT_EQ(listing.find("tilt: none") == std::string::npos, kind.tilt) << listing;
    EXPECT_EQ(listing.find("zoom: none") == std::string::npos, kind.zoom) << listing;
  }
}

// A held key or button: a step or a speed at once, onwards as the clock runs,
// nothing after the stop; every write one the control takes.
TEST_F(CameraKindsTest, HeldMotionMovesTheRightWayAtOnceAndStandsStillAfterTheStop) {
  for (const CameraKind& kind : CameraKinds()) {
    const bool present[3] = {kind.pan, kind.tilt, kind.zoom};
    for (int a = 0; a < 3; ++a) {
      for (int direction : {1, -1}) {
        const AxisIds& axis = kKindAxes[a];
        SCOPED_TRACE(kind.name + " " + axis.name + (direction > 0 ? " +" : " -"));
        OpenKind(kind);
        // From the middle; digital pan and tilt need the zoom in to have room.
        if (camera_->digitalPanTilt && a != 2) Command(157, 15000);
        if (camera_->controls.count(axis.absolute)) {
          fake_v4l2::FakeControl& c = camera_->controls[axis.absolute];
          c.value = c.minimum + (c.maximum - c.minimum) / 2 / c.step * c.step;
          c.reported.reset();
        }
        camera_->writes.clear();
        const int64_t before = AxisPosition(*camera_, axis);
        Command(direction > 0 ? axis.plus : axis.minus);
        if (!present[a]) {
          Pass(1000);
          Command(axis.stop);
          for (const std::string& w : camera_->writes) {
            EXPECT_EQ(w.find(axis.name == std::string("zoom") ? "ZOOM_" : axis.name == std::string("pan") ? "PAN_" : "TILT_"),
                      std::string::npos)
                << "an axis the camera lacks was written: " << w;
          }
          continue;
        }
        ASSERT_FALSE(camera_->writes.empty()) << "nothing at once";
        Pass(25);
        const int64_t atOnce = AxisPosition(*camera_, axis);
        EXPECT_GE((atOnce - before) * direction, 0) << "the wrong way";
        Pass(1000);
        const int64_t later = AxisPosition(*camera_, axis);
        EXPECT_GE((later - before) * direction, AxisStep(*camera_, axis)) << "not even a step in a second";
        Command(axis.stop);
        const int64_t stopped = AxisPosition(*camera_, axis);
        const size_t writes = camera_->writes.size();
        Pass(1000);
        EXPECT_EQ(AxisPosition(*camera_, axis), stopped) << "moved on after the stop";
        EXPECT_EQ(camera_->writes.size(), writes) << KindsJoined(camera_->writes);
        ExpectOnlyAcceptedWrites();
      }
    }
  }
}

// A single step press moves 8 units (2700 arc-seconds) onto the grid, and
// at least one step, so a camera with steps of a degree moves exactly one.
TEST_F(CameraKindsTest, ASingleStepMovesExactlyOneStepWhereStepsAreCoarse) {
  for (const CameraKind& kind : CameraKinds()) {
    if (!kind.pan || !kind.tilt) continue;
    for (int command : {161, 162, 163, 164}) {
      SCOPED_TRACE(kind.name + " command " + std::to_string(command));
      OpenKind(kind);
      if (camera_->digitalPanTilt) Command(157, 15000);
      const AxisIds& axis = kKindAxes[command <= 162 ? 1 : 0];
      if (camera_->controls.count(axis.absolute)) {
        camera_->controls[axis.absolute].value = 0;
        camera_->controls[axis.absolute].reported.reset();
      }
      camera_->writes.clear();
      const int64_t before = AxisPosition(*camera_, axis);
      Command(command);
      Pass(200);
      const int64_t step = AxisStep(*camera_, axis);
      const int64_t expected = std::max<int64_t>(step, (2700 + step / 2) / step * step);
      const int direction = command == 161 || command == 163 ? 1 : -1;
      EXPECT_EQ(AxisPosition(*camera_, axis) - before, direction * expected) << KindsJoined(camera_->writes);
      ExpectOnlyAcceptedWrites();
    }
  }
}

TEST_F(CameraKindsTest, ReadingsOutsideTheRangeAreClampedFirst) {
  OpenKind(*fake_v4l2::FindKind("out-of-range"));
  Command(156);
  EXPECT_EQ(Arg(), 1920) << "648000 arc-seconds, the range's end, not 700000";
  camera_->writes.clear();
  Command(164);
  EXPECT_EQ(camera_->writes, (std::vector<std::string>{"PAN_ABSOLUTE=645300,TILT_ABSOLUTE=-324000"}));
  ExpectOnlyAcceptedWrites();
}

TEST_F(CameraKindsTest, MenusAreWrittenOnlyWithTheItemsTheCameraLists) {
  struct Row {
    const char* kind;
    std::vector<std::string> writes;
  };
  const Row rows[] = {
      {"speed", {"EXPOSURE_AUTO=1"}},
      {"short-menus", {"EXPOSURE_AUTO=2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    OpenKind(*fake_v4l2::FindKind(row.kind));
    Command(29);
    EXPECT_EQ(camera_->writes, row.writes);
    Command(5);  // darker, with the exposure time now the station's
    ExpectOnlyAcceptedWrites();
    EXPECT_EQ(camera_->writes.back().rfind("EXPOSURE_ABSOLUTE=", 0), 0u) << KindsJoined(camera_->writes);
  }
}

// Another program changes the camera meanwhile: the next start of the
// stream sets the station's values back, the aim only after a replug (with
// the first frame, after the window's own start-up settings).
TEST_F(CameraKindsTest, TheStationsValuesComeBackOnTheNextStartAndAfterAReplug) {
  for (const CameraKind& kind : CameraKinds()) {
    SCOPED_TRACE(kind.name);
    OpenKind(kind);
    Stream(true);
    Command(147, 200);  // brightness
    Command(10);        // auto focus off
    Command(157, 15000);
    if (kind.pan && camera_->controls.count(V4L2_CID_PAN_ABSOLUTE)) Command(160, 10, 0);
    std::map<uint32_t, int64_t> station;
    for (const auto& [id, c] : camera_->controls) {
      if (!c.writeOnly) station[id] = c.value;
    }
    auto otherProgram = [this] {
      for (uint32_t id : {V4L2_CID_BRIGHTNESS, V4L2_CID_FOCUS_AUTO, V4L2_CID_ZOOM_ABSOLUTE, V4L2_CID_PAN_ABSOLUTE,
                          V4L2_CID_POWER_LINE_FREQUENCY}) {
        auto it = camera_->controls.find(id);
        if (it != camera_->controls.end()) it->second.value = it->second.menu.empty() ? it->second.minimum : it->second.menu.front();
      }
    };

    otherProgram();
    Stream(false);
    Stream(true);
    EXPECT_EQ(camera_->Value(V4L2_CID_BRIGHTNESS), station[V4L2_CID_BRIGHTNESS]);
    EXPECT_EQ(camera_->Value(V4L2_CID_FOCUS_AUTO), 0);
    EXPECT_EQ(camera_->Value(V4L2_CID_POWER_LINE_FREQUENCY), station[V4L2_CID_POWER_LINE_FREQUENCY]);
    if (camera_->controls.count(V4L2_CID_ZOOM_ABSOLUTE)) {
      EXPECT_NE(camera_->Value(V4L2_CID_ZOOM_ABSOLUTE), station[V4L2_CID_ZOOM_ABSOLUTE])
          << "the aim is the operator's while the camera stays";
    }

    // Pulled out; changed elsewhere; back.
    camera_->unplugged = true;
    Arg();
    CamClose();
    camera_->unplugged = false;
    otherProgram();
    camera_->writes.clear();
    ASSERT_EQ(CamOpen(), CAM_OK);
    Stream(true);
    // The window's start-up settings again, with the zoom of the last close;
    // the aim the camera had follows with the first frame.
    Command(157, 0);
    std::vector<uint8_t> frame(640 * 480 * 3);
    uint32_t bytes = 0;
    CamReadFrame(frame.data(), static_cast<uint32_t>(frame.size()), &bytes);
    for (const auto& [id, value] : station) {
      if (id == V4L2_CID_PAN_SPEED || id == V4L2_CID_TILT_SPEED || id == V4L2_CID_ZOOM_CONTINUOUS) continue;
      EXPECT_EQ(camera_->Value(id), value) << FakeCamera::Name(id) << " not set back";
    }
    ExpectOnlyAcceptedWrites();
  }
}

}  // namespace

namespace {

// --camera and the remembered device: a stable name, a node, the card and
// bus, or a part of the card's name; never a metadata node.
TEST_F(CameraKindsTest, FoundByStableNameNodeOrPartOfTheCardName) {
  const std::string byId = "/dev/v4l/by-id/usb-Fake_Conference_Camera_5A1B-video-index";
  struct Row {
    const char* name;
    std::string device;
    std::optional<std::string> found;
    bool renumbered = false;  // the next boot gave the camera other numbers
  };
  const Row rows[] = {
      {"the first capture device", "", "/dev/video0"},
      {"its stable name", byId + "0", "/dev/video0"},
      {"its stable name after a renumbering", byId + "0", "/dev/video2", true},
      {"the metadata node's stable name", byId + "1", std::nullopt},
      {"its node", "/dev/video0", "/dev/video0"},
      {"the metadata node", "/dev/video1", std::nullopt},
      {"a part of the card's name in another case", "conference", "/dev/video0"},
      {"card and bus", "Fake Conference Camera@usb-0000:00:14.0-1", "/dev/video0"},
      {"another camera's name", "motor", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto camera = fake_v4l2::FindKind("zoom-1-5")->make();
    if (row.renumbered) {
      camera->nodes = {"/dev/video2", "/dev/video3"};
      camera->metadataNodes = {"/dev/video3"};
      camera->links = {{byId + "0", "/dev/video2"}, {byId + "1", "/dev/video3"}};
    }
    const std::optional<v4l2::Found> found = v4l2::FindCamera(*camera, row.device);
    ASSERT_EQ(found.has_value(), row.found.has_value());
    if (!found) continue;
    EXPECT_EQ(found->path, *row.found);
    EXPECT_EQ(found->stablePath, byId + "0") << "remembered by the name that stays";
    EXPECT_EQ(camera->openFds, 0);
  }
  auto noLinks = fake_v4l2::FindKind("wrong-speed")->make();
  const std::optional<v4l2::Found> found = v4l2::FindCamera(*noLinks, "");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->stablePath, "Fake PTZ Camera (old kernel)@usb-0000:00:14.0-1") << "without udev: card and bus";
  EXPECT_EQ(v4l2::FindCamera(*noLinks, found->stablePath)->path, "/dev/video0");
}

}  // namespace

namespace {

// Two cameras on the desk: the one the settings remember is opened, wherever
// it is this boot; the first one where it is not there; a camera named on
// the command line over both.
TEST_F(CameraKindsTest, TheRememberedCameraIsOpenedFirst) {
  const std::string desk = "/dev/v4l/by-id/usb-Desk_Camera-video-index0";
  struct Row {
    const char* name;
    std::string remembered, device, opened;
  };
  const Row rows[] = {
      {"remembered", desk, "", desk},
      {"remembered but gone", "/dev/v4l/by-id/usb-Other_Desk-video-index0", "", "/dev/v4l/by-id/usb-Fake_PTZ_Camera_0001-video-index0"},
      {"nothing remembered", "", "", "/dev/v4l/by-id/usb-Fake_PTZ_Camera_0001-video-index0"},
      {"named on the command line", desk, "/dev/video0", "/dev/v4l/by-id/usb-Fake_PTZ_Camera_0001-video-index0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CamClose();
    camera_ = fake_v4l2::FindKind("speed")->make();
    camera_->nodes = {"/dev/video0", "/dev/video1", "/dev/video2", "/dev/video3"};
    camera_->metadataNodes = {"/dev/video1", "/dev/video3"};
    camera_->nodeCards = {{"/dev/video2", "Desk Camera"}, {"/dev/video3", "Desk Camera"}};
    camera_->links.push_back({desk, "/dev/video2"});
    v4l2::V4l2Config config;
    config.io = camera_;
    config.device = row.device;
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
    platform::SetPreferredCamera(row.remembered);
    ASSERT_EQ(CamOpen(), CAM_OK);
    EXPECT_EQ(platform::PublishedCameraAbilities().stablePath, row.opened);
  }
  platform::SetPreferredCamera("");
}

}  // namespace
