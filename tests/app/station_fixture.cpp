/*
 * Lets a test run the main window without an operator, a real camera or an event loop. SetUp turns
 * message boxes and beeps into entries of events_ and points the settings at registry_. The
 * camera's answers and the stored settings have to be prepared next, because Start creates the
 * window and runs its start-up at once. After that Tick feeds it timer messages by hand, and
 * TearDown takes everything down again.
 */
#include "tests/app/station_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/ui/bitmap.h"
#include "resources/resources.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace station_test {

void StationTest::SetUp() {
  ControllerTest::SetUp();
  for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    // Names of parameterised tests contain slashes, which would be read as folders in the path.
    if (c == '/') c = '_';
  }
  registry_ = std::filesystem::temp_directory_path() /
              ("torvane_app_test_" + std::to_string(getpid()) + "_" + name + ".reg");
  std::filesystem::remove(registry_);
  setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
  previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
    events_.push_back("box " + std::string(text) + "|" + std::string(caption));
    // Answering OK at once keeps a box from blocking the test.
    return ui::IDOK;
  });
  previousBeep_ = ui::SetBeepHook([this](int frequency, int ms) {
    events_.push_back("beep " + std::to_string(frequency) + " " + std::to_string(ms));
  });
}

void StationTest::TearDown() {
  // The window goes first, while the hooks and the registry variable still stand, so whatever its
  // destruction reports or saves stays within the test.
  dlg_.reset();
  ui::SetMessageBoxHook(std::move(previousBox_));
  ui::SetBeepHook(std::move(previousBeep_));
  unsetenv("TORVANE_REGISTRY");
  std::filesystem::remove(registry_);
  ControllerTest::TearDown();
}

void StationTest::HealthyCamera(int modelCode) {
  device_->SetMaxSize(640, 480);
  AnswerCommand(137, 4, 175);
  AnswerCommand(170, 26, 2);
  AnswerCommand(152, 26, modelCode);
}

void StationTest::StoreSettings(const std::map<std::string, int>& values) {
  // Opening truncates the file, so a second call replaces the earlier values.
  std::ofstream out(registry_);
  out << "Windows Registry Editor Version 5.00\r\n\r\n"
      << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
  for (const auto& [name, value] : values) {
    char word[16];
    // The cast writes negative numbers as two's complement: -1 becomes ffffffff, 321 becomes
    // 00000141.
    std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(value));
    out << "\"" << name << "\"=dword:" << word << "\r\n";
  }
}

app::CKAPLOR09Dlg& StationTest::Start() {
  dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
  dlg_->Create();
  return *dlg_;
}

void StationTest::Tick() {
  ui::Message tick;
  tick.msg = ui::Msg::kTimer;
  tick.id = 1;
  dlg_->SendMessage(tick);
}

std::vector<uint8_t> TestFrame(uint32_t seed) {
  const testing_support::RgbPicture picture =
      testing_support::MakeTestPicture(testing_support::PictureContent::kGradient, 640, 480, seed);
  return testing_support::EncodeCameraJpeg(picture);
}

}  // namespace station_test
