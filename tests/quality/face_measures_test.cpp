// The face's own checks on made landmark sets and small pictures: each at,
// just inside and just outside its range, the signs of the pose, and what is
// said when the landmarks are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quality/face_measures.h"
#include "quality/quality.h"
#include "tests/quality/landmark_sets.h"

namespace face_test {
namespace {

using quality::CheckResult;
using quality::QualityCheck;
using quality::QualityResult;
using quality::QualityRules;

// A picture without any detail, so whatever a check finds comes from the landmarks or from what a
// test paints on it.
face::GreyPicture Plain(uint8_t level, int w = 480, int h = 600) {
  return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, level)};
}

// Measures one made face on plain skin. With nothing drawn at the eyes, their opening is taken
// from the landmarks alone, which lets a row set it exactly.
QualityResult Measured(const MadeFace& made, const QualityRules& rules = {}, const quality::Shot& shot = {}) {
  return quality::MeasureQuality(Plain(150), {MakeFace(made)}, rules, shot);
}

TEST(FaceMeasures, EachCheckAtJustInsideAndJustOutsideItsRange) {
  struct Row {
    const char* name;
    MadeFace made;
    QualityCheck check;
    bool pass;
  };
  // Starts from the default face and changes a single property. The parameter is auto because each
  // lambda in the table has a type of its own.
  auto with = [](auto set) {
    MadeFace m;
    set(m);
    return m;
  };
  // Defaults: eyes at least 0.20 open, lips at most 0.20 apart, corners at
  // most 0.05 up, mouth at most 1.00 wide, yaw and pitch 5, roll 8, eyes 90 px apart.
  const Row rows[] = {
      {"eyes at the floor", with([](MadeFace& m) { m.eyeOpening = 0.20; }), QualityCheck::kEyesOpen, true},
      {"eyes just open enough", with([](MadeFace& m) { m.eyeOpening = 0.21; }), QualityCheck::kEyesOpen, true},
      {"eyes half closed", with([](MadeFace& m) { m.eyeOpening = 0.19; }), QualityCheck::kEyesOpen, false},
      {"eyes closed", with([](MadeFace& m) { m.eyeOpening = 0.02; }), QualityCheck::kEyesOpen, false},
      {"lips at the ceiling", with([](MadeFace& m) { m.mouthGap = 0.20; }), QualityCheck::kMouthClosed, true},
      {"lips just closed enough", with([](MadeFace& m) { m.mouthGap = 0.19; }), QualityCheck::kMouthClosed, true},
      {"lips just apart", with([](MadeFace& m) { m.mouthGap = 0.21; }), QualityCheck::kMouthClosed, false},
      {"corners at the ceiling", with([](MadeFace& m) { m.cornerLift = 0.05; }), QualityCheck::kExpression, true},
      {"corners a little up", with([](MadeFace& m) { m.cornerLift = 0.04; }), QualityCheck::kExpression, true},
      {"corners up: a smile", with([](MadeFace& m) { m.cornerLift = 0.06; }), QualityCheck::kExpression, false},
      {"corners down", with([](MadeFace& m) { m.cornerLift = -0.1; }), QualityCheck::kExpression, true},
      {"mouth at its widest", with([](MadeFace& m) { m.mouthWidth = 1.00; }), QualityCheck::kExpression, true},
      {"mouth too wide", with([](MadeFace& m) { m.mouthWidth = 1.02; }), QualityCheck::kExpression, false},
      {"yaw just inside right", with([](MadeFace& m) { m.yaw = 4.8; }), QualityCheck::kPoseYaw, true},
      {"yaw just outside right", with([](MadeFace& m) { m.yaw = 5.2; }), QualityCheck::kPoseYaw, false},
      {"yaw just inside left", with([](MadeFace& m) { m.yaw = -4.8; }), QualityCheck::kPoseYaw, true},
      {"yaw just outside left", with([](MadeFace& m) { m.yaw = -5.2; }), QualityCheck::kPoseYaw, false},
      {"pitch just inside up", with([](MadeFace& m) { m.pitch = 4.8; }), QualityCheck::kPosePitch, true},
      {"pitch just outside up", with([](MadeFace& m) { m.pitch = 5.2; }), QualityCheck::kPosePitch, false},
      {"pitch just outside down", with([](MadeFace& m) { m.pitch = -5.2; }), QualityCheck::kPosePitch, false},
      {"roll just inside", with([](MadeFace& m) { m.roll = 7.8; }), QualityCheck::kPoseRoll, true},
      {"roll just outside", with([](MadeFace& m) { m.roll = 8.2; }), QualityCheck::kPoseRoll, false},
      {"roll just outside anticlockwise", with([](MadeFace& m) { m.roll = -8.2; }), QualityCheck::kPoseRoll, false},
      {"eyes 90 px apart", with([](MadeFace& m) { m.eyeDistance = 90; }), QualityCheck::kInterEyeDistance, true},
      {"eyes 91 px apart", with([](MadeFace& m) { m.eyeDistance = 91; }), QualityCheck::kInterEyeDistance, true},
      {"eyes 89 px apart", with([](MadeFace& m) { m.eyeDistance = 89; }), QualityCheck::kInterEyeDistance, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const QualityResult q = Measured(r.made);
    const CheckResult& c = q.Of(r.check);
    ASSERT_TRUE(c.measured) << c.why;
    EXPECT_EQ(c.pass, r.pass) << "value " << c.value << ": " << quality::OperatorLine(c);
    if (!r.pass) {
      // A failing check must also report a value that explains the failure. Expression has two
      // measures, the corner lift in value and the width in mouthWidth, so a mouth too wide fails
      // while value lies inside its range.
      const bool outside = (c.min && c.value < *c.min) || (c.max && c.value > *c.max) ||
                           (r.check == QualityCheck::kExpression && c.mouthWidth > c.mouthWidthMax);
      EXPECT_TRUE(outside) << "fails with its value inside its range: " << c.value;
    }
    // Only its own check fails.
    for (const CheckResult& other : q.checks) {
      // Skips the check under test and those that do not apply to this picture.
      if (other.check == r.check || !other.applies) continue;
      // Relies on the order of the enum: the span from kEyesOpen to kInterEyeDistance must hold
      // the checks on the face's geometry. Checks outside it are not asked to pass here.
      if (other.check >= QualityCheck::kEyesOpen && other.check <= QualityCheck::kInterEyeDistance) {
        EXPECT_TRUE(other.pass) << quality::CheckName(other.check) << " " << other.value;
      }
    }
  }
}

TEST(FaceMeasures, PoseRecoversTheMadeAnglesWithTheirSigns) {
  // Nine angles on three axes. The steps are whole numbers, which a double holds exactly, so the
  // loop does reach 20.
  for (double angle = -20; angle <= 20; angle += 5) {
    for (int axis = 0; axis < 3; ++axis) {
      MadeFace m;
      (axis == 0 ? m.yaw : axis == 1 ? m.pitch : m.roll) = angle;
      SCOPED_TRACE(std::string(axis == 0 ? "yaw " : axis == 1 ? "pitch " : "roll ") + std::to_string(angle));
      const quality::HeadPose pose = quality::EstimatePose(MakeLandmarks(m));
      // All three angles are compared each time, so a turn about one axis that leaks into another
      // shows up. With a tolerance of 1 a reversed sign cannot pass at any angle but 0, as even 5
      // would be off by 10.
      EXPECT_NEAR(pose.yaw, m.yaw, 1.0);
      EXPECT_NEAR(pose.pitch, m.pitch, 1.0);
      EXPECT_NEAR(pose.roll, m.roll, 1.0);
    }
  }
}

TEST(FaceMeasures, WithoutLandmarksTheFaceChecksAreUnmeasuredAndSayWhy) {
  face::Face f = MakeFace({});
  // The points themselves are still there; the flag alone must stop them from being used.
  f.hasLandmarks = false;
  quality::Shot shot;
  // The caller supplies the reason, and it must arrive word for word in each check and in the
  // operator's line.
  shot.noLandmarks = "no landmark model at /nowhere/model.dat";
  const QualityResult q = quality::MeasureQuality(Plain(150), {f}, {}, shot);
  for (QualityCheck c : {QualityCheck::kEyesOpen, QualityCheck::kMouthClosed, QualityCheck::kExpression,
                         QualityCheck::kPoseYaw, QualityCheck::kPosePitch, QualityCheck::kPoseRoll,
                         QualityCheck::kInterEyeDistance, QualityCheck::kGlassesGlare}) {
    SCOPED_TRACE(std::string(quality::CheckName(c)));
    EXPECT_FALSE(q.Of(c).measured);
    // An unmeasured check counts as not passed, which is what keeps the whole result from passing.
    EXPECT_FALSE(q.Of(c).pass);
    EXPECT_EQ(q.Of(c).why, "no landmark model at /nowhere/model.dat");
  }
  EXPECT_EQ(quality::OperatorLine(q.Of(QualityCheck::kEyesOpen)),
            "Eyes not measured: no landmark model at /nowhere/model.dat");
  EXPECT_FALSE(q.Pass()) << "never a silent pass";
}

// A picture with a bright patch over the left lens, of `share` of its area.
TEST(FaceMeasures, GlareOnALensAtItsBound) {
  const MadeFace made;
  const face::Landmarks marks = MakeLandmarks(made);
  const face::Point c = quality::EyeCentre(marks, true);
  // The eye's width from corner to corner, points 36 and 39. The lens area below is laid out in
  // this unit: 1.8 wide and 1.3 high, reaching a little further above the eye than below it.
  const double w = std::hypot(marks[39].x - marks[36].x, marks[39].y - marks[36].y);
  const int x0 = static_cast<int>(std::lround(c.x - 0.9 * w)), x1 = static_cast<int>(std::lround(c.x + 0.9 * w));
  const int y0 = static_cast<int>(std::lround(c.y - 0.7 * w)), y1 = static_cast<int>(std::lround(c.y + 0.6 * w));
  // The lens area less the eye's own outline grown by a quarter (an
  // independent count: the outline as a polygon, pixel centres inside it).
  int eye = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      bool inside = false;
      // Counts the outline's edges to one side of the point; an odd number means inside. Starting
      // j at 5 closes the outline from the last point back to the first.
      for (int i = 0, j = 5; i < 6; j = i++) {
        const face::Point& a = marks[36 + i];
        const face::Point& b = marks[36 + j];
        // The outline grown by a quarter about the eye's centre.
        const double px = c.x + (x + 0.5 - c.x) / 1.25, py = c.y + (y + 0.5 - c.y) / 1.25;
        // The first condition holds only if the edge's ends lie on different sides of py, so a.y
        // and b.y differ and the division cannot be by zero. Pulling the point towards the centre
        // by 1.25 has the same effect as growing the outline by that factor.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      eye += inside;
    }
  }
  const int area = (x1 - x0) * (y1 - y0) - eye;
  // An empty outline would leave the lens area too large and the bound below wrong.
  ASSERT_GT(eye, 0);
  // Patches ten pixels wide inside their rim of one: only pixels with all
  // their neighbours as bright count, so a patch of h rows counts 10 (h - 2).
  struct Row {
    const char* name;
    int rows;  // of the patch, its rim included
    uint8_t level;
    bool pass;
  };
  // For an area of 3000 the limit is 90: 90 / 10 + 2 = 11 rows count 10 x 9 = 90 and pass, and one
  // row more counts 100 and fails. When the limit is no multiple of ten, the division rounds down,
  // so the first patch stays under it and the second still goes over.
  const int limit = area * 3 / 100;  // QualityGlareMax 3 %
  ASSERT_LT(limit / 10 + 3, y1 - y0) << "the patch fits above the eye";
  const Row rows[] = {
      {"no glare", 0, 255, true},
      {"at the bound", limit / 10 + 2, 255, true},
      {"just over", limit / 10 + 3, 255, false},
      {"a bright patch not burnt out", limit / 10 + 3, 200, true},
      {"single burnt pixels, as a sharpened light skin has", 0, 255, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    face::GreyPicture g = Plain(150);
    for (int y = 0; y < r.rows; ++y) {
      // Twelve columns, ten that count and the rim on either side, starting at the lens area's top
      // left corner.
      for (int x = 0; x < 12; ++x) g.pixels[static_cast<size_t>(y0 + y) * g.width + x0 + x] = r.level;
    }
    // The row is picked by the start of its name, so renaming it would leave the picture plain and
    // the row would test nothing.
    if (std::string(r.name).rfind("single", 0) == 0) {
      // One in four pixels of the lens area's top rows burnt out, none touching.
      for (int y = y0; y < y0 + 8; y += 2) {
        // Every second column of every second row: each burnt pixel has only neighbours at 150, so
        // none of them counts however many there are.
        for (int x = x0; x < x1; x += 2) g.pixels[static_cast<size_t>(y) * g.width + x] = 255;
      }
    }
    const QualityResult q = quality::MeasureQuality(g, {MakeFace(made)}, {});
    const CheckResult& glare = q.Of(QualityCheck::kGlassesGlare);
    ASSERT_TRUE(glare.measured);
    EXPECT_EQ(glare.pass, r.pass) << glare.value;
  }
}

// Each eye's opening read off the picture beside the fitted one: bands drawn
// across each eye's middle, as tall as the row says, on a plain skin.
TEST(FaceMeasures, EyesOpeningSeenOnThePictureWhenTheFitKeepsTheLidsApart) {
  const MadeFace made;  // fitted lids 0.3 of the width apart
  const face::Landmarks marks = MakeLandmarks(made);
  struct Band {
    // For an eye 40 pixels wide, -0.2 to 0.2 covers 16 rows around the centre line.
    double top, bottom;  // of the eye's width, from its centre line, down positive
    uint8_t level;
  };
  struct Row {
    const char* name;
    std::vector<Band> bands;
    // The smaller of what the picture shows and what the fit says. The first band is 0.4 tall, yet
    // 0.3 is expected, since the fitted lids are only that far apart.
    double opening;  // expected, of the width
    bool pass;
  };
  // The floor is 0.20, so 0.15 fails and 0.22 passes. In the row with white and iris the opening
  // runs from the top of one band to the bottom of the other, 0.28, with the gap between them
  // included. A band at 120 on skin of 150 is too faint to count, and the fit stands.
  const Row rows[] = {
      {"open, the picture wider than the fit", {{-0.2, 0.2, 40}}, 0.3, true},
      {"shut: a lash line under fitted lids apart", {{-0.03, 0.03, 40}}, 0.06, false},
      {"half shut", {{-0.05, 0.1, 40}}, 0.15, false},
      {"just over the floor", {{-0.11, 0.11, 40}}, 0.22, true},
      {"white and iris with the skin's grey between", {{-0.14, -0.01, 230}, {0.01, 0.14, 40}}, 0.28, true},
      {"a lid line too faint to tell from the skin", {{-0.03, 0.03, 120}}, 0.3, true},
      {"nothing but skin: the fit alone", {}, 0.3, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    face::GreyPicture g = Plain(150);
    for (const bool left : {true, false}) {
      // Each eye has six points in a row, from 36 and from 42, and its second corner comes three
      // after the first.
      const int first = left ? 36 : 42;
      const face::Point c = quality::EyeCentre(marks, left);
      const double w = std::hypot(marks[first + 3].x - marks[first].x, marks[first + 3].y - marks[first].y);
      for (const Band& b : r.bands) {
        // The bottom row is left out, so a band is as tall as the difference of its rounded edges.
        // That rounding to whole rows is one reason the opening is compared with a tolerance.
        for (int y = static_cast<int>(std::lround(c.y + b.top * w)); y < std::lround(c.y + b.bottom * w); ++y) {
          // Covers the middle 0.6 of the eye's width, leaving the corners as plain skin.
          for (int x = static_cast<int>(c.x - 0.3 * w); x <= c.x + 0.3 * w; ++x) {
            g.pixels[static_cast<size_t>(y) * g.width + x] = b.level;
          }
        }
      }
    }
    const double opening = quality::EyeOpening(g, marks);
    EXPECT_NEAR(opening, r.opening, 0.03);
    const QualityResult q = quality::MeasureQuality(g, {MakeFace(made)}, {});
    EXPECT_EQ(q.Of(QualityCheck::kEyesOpen).pass, r.pass) << q.Of(QualityCheck::kEyesOpen).value;
  }
}

TEST(FaceMeasures, RedEyeOnFlashPhotographsOnly) {
  const MadeFace made;
  const face::Landmarks marks = MakeLandmarks(made);
  struct Row {
    const char* name;
    bool flash;
    double share;  // of the pupil disc painted red
    bool measured, pass;
  };
  const Row rows[] = {
      {"flash, dark pupils", true, 0, true, true},
      {"flash, a little red", true, 0.1, true, true},
      {"flash, red pupils", true, 0.8, true, false},
      {"no flash, red pupils", false, 0.8, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int w = 480, h = 600;
    std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3, 150);
    for (const bool left : {true, false}) {
      const face::Point c = quality::EyeCentre(marks, left);
      // With 0.0 as its second argument hypot merely gives the absolute horizontal distance
      // between the corners. The pupil's radius is 0.15 of it.
      const double radius = 0.15 * std::hypot(marks[left ? 39 : 45].x - marks[left ? 36 : 42].x, 0.0);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
          if (d > radius) continue;
          uint8_t* p = bgr.data() + (static_cast<size_t>(y) * w + x) * 3;
          // The share is one of area, hence the square root: 0.1 paints out to 0.32 of the radius
          // and 0.8 out to 0.89. For 0 only a pixel centred exactly on the eye's centre could turn
          // red.
          const bool red = d <= radius * std::sqrt(r.share);
          p[0] = red ? 40 : 20, p[1] = red ? 40 : 20, p[2] = red ? 200 : 25;
        }
      }
    }
    quality::Shot shot;
    // The shot only points at the pixels, so bgr has to live until MeasureQuality has returned.
    shot.topDownBgr = bgr.data();
    shot.rowBytes = static_cast<size_t>(w) * 3;
    shot.flash = r.flash;
    // The grey picture stays plain; the pupils exist in the colour picture alone.
    const QualityResult q = quality::MeasureQuality(Plain(150), {MakeFace(made)}, {}, shot);
    const CheckResult& red = q.Of(QualityCheck::kRedEye);
    EXPECT_EQ(red.measured, r.measured) << red.why;
    EXPECT_EQ(red.pass, r.pass) << red.value;
    // Without flash the check is neither measured nor passed, though nothing is wrong with the
    // eyes. Only applies tells this from a real failure.
    EXPECT_EQ(red.applies, r.flash);
    if (!r.flash) {
      EXPECT_EQ(red.why, "not a flash photograph");
    }
  }
}

