// An operator's ordinary slips on a private X server, each through real keys
// and clicks on the station on the simulated camera: the photograph is in
// every case delivered, kept under a name that replaces nothing, or discarded
// by the operator's own "Don't Save"; nothing else of theirs goes either.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/station_on_x.h"

namespace {

namespace fs = std::filesystem;
using test_process::Read;
using test_process::WaitUntil;

constexpr char kNameDialog[] = "Enter file Name";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A whole JPG: its start and end markers.
bool WholeJpg(const fs::path& path) {
  const std::string bytes = Contents(path);
  return bytes.size() > 1000 && bytes.compare(0, 2, "\xFF\xD8") == 0 &&
         bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0;
}

class SlipsOnX : public x_test::StationOnX {
 protected:
  // The default crop: "Save" under the left half of the picture, "Don't Save" under the right.
  void ClickSave() { Click(Width() / 4, Height() + 12); }
  void ClickDontSave() { Click(Width() * 3 / 4, Height() + 12); }
  void Capture() { Key("alt+c"); }

  void LaunchWith(x_test::Stored stored) {
    stored["FlashCapture"] = stored.count("FlashCapture") ? stored["FlashCapture"] : 0;
    Launch(0, 1, std::move(stored), {"--sim-model", "14"});
  }

  // The name dialog open, its box focused: the name typed over whatever is there, then Enter.
  unsigned long TypeName(const std::string& name) {
    const unsigned long dialog = display_->FindWindow(kNameDialog, 15000);
    EXPECT_NE(dialog, 0u) << "no \"" << kNameDialog << "\" dialog";
    if (dialog == 0) return 0;
    display_->Xdotool({"windowfocus", "--sync", std::to_string(dialog)});
    display_->Xdotool({"key", "ctrl+a", "BackSpace"});
    if (!name.empty()) display_->Xdotool({"type", "--delay", "30", name});
    display_->Xdotool({"key", "Return"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    return dialog;
  }
  // A box (the question or a refusal) answered with Enter, its default.
  void AnswerBoxWithEnter() {
    const unsigned long box = display_->FindWindow("torvane-ptz", 10000);
    ASSERT_NE(box, 0u) << "no box came";
    display_->Xdotool({"windowfocus", "--sync", std::to_string(box)});
    display_->Xdotool({"key", "Return"});
    // Gone before the next key, however long a busy machine takes.
    EXPECT_TRUE(WaitUntil([&] { return display_->FindWindow("torvane-ptz", 50) == 0; }, 15000)) << "the box stayed";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  bool NameDialogOpen() const { return display_->FindWindow(kNameDialog, 1500) != 0; }
  void FocusStation() { display_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "out")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The administrator's sheet, opened with "&Adjust" (no password stored).
  unsigned long OpenSheet(int columnLeft, int bottom) {
    Click(columnLeft + 11 + 47, bottom + 1 + 11);
    const unsigned long sheet = display_->FindWindow("Adjust", 10000);
    EXPECT_NE(sheet, 0u) << "no sheet";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return sheet;
  }
  // A click on the sheet: its tabs along the top, a page's controls at
  // their template place (dialog units) with the page's corner at (8, 30).
  void SheetClick(unsigned long sheet, int x, int y) {
    display_->Xdotool({"mousemove", "--window", std::to_string(sheet), std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    display_->Xdotool({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  void PageRadio(unsigned long sheet, int dluX, int dluY) {
    SheetClick(sheet, 8 + dluX * 6 / 4 + 7, 30 + dluY * 13 / 8 + 8);
  }
  std::string Registry() const { return Contents(dir_ / "registry.reg"); }
  static std::string Dword(const std::string& name, int value) {
    char line[96];
    std::snprintf(line, sizeof line, "\"%s\"=dword:%08x", name.c_str(), static_cast<unsigned>(value));
    return line;
  }
  // The mean grey of a strip near the preview's bottom, where its notes are written.
  double NoteStripGrey() const {
    const x_test::Screenshot shot = Preview();
    double sum = 0;
    int n = 0;
    for (int y = Height() - 36; y < Height() - 20; ++y) {
      for (int x = 10; x < 170; ++x, ++n) {
        const uint8_t* p = shot.Pixel(x, y);
        sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      }
    }
    return n ? sum / n : 0;
  }
  void SetUp() override {
    StationOnX::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(dir_ / "out");
  }
};

// Escape in the review leaves the station and its photograph there; Save delivers it.
TEST_F(SlipsOnX, EscapeInTheReviewKeepsTheStationAndThePhotograph) {
  LaunchWith({{"PreviewCapture", 1}, {"Capture Type", 1}, {"Save File Type", 0},
              {"JPG File Name", (dir_ / "out" / "badge.jpg").string()}});
  Capture();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Key("Escape");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(test_process::Running(station_)) << "Escape closed the station: " << Read(dir_ / "station.log");
  ClickSave();
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "out" / "badge.jpg"); }, 10000));
  EXPECT_TRUE(WholeJpg(dir_ / "out" / "badge.jpg"));
  // Outside the review Escape still closes, the orderly way.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  FocusStation();
  Key("Escape");
  EXPECT_EQ(test_process::Wait(station_, 15000), 0);
}

// A typed name that exists is asked about, "No" the default; names that
// cannot be files are refused with the dialog open; Cancel goes back to the
// review, from where the photograph is saved under a new name.
TEST_F(SlipsOnX, TypedNamesAreCheckedAndNothingIsReplacedUnasked) {
  std::ofstream(dir_ / "out" / "E-1042.JPG") << "the earlier person";
  LaunchWith({{"PreviewCapture", 1}, {"Capture Type", 1}, {"Save File Type", 1},
              {"Path", (dir_ / "out").string() + "/"}});
  Capture();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ClickSave();
  TypeName("E-1042");
  AnswerBoxWithEnter();  // "E-1042.JPG already exists. Replace it?": No
  EXPECT_TRUE(NameDialogOpen()) << "the dialog stays for another name";
  EXPECT_EQ(Contents(dir_ / "out" / "E-1042.JPG"), "the earlier person");

  for (const std::string bad : {"../escape", "a/b", ".hidden", ""}) {
    SCOPED_TRACE(bad);
    TypeName(bad);
    AnswerBoxWithEnter();  // the reason
    EXPECT_TRUE(NameDialogOpen());
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"E-1042.JPG"}) << "nothing written for a refused name";
  EXPECT_FALSE(fs::exists(dir_ / "..JPG"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "..JPG"));

  // Cancel: back to the review, the photograph still there to save.
  const unsigned long dialog = display_->FindWindow(kNameDialog, 5000);
  ASSERT_NE(dialog, 0u);
  display_->Xdotool({"windowfocus", "--sync", std::to_string(dialog)});
  Key("Escape");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(NameDialogOpen());
  ASSERT_TRUE(test_process::Running(station_));
  FocusStation();
  ClickSave();
  TypeName("E-1043");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "out" / "E-1043.JPG"); }, 10000));
  EXPECT_TRUE(WholeJpg(dir_ / "out" / "E-1043.JPG"));
  EXPECT_EQ(Contents(dir_ / "out" / "E-1042.JPG"), "the earlier person");
}

