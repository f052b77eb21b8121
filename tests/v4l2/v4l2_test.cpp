// The V4L2 camera through the camera link, on a fake camera behind the seam:
// every controller command as the exact control writes, with and without
// each control; the fallbacks on the clock; frames kept and dropped; the
// stream's teardown, also after the camera was pulled out.
#include <linux/videodev2.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera.h"
#include "camera/camera_trace.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"
#include "tests/v4l2/fake_v4l2.h"
#include "v4l2/v4l2_camera.h"

namespace {

using fake_v4l2::FakeCamera;
using Writes = std::vector<std::string>;

// One controller unit is one preview pixel at every zoom, so at the widest
// zoom (60 degrees over 640 pixels) a unit is 337.5 arc-seconds.
constexpr int kArcsecPerUnit = 338;  // 337.5, as the writes round it

// A camera frame: baseline 4:2:2 without Huffman tables, as UVC cameras send.
std::vector<uint8_t> Mjpeg(uint32_t seed) {
  return testing_support::EncodeCameraJpeg(
      testing_support::MakeTestPicture(testing_support::PictureContent::kGradient, 640, 480, seed));
}

// The same frame claiming 4:2:0 sampling, which the decoder would garble.
std::vector<uint8_t> Sampled420(std::vector<uint8_t> jpeg) {
  // Starts behind the two opening bytes and stops at the first FF C0, the baseline frame header.
  // Counting from the FF, the component count is at offset 9, the first component's id at 10 and
  // its sampling byte at 11. Only that byte changes, so the picture data is still coded as 4:2:2.
  // A file without the marker comes back unchanged.
  for (size_t at = 2; at + 10 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 11] = 0x22;  // the first component's sampling: 2 x 2
      break;
    }
  }
  return jpeg;
}

// Failure output only: each entry gets its own brackets, so one write of two controls looks
// different from two writes.
std::string Join(const Writes& w) {
  std::string out;
  for (const std::string& s : w) out += "[" + s + "] ";
  return out;
}

class V4l2Test : public ::testing::Test {
 protected:
  // Closes while camera_ and log_ still exist, because the provider's log callback points into
  // this fixture. Tests that close the camera themselves reach this as a second close, so CamClose
  // has to accept that.
  void TearDown() override {
    CamClose();
    platform::SetDeviceProvider(nullptr);
  }
  // Hands over camera_ as it is at this moment. A test that puts a new fake into camera_ has to
  // install again before it opens, which Open does.
  void Install() {
    v4l2::V4l2Config config;
    config.io = camera_;
    // A fixed scale of one unit per pixel keeps the expected arc-seconds independent of zoom: 10
    // units are 10 x 337.5 = 3375.
    config.opticsFor = [](const std::string&) {
      v4l2::Optics optics;
      optics.unitsPerPixel = [](int) { return 1.0; };
      return optics;
    };
    config.log = [this](const std::string& line) { log_.push_back(line); };
    config.trace = [](const std::string& line) { CamTraceText(line.c_str()); };
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
  }
  // Opening already writes zeros to the speed controls, so both records are emptied afterwards and
  // a test sees only what it causes itself. A failed assertion in here leaves this helper, not the
  // calling test.
  void Open() {
    Install();
    ASSERT_EQ(CamOpen(), CAM_OK);
    camera_->writes.clear();
    camera_->calls.clear();
  }
  // Size, format, compression and quality go in before streaming is switched on. The result of
  // that last step is kept in streamResult_ instead of being asserted, so that a test can also
  // start a stream it expects to be refused.
  void StartStream(bool compressed = true) {
    const int steps[][2] = {{PROP_IMAGE_WIDTH, 640}, {PROP_IMAGE_HEIGHT, 480}, {PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24},
                            {PROP_COMPRESSED, compressed ? 1 : 0}, {PROP_QUALITY, 75}};
    for (const auto& s : steps) ASSERT_EQ(CamSetProperty(s[0], s[1], 4), CAM_OK);
    streamResult_ = CamSetProperty(PROP_STREAMING, 1, 4);
  }
  int Read() {
    uint32_t bytes = 0;
    return CamReadFrame(frame_.data(), static_cast<uint32_t>(frame_.size()), &bytes);
  }
  // The answer is taken as a signed 16-bit value: a property that reads 65534 comes back as -2,
  // which the pan and tilt rows rely on.
  int Word(int property) {
    int value = 0;
    uint32_t length = 0;
    EXPECT_EQ(CamGetProperty(property, &value, sizeof value, &length), CAM_OK);
    return static_cast<int16_t>(value);
  }
  // Time passes, then a request lets the camera's side catch up with it.
  void After(int ms) {
    clock_->Advance(ms);
    // The value is thrown away; the read is there only as the request that follows the clock.
    Word(PROP_COMMAND_ARG);
  }

