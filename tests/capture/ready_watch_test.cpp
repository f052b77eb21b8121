#include "capture/ready_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/blink_retake.h"

namespace {

using capture::ReadyWatch;
using quality::CheckName;
using quality::LiveVerdict;
using quality::QualityCheck;
using Step = ReadyWatch::Step;

// The live checks' verdicts of one look at atMs: every check measured and
// passing but those named in `failing`, and those in `unmeasured` (they
// apply but could not be measured); red_eye unmeasured and not applying, as
// without a flash; the eyes open 0.45.
std::vector<LiveVerdict> Look(int64_t atMs, const std::vector<std::string>& failing = {},
                              const std::vector<std::string>& unmeasured = {}) {
  std::vector<LiveVerdict> out;
  for (size_t i = 0; i < quality::kQualityCheckCount; ++i) {
    const std::string_view name = CheckName(static_cast<QualityCheck>(i));
    const bool applies = name != "red_eye";
    bool measured = applies;
    for (const std::string& u : unmeasured) measured = measured && u != name;
    bool fails = false;
    for (const std::string& f : failing) fails = fails || f == name;
    out.push_back({name, measured, measured && !fails, atMs, name == "eyes_open" ? 0.45 : 0.0, applies});
  }
  return out;
}

// What the landmarks give: unmeasured while their model is still being read.
const std::vector<std::string> kLandmarkChecks = {"eyes_open",  "mouth_closed", "expression",        "pose_yaw",
                                                  "pose_pitch", "pose_roll",    "inter_eye_distance", "glasses_glare"};

TEST(ReadyWatch, TakesAfterHalfASecondOfPassingLooksAndNotBefore) {
  ReadyWatch watch;
  watch.Start(0, 10000);
  // Looks every 100 ms; a blink at 300 ms starts the half second again.
  std::vector<std::pair<int64_t, Step>> seen;
  for (int64_t t = 0; t <= 1200; t += 100) {
    const Step s = watch.Tick(Look(t, t == 300 ? std::vector<std::string>{"eyes_open"} : std::vector<std::string>{}),
                              false, t + 10);
    seen.emplace_back(t, s);
    if (s != Step::kWaiting) break;
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().second, Step::kTake);
  EXPECT_EQ(seen.back().first, 900) << "passing from 400 ms: half a second later";
  EXPECT_FALSE(watch.Running());
}

TEST(ReadyWatch, LooksThatDoNotCountAndWhatItSaysWhenItGivesUp) {
  const struct {
    const char* name;
    std::vector<std::string> failing;  // on every look
    std::vector<std::string> unmeasured;  // on every look
    bool framing;                      // the camera moves all along
    bool noFace;                       // no look at all
    bool stale;                        // the newest look is old
    std::vector<std::string> keptFailing;
  } rows[] = {
      {"a turned head", {"pose_yaw"}, {}, false, false, false, {"pose_yaw"}},
      {"two checks, in the report's order", {"expression", "eyes_open"}, {}, false, false, false,
       {"eyes_open", "expression"}},
      {"no face in view", {}, {}, false, true, false, {"face_count"}},
      {"passing looks while the camera moves", {}, {}, true, false, false, {}},
      {"a look that stopped coming", {}, {}, false, false, true, {"face_count"}},
      // A slow start: the face is framed long before the landmarks come;
      // what they measure has not passed, whatever the pose.
      {"the landmark model still being read", {}, kLandmarkChecks, false, false, false, kLandmarkChecks},
      {"one check unmeasured", {}, {"background"}, false, false, false, {"background"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ReadyWatch watch;
    watch.Start(0, 2000);
    Step s = Step::kWaiting;
    int64_t t = 0;
    for (; t <= 5000 && s == Step::kWaiting; t += 100) {
      std::vector<LiveVerdict> live;
      if (!r.noFace) live = Look(r.stale ? 0 : t, r.failing, r.unmeasured);
      s = watch.Tick(live, r.framing, t);
    }
    EXPECT_EQ(s, Step::kGaveUp);
    EXPECT_EQ(t - 100, 2000) << "gave up at the deadline";
    EXPECT_EQ(watch.KeptFailing(), r.keptFailing);
  }
}

// The framing's last looks read a turned head as straight (seen on the
// drawn head turned 15 degrees: 7, 2, -3 and 3 degrees on the frames round
// the framing's end, 12 to 17 once still): frames read within half a second
// of the camera's last move do not count, those after it do.
TEST(ReadyWatch, LooksJustAfterTheFramingDoNotCount) {
  for (const bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "a turned head, straight on the last moving frames" : "a straight head");
    ReadyWatch watch;
    watch.Start(0, 3000);
    Step s = Step::kWaiting;
    int64_t t = 0;
    for (; t <= 5000 && s == Step::kWaiting; t += 100) {
      const bool framing = t < 1000;
      const bool readsStraight = !turned || (t >= 800 && t <= 1500);
      s = watch.Tick(Look(t, readsStraight ? std::vector<std::string>{} : std::vector<std::string>{"pose_yaw"}),
                     framing, t);
    }
    if (turned) {
      EXPECT_EQ(s, Step::kGaveUp);
      EXPECT_EQ(watch.KeptFailing(), std::vector<std::string>{"pose_yaw"});
    } else {
      EXPECT_EQ(s, Step::kTake);
      EXPECT_EQ(t - 100, 2000) << "the first look counted at 1500, half a second of them";
    }
  }
}

TEST(ReadyWatch, PassingTooBrieflyNamesWhatFailedMost) {
  ReadyWatch watch;
  watch.Start(0, 1000);
  Step s = Step::kWaiting;
  for (int64_t t = 0; s == Step::kWaiting; t += 100) {
    // Smiles on most looks, a turned head once; the last look passes.
    std::vector<std::string> failing;
    if (t < 900) failing.push_back("expression");
    if (t == 200) failing.push_back("pose_yaw");
    s = watch.Tick(Look(t, failing), false, t);
  }
  EXPECT_EQ(s, Step::kGaveUp);
  EXPECT_EQ(watch.KeptFailing(), std::vector<std::string>{"expression"});
}

TEST(ReadyWatch, FramedOnlyWhenTheThreeFramingChecksPass) {
  EXPECT_TRUE(capture::FramedLive(Look(0)));
  EXPECT_FALSE(capture::FramedLive(Look(0, {"head_height"})));
  EXPECT_FALSE(capture::FramedLive(Look(0, {"centre"})));
  EXPECT_TRUE(capture::FramedLive(Look(0, {"pose_yaw"}))) << "the pose is not the framing's";
  EXPECT_FALSE(capture::FramedLive({})) << "no face: not framed";
}

// A photograph passing every check but the eyes, which measure `eyes`
// against the fixed floor 0.20 (nullopt: not measured).
quality::QualityResult Photo(std::optional<double> eyes) {
  quality::QualityResult q;
  for (size_t i = 0; i < quality::kQualityCheckCount; ++i) {
    q.checks[i].check = static_cast<QualityCheck>(i);
    q.checks[i].measured = true;
    q.checks[i].pass = true;
  }
  quality::CheckResult& e = q.checks[static_cast<size_t>(QualityCheck::kEyesOpen)];
  e.measured = eyes.has_value();
  e.value = eyes.value_or(0);
  e.pass = eyes && *eyes >= 0.20;
  return q;
}

TEST(BlinkRetake, OnlyABlinkAfterOpenEyesIsTakenAgainAtMostThreeTimesWithinTheTime) {
  EXPECT_EQ(capture::EyesOpenLive(Look(1000), 1500), 0.45);
  EXPECT_FALSE(capture::EyesOpenLive(Look(1000, {"eyes_open"}), 1500)) << "closed on the live picture";
  EXPECT_FALSE(capture::EyesOpenLive(Look(0), 1500)) << "an old look says nothing";
  EXPECT_FALSE(capture::EyesOpenLive({}, 0)) << "no look";
  EXPECT_EQ(capture::EyesOpenLive(Look(1000, {"eyes_open"}), 1500, 0.5), 0.5) << "pressed mid-blink: the own eyes";
  EXPECT_EQ(capture::EyesOpenLive(Look(0), 1500, 0.5), 0.5) << "an old look: the own eyes";
  EXPECT_EQ(capture::EyesOpenLive(Look(1000), 1500, 0.5), 0.5) << "the wider of the two";
  EXPECT_FALSE(capture::EyesOpenLive({}, 0, 0.5)) << "no face on the live picture";

  const struct {
    const char* name;
    std::optional<double> live;  // the opening just before; nothing: the flash, or eyes shut there
    std::optional<double> photo;  // the photograph's eyes, every attempt
    int64_t stepMs;               // between the attempts
    int retaken;
  } rows[] = {
      {"shut under the fixed floor", 0.45, 0.10, 450, 3},
      {"shut lids over the floor, well under the subject's own opening", 0.45, 0.26, 450, 3},
      {"narrow but open, as on the live picture", 0.30, 0.26, 450, 0},
      {"lids half down", 0.48, 0.30, 450, 3},
      {"open, a little narrower on the photograph than live", 0.52, 0.39, 450, 0},
      {"open", 0.45, 0.44, 450, 0},
      {"the flash, or eyes shut before", std::nullopt, 0.10, 450, 0},
      {"no eyes to measure", 0.45, std::nullopt, 450, 0},
      {"slow attempts: the time runs out", 0.45, 0.10, 700, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    capture::BlinkRetake retake;
    retake.Begin(r.live, 10000);
    int64_t t = 10000;
    int again = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
      t += r.stepMs;
      if (!retake.Again(Photo(r.photo), t)) break;
      ++again;
    }
    EXPECT_EQ(again, r.retaken);
    EXPECT_EQ(retake.Retaken(), r.retaken);
  }
  capture::BlinkRetake retake;
  retake.Begin(0.45, 0);
  EXPECT_FALSE(retake.Again(std::nullopt, 400)) << "nothing measured";
  EXPECT_TRUE(retake.Again(Photo(0.1), 400));
  EXPECT_FALSE(retake.Again(Photo(0.45), 800)) << "open eyes: kept";
  EXPECT_EQ(retake.Retaken(), 1);
}

}  // namespace
