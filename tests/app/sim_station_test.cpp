// The station on the simulated camera: start-up, a live picture, and
// screenshots of the layouts for people to look at.
#include <ostream>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <filesystem>

#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"
#include "tests/app/station_fixture.h"

namespace {

// Runs the station window in process against a simulated camera configured per test, with the
// timer driven by hand through Tick and with boxes and beeps caught by hooks. Start creates the
// window but neither shows nor ticks it, so start-up results can be checked straight away, while
// the tests that need a picture tick first. The parameterised test matches a camera model or fault
// with the boxes, exit code and beeps it causes.
class SimStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    registry_ = std::filesystem::temp_directory_path() /
                ("torvane_sim_station_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg");
    std::filesystem::remove(registry_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      boxes_.push_back(std::string(text) + "|" + std::string(caption));
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([this](int, int) { ++beeps_; });
  }
  void TearDown() override {
    // The window goes before the camera link and the provider. The hooks come out after that, so a
    // late box or beep is still caught, and they must not outlive the fixture they capture.
    dlg_.reset();
    // The link outlives the window; left open, the next test would find this
    // camera instead of its own.
    CamClose();
    platform::SetDeviceProvider(nullptr);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
    std::filesystem::remove(registry_);
  }
  app::CKAPLOR09Dlg& Start(const sim::SimCameraConfig& config) {
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    return *dlg_;
  }
  // The message is sent straight to the window, so no event loop or real waiting is needed. The
  // clock moves afterwards, so each tick is handled at least 25 later than the one before.
  void Tick() {
    ui::Message tick;
    tick.msg = ui::Msg::kTimer;
    tick.id = 1;
    dlg_->SendMessage(tick);
    clock_->Advance(25);
  }
  void Screenshot(const std::string& name) {
    dlg_->Show();
    const QImage image = dlg_->Widget()->grab().toImage();
    const QString dir = QString::fromUtf8(TORVANE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    image.save(dir + "/" + QString::fromStdString(name) + ".png");
    dlg_->Hide();
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scopedClock_{clock_};
  std::filesystem::path registry_;
  std::vector<std::string> boxes_;
  int beeps_ = 0;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

TEST_F(SimStationTest, StartsAndShowsTheLivePicture) {
  app::CKAPLOR09Dlg& dlg = Start({});
  ASSERT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(dlg.m_CameraType, 5);
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(dlg.m_PreviewRunning, 1);
  // A picture, not a blank: the scene has more than one colour in the crop.
  const ui::DibSection& frame = dlg.Preview().Bitmap();
  EXPECT_NE(frame.PixelAt(320, 240), frame.PixelAt(10, 10));
  Screenshot("standard");
}

TEST_F(SimStationTest, LayoutScreenshots) {
  app::CKAPLOR09Dlg& dlg = Start({});
  for (int i = 0; i < 3; ++i) Tick();
  dlg.m_Settings.Interface = 0;
  dlg.ApplyLawEnforcementLayout();
  Screenshot("law_enforcement");
  // The upright crop goes with the turned picture. The layout is applied again once both are set,
  // and the tick lets the timer handler run under it before the grab.
  dlg.m_Settings.CropWidth = 480;
  dlg.m_Settings.CropHeight = 600;
  dlg.SetVideoRotation(1);
  dlg.ApplyLawEnforcementLayout();
  Tick();
  Screenshot("law_enforcement_rotated");
  dlg.m_Settings.CropWidth = 624;
  dlg.m_Settings.CropHeight = 468;
  dlg.SetVideoRotation(0);
  dlg.m_Settings.Interface = 1;
  dlg.ApplyStandardLayout();
  Tick();
  dlg.SetReviewLayout(false);
  Screenshot("review");
}

// An exitCode of nullopt means that no exit code was set, which differs from an exit with 0. Each
// entry of boxes is the text, a bar and the caption, as the hook writes it.
struct SimStartCase {
  const char* name;
  sim::SimCameraConfig config;
  std::vector<std::string> boxes;
  std::optional<int> exitCode;
  int beeps;
};

// Test names show the case, not its bytes.
void PrintTo(const SimStartCase& c, std::ostream* os) { *os << c.name; }

class SimStartTest : public SimStationTest, public ::testing::WithParamInterface<SimStartCase> {};

TEST_P(SimStartTest, Outcome) {
  app::CKAPLOR09Dlg& dlg = Start(GetParam().config);
  // Whole lists are compared, so order and repeats count: EnhancedZoom must raise its first box
  // twice before the last one.
  EXPECT_EQ(boxes_, GetParam().boxes);
  EXPECT_EQ(dlg.ProcessExitCode(), GetParam().exitCode);
  EXPECT_EQ(beeps_, GetParam().beeps);
}

sim::SimCameraConfig Model(int code) {
  sim::SimCameraConfig c;
  c.modelCode = code;
  return c;
}
sim::SimCameraConfig Absent() {
  sim::SimCameraConfig c;
  c.present = false;
  return c;
}
sim::SimCameraConfig NeverReady() {
  sim::SimCameraConfig c;
  c.faults.neverReady = true;
  return c;
}
sim::SimCameraConfig FocusStuck() {
  sim::SimCameraConfig c;
  c.faults.autoFocusStuckOff = true;
  return c;
}

// The test names come from the name field, which googletest needs to be unique and made of
// letters, digits or underscores. A reported fault need not end the station: NeverReady and
// AutoFocusStuck give one box and one beep with no exit code, while NoCamera sets 1 and
// EnhancedZoom sets 2, both without a beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimStartTest,
    ::testing::Values(
        SimStartCase{"MarkTwo", Model(13), {}, std::nullopt, 0},
        SimStartCase{"NoCamera", Absent(), {"Failure to start device|Error 0"}, 1, 0},
        SimStartCase{"EnhancedZoom",
                     Model(64),
                     {"Enhanced Zoom Camera detected, Install Enhanced Zoom Software|Software Version Probelem",
                      "Enhanced Zoom Camera detected, Install Enhanced Zoom Software|Software Version Probelem",
                      "Camera not found, Close and restart application |torvane-ptz"},
                     2,
                     0},
        SimStartCase{"NeverReady", NeverReady(), {"Error 101 in Init_Camera|Error 101"}, std::nullopt, 1},
        SimStartCase{"AutoFocusStuck", FocusStuck(), {"Auto Focus Off|OFF"}, std::nullopt, 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