  // Declared ahead of scoped_, which is initialised from it; members are built in the order of
  // declaration.
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scoped_{clock_};
  std::shared_ptr<FakeCamera> camera_ = std::make_shared<FakeCamera>();
  std::vector<std::string> log_;
  // Room for one 640 x 480 picture at 3 bytes per pixel. It keeps its content between reads, which
  // lets a test see whether a failed read touched it.
  std::vector<uint8_t> frame_ = std::vector<uint8_t>(640 * 480 * 3);
  int streamResult_ = -1;
};

// Takes away the speed controls and the absolute ones together, so that neither can stand in for
// the other.
void RemovePanTilt(FakeCamera& c) {
  for (uint32_t id : {V4L2_CID_PAN_SPEED, V4L2_CID_TILT_SPEED, V4L2_CID_PAN_ABSOLUTE, V4L2_CID_TILT_ABSOLUTE}) c.Remove(id);
}
// The speed controls stay, so the rows using this also show that a relative control is preferred
// to a timed speed pulse.
void RelativeOnly(FakeCamera& c) {
  c.Remove(V4L2_CID_PAN_ABSOLUTE);
  c.Remove(V4L2_CID_TILT_ABSOLUTE);
  c.controls[V4L2_CID_PAN_RELATIVE] = {-36000, 36000, 1, 0};
  c.controls[V4L2_CID_TILT_RELATIVE] = {-36000, 36000, 1, 0};
}

