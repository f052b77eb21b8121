// The face's own checks on the simulated person's looks, through the camera
// link: each fault against the neutral look, the pose against the angles the
// person was turned by, and the ten skin tones. Values are printed for the
// notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "face/face_finder.h"
#include "platform/imaging/imaging.h"
#include "quality/quality.h"
#include "tests/quality/quality_pictures.h"
#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

using quality::QualityCheck;

class QualitySimLookTest : public SimTest {
 protected:
  // `steps` of the camera's exposure, a third of a stop each, brighter when
  // positive, taken once the subject is framed.
  // `sharpen`: the unsharp mask's amount the station sharpens photographs
  // with (600 at Sharpness 2, the default; 900 at 3), 0 none.
  quality::QualityResult Measure(const sim::SimLook& look, bool flash = false, int steps = 0, int sharpen = 0) {
    sim::SimCameraConfig config;
    config.look = look;
    Open(config);
    StartStream();
    SetArg(0);
    SetArg2(72);  // the eyes, in world units
    Command(159);
    Wait(3000);
    SetArg(6000);
    Command(157);
    Wait(6000);
    for (int i = 0; i < std::abs(steps); ++i) Command(steps > 0 ? 6 : 5);
    if (steps != 0) Wait(1000);
    BgrFrame frame = ReadFrame();
    TearDown();
    if (sharpen > 0) {
      imaging::Bitmap picture;
      EXPECT_TRUE(picture.CreateFromDib(640, 480, frame.bytes.data(), 0, 0));
      picture.Sharpen(sharpen);
      // Back to the frame's order, bottom row first.
      for (int row = 0; row < 480; ++row) picture.GetRow(row, frame.bytes.data() + static_cast<size_t>(479 - row) * 1920, 1920);
    }
    const face_test::Bgr b = face_test::FromFrame(frame.bytes);
    return quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder_, {}, flash);
  }
  static std::string Table(const quality::QualityResult& q) {
    std::string out;
    for (const quality::CheckResult& c : q.checks) {
      if (c.check < QualityCheck::kEyesOpen) continue;
      char row[96];
      std::snprintf(row, sizeof row, " %s=%.3f%s", std::string(quality::CheckName(c.check)).c_str(),
                    c.measured ? c.value : -99.0, !c.applies ? "" : c.measured && c.pass ? "" : "!");
      out += row;
    }
    return out;
  }
  static std::string ExposureRow(const quality::CheckResult& e) {
    char row[160];
    std::snprintf(row, sizeof row, "exposure %.1f (%.1f..%.1f, reference %.0f, black %.3f, burnt %.3f)%s", e.value,
                  e.min.value_or(-1), e.max.value_or(-1), e.reference, e.clippedDark, e.clippedBright,
                  e.measured && e.pass ? "" : "!");
    return row;
  }
  face::FaceFinder finder_;
};

