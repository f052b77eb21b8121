// "Frame the face" on a private X server: the station on the simulated
// camera, aimed somewhere with its own Home button, then F pressed on the
// keyboard. What counts is the picture the operator then sees: the head
// height, the eye line and the face's middle are measured on the painted
// preview by the subject's colours, not taken from the station's finder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/child_process.h"
#include "tests/app/x_display.h"
#include "tests/support/subject_measure.h"

namespace {

namespace fs = std::filesystem;
using test_process::Read;
using test_process::WaitUntil;

constexpr char kTitle[] = "Torvane PTZ Identity Camera";
constexpr int kCommand = 11;  // the controller command property in the camera trace

struct Start {
  const char* name;
  int model;
  const char* mount;
  int rotation;
  int interface;  // 0 Law Enforcement, 1 Standard
  int pan, tilt, zoom;
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

struct Percent {
  double head, eyes, centre;
};

class FramingOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_test::XDisplay::ToolsPresent()) GTEST_SKIP() << "needs Xvfb and xdotool";
    display_ = std::make_unique<x_test::XDisplay>();
    ASSERT_TRUE(display_->Ok()) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() / ("torvane_framing_x_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    runtime_ = std::make_unique<test_process::PrivateRuntimeDir>();
  }
  void TearDown() override {
    if (station_.pid > 0 && test_process::Running(station_)) {
      kill(station_.pid, SIGTERM);
      test_process::Wait(station_, 10000);
    }
    runtime_.reset();
    display_.reset();
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // The station started with these stored settings, its window found.
  void Launch(const Start& s, std::vector<std::string> extra = {}) {
    std::ofstream reg(dir_ / "registry.reg");
    reg << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
    const std::map<std::string, int> values = {{"RotationAngle", s.rotation}, {"Interface", s.interface},
                                               {"PanSetting", s.pan},         {"TiltSetting", s.tilt},
                                               {"ZoomSetting", s.zoom},       {"Zoom Position", s.zoom}};
    for (const auto& [name, value] : values) {
      char line[96];
      std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", name.c_str(), static_cast<unsigned>(value));
      reg << line;
    }
    reg.close();
    setenv("TORVANE_REGISTRY", (dir_ / "registry.reg").c_str(), 1);
    std::vector<std::string> args = {"--camera-trace", (dir_ / "trace").string(), "--sim-model",
                                     std::to_string(s.model), "--sim-mount", s.mount};
    args.insert(args.end(), extra.begin(), extra.end());
    station_ = test_process::Spawn(TORVANE_STATION_EXE, args, dir_ / "station.log");
    ASSERT_GT(station_.pid, 0);
    window_ = display_->FindWindow(kTitle, 30000);
    ASSERT_NE(window_, 0u) << Read(dir_ / "station.log");
    display_->Xdotool({"windowfocus", "--sync", std::to_string(window_)});
    turned_ = s.rotation != 0;
    // The window's own column: "Home" sits at the top of it in either layout.
    home_ = s.interface == 0 ? std::pair{Width() + 57, 17} : std::pair{Width() + 53, 141};
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  int Width() const { return turned_ ? 480 : 624; }
  int Height() const { return turned_ ? 600 : 468; }

  void Click(int x, int y) {
    display_->Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    display_->Xdotool({"click", "1"});
  }
  void Key(const std::string& key) { display_->Xdotool({"key", key}); }

  x_test::Screenshot Preview() { return display_->Grab(window_, 0, 0, Width(), Height()); }
  std::optional<Percent> Measure(const x_test::Screenshot& shot) {
    testing_support::PictureRef ref{shot.rgb.data(), shot.width, shot.height, shot.width * 3,
                                    testing_support::PixelOrder::kRgb};
    const std::optional<testing_support::SubjectMeasure> m = testing_support::MeasureSubject(ref);
    if (!m) return std::nullopt;
    return Percent{(m->chinY - m->crownY) * 100 / shot.height, (shot.height - m->eyeY) * 100 / shot.height,
                   m->centreX * 100 / shot.width};
  }
  // The line the station writes when a framing ends ("" when none in time).
  std::string Outcome(int timeoutMs) {
    std::string line;
    WaitUntil(
        [&] {
          std::smatch found;
          const std::string log = Read(dir_ / "station.log");
          if (!std::regex_search(log, found, std::regex("framing: ([^\\n]*)"))) return false;
          line = found[1];
          return true;
        },
        timeoutMs);
    return line;
  }
  // Controller commands in the camera trace from line `from` on.
  std::vector<int> CommandsFrom(size_t from, size_t* lines = nullptr) {
    std::ifstream in(dir_ / "trace");
    std::vector<int> codes;
    std::string text;
    size_t n = 0;
    while (std::getline(in, text)) {
      if (n++ < from) continue;
      long ms = 0;
      int property = 0, value = 0;
      char kind[8] = {};
      if (std::sscanf(text.c_str(), "%ld %7s %d %d", &ms, kind, &property, &value) == 4 &&
          std::string(kind) == "set" && property == kCommand) {
        codes.push_back(value);
      }
    }
    if (lines) *lines = n;
    return codes;
  }
  size_t TraceLines() {
    size_t n = 0;
    CommandsFrom(0, &n);
    return n;
  }
  void Shoot(const std::string& name, const x_test::Screenshot& shot) {
    fs::create_directories(TORVANE_SCREENSHOT_DIR);
    x_test::SavePng(shot, std::string(TORVANE_SCREENSHOT_DIR) + "/" + name + ".png");
  }
  x_test::Screenshot Window() { return display_->Grab(window_, 0, 0, Width() + 130, Height() + 60); }

  std::unique_ptr<x_test::XDisplay> display_;
  std::unique_ptr<test_process::PrivateRuntimeDir> runtime_;
  fs::path dir_;
  test_process::Child station_;
  unsigned long window_ = 0;
  bool turned_ = false;
  std::pair<int, int> home_;
};

class FramingFromEveryStart : public FramingOnX, public ::testing::WithParamInterface<Start> {};

TEST_P(FramingFromEveryStart, FFramesTheSubjectWithinTheBands) {
  const Start& s = GetParam();
  Launch(s);
  Click(home_.first, home_.second);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const std::optional<Percent> before = Measure(Preview());
  ASSERT_TRUE(before) << "the subject is not in view at the start";
  const bool shown = s.rotation != 0 || s.interface == 0 || s.name == std::string("mk3_centred_too_wide");
  if (shown) Shoot(std::string("guide_not_met_") + s.name, Window());
  EXPECT_FALSE(before->head >= 70 && before->head <= 80 && before->eyes >= 50 && before->eyes <= 70 &&
               before->centre >= 45 && before->centre <= 55)
      << "the start is framed already";

  Key("f");
  const std::string outcome = Outcome(15000);
  std::smatch rounds;
  ASSERT_TRUE(std::regex_match(outcome, rounds, std::regex("Framed after ([0-9]+) rounds?")))
      << "outcome: \"" << outcome << "\"; started at head " << before->head << " %, eyes " << before->eyes
      << " %, centre " << before->centre << " %";
  EXPECT_LE(std::stoi(rounds[1]), 6);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const x_test::Screenshot shot = Preview();
  const std::optional<Percent> after = Measure(shot);
  ASSERT_TRUE(after) << "no subject on the framed preview";
  EXPECT_TRUE(after->head >= 70 && after->head <= 80) << "head height " << after->head << " %";
  EXPECT_TRUE(after->eyes >= 50 && after->eyes <= 70) << "eye line " << after->eyes << " % from the bottom";
  EXPECT_TRUE(after->centre >= 45 && after->centre <= 55) << "face middle at " << after->centre << " %";
  if (HasFailure() || shown) Shoot(std::string("guide_met_") + s.name, Window());
}

// Starts off-centre each way, too wide, too tight; both models; unturned and
// mounted on its side either way; both layouts. Pan and tilt are controller
// units of the camera's own axes.
INSTANTIATE_TEST_SUITE_P(
    Starts, FramingFromEveryStart,
    ::testing::Values(Start{"mk3_centred_too_wide", 14, "upright", 0, 1, 0, 0, 0},
                      Start{"mk3_off_left", 14, "upright", 0, 1, 150, 0, 0},
                      Start{"mk3_off_right_and_low", 14, "upright", 0, 1, -120, 60, 1500},
                      Start{"mk3_high", 14, "upright", 0, 1, 0, -15, 2000},
                      Start{"mk3_too_tight", 14, "upright", 0, 1, 0, 50, 6500},
                      Start{"mk3_too_tight_off_centre", 14, "upright", 0, 1, 30, 90, 6000},
                      Start{"mk2_centred_too_wide", 13, "upright", 0, 1, 0, 0, 0},
                      Start{"mk2_off_centre", 13, "upright", 0, 1, -100, -30, 1500},
                      Start{"mk2_too_tight", 13, "upright", 0, 1, 10, 70, 6000},
                      Start{"mk3_mounted_right_turned_90", 14, "right", 1, 1, 0, 0, 0},
                      Start{"mk3_mounted_left_turned_270_off_centre", 14, "left", 2, 1, 80, -60, 1000},
                      Start{"mk2_mounted_right_turned_90_off_centre", 13, "right", 1, 1, -60, 50, 1500},
                      Start{"mk3_law_enforcement_layout", 14, "upright", 0, 0, 100, 30, 2000}),
    [](const ::testing::TestParamInfo<Start>& row) { return std::string(row.param.name); });

TEST_F(FramingOnX, AKeyDuringFramingStopsTheCameraAtOnce) {
  Launch({"stop", 14, "upright", 0, 1, 150, 0, 0});
  Click(home_.first, home_.second);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const size_t before = TraceLines();
  Key("f");
  // The first round's moves go out (the zoom last)...
  auto moving = [&] {
    for (int code : CommandsFrom(before)) {
      if (code == 157) return true;
    }
    return false;
  };
  ASSERT_TRUE(WaitUntil(moving, 10000)) << "the framing never moved the camera";
  const size_t pressed = TraceLines();
  Key("shift");
  // ...and a key stops the motors within moments, with nothing sent after.
  auto stopped = [&] {
    const std::vector<int> after = CommandsFrom(pressed);
    return after.size() >= 2;
  };
  ASSERT_TRUE(WaitUntil(stopped, 1000)) << "no stop commands within a second of the key";
  EXPECT_EQ(Outcome(2000), "Stopped after 1 round");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const std::vector<int> after = CommandsFrom(pressed);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], 65) << "pan and tilt stop";
  EXPECT_EQ(after[1], 3) << "the zoom stops";
  for (size_t i = 2; i < after.size(); ++i) {
    EXPECT_TRUE(after[i] != 157 && after[i] != 159 && after[i] != 160) << "moved again: " << after[i];
  }
  // The picture stands still.
  const x_test::Screenshot a = Preview();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const x_test::Screenshot b = Preview();
  const std::optional<Percent> pa = Measure(a), pb = Measure(b);
  ASSERT_TRUE(pa && pb);
  EXPECT_NEAR(pa->head, pb->head, 0.5);
  EXPECT_NEAR(pa->eyes, pb->eyes, 0.5);
  EXPECT_NEAR(pa->centre, pb->centre, 0.5);
}

TEST_F(FramingOnX, NoSubjectMeansNoFaceFoundAndNoMove) {
  Launch({"none", 14, "upright", 0, 1, 0, 0, 0}, {"--sim-subject", "none"});
  const size_t before = TraceLines();
  Key("f");
  EXPECT_EQ(Outcome(10000), "No face found after 0 rounds");
  for (int code : CommandsFrom(before)) {
    EXPECT_TRUE(code != 157 && code != 159 && code != 160 && code != 155) << "sent " << code;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Shoot("guide_no_face", Window());
}

}  // namespace