TEST_F(V4l2Test, EveryCommandAsTheControlWrites) {
  struct Row {
    // The trailing defaults let most rows end after their writes. An answer left empty is not
    // checked at all, whereas an empty list of writes is a real expectation: nothing may be
    // written.
    Row(const char* n, int c, int a, int a2, Writes w, std::optional<int> answer = {},
        std::optional<int> answer2 = {}, std::function<void(FakeCamera&)> cam = {})
        : name(n), command(c), arg(a), arg2(a2), writes(std::move(w)), answerArg(answer), answerArg2(answer2),
          camera(std::move(cam)) {}
    const char* name;
    int command;
    int arg, arg2;
    Writes writes;
    std::optional<int> answerArg, answerArg2;  // what ARG and ARG2 read afterwards
    std::function<void(FakeCamera&)> camera;   // the camera's differences from the full one
  };
  // Rounding 337.5 up to 338 adds half an arc-second per unit, 4 over 8 units: 2704 - 4 = 2700.
  const int step = 8 * kArcsecPerUnit - 4;  // 8 units, 2700 arc-seconds
  // Speeds are rounded shares of the control's range: of 10, a third is 3 and two thirds are 7; of
  // 7, they are 2 and 5. Zoom positions run linearly from 0 to 15000 over the control's 100 to
  // 500, so 300 reads as 7500. Names joined by a comma in one string are one write; separate
  // strings are separate writes in that order.
  const Row rows[] = {
      // Motion at three speeds: a third, two thirds, all of the range.
      {"pan right medium", 64, 0, 0, {"PAN_SPEED=7"}},
      {"pan left slow", 73, 0, 0, {"PAN_SPEED=-3"}},
      {"tilt up fast", 71, 0, 0, {"TILT_SPEED=10"}},
      {"tilt down medium", 62, 0, 0, {"TILT_SPEED=-7"}},
      {"pan and tilt stop", 65, 0, 0, {"PAN_SPEED=0,TILT_SPEED=0"}},
      {"zoom in medium", 1, 0, 0, {"ZOOM_CONTINUOUS=5"}},
      {"zoom out fast", 24, 0, 0, {"ZOOM_CONTINUOUS=-7"}},
      {"zoom in slow", 21, 0, 0, {"ZOOM_CONTINUOUS=2"}},
      {"zoom stop", 3, 0, 0, {"ZOOM_CONTINUOUS=0"}},
      {"stop without speed controls", 65, 0, 0, {}, {}, {}, RemovePanTilt},
      // Steps and the measured move: both absolute controls in one write.
      {"step up", 161, 0, 0, {"PAN_ABSOLUTE=0,TILT_ABSOLUTE=" + std::to_string(step)}},
      {"step left", 164, 0, 0, {"PAN_ABSOLUTE=-" + std::to_string(step) + ",TILT_ABSOLUTE=0"}},
      {"relative move", 159, 10, -4, {"PAN_ABSOLUTE=3375,TILT_ABSOLUTE=-1350"}},
      {"step right, relative controls only", 163, 0, 0, {"PAN_RELATIVE=" + std::to_string(step)}, {}, {}, RelativeOnly},
      {"relative move, relative controls only", 159, 10, -4, {"PAN_RELATIVE=3375", "TILT_RELATIVE=-1350"}, {}, {},
       RelativeOnly},
      // Positions.
      {"zoom reported", 155, 0, 0, {}, 7500, {}, [](FakeCamera& c) { c.controls[V4L2_CID_ZOOM_ABSOLUTE].value = 300; }},
      {"zoom reported without a zoom", 155, 0, 0, {}, 0, {}, [](FakeCamera& c) { c.Remove(V4L2_CID_ZOOM_ABSOLUTE); }},
      {"zoom to a position", 157, 15000, 0, {"ZOOM_ABSOLUTE=500"}},
      {"zoom to a position without a zoom", 157, 15000, 0, {}, {}, {},
       [](FakeCamera& c) { c.Remove(V4L2_CID_ZOOM_ABSOLUTE); }},
      {"pan and tilt reported", 156, 0, 0, {}, 10, -2,
       [](FakeCamera& c) {
         // Divided by 337.5 these give the expected answers: 3375 is 10 units and -675 is -2.
         c.controls[V4L2_CID_PAN_ABSOLUTE].value = 3375;
         c.controls[V4L2_CID_TILT_ABSOLUTE].value = -675;
       }},
      {"pan and tilt reported without them", 156, 0, 0, {}, 0, 0, RemovePanTilt},
      {"pan and tilt to a position", 160, 10, -2, {"PAN_ABSOLUTE=3375,TILT_ABSOLUTE=-675"}},
      {"pan and tilt to a position without them", 160, 10, -2, {}, {}, {}, RemovePanTilt},
      // Focus.
      {"auto focus on", 9, 0, 0, {"FOCUS_AUTO=1"}},
      {"auto focus off", 10, 0, 0, {"FOCUS_AUTO=0"}},
      {"auto focus asked: on", 170, 0, 0, {}, 2},
      {"auto focus asked: off", 170, 0, 0, {}, 1, {}, [](FakeCamera& c) { c.controls[V4L2_CID_FOCUS_AUTO].value = 0; }},
      {"auto focus asked: fixed focus", 170, 0, 0, {}, 2, {}, [](FakeCamera& c) { c.Remove(V4L2_CID_FOCUS_AUTO); }},
      {"auto focus on, fixed focus", 9, 0, 0, {}, {}, {}, [](FakeCamera& c) { c.Remove(V4L2_CID_FOCUS_AUTO); }},
      // White balance and picture settings, scaled from 0..255.
      {"white balance automatic", 7, 0, 0, {"AUTO_WHITE_BALANCE=1"}},
      {"white balance held", 12, 0, 0, {"AUTO_WHITE_BALANCE=0", "WHITE_BALANCE_TEMPERATURE=4600"}},
      {"white balance held without a temperature", 12, 0, 0, {"AUTO_WHITE_BALANCE=0"}, {}, {},
       [](FakeCamera& c) { c.Remove(V4L2_CID_WHITE_BALANCE_TEMPERATURE); }},
      {"red gain while automatic", 142, 255, 0, {"AUTO_WHITE_BALANCE=0", "RED_BALANCE=1000"}},
      {"blue gain", 143, 0, 0, {"BLUE_BALANCE=0"}, {}, {},
       [](FakeCamera& c) { c.controls[V4L2_CID_AUTO_WHITE_BALANCE].value = 0; }},
      {"red gain read", 144, 0, 0, {}, 128},
      {"blue gain read without the control", 145, 0, 0, {}, {}, 160,
       [](FakeCamera& c) { c.Remove(V4L2_CID_BLUE_BALANCE); }},
      {"colour level", 146, 128, 0, {"SATURATION=64"}},
      {"brightness", 147, 255, 0, {"BRIGHTNESS=64"}},
      {"brightness without the control", 147, 255, 0, {}, {}, {}, [](FakeCamera& c) { c.Remove(V4L2_CID_BRIGHTNESS); }},
      {"contrast", 148, 0, 0, {"CONTRAST=0"}},
      {"sharpness, sharpest", 151, 151, 0, {"SHARPNESS=7"}},
      {"sharpness, softest", 151, 144, 0, {"SHARPNESS=1"}},
      // Exposure: manual after the iris command, brightness while automatic.
      {"darker while automatic", 5, 0, 0, {"BRIGHTNESS=-8"}},
      {"brighter while automatic", 6, 0, 0, {"BRIGHTNESS=8"}},
      {"manual iris", 29, 0, 0, {"EXPOSURE_AUTO=1"}},
      {"darker, manual", 5, 0, 0, {"EXPOSURE_ABSOLUTE=200"}, {}, {},
       [](FakeCamera& c) { c.controls[V4L2_CID_EXPOSURE_AUTO].value = V4L2_EXPOSURE_MANUAL; }},
      {"brighter, manual", 6, 0, 0, {"EXPOSURE_ABSOLUTE=313"}, {}, {},
       [](FakeCamera& c) { c.controls[V4L2_CID_EXPOSURE_AUTO].value = V4L2_EXPOSURE_MANUAL; }},
      {"iris opened while automatic", 27, 0, 0, {}},
      {"darker without exposure or brightness", 5, 0, 0, {}, {}, {},
       [](FakeCamera& c) {
         // The absolute exposure control remains, yet no write is expected: with no automatic mode
         // to ask about and no brightness to fall back on, the command does nothing.
         c.Remove(V4L2_CID_EXPOSURE_AUTO);
         c.Remove(V4L2_CID_BRIGHTNESS);
       }},
      // The controller's own answers; no flash.
      {"ready", 137, 0, 0, {}, {}, 175},
      {"model with pan and tilt", 152, 0, 0, {}, 14},
      {"model without pan and tilt", 152, 0, 0, {}, 26, {}, RemovePanTilt},
      {"flash level", 116, 0, 0, {}},
      {"flash shot", 140, 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new fake for each row, so control values changed by one command cannot leak into the next
    // row.
    camera_ = std::make_shared<FakeCamera>();
    if (row.camera) row.camera(*camera_);
    Open();
    // Both arguments must be in place first, because setting PROP_COMMAND carries the command out
    // with whatever they hold.
    ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG, row.arg, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG2, row.arg2, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMMAND, row.command, 4), CAM_OK);
    EXPECT_EQ(camera_->writes, row.writes) << Join(camera_->writes);
    // The answers come back through the same two properties that carried the arguments, so they
    // are read only after the command.
    if (row.answerArg) {
      EXPECT_EQ(Word(PROP_COMMAND_ARG), *row.answerArg);
    }
    if (row.answerArg2) {
      EXPECT_EQ(Word(PROP_COMMAND_ARG2), *row.answerArg2);
    }
    // The camera has to be closed before the next round replaces camera_ and opens again.
    CamClose();
  }
}

