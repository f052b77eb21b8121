// The live face checks as the face worker feeds them: prompts that need two
// looks to come and two to go, the subject's own eyes, the verdicts and the
// bus's JSON, and nothing with no face.
#include "quality/live_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quality/landmark_sets.h"

namespace face_test {
namespace {

using quality::LiveChecks;
using quality::LivePrompt;

face::GreyPicture Picture() { return {480, 600, std::vector<uint8_t>(480 * 600, 150)}; }

face::Detection Look(const MadeFace& made, int64_t ms) {
  face::Detection d;
  d.frameMs = ms;
  d.view.cropWidth = 480, d.view.cropHeight = 600;
  d.faces = {MakeFace(made)};
  return d;
}

MadeFace Eyes(double opening) {
  MadeFace m;
  m.eyeOpening = opening;
  return m;
}

TEST(LiveChecks, APromptComesAfterTwoFailingLooksAndGoesAfterTwoPassing) {
  LiveChecks live;
  const face::GreyPicture picture = Picture();
  MadeFace turned;
  turned.yaw = 12;
  MadeFace straight;
  struct Step {
    const MadeFace* face;
    bool prompted;
  };
  const Step steps[] = {{&straight, false}, {&turned, false}, {&turned, true}, {&straight, true},
                        {&turned, true},    {&straight, true}, {&straight, false}, {&straight, false}};
  int64_t ms = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("look at " + std::to_string(ms) + " ms");
    live.Looked(picture, Look(*s.face, ms += 700));
    const std::vector<LivePrompt> prompts = live.Prompts();
    EXPECT_EQ(!prompts.empty(), s.prompted);
    if (!prompts.empty()) {
      EXPECT_EQ(prompts.front(), LivePrompt::kTurnRight) << "turned toward the picture's right: back to their right";
    }
  }
}

TEST(LiveChecks, AtMostTwoPromptsTheEyesFirst) {
  LiveChecks live;
  MadeFace everything;
  everything.eyeOpening = 0.05, everything.yaw = -12, everything.roll = 15, everything.mouthGap = 0.3;
  for (int i = 0; i < 3; ++i) live.Looked(Picture(), Look(everything, 700 * i));
  EXPECT_EQ(live.Prompts(), (std::vector<LivePrompt>{LivePrompt::kEyesClosed, LivePrompt::kTurnLeft}));
  EXPECT_EQ(quality::PromptText(LivePrompt::kTurnLeft), "Turn your head slightly left");
  EXPECT_EQ(quality::PromptText(LivePrompt::kHeadStraight), "Head straight, please");
}

TEST(LiveChecks, NarrowEyesAreJudgedAgainstTheSubjectsOwn) {
  quality::QualityRules rules;
  LiveChecks live;
  live.SetRules(rules);
  // Narrow open eyes (0.17, under the floor of 0.20): called closed at first,
  // open once the subject's own eyes are known; a blink still is not open.
  int64_t ms = 0;
  live.Looked(Picture(), Look(Eyes(0.17), ms += 700));
  EXPECT_FALSE(live.Newest()[8].passed) << "no baseline yet";
  for (int i = 0; i < 8; ++i) live.Looked(Picture(), Look(Eyes(0.17), ms += 700));
  std::vector<quality::LiveVerdict> v = live.Newest();
  ASSERT_EQ(v.size(), quality::kQualityCheckCount);
  EXPECT_EQ(v[8].name, "eyes_open");
  EXPECT_TRUE(v[8].passed) << "the subject's own open eyes";
  EXPECT_EQ(v[8].atMs, ms);
  live.Looked(Picture(), Look(Eyes(0.04), ms += 700));
  EXPECT_FALSE(live.Newest()[8].passed) << "a blink";
  // Wide eyes (0.45): half shut (0.31) is not open, though above the floor;
  // an ordinary look a little under the usual (0.40) is.
  LiveChecks wide;
  for (int i = 0; i < 8; ++i) wide.Looked(Picture(), Look(Eyes(i % 2 ? 0.45 : 0.43), 700 * i));
  wide.Looked(Picture(), Look(Eyes(0.40), 6300));
  EXPECT_TRUE(wide.Newest()[8].passed);
  wide.Looked(Picture(), Look(Eyes(0.31), 7000));
  EXPECT_FALSE(wide.Newest()[8].passed);
}

TEST(LiveChecks, NoFaceNoVerdictsAndEveryChangeCounted) {
  LiveChecks live;
  EXPECT_EQ(live.ChecksJson(), "");
  EXPECT_TRUE(live.Newest().empty());
  const uint64_t start = live.Changes();
  live.Looked(Picture(), Look({}, 700));
  const uint64_t seen = live.Changes();
  EXPECT_GT(seen, start) << "a face came";
  EXPECT_EQ(live.ChecksJson().rfind("[{\"name\": \"face_count\"", 0), 0u) << live.ChecksJson();
  MadeFace slightlyOther;
  slightlyOther.yaw = 1;
  live.Looked(Picture(), Look(slightlyOther, 1400));
  EXPECT_EQ(live.Changes(), seen) << "a new value, the same verdicts";
  MadeFace tilted;
  tilted.roll = 12;
  live.Looked(Picture(), Look(tilted, 2100));
  EXPECT_GT(live.Changes(), seen) << "roll fails now";
  face::Detection none;
  none.frameMs = 2800;
  const uint64_t before = live.Changes();
  live.Looked(face::GreyPicture{}, none);
  EXPECT_GT(live.Changes(), before) << "the face went";
  EXPECT_EQ(live.ChecksJson(), "");
  EXPECT_TRUE(live.Prompts().empty());
}

// A face the landmarks were not placed on (their model still being read on a
// slow start): what they measure applies but is not judged, so nothing that
// waits on the live verdicts takes it for passing; red eye does not apply.
TEST(LiveChecks, WithoutLandmarksTheirChecksApplyButAreNotPassed) {
  LiveChecks live;
  face::Detection d = Look({}, 700);
  d.faces.front().hasLandmarks = false;
  live.Looked(Picture(), d);
  const std::vector<quality::LiveVerdict> v = live.Newest();
  ASSERT_EQ(v.size(), quality::kQualityCheckCount);
  for (const quality::LiveVerdict& c : v) {
    SCOPED_TRACE(std::string(c.name));
    if (c.name == "red_eye") {
      EXPECT_FALSE(c.applies);
    } else if (c.name == "eyes_open" || c.name == "pose_yaw" || c.name == "mouth_closed") {
      EXPECT_TRUE(c.applies);
      EXPECT_FALSE(c.measured);
      EXPECT_FALSE(c.passed);
    }
  }
}

}  // namespace
}  // namespace face_test