TEST_F(QualitySimLookTest, EachLookFailsItsOwnCheckAndThePoseReadsTheTurn) {
  // fails: the check the look must fail, with a value outside its range;
  // every other of the face's own checks passes but those in `spared`.
  // within: how near the truth the turned angle reads (0: not held). A lean
  // and a nod up read within 3 degrees, a turn of 10 too; a turn of 20 reads
  // 25 to 26 and tilts the nod by up to 6.5, and a nod down reads about half
  // of itself (-4.7 at -10, -9.9 at -20): the drawn nose, seen from above,
  // covers its own wings less than a real one, and the fit holds it back.
  struct Row {
    const char* name;
    sim::SimLook look;
    std::optional<QualityCheck> fails;
    std::vector<QualityCheck> spared = {};
    double within = 0;
  };
  auto with = [](auto set) {
    sim::SimLook l;
    l.skin = 3;
    set(l);
    return l;
  };
  const Row rows[] = {
      {"neutral", with([](sim::SimLook&) {}), std::nullopt},
      {"eyes half", with([](sim::SimLook& l) { l.eyes = sim::SimEyes::kHalf; }), QualityCheck::kEyesOpen},
      {"eyes closed", with([](sim::SimLook& l) { l.eyes = sim::SimEyes::kClosed; }), QualityCheck::kEyesOpen},
      {"mouth open", with([](sim::SimLook& l) { l.mouth = sim::SimMouth::kOpen; }), QualityCheck::kMouthClosed},
      {"smile", with([](sim::SimLook& l) { l.mouth = sim::SimMouth::kSmile; }), QualityCheck::kExpression},
      {"glasses clear", with([](sim::SimLook& l) { l.glasses = sim::SimGlasses::kClear; }), std::nullopt},
      {"glasses glare", with([](sim::SimLook& l) { l.glasses = sim::SimGlasses::kGlare; }), QualityCheck::kGlassesGlare},
      {"yaw -20", with([](sim::SimLook& l) { l.yawDeg = -20; }), QualityCheck::kPoseYaw, {QualityCheck::kPosePitch}, 6},
      {"yaw -10", with([](sim::SimLook& l) { l.yawDeg = -10; }), QualityCheck::kPoseYaw, {}, 3},
      {"yaw 10", with([](sim::SimLook& l) { l.yawDeg = 10; }), QualityCheck::kPoseYaw, {}, 3},
      {"yaw 20", with([](sim::SimLook& l) { l.yawDeg = 20; }), QualityCheck::kPoseYaw, {QualityCheck::kPosePitch}, 6},
      {"pitch -20", with([](sim::SimLook& l) { l.pitchDeg = -20; }), QualityCheck::kPosePitch},
      {"pitch -10", with([](sim::SimLook& l) { l.pitchDeg = -10; }), std::nullopt, {QualityCheck::kPosePitch}},
      {"pitch 10", with([](sim::SimLook& l) { l.pitchDeg = 10; }), QualityCheck::kPosePitch, {}, 3},
      {"pitch 20", with([](sim::SimLook& l) { l.pitchDeg = 20; }), QualityCheck::kPosePitch, {}, 3},
      {"roll -20", with([](sim::SimLook& l) { l.rollDeg = -20; }), QualityCheck::kPoseRoll, {}, 3},
      {"roll 10", with([](sim::SimLook& l) { l.rollDeg = 10; }), QualityCheck::kPoseRoll, {}, 3},
      {"roll 20", with([](sim::SimLook& l) { l.rollDeg = 20; }), QualityCheck::kPoseRoll, {}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const quality::QualityResult q = Measure(r.look);
    std::printf("[ measured ] %-14s faces %zu%s\n", r.name, q.faces.size(), Table(q).c_str());
    ASSERT_EQ(q.faces.size(), 1u);
    ASSERT_TRUE(q.faces[0].hasLandmarks);
    for (const quality::CheckResult& c : q.checks) {
      if (c.check < QualityCheck::kEyesOpen || !c.applies) continue;
      const bool own = r.fails && c.check == *r.fails;
      if (!own && std::find(r.spared.begin(), r.spared.end(), c.check) != r.spared.end()) continue;
      EXPECT_EQ(c.measured && c.pass, !own) << quality::CheckName(c.check) << " " << c.value;
      if (own) {
        EXPECT_TRUE((c.min && c.value < *c.min) || (c.max && c.value > *c.max)) << "outside its range";
      }
    }
    if (r.within > 0) {
      const double truth = r.look.yawDeg != 0 ? r.look.yawDeg : r.look.pitchDeg != 0 ? r.look.pitchDeg : r.look.rollDeg;
      EXPECT_NEAR(q.Of(*r.fails).value, truth, r.within);
    }
  }
}

TEST_F(QualitySimLookTest, EveryToneNeutralPassesTheFacesChecks) {
  for (int skin = 1; skin <= 10; ++skin) {
    sim::SimLook l;
    l.skin = skin;
    const quality::QualityResult q = Measure(l);
    std::printf("[ measured ] skin %-9d faces %zu %s%s\n", skin, q.faces.size(),
                ExposureRow(q.Of(QualityCheck::kExposure)).c_str(), Table(q).c_str());
    SCOPED_TRACE("skin " + std::to_string(skin));
    ASSERT_EQ(q.faces.size(), 1u);
    for (const quality::CheckResult& c : q.checks) {
      // The frame is not framed to the bands: the face's own checks only.
      if (c.applies && c.check >= QualityCheck::kEyesOpen) {
        EXPECT_TRUE(c.measured && c.pass) << quality::CheckName(c.check) << " " << c.value;
      }
    }
  }
}

TEST_F(QualitySimLookTest, ExposureFairToEveryToneAndCaughtAtEvery) {
  // Every tone as the camera exposes it passes; the camera's own exposure
  // steps taken too far fail it, on the side they went: two stops down (6
  // steps; 4 for the darkest two tones, which the finder loses at 6), and
  // up until the face burns out (a stop for the lightest tones, three for
  // the darkest: the camera's tone curve bends the highlights); as the
  // frame comes and sharpened as the station sharpens photographs, which
  // lifts single pixels of the lightest skin past the top.
  for (int skin = 1; skin <= 10; ++skin) {
    sim::SimLook l;
    l.skin = skin;
    const int up = skin <= 5 ? 3 : skin <= 8 ? 6 : 9;
    const int down = skin <= 8 ? -6 : -4;
    struct Shot {
      int steps, sharpen;
    };
    for (const Shot shot : {Shot{0, 0}, Shot{0, 600}, Shot{0, 900}, Shot{down, 600}, Shot{up, 600}}) {
      const int steps = shot.steps;
      SCOPED_TRACE("skin " + std::to_string(skin) + ", steps " + std::to_string(steps) + ", sharpened " +
                   std::to_string(shot.sharpen));
      const quality::QualityResult q = Measure(l, false, steps, shot.sharpen);
      ASSERT_EQ(q.faces.size(), 1u);
      const quality::CheckResult& e = q.Of(QualityCheck::kExposure);
      std::printf("[ measured ] skin %-2d steps %-3d sharpened %-3d %s\n", skin, steps, shot.sharpen, ExposureRow(e).c_str());
      ASSERT_TRUE(e.measured && e.min && e.max);
      EXPECT_EQ(e.pass, steps == 0) << quality::OperatorLine(e);
      if (steps < 0) {
        EXPECT_LT(e.value, *e.min) << quality::OperatorLine(e);
      }
      if (steps > 0) {
        EXPECT_GT(e.value, *e.max) << quality::OperatorLine(e);
      }
    }
  }
}

}  // namespace
}  // namespace sim_test
