// A camera that stops delivering, on a fake camera and the test's clock: the
// preview's "No picture from the camera", the reconnection every two seconds
// with the bring-up's commands, another model plugged back, and nothing shown
// or beeped meanwhile.
#include <QPushButton>

#include <algorithm>
#include <string>

#include "app/layout.h"
#include "camera/camera.h"
#include "capture/camera_types.h"
#include "platform/ipc/messages.h"
#include "platform/ui/accessible.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;
using trace_test::Join;
using trace_test::Trace;

constexpr char16_t kPath[] = u"\\\\?\\fake#camera#0";

class CameraLostTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    HealthyCamera(14);
    device_->QueueFrame(station_test::TestFrame(1));
    device_->SetRepeatLastFrame(true);
    ClearSteps();
    app::CKAPLOR09Dlg& dlg = Start();
    startUp_ = Steps();
    dlg.Show();
    Tick();  // makes the preview
    TickAfter(25);
    ASSERT_TRUE(dlg.Watch().PicturesComing());
    events_.clear();
  }

  // The cable is pulled: the open handle fails and nothing is found.
  void Unplug() {
    device_->FailReads(-1);
    device_->FailControl(testing_support::kFakeControlCode);
    platform::SetDeviceProvider(nowhere_);
  }
  // Plugged back: found again, answering and delivering.
  void Replug() {
    // The same camera, reached through a new handle.
    device_->FailReads(0);
    device_->ClearFailures();
    platform::SetDeviceProvider(provider_);
  }
  // Ticks every 25 ms for ms milliseconds.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 25) TickAfter(25);
  }
  bool Overlay() { return dlg_->Preview().NoPicture(); }

  // The start-up's camera commands from the stream set-up to the type
  // detection: what a reconnection must send again.
  Trace BringUp(const Trace& steps) const {
    const auto from = std::find(steps.begin(), steps.end(), "cmd 137");
    auto to = std::find(steps.rbegin(), steps.rend(), "cmd 152").base();
    return Trace(from, std::max(from, to));
  }

  std::shared_ptr<testing_support::FakeDeviceProvider> nowhere_ =
      std::make_shared<testing_support::FakeDeviceProvider>();
  Trace startUp_;
};

TEST_F(CameraLostTest, OverlayAfterASecondWithoutPicturesAndGoneWithTheNextOne) {
  Unplug();
  Run(975);  // 39 failed reads, the first 25 ms after the last good one
  EXPECT_FALSE(Overlay()) << "a slow second is not yet a lost camera";
  EXPECT_TRUE(dlg_->Watch().PicturesComing());
  Run(25);
  Run(25);
  EXPECT_TRUE(Overlay());
  EXPECT_FALSE(dlg_->Watch().PicturesComing());
  EXPECT_FALSE(dlg_->Item(app::id::kReady).IsEnabled()) << "no pictures: nothing to wait for";
  EXPECT_EQ(dlg_->TimerInterval(1), 25) << "the frame timer keeps its cadence";
  EXPECT_EQ(ui::LastAnnouncement(*dlg_), "No picture from the camera") << "a screen reader hears it too";
  // Back with the first good frame after the camera is.
  Replug();
  Run(2000);
  TickAfter(25);
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(dlg_->Watch().PicturesComing());
  EXPECT_TRUE(dlg_->Item(app::id::kReady).IsEnabled());
  EXPECT_EQ(ui::LastAnnouncement(*dlg_), "The camera's picture is back");
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CameraLostTest, ReconnectsEveryTwoSecondsWithTheBringUpAndNothingShown) {
  Unplug();
  Run(1050);
  ASSERT_TRUE(Overlay());
  const int perAttempt = nowhere_->EnumerationCount();
  ASSERT_GT(perAttempt, 0) << "the first attempt comes with the overlay";
  EXPECT_EQ(dlg_->Watch().Reconnects(), 1);
  // Attempts at 0, 2, 4 and 6 s after the loss (25 ms ago), none between.
  Run(1950);
  EXPECT_EQ(dlg_->Watch().Reconnects(), 1);
  Run(25);
  EXPECT_EQ(dlg_->Watch().Reconnects(), 2);
  Run(4000);
  EXPECT_EQ(dlg_->Watch().Reconnects(), 4);
  EXPECT_EQ(nowhere_->EnumerationCount(), 4 * perAttempt);

  ClearSteps();
  Replug();
  Run(2000);
  EXPECT_EQ(dlg_->Watch().Reconnects(), 5);
  const Trace again = BringUp(Steps());
  EXPECT_FALSE(again.empty()) << Join(Steps());
  EXPECT_EQ(again, BringUp(startUp_)) << "reconnect:\n" << Join(Steps()) << "\nstart-up:\n" << Join(startUp_);
  // The zoom is put back where the settings say.
  EXPECT_NE(std::find(Steps().begin(), Steps().end(), "cmd 157"), Steps().end()) << Join(Steps());
  TickAfter(25);
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(events_.empty()) << "no message box or beep while reconnecting: " << events_.front();
}