// A save that fails names the file and keeps the review; "Don't Save" is
// then the operator's own choice. Without review the same failure opens it.
TEST_F(SlipsOnX, AFailedSaveKeepsTheReviewUntilTheOperatorDecides) {
  const fs::path missing = dir_ / "out" / "missing" / "badge.jpg";
  LaunchWith({{"PreviewCapture", 0}, {"Capture Type", 1}, {"Save File Type", 0}, {"JPG File Name", missing.string()}});
  Capture();
  AnswerBoxWithEnter();  // "Error in JPG file save" with the file and the reason
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // In the review now: Save tries again (and fails again), Don't Save discards.
  FocusStation();
  ClickSave();
  AnswerBoxWithEnter();
  ASSERT_TRUE(test_process::Running(station_));
  FocusStation();
  ClickDontSave();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Key("Escape");  // live again: the orderly close
  EXPECT_EQ(test_process::Wait(station_, 15000), 0);
  EXPECT_TRUE(Files().empty());
}

// Closing with a photograph in the review (here SIGTERM, as at a logout)
// keeps it beside the fixed name, replacing nothing, and says where.
TEST_F(SlipsOnX, TheCloseKeepsTheReviewedPhotographUnderAFreeName) {
  std::ofstream(dir_ / "out" / "badge.jpg") << "the earlier person";
  LaunchWith({{"PreviewCapture", 1}, {"Capture Type", 1}, {"Save File Type", 0},
              {"JPG File Name", (dir_ / "out" / "badge.jpg").string()}});
  Capture();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(station_.pid, SIGTERM);
  EXPECT_EQ(test_process::Wait(station_, 15000), 0);
  EXPECT_EQ(Contents(dir_ / "out" / "badge.jpg"), "the earlier person");
  EXPECT_TRUE(WholeJpg(dir_ / "out" / "badge-1.jpg"));
  EXPECT_NE(Read(dir_ / "station.log").find("kept as " + (dir_ / "out" / "badge-1.jpg").string()),
            std::string::npos)
      << Read(dir_ / "station.log");
}

