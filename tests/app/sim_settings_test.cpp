// The administrator's sheet end to end on the simulated camera: a setting
// changed on each page through its control survives closing and starting
// the station again.
#include <QAbstractButton>
#include <QWidget>

#include <filesystem>

#include "app/layout.h"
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

namespace fs = std::filesystem;

// Drives the station window in process, with a temporary registry file, a message box hook and a
// virtual clock around it. Start and Stop bracket one run of the station, and the registry file
// carries the settings from one run to the next. The test clicks at least one control on each
// page, stops, starts again, and compares both the loaded record and the reopened sheet with what
// was clicked.
class SimSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    // The process id keeps test processes running side by side apart. Both starts share this path,
    // and a leftover file is removed so that the first start finds no stored settings.
    registry_ = fs::temp_directory_path() / ("torvane_sim_settings_" + std::to_string(getpid()) + ".reg");
    fs::remove(registry_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      boxes_.push_back(std::string(text) + "|" + std::string(caption));
      return ui::IDOK;
    });
  }
  void TearDown() override {
    // Runs while the hook and the registry path are still set: closing the window saves the
    // settings, and a box raised then must still land in boxes_.
    Stop();
    ui::SetMessageBoxHook(std::move(previousBox_));
    unsetenv("TORVANE_REGISTRY");
    fs::remove(registry_);
  }
  app::CKAPLOR09Dlg& Start() {
    platform::SetDeviceProvider(sim::MakeSimCameraProvider({}));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    for (int i = 0; i < 3; ++i) {
      ui::Message tick;
      tick.msg = ui::Msg::kTimer;
      tick.id = 1;
      dlg_->SendMessage(tick);
      clock_->Advance(25);
    }
    return *dlg_;
  }
  // Closes the window the orderly way (the settings are saved), then the camera.
  void Stop() {
    if (dlg_) {
      ui::Message close;
      close.msg = ui::Msg::kClose;
      dlg_->SendMessage(close);
    }
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
  }
  // The cast is unchecked, so the id must name a button. A click toggles a check box, so the
  // outcome depends on its state before: 1301 starts on and ends off.
  static void Click(ui::PropertyPage* page, int id) {
    static_cast<QAbstractButton*>(page->Item(id).Widget())->click();
  }

  fs::path registry_;
  std::vector<std::string> boxes_;
  ui::MessageBoxHook previousBox_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scopedClock_{clock_};
};

TEST_F(SimSettingsTest, OneSettingPerPageSurvivesARestart) {
  app::CKAPLOR09Dlg& dlg = Start();
  static_cast<QAbstractButton*>(dlg.Item(app::id::kAdjust).Widget())->click();
  settings::CMyPropSheet& sheet = dlg.Sheet();
  ASSERT_TRUE(sheet.HasWindow());
  ASSERT_EQ(sheet.PageCount(), 6);
  Click(sheet.GetPage(0), 1095);  // Flesh Tones: "Fast"
  Click(sheet.GetPage(1), 1193);  // Advanced: "Lock Zoom"
  Click(sheet.GetPage(2), 1211);  // Capture Type: "JPG"
  Click(sheet.GetPage(3), 1104);  // Crop: "4/5"
  Click(sheet.GetPage(4), 1301);  // Framing: "Show the framing guide" off
  Click(sheet.GetPage(4), 1314);  // Framing: "Write a quality report"
  Click(sheet.GetPage(5), 1176);  // Auto Position: "Pan Reverse"
  // Copied before Stop destroys the window that dlg and sheet refer to. The check against 624
  // shows that the crop click took effect; without it the later comparison could pass on an
  // unchanged width.
  const int cropWidth = dlg.m_Settings.CropWidth;
  const int cropHeight = dlg.m_Settings.CropHeight;
  EXPECT_NE(cropWidth, 624);
  sheet.DestroyWindow();
  Stop();

  app::CKAPLOR09Dlg& again = Start();
  const settings::SettingsRecord& r = again.m_Settings;
  EXPECT_EQ(r.PTZSpeed, 2);
  EXPECT_EQ(r.Lock_Zoom, 1);
  EXPECT_EQ(r.Capture_Type, 1);
  EXPECT_EQ(r.FramingGuide, 0);
  EXPECT_EQ(r.CropSelect, 1);
  EXPECT_EQ(r.CropWidth, cropWidth);
  EXPECT_EQ(r.CropHeight, cropHeight);
  EXPECT_EQ(r.QualityReport, 1);
  EXPECT_EQ(r.m_PanReverse, 1);
  // The reopened sheet shows them.
  static_cast<QAbstractButton*>(again.Item(app::id::kAdjust).Widget())->click();
  EXPECT_TRUE(again.Sheet().GetPage(0)->Item(1095).IsChecked());
  EXPECT_TRUE(again.Sheet().GetPage(1)->Item(1193).IsChecked());
  EXPECT_TRUE(again.Sheet().GetPage(2)->Item(1211).IsChecked());
  EXPECT_TRUE(again.Sheet().GetPage(3)->Item(1104).IsChecked());
  EXPECT_FALSE(again.Sheet().GetPage(4)->Item(1301).IsChecked());
  EXPECT_TRUE(again.Sheet().GetPage(4)->Item(1314).IsChecked());
  EXPECT_TRUE(again.Sheet().GetPage(5)->Item(1176).IsChecked());
  again.Sheet().DestroyWindow();
  // The list is not cleared between the runs, so this covers both. front() is evaluated only when
  // the check fails, so not on an empty list.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

}  // namespace
