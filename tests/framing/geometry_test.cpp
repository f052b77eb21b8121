/*
 * Checks the framing arithmetic on made-up faces, with no camera or detector involved. FaceAt
 * turns percentages of a picture into pixel positions, and the tests feed those faces to GuideFor
 * and Measure and compare bands, met flags and measures with expected values. TargetsFor and
 * PreviewScaleFor are checked from picture sizes, settings and rotation alone. Pixel rows count
 * down from the top while eye percentages count up from the bottom, so the larger percentage is
 * the smaller y.
 */
#include "framing/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using face::Face;
using framing::FramingRules;
using framing::GuideFor;

// A face whose head height, eye line (from the bottom) and centre are the
// given percentages of a W x H picture.
Face FaceAt(int w, int h, double headPercent, double eyePercent, double centrePercent) {
  // Nothing is clamped to the picture: a 75 % head with its eyes at 70 % of 468 rows has its crown
  // at 140.4 - 157.95 = -17.55, and its bands must still be judged as usual.
  Face f;
  // Measured from the bottom: 60 % of 468 rows puts the eyes at y = 468 - 280.8 = 187.2.
  f.eyeLine = h - eyePercent * h / 100;
  // The eye line a little above the head's middle, as on a real head.
  const double head = headPercent * h / 100;
  f.crown = f.eyeLine - 0.45 * head;
  // Derived from the crown so that chin minus crown is exactly the head height asked for, wherever
  // the eyes are.
  f.chin = f.crown + head;
  f.centreX = centrePercent * w / 100;
  // The sides scale with the head, not the picture width, so the face keeps its shape in narrow
  // crops.
  f.left = f.centreX - 0.3 * head;
  f.right = f.centreX + 0.3 * head;
  f.top = f.crown + 0.25 * head;
  f.bottom = f.chin;
  return f;
}

struct Picture {
  const char* name;
  int width, height;
};
// Unturned crops and the turned ones (crop of the 480 x 640 turned frame).
constexpr Picture kPictures[] = {
    {"unturned no crop", 624, 468}, {"unturned 4/5", 376, 468}, {"unturned square", 468, 468},
    {"turned no crop", 480, 600},   {"turned custom", 401, 599},
};

TEST(FramingGeometry, EachBandIsMetAtItsEdgesAndMissedJustOutside) {
  const FramingRules rules;  // 70-80 % head, eyes 50-70 %, centre 45-55 %
  struct Edge {
    const char* name;
    double head, eye, centre;
    // One flag serves both crown and chin: their bands lie symmetrically about the head's middle,
    // so half the head height decides both.
    bool headMet, eyeMet, centreMet;
  };
  // On 468 rows this is about 0.05 px, far above rounding error in doubles yet small enough to pin
  // each edge.
  constexpr double e = 0.01;  // percent just inside or outside
  const Edge edges[] = {
      {"all in the middle", 75, 60, 50, true, true, true},
      {"head at min", 70, 60, 50, true, true, true},
      {"head at max", 80, 60, 50, true, true, true},
      {"head just below min", 70 - e, 60, 50, false, true, true},
      {"head just above max", 80 + e, 60, 50, false, true, true},
      {"head just inside min", 70 + e, 60, 50, true, true, true},
      {"eye at min", 75, 50, 50, true, true, true},
      {"eye at max", 75, 70, 50, true, true, true},
      {"eye just below min", 75, 50 - e, 50, true, false, true},
      {"eye just above max", 75, 70 + e, 50, true, false, true},
      {"centre at left edge", 75, 60, 45, true, true, true},
      {"centre at right edge", 75, 60, 55, true, true, true},
      {"centre just left", 75, 60, 45 - e, true, true, false},
      {"centre just right", 75, 60, 55 + e, true, true, false},
      {"everything off", 40, 20, 90, false, false, false},
  };
  for (const Picture& p : kPictures) {
    for (const Edge& edge : edges) {
      const Face face = FaceAt(p.width, p.height, edge.head, edge.eye, edge.centre);
      const framing::Guide g = GuideFor(face, p.width, p.height, rules);
      const std::string where = std::string(p.name) + ", " + edge.name;
      EXPECT_EQ(g.crown.met, edge.headMet) << where;
      EXPECT_EQ(g.chin.met, edge.headMet) << where;
      EXPECT_EQ(g.eyeLine.met, edge.eyeMet) << where;
      EXPECT_EQ(g.centre.met, edge.centreMet) << where;
      EXPECT_EQ(g.AllMet(), edge.headMet && edge.eyeMet && edge.centreMet) << where;
    }
  }
}