TEST(FaceMeasures, HeadWholeWhenCrownAndChinAreInThePicture) {
  struct Row {
    const char* name;
    // Rows of the picture, which is 600 high. Both edges still belong to it: a crown at 0 and a
    // chin at 600 pass.
    double crown, chin;
    bool pass;
  };
  const Row rows[] = {
      {"room above and below", 40, 560, true},
      {"crown on the top edge", 0, 560, true},
      {"crown a pixel above the top", -1, 560, false},
      {"chin on the bottom edge", 40, 600, true},
      {"chin a pixel below the bottom", 40, 601, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    face::Face f = MakeFace({});
    // Set on the face directly and not through the landmarks, which keep their default places.
    f.crown = r.crown;
    f.chin = r.chin;
    const QualityResult q = quality::MeasureQuality(Plain(150), {f}, {});
    const CheckResult& c = q.Of(QualityCheck::kHeadWhole);
    ASSERT_TRUE(c.measured);
    EXPECT_EQ(c.pass, r.pass) << c.value;
    if (!r.pass) {
      // The value is negative once the head leaves the picture, so its sign agrees with the
      // verdict.
      EXPECT_LT(c.value, 0);
    }
  }
}

TEST(FaceMeasures, TheFaceNearestTheMiddleIsMeasuredNotTheLargest) {
  MadeFace big;
  // The picture is 480 wide with its middle at 240, so this face is 140 pixels off while the other
  // sits right on it.
  big.centreX = 100;
  big.eyeDistance = 130;
  big.roll = 15;  // would fail roll
  MadeFace middle;
  middle.centreX = 240;
  middle.eyeDistance = 100;
  const QualityResult q = quality::MeasureQuality(Plain(150), {MakeFace(big), MakeFace(middle)}, {});
  EXPECT_EQ(q.measured, 1u);
  EXPECT_TRUE(q.Of(QualityCheck::kPoseRoll).pass) << q.Of(QualityCheck::kPoseRoll).value;
  // The two faces differ in eye distance, 130 against 100, so this value tells which one was
  // measured.
  EXPECT_NEAR(q.Of(QualityCheck::kInterEyeDistance).value, 100, 0.5);
  // Choosing one face does not excuse the other: two in the picture still fail the count.
  EXPECT_FALSE(q.Of(QualityCheck::kFaceCount).pass);
}

}  // namespace
}  // namespace face_test