TEST_F(CameraLostTest, ReconnectingWithoutAReadyControllerOrAutoFocusStaysQuiet) {
  Unplug();
  Run(1050);
  device_->ClearScripts();  // the camera comes back without the controller's answers
  Replug();
  Run(2000);
  EXPECT_GE(dlg_->Watch().Reconnects(), 2);
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CameraLostTest, AnotherModelPluggedBackIsDetectedAndLaidOut) {
  const int before = dlg_->m_CameraType;
  ASSERT_EQ(before, capture::CameraTypeForModel(14));
  Unplug();
  Run(1050);
  AnswerCommand(152, 26, 26);  // a Zoomonly Mk2 this time
  Replug();
  Run(2000);
  TickAfter(25);
  EXPECT_EQ(dlg_->m_CameraType, capture::CameraTypeForModel(26));
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CameraLostTest, UnrecognisedCameraPluggedBackIsNotTakenAndTriedAgain) {
  Unplug();
  Run(1050);
  AnswerCommand(152, 26, 999);
  Replug();
  Run(2000);
  EXPECT_TRUE(Overlay());
  EXPECT_EQ(dlg_->m_CameraType, capture::CameraTypeForModel(14));
  EXPECT_EQ(device_->OpenHandles(), 0) << "the link is left closed";
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CameraLostTest, CaptureWhileLostOnlySaysThatNoPictureComes) {
  Unplug();
  Run(1050);
  ASSERT_TRUE(Overlay());
  ClearSteps();
  device_->ClearLog();
  static_cast<QPushButton*>(dlg_->Item(app::id::kCapture).Widget())->click();
  EXPECT_EQ(events_, (std::vector<std::string>{"box No picture from the camera. Nothing was saved.|torvane-ptz"}));
  EXPECT_TRUE(device_->Log().empty()) << "nothing was sent to the camera";
  EXPECT_TRUE(dlg_->Item(app::id::kCapture).IsVisible());
  EXPECT_EQ(dlg_->m_ReviewMode, 0);
}

TEST_F(CameraLostTest, TimeHiddenDoesNotCountAsTimeWithoutPictures) {
  device_->FailReads(-1);
  Run(500);
  ui::Message hide;
  hide.msg = ui::Msg::kPrivate;
  hide.id = static_cast<int>(ipc::kMsgHide);
  dlg_->SendMessage(hide);
  Clock().Advance(60000);
  ui::Message show = hide;
  show.id = static_cast<int>(ipc::kMsgShow);
  dlg_->SendMessage(show);
  Run(500);
  EXPECT_FALSE(Overlay()) << "the second starts again with the live picture";
  Run(550);
  EXPECT_TRUE(Overlay());
}

}  // namespace

namespace {

// The watch alone: when the attempts come, for a camera that is not there
// and for one that opens but still sends nothing.
class RecordingHost : public app::CameraWatch::Host {
 public:
  void ShowNoPicture(bool show) override { shown = show; }
  bool Reconnect() override {
    attempts.push_back(platform::NowMs());
    platform::Sleep(bringUpMs);
    return opens;
  }
  void Log(std::string_view line) override { lines.emplace_back(line); }
  bool shown = false;
  bool opens = false;
  int bringUpMs = 0;
  std::vector<int64_t> attempts;
  std::vector<std::string> lines;
};

TEST(CameraWatchTest, AttemptsEveryTwoSecondsAndBackOffWhileAReopenedCameraSendsNothing) {
  struct Row {
    const char* name;
    bool opens;
    int bringUpMs;
    std::vector<int64_t> attempts;  // ms after the first failed read
  };
  const Row rows[] = {
      {"not there", false, 0, {1000, 3000, 5000, 7000, 9000, 11000}},
      // Each attempt takes 2 s; the waits after it grow 2, 4, 8 s.
      {"opens, no pictures", true, 2000, {1000, 5000, 11000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::ScopedClock scoped(clock);
    RecordingHost host;
    host.opens = row.opens;
    host.bringUpMs = row.bringUpMs;
    app::CameraWatch watch(host);
    watch.FrameRead(true, clock->NowMs());
    const int64_t start = clock->NowMs();
    while (clock->NowMs() - start <= 12000) {
      watch.FrameRead(false, clock->NowMs());
      clock->Advance(25);
    }
    std::vector<int64_t> attempts;
    for (const int64_t at : host.attempts) attempts.push_back(at - start);
    EXPECT_EQ(attempts, row.attempts);
    EXPECT_TRUE(host.shown);
    watch.FrameRead(true, clock->NowMs());
    EXPECT_FALSE(host.shown);
    EXPECT_TRUE(watch.PicturesComing());
    EXPECT_EQ(host.lines.size(), 2u) << "one line lost, one back";
  }
}

}  // namespace