// A second start while a photograph waits in the review raises that window
// and ends itself, saying so; the photograph is then saved as usual.
TEST_F(SlipsOnX, ASecondStartLeavesAReviewAlone) {
  LaunchWith({{"PreviewCapture", 1}, {"Capture Type", 1}, {"Save File Type", 0},
              {"JPG File Name", (dir_ / "out" / "badge.jpg").string()}});
  Capture();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  test_process::Child second = test_process::Spawn(TORVANE_STATION_EXE, {"--sim-model", "14"}, dir_ / "second.log");
  ASSERT_GT(second.pid, 0);
  EXPECT_EQ(test_process::Wait(second, 30000), 5) << Read(dir_ / "second.log");
  EXPECT_NE(Read(dir_ / "second.log").find("photograph waiting in its review"), std::string::npos)
      << Read(dir_ / "second.log");
  ASSERT_TRUE(test_process::Running(station_));
  FocusStation();
  ClickSave();
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "out" / "badge.jpg"); }, 10000));
  EXPECT_TRUE(WholeJpg(dir_ / "out" / "badge.jpg"));
  // Without a review the last started copy still wins.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  test_process::Child third = test_process::Spawn(TORVANE_STATION_EXE, {"--sim-model", "14"}, dir_ / "third.log");
  EXPECT_EQ(test_process::Wait(station_, 30000), 0) << Read(dir_ / "third.log");
  ASSERT_NE(display_->FindWindow("Torvane PTZ Identity Camera", 30000), 0u);
  kill(third.pid, SIGTERM);
  EXPECT_EQ(test_process::Wait(third, 15000), 0);
}

// A start-up box ends on SIGTERM at once; the failure is on standard error
// with the camera, and the exit code is the documented one.
TEST_F(SlipsOnX, AStartUpBoxGivesWayToATerminationSignal) {
  setenv("TORVANE_REGISTRY", (dir_ / "registry.reg").c_str(), 1);
  station_ = test_process::Spawn(TORVANE_STATION_EXE, {"--no-camera"}, dir_ / "station.log");
  ASSERT_GT(station_.pid, 0);
  ASSERT_NE(display_->FindWindow("Error 0", 30000), 0u) << Read(dir_ / "station.log");
  kill(station_.pid, SIGTERM);
  EXPECT_EQ(test_process::Wait(station_, 10000), 1);
  EXPECT_NE(Read(dir_ / "station.log").find("Failure to start device: the simulated camera"), std::string::npos)
      << Read(dir_ / "station.log");

  // A camera pulled out during the start-up: its first box gives way, the
  // boxes after it wait for nobody, and the code is the missing camera's.
  station_ = test_process::Spawn(TORVANE_STATION_EXE, {"--sim-fault", "unplug=300"}, dir_ / "lost.log");
  ASSERT_GT(station_.pid, 0);
  ASSERT_NE(display_->FindWindow("Error 101", 30000), 0u) << Read(dir_ / "lost.log");
  kill(station_.pid, SIGTERM);
  EXPECT_EQ(test_process::Wait(station_, 20000), 1) << Read(dir_ / "lost.log");
  EXPECT_NE(Read(dir_ / "lost.log").find("the camera stopped answering during the start-up"), std::string::npos)
      << Read(dir_ / "lost.log");
}


// Tab and control places on the sheet (window pixels; controls in dialog units).
constexpr int kTabY = 18, kCaptureTypeTabX = 203, kCropTabX = 273;
constexpr int kBmpRadio[2] = {14, 43}, kSquareRadio[2] = {14, 67}, kTurn90Radio[2] = {136, 76};