// Where a speed control is missing or its range is wrong, the absolute
// control is stepped: one step at once, then on the clock, 1/20 of its range
// per second at medium.
TEST_F(V4l2Test, MotionWithoutAUsableSpeedControlStepsTheAbsoluteOne) {
  struct Row {
    const char* name;
    std::function<void(FakeCamera&)> camera;
    int command, stop;
    // The first list must match exactly right after the command. Of the second only the last entry
    // is compared, with the last write of the following second; an empty one leaves that second
    // unchecked.
    Writes started, afterASecond;
  };
  // The second's figures are a twentieth of each range: 64800 of 1296000 for pan, 32400 of 648000
  // for tilt, 20 of 400 for zoom. The first single step counts towards them, so zoom goes from 100
  // to 101 and ends at 120, not 121. A speed minimum of 0 rules out only the negative direction,
  // so pan right still uses the speed control.
  const Row rows[] = {
      {"pan without a speed control", [](FakeCamera& c) { c.Remove(V4L2_CID_PAN_SPEED); }, 64, 65, {"PAN_ABSOLUTE=1"},
       {"PAN_ABSOLUTE=64800"}},
      {"pan left with a speed minimum of 0", [](FakeCamera& c) { c.controls[V4L2_CID_PAN_SPEED].minimum = 0; }, 63, 65,
       {"PAN_ABSOLUTE=-1"}, {"PAN_ABSOLUTE=-64800"}},
      {"pan right with a speed minimum of 0", [](FakeCamera& c) { c.controls[V4L2_CID_PAN_SPEED].minimum = 0; }, 64, 65,
       {"PAN_SPEED=7"}, {}},
      {"tilt down with a speed minimum of -1", [](FakeCamera& c) { c.controls[V4L2_CID_TILT_SPEED].minimum = -1; }, 62, 65,
       {"TILT_ABSOLUTE=-1"}, {"TILT_ABSOLUTE=-32400"}},
      {"zoom without a continuous control", [](FakeCamera& c) { c.Remove(V4L2_CID_ZOOM_CONTINUOUS); }, 1, 3,
       {"ZOOM_ABSOLUTE=101"}, {"ZOOM_ABSOLUTE=120"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    camera_ = std::make_shared<FakeCamera>();
    row.camera(*camera_);
    Open();
    ASSERT_EQ(CamSetProperty(PROP_COMMAND, row.command, 4), CAM_OK);
    EXPECT_EQ(camera_->writes, row.started) << Join(camera_->writes);
    camera_->writes.clear();
    // 40 rounds of 25 ms make the one second, with a request after each so that the stepping can
    // keep up with the clock.
    for (int i = 0; i < 40; ++i) After(25);
    // Ends the test here if writes were expected and none came, since back() below must not be
    // called on an empty list.
    ASSERT_FALSE(camera_->writes.empty() && !row.afterASecond.empty());
    if (!row.afterASecond.empty()) {
      EXPECT_EQ(camera_->writes.back(), row.afterASecond.back()) << Join(camera_->writes);
    }
    ASSERT_EQ(CamSetProperty(PROP_COMMAND, row.stop, 4), CAM_OK);
    // Emptied after the stop, so that only writes made later count. A speed control set to 0 would
    // be acceptable there; a further absolute position would not.
    camera_->writes.clear();
    After(1000);
    for (const std::string& w : camera_->writes) {
      EXPECT_EQ(w.find("ABSOLUTE"), std::string::npos) << "still stepping after the stop: " << w;
    }
    CamClose();
  }
}

// With neither absolute nor relative controls, a step turns into slow motion, a third of 10, that
// is ended by the clock. The two checks place the stop after 50 ms and no later than 100 ms.
TEST_F(V4l2Test, StepWithoutPositionControlsIsAShortSpeedPulse) {
  camera_->Remove(V4L2_CID_PAN_ABSOLUTE);
  camera_->Remove(V4L2_CID_TILT_ABSOLUTE);
  Open();
  ASSERT_EQ(CamSetProperty(PROP_COMMAND, 163, 4), CAM_OK);
  EXPECT_EQ(camera_->writes, (Writes{"PAN_SPEED=3"}));
  After(50);
  EXPECT_EQ(camera_->writes.size(), 1u);
  After(50);
  EXPECT_EQ(camera_->writes, (Writes{"PAN_SPEED=3", "PAN_SPEED=0"}));
}

// Motion runs until 0 is written, so every speed control gets 0 at open and
// at close: a station killed mid-motion does not leave the next one a
// moving camera.
TEST_F(V4l2Test, OpenAndCloseStopEveryMotionAndCloseReleasesTheStream) {
  // Stands for a camera that was left panning by an earlier user; it is set before the open that
  // has to stop it.
  camera_->controls[V4L2_CID_PAN_SPEED].value = 7;
  // Install and CamOpen are called separately because Open would clear the very writes that are
  // checked next.
  Install();
  ASSERT_EQ(CamOpen(), CAM_OK);
  EXPECT_EQ(camera_->writes, (Writes{"PAN_SPEED=0,TILT_SPEED=0", "ZOOM_CONTINUOUS=0"}));
  camera_->writes.clear();
  camera_->calls.clear();
  StartStream();
  ASSERT_EQ(streamResult_, CAM_OK);
  EXPECT_EQ(camera_->calls, (Writes{"S_FMT 640x480 MJPEG", "REQBUFS 4", "mmap", "mmap", "mmap", "mmap", "STREAMON"}));
  camera_->calls.clear();
  // Leaves the camera tilting at full speed, so the zeros written at close have a motion to stop.
  ASSERT_EQ(CamSetProperty(PROP_COMMAND, 71, 4), CAM_OK);
  CamClose();
  // Teardown is the set-up in reverse: streaming stops first, then each of the four mappings goes,
  // and only then are the buffers given back and the device closed.
  EXPECT_EQ(camera_->calls,
            (Writes{"STREAMOFF", "munmap", "munmap", "munmap", "munmap", "REQBUFS 0", "close"}));
  EXPECT_EQ(camera_->writes.back(), "ZOOM_CONTINUOUS=0");
  EXPECT_EQ(camera_->writes[camera_->writes.size() - 2], "PAN_SPEED=0,TILT_SPEED=0");
  EXPECT_EQ(camera_->Value(V4L2_CID_TILT_SPEED), 0);
  EXPECT_EQ(camera_->mapped, 0);
  EXPECT_EQ(camera_->openFds, 0);
}

TEST_F(V4l2Test, PulledOutWhileStreamingReadsFailAndCloseStillReleasesEverything) {
  Open();
  StartStream();
  camera_->frames.push_back({Mjpeg(1)});
  ASSERT_EQ(Read(), CAM_OK);
  camera_->unplugged = true;  // DQBUF and everything else now fail with ENODEV
  // A good frame is waiting, so the failed reads come from the lost camera and not from an empty
  // queue.
  camera_->frames.push_back({Mjpeg(2)});
  EXPECT_EQ(Read(), CAM_FAILED);
  EXPECT_EQ(Read(), CAM_FAILED);
  camera_->calls.clear();
  CamClose();
  // The same list as for a healthy camera: a failing call must not cut the teardown short, or
  // mappings and the descriptor would be left behind.
  EXPECT_EQ(camera_->calls, (Writes{"STREAMOFF", "munmap", "munmap", "munmap", "munmap", "REQBUFS 0", "close"}))
      << Join(camera_->calls);
  EXPECT_EQ(camera_->mapped, 0);
  EXPECT_EQ(camera_->openFds, 0);
  EXPECT_EQ(CamOpen(), CAM_FAILED) << "nothing to open any more";
}

// Frames flagged with an error, not starting like a JPEG, or with a sampling
// the decoder does not take are dropped; the picture stays the last good one.
TEST_F(V4l2Test, FramesKeptAndDropped) {
  Open();
  StartStream();
  ASSERT_EQ(streamResult_, CAM_OK);
  struct Row {
    const char* name;
    fake_v4l2::FakeFrame frame;
    int result;
  };
  // Only the first byte is spoilt; the rest stays a complete picture, so the start check alone has
  // to reject it.
  std::vector<uint8_t> notJpeg = Mjpeg(3);
  notJpeg[0] = 0x00;
  // All rows share one stream, so their order matters. A good frame comes first to fill lastGood,
  // a later one shows that the stream recovers after drops, and the second 4:2:0 frame shows that
  // the refusal is not logged again. Different seeds make a wrongly accepted frame visible as a
  // changed picture.
  const Row rows[] = {
      {"4:2:2 without Huffman tables", {Mjpeg(1)}, CAM_OK},
      {"flagged with an error", {Mjpeg(2), true}, CAM_FAILED},
      {"not starting with FF D8", {notJpeg}, CAM_FAILED},
      {"empty", {}, CAM_FAILED},
      {"4:2:0", {Sampled420(Mjpeg(4))}, CAM_FAILED},
      {"4:2:2 again", {Mjpeg(5)}, CAM_OK},
      {"4:2:0 again", {Sampled420(Mjpeg(6))}, CAM_FAILED},
  };
  std::vector<uint8_t> lastGood;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    camera_->frames.push_back(row.frame);
    EXPECT_EQ(Read(), row.result);
    if (row.result == CAM_OK) lastGood = frame_;
    // Compares the whole buffer, so even a partly decoded frame would show.
    EXPECT_TRUE(frame_ == lastGood) << "a dropped frame changed the picture";
  }
  int samplingLines = 0;
  for (const std::string& line : log_) samplingLines += line.find("2x2,1x1,1x1") != std::string::npos;
  EXPECT_EQ(samplingLines, 1) << "one line for the refused sampling, not one per frame";
  // Dropped frames must be taken off the queue as well, otherwise one bad frame would block those
  // behind it.
  EXPECT_EQ(camera_->frames.size(), 0u);
}

TEST_F(V4l2Test, RawStreamIsYuyvOfTheExactSize) {
  Open();
  StartStream(false);
  ASSERT_EQ(streamResult_, CAM_OK);
  EXPECT_EQ(camera_->calls.front(), "S_FMT 640x480 YUYV");
  // YUYV takes 2 bytes per pixel, so a full frame has 614400 bytes. The second frame has half of
  // that and must be refused.
  camera_->frames.push_back({std::vector<uint8_t>(640 * 480 * 2, 0x80)});
  camera_->frames.push_back({std::vector<uint8_t>(640 * 480, 0x80)});
  EXPECT_EQ(Read(), CAM_OK);
  EXPECT_EQ(Read(), CAM_FAILED) << "a short raw frame";
}

TEST_F(V4l2Test, ASizeOtherThanAskedForRefusesTheStream) {
  // Set before the open; the device then settles on 800 x 600 although 640 x 480 is asked for.
  camera_->forcedWidth = 800;
  Open();
  StartStream();
  camera_->frames.push_back({Mjpeg(1)});
  EXPECT_EQ(Read(), CAM_FAILED) << "no stream of the wrong size";
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("800 x 600"), std::string::npos) << log_.back();
  // The refusal must not leave buffers mapped.
  EXPECT_EQ(camera_->mapped, 0);
}

