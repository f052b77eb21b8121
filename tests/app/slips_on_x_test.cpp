// An operator's ordinary slips on a private X server, each through real keys
// and clicks on the station on the simulated camera: the photograph is in
// every case delivered, kept under a name that replaces nothing, or discarded
// by the operator's own "Don't Save"; nothing else of theirs goes either.
#include <signal.h>

#include <chrono>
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
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  bool NameDialogOpen() const { return display_->FindWindow(kNameDialog, 1500) != 0; }
  void FocusStation() { display_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "out")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
}

}  // namespace