// A crop or rotation chosen on the sheet lays the window out at once: the
// column's controls answer at their new places (here "Flash On", whose
// choice the close then saves).
TEST_F(SlipsOnX, ACropOrRotationOnTheSheetLaysTheWindowOutAtOnce) {
  LaunchWith({{"PreviewCapture", 0}, {"Capture Type", 0}, {"FlashCapture", 0}, {"CropSelect", 0}});
  const unsigned long sheet = OpenSheet(624, 468);
  ASSERT_NE(sheet, 0u);
  SheetClick(sheet, kCropTabX, kTabY);
  PageRadio(sheet, kSquareRadio[0], kSquareRadio[1]);  // 468 x 468
  ASSERT_TRUE(WaitUntil([&] { return Registry().find(Dword("CropWidth", 468)) != std::string::npos; }, 5000))
      << Registry();
  FocusStation();
  Click(468 + 30, 366);  // "Flash On" beside the narrower picture
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  PageRadio(sheet, kTurn90Radio[0], kTurn90Radio[1]);  // the turned frame, 480 x 600
  ASSERT_TRUE(WaitUntil([&] { return Registry().find(Dword("RotationAngle", 1)) != std::string::npos; }, 5000))
      << Registry();
  // Written with the rotation: the click beside the square picture reached "Flash On".
  EXPECT_NE(Registry().find(Dword("FlashCapture", 1)), std::string::npos) << Registry();
  FocusStation();
  Click(480 + 30, 336 + 8);  // "Flash Off" beside the turned picture
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const x_test::Screenshot shot = Grab(480 + 120, 600);
  kill(station_.pid, SIGTERM);
  ASSERT_EQ(test_process::Wait(station_, 15000), 0);
  // Each click reached its radio: "Flash On", then "Flash Off" again.
  const std::string saved = Registry();
  EXPECT_NE(saved.find(Dword("FlashCapture", 0)), std::string::npos) << saved;
  Shoot("slips_turned_layout", shot);
}

// A change on the sheet is in the registry file at once: a kill -9 right
// after it loses nothing, and the next start has it.
TEST_F(SlipsOnX, ASheetChangeSurvivesAKillRightAfterIt) {
  LaunchWith({{"PreviewCapture", 0}, {"Capture Type", 1}, {"Save File Type", 0},
              {"JPG File Name", (dir_ / "out" / "badge.jpg").string()}});
  const unsigned long sheet = OpenSheet(624, 468);
  ASSERT_NE(sheet, 0u);
  SheetClick(sheet, kCaptureTypeTabX, kTabY);
  PageRadio(sheet, kBmpRadio[0], kBmpRadio[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(station_.pid, SIGKILL);
  EXPECT_EQ(test_process::Wait(station_, 10000), 128 + SIGKILL);
  EXPECT_NE(Registry().find(Dword("Capture Type", 2)), std::string::npos) << Registry();
  // The next start takes the photograph as a BMP.
  station_ = test_process::Spawn(TORVANE_STATION_EXE, {"--sim-model", "14"}, dir_ / "next.log");
  window_ = display_->FindWindow("Torvane PTZ Identity Camera", 30000);
  ASSERT_NE(window_, 0u) << Read(dir_ / "next.log");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  FocusStation();
  Capture();
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "out" / "badge.BMP"); }, 15000)) << Read(dir_ / "next.log");
}

// A flash capture says so on the preview while it holds the window, with
// CAPTURE disabled; the delivered photograph is confirmed there for a few
// seconds, and the confirmation goes by itself.
TEST_F(SlipsOnX, TheFlashCaptureAndTheDeliveryAreShownOnThePreview) {
  LaunchWith({{"PreviewCapture", 0}, {"FlashCapture", 1}, {"Capture Type", 1}, {"Save File Type", 0},
              {"JPG File Name", (dir_ / "out" / "E-1042.jpg").string()}});
  const double live = NoteStripGrey();
  Capture();
  bool takingShown = false, confirmed = false;
  x_test::Screenshot taking, delivered;
  WaitUntil(
      [&] {
        const bool written = fs::exists(dir_ / "out" / "E-1042.jpg");
        const bool band = NoteStripGrey() < live * 0.6;
        if (band && !written && !takingShown) {
          takingShown = true;
          taking = Window();
        }
        if (band && written && !confirmed) {
          confirmed = true;
          delivered = Window();
        }
        return confirmed;
      },
      15000);
  EXPECT_TRUE(takingShown) << "no note while the flash capture held the window (strip grey " << live << ")";
  EXPECT_TRUE(confirmed) << "no confirmation after the delivery";
  if (takingShown) Shoot("slips_flash_taking", taking);
  if (confirmed) Shoot("slips_saved_confirmation", delivered);
  EXPECT_TRUE(WaitUntil([&] { return NoteStripGrey() > live * 0.8; }, 10000)) << "the confirmation stayed";
}

}  // namespace