TEST_F(V4l2Test, FindsTheFirstCaptureDeviceOrTheNamedOne) {
  camera_->nodes = {"/dev/video0", "/dev/video1"};
  // The first node is present but delivers metadata only, so the search has to go on to the
  // second.
  camera_->metadataNodes = {"/dev/video0"};
  const std::optional<v4l2::Found> first = v4l2::FindCamera(*camera_, "");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path, "/dev/video1");
  EXPECT_EQ(first->identity, "Fake PTZ Camera@usb-0000:00:14.0-1");
  EXPECT_EQ(first->maxWidth, 1280);
  // A named device is taken or refused as it is; the search does not move on to the usable
  // /dev/video1.
  EXPECT_FALSE(v4l2::FindCamera(*camera_, "/dev/video0")) << "a metadata node streams no pictures";
  EXPECT_FALSE(v4l2::FindCamera(*camera_, "/dev/video7"));
  // Each probe has to close the node it opened, whether or not it was chosen.
  EXPECT_EQ(camera_->openFds, 0);
  Open();
  uint16_t width = 0;
  EXPECT_EQ(CamReadRegister(33, &width), CAM_OK);
  EXPECT_EQ(width, 1280) << "the maximum size comes from the device";
  CamClose();
  // The provider stays installed, so the failure shows that opening looks for the device anew and
  // does not reuse the earlier find.
  camera_->nodes.clear();
  EXPECT_EQ(CamOpen(), CAM_FAILED);
}

TEST_F(V4l2Test, TheCameraTraceShowsTheControlWrites) {
  // The process id keeps test runs at the same time from sharing one file.
  const std::string path = std::filesystem::temp_directory_path() / ("torvane_v4l2_trace_" + std::to_string(getpid()));
  // Tracing starts before the camera opens, because the stop written during the open is one of the
  // expected lines.
  ASSERT_EQ(CamTraceOpen(path.c_str()), CAM_OK);
  Open();
  ASSERT_EQ(CamSetProperty(PROP_COMMAND, 64, 4), CAM_OK);
  // Closed before the file is read, so that everything traced is in it.
  CamTraceClose();
  std::ifstream in(path);
  const std::string trace((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  // The 0 comes from the open and the 7 from command 64; the last check finds the property write
  // that carried the command itself.
  EXPECT_NE(trace.find(" v4l2 set PAN_SPEED 0 0\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" v4l2 set PAN_SPEED 7 0\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" set 11 64 0\n"), std::string::npos) << trace;
}

}  // namespace