TEST(FramingGeometry, BandsFollowThePictureSizeAndTheSettings) {
  struct Row {
    const char* name;
    int width, height;
    FramingRules rules;
    // Eye and centre limits are pixels, the head limits percent of the height. The tolerance
    // applies to each side: 10 on a width of 400 gives 200 - 40 to 200 + 40.
    double eyeFrom, eyeTo, centreFrom, centreTo, headLo, headHi;
  };
  const Row rows[] = {
      {"defaults 624x468", 624, 468, {}, 140.4, 234.0, 280.8, 343.2, 70, 80},
      {"defaults turned 480x600", 480, 600, {}, 180.0, 300.0, 216.0, 264.0, 70, 80},
      {"own settings", 400, 500, {60, 90, 40, 80, 10}, 100.0, 300.0, 160.0, 240.0, 60, 90},
      {"min above max is taken the other way", 400, 500, {90, 60, 80, 40, 10}, 100.0, 300.0, 160.0, 240.0, 60, 90},
      {"zero tolerance is a line", 624, 468, {70, 80, 50, 70, 0}, 140.4, 234.0, 312.0, 312.0, 70, 80},
  };
  for (const Row& r : rows) {
    // A 50 % head misses every head band here, which does not matter: only band positions are
    // compared.
    const Face face = FaceAt(r.width, r.height, 50, 50, 50);
    const framing::Guide g = GuideFor(face, r.width, r.height, r.rules);
    EXPECT_NEAR(g.eyeLine.from, r.eyeFrom, 1e-6) << r.name;
    EXPECT_NEAR(g.eyeLine.to, r.eyeTo, 1e-6) << r.name;
    EXPECT_NEAR(g.centre.from, r.centreFrom, 1e-6) << r.name;
    EXPECT_NEAR(g.centre.to, r.centreTo, 1e-6) << r.name;
    EXPECT_DOUBLE_EQ(g.centreLine, r.width / 2.0) << r.name;
    // Crown and chin bands sit around the head's middle, a head height of
    // the band's min to max apart.
    const double middle = (face.crown + face.chin) / 2;
    // The smallest allowed head puts the crown lowest, so the minimum gives the band's lower end,
    // its larger y.
    EXPECT_NEAR(g.crown.to, middle - r.headLo * r.height / 200, 1e-6) << r.name;
    EXPECT_NEAR(g.crown.from, middle - r.headHi * r.height / 200, 1e-6) << r.name;
    EXPECT_NEAR(g.chin.from, middle + r.headLo * r.height / 200, 1e-6) << r.name;
    EXPECT_NEAR(g.chin.to, middle + r.headHi * r.height / 200, 1e-6) << r.name;
    // Targets are the middles of the bands: 70-80 % of 468 rows asks for a 351 px head.
    const framing::FramingTargets t = framing::TargetsFor(r.width, r.height, r.rules);
    EXPECT_NEAR(t.headHeight, (r.headLo + r.headHi) / 200 * r.height, 1e-6) << r.name;
    EXPECT_NEAR(t.eyeLine, (r.eyeFrom + r.eyeTo) / 2, 1e-6) << r.name;
  }
}

TEST(FramingGeometry, MeasuresArePercentOfThePicture) {
  const Face face = FaceAt(624, 468, 75, 60, 50);
  const framing::FaceMeasures m = framing::Measure(face, 624, 468);
  EXPECT_NEAR(m.headHeight, 75, 1e-9);
  EXPECT_NEAR(m.eyeLine, 60, 1e-9);
  EXPECT_NEAR(m.centre, 50, 1e-9);
}

TEST(FramingGeometry, TurnedPicturesAreDrawnIntoThePreview) {
  struct Row {
    int rotation, width, height;
    double x, y;
  };
  // Turned pictures are stretched to 480 x 600, each axis on its own: 240 x 640 gives 480 / 240 =
  // 2 across and 600 / 640 down. Unturned ones keep their size.
  const Row rows[] = {{0, 624, 468, 1, 1}, {0, 376, 468, 1, 1}, {1, 480, 600, 1, 1},
                      {2, 480, 600, 1, 1}, {1, 400, 500, 1.2, 1.2}, {2, 240, 640, 2, 600.0 / 640}};
  for (const Row& r : rows) {
    const framing::PreviewScale s = framing::PreviewScaleFor(r.rotation, r.width, r.height);
    EXPECT_DOUBLE_EQ(s.x, r.x) << r.rotation << " " << r.width << "x" << r.height;
    EXPECT_DOUBLE_EQ(s.y, r.y) << r.rotation << " " << r.width << "x" << r.height;
  }
}

}  // namespace
