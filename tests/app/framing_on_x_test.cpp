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
#include <regex>
#include <string>
#include <thread>

#include "tests/app/child_process.h"
#include "tests/app/station_on_x.h"
#include "tests/support/subject_measure.h"

namespace {

namespace fs = std::filesystem;
using test_process::WaitUntil;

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

class FramingOnX : public x_test::StationOnX {
 protected:
  // The station started with the camera aimed and zoomed as stored.
  void Launch(const Start& s, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--camera-trace", (dir_ / "trace").string(), "--sim-model",
                                     std::to_string(s.model), "--sim-mount", s.mount};
    args.insert(args.end(), extra.begin(), extra.end());
    StationOnX::Launch(s.rotation, s.interface,
                       {{"PanSetting", s.pan}, {"TiltSetting", s.tilt}, {"ZoomSetting", s.zoom}, {"Zoom Position", s.zoom}},
                       args);
  }
  void ClickHome() { Click(HomeButton().first, HomeButton().second); }

  std::optional<Percent> Measure(const x_test::Screenshot& shot) {
    testing_support::PictureRef ref{shot.rgb.data(), shot.width, shot.height, shot.width * 3,
                                    testing_support::PixelOrder::kRgb};
    const std::optional<testing_support::SubjectMeasure> m = testing_support::MeasureSubject(ref);
    if (!m) return std::nullopt;
    return Percent{(m->chinY - m->crownY) * 100 / shot.height, (shot.height - m->eyeY) * 100 / shot.height,
                   m->centreX * 100 / shot.width};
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
};

class FramingFromEveryStart : public FramingOnX, public ::testing::WithParamInterface<Start> {};

TEST_P(FramingFromEveryStart, FFramesTheSubjectWithinTheBands) {
  const Start& s = GetParam();
  Launch(s);
  ClickHome();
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

// Starts with no whole face in view: F searches (the zoom out first, then
// the camera's reach at the widest) and frames what it finds.
class FramingFromOutOfView : public FramingOnX, public ::testing::WithParamInterface<Start> {};

TEST_P(FramingFromOutOfView, FFindsTheSubjectAndFramesIt) {
  const Start& s = GetParam();
  Launch(s);
  ClickHome();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Shoot(std::string("search_from_") + s.name, Window());
  Key("f");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shoot(std::string("searching_") + s.name, Window());
  const std::string outcome = Outcome(60000);
  EXPECT_TRUE(std::regex_match(outcome, std::regex("Framed after [0-9]+ rounds?"))) << "outcome: \"" << outcome << "\"";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::optional<Percent> after = Measure(Preview());
  ASSERT_TRUE(after) << "no subject on the framed preview";
  EXPECT_TRUE(after->head >= 70 && after->head <= 80) << "head height " << after->head << " %";
  EXPECT_TRUE(after->eyes >= 50 && after->eyes <= 70) << "eye line " << after->eyes << " % from the bottom";
  EXPECT_TRUE(after->centre >= 45 && after->centre <= 55) << "face middle at " << after->centre << " %";
  Shoot(std::string("search_framed_") + s.name, Window());
}

INSTANTIATE_TEST_SUITE_P(
    Searches, FramingFromOutOfView,
    ::testing::Values(Start{"mk3_zoomed_in_on_the_mouth", 14, "upright", 0, 1, 0, -25, 12000},
                      Start{"mk3_turned_far_to_a_side", 14, "upright", 0, 1, 1400, 0, 0}),
    [](const ::testing::TestParamInfo<Start>& row) { return std::string(row.param.name); });

TEST_F(FramingOnX, AKeyDuringFramingStopsTheCameraAtOnce) {
  Launch({"stop", 14, "upright", 0, 1, 150, 0, 0});
  ClickHome();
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
  EXPECT_EQ(Outcome(2000), "Stopped after 1 round (by the operator)");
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

// Nobody there: the search looks all round, says so, and turns the camera
// back to where it looked first.
TEST_F(FramingOnX, NoSubjectIsSearchedForAndNoFaceFound) {
  Launch({"none", 14, "upright", 0, 1, 0, 0, 0}, {"--sim-subject", "none"});
  const x_test::Screenshot start = Preview();
  const size_t before = TraceLines();
  Key("f");
  EXPECT_EQ(Outcome(60000), "No face found after 0 rounds (searched the camera's reach)");
  int turns = 0;
  for (int code : CommandsFrom(before)) turns += code == 159 || code == 160;
  EXPECT_GE(turns, 8) << "the camera was not sent looking";
  // Back where it was: the same wall behind, pixel for pixel but for noise.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  const x_test::Screenshot end = Preview();
  Shoot("search_none_start", start);
  Shoot("search_none_end", end);
  ASSERT_EQ(end.rgb.size(), start.rgb.size());
  double difference = 0;
  for (size_t i = 0; i < start.rgb.size(); ++i) difference += std::abs(int{start.rgb[i]} - int{end.rgb[i]});
  EXPECT_LT(difference / static_cast<double>(start.rgb.size()), 6.0) << "the camera did not come back";
  Shoot("guide_no_face", Window());
}

}  // namespace
