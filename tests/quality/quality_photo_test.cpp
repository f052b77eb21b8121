// The quality checks on real photographs, found by the detector and measured
// with the default pass ranges: sharp against defocused, even against
// lit from one side, well exposed against dark. Both photographs stand in
// front of busy scenes, which the background check must see.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "face/face_finder.h"
#include "quality/quality.h"
#include "tests/quality/quality_pictures.h"

namespace face_test {
namespace {

using quality::QualityCheck;

// 480 x 600 photographs as the station delivers them (turned and cropped):
// Grace Hopper with her head about 60 % of the height, the astronaut's
// about 70 %.
Bgr Photograph(const Photo& photo) {
  const Placement placement = &photo == &kGraceHopper ? Placement{1, -28, 0, false} : Placement{2.78, -385, -43, false};
  return ToBgr(Place(LoadPhoto(photo.path), placement, 480, 600));
}

struct QualityPhotoCase {
  const char* name;
  const Photo* photo;
  Bgr (*make)(const Bgr&);
  QualityCheck check;
  bool pass;
};

TEST(QualityPhotoTest, ChecksCatchWhatWasDoneToThePhotograph) {
  // Calibration (FaceSharpness, 480 x 600, disc radius in pixels):
  //   Grace Hopper 1.11, 0.78 (1), 0.54 (2), 0.36 (3), 0.27 (4), 0.17 (6)
  //   astronaut    0.36, 0.33 (1), 0.29 (2), 0.23 (3), 0.19 (4), 0.13 (6)
  const QualityPhotoCase cases[] = {
      {"grace hopper sharp", &kGraceHopper, [](const Bgr& b) { return b; }, QualityCheck::kSharpness, true},
      {"grace hopper defocused 4 px", &kGraceHopper, [](const Bgr& b) { return Defocused(b, 4); }, QualityCheck::kSharpness, false},
      {"astronaut sharp", &kAstronaut, [](const Bgr& b) { return b; }, QualityCheck::kSharpness, true},
      {"astronaut defocused 3 px", &kAstronaut, [](const Bgr& b) { return Defocused(b, 3); }, QualityCheck::kSharpness, false},
      {"grace hopper as lit", &kGraceHopper, [](const Bgr& b) { return b; }, QualityCheck::kIllumination, true},
      {"grace hopper lit from the left", &kGraceHopper, [](const Bgr& b) { return LitFromLeft(b, 170, 370, 0.3); },
       QualityCheck::kIllumination, false},
      {"astronaut as lit", &kAstronaut, [](const Bgr& b) { return b; }, QualityCheck::kIllumination, true},
      {"astronaut lit from the left", &kAstronaut, [](const Bgr& b) { return LitFromLeft(b, 110, 370, 0.4); },
       QualityCheck::kIllumination, false},
      {"grace hopper exposed", &kGraceHopper, [](const Bgr& b) { return b; }, QualityCheck::kExposure, true},
      {"grace hopper dark", &kGraceHopper, [](const Bgr& b) { return Exposed(b, 0.4); }, QualityCheck::kExposure, false},
      {"astronaut burnt out", &kAstronaut, [](const Bgr& b) { return Exposed(b, 1.6); }, QualityCheck::kExposure, false},
      {"grace hopper busy background", &kGraceHopper, [](const Bgr& b) { return b; }, QualityCheck::kBackground, false},
      {"astronaut busy background", &kAstronaut, [](const Bgr& b) { return b; }, QualityCheck::kBackground, false},
      {"grace hopper one face", &kGraceHopper, [](const Bgr& b) { return b; }, QualityCheck::kFaceCount, true},
      {"astronaut one face", &kAstronaut, [](const Bgr& b) { return b; }, QualityCheck::kFaceCount, true},
  };
  face::FaceFinder finder;
  const quality::QualityRules rules;
  for (const QualityPhotoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bgr b = c.make(Photograph(*c.photo));
    const quality::QualityResult q = quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder, rules);
    ASSERT_EQ(q.faces.size(), 1u);
    const quality::CheckResult& r = q.Of(c.check);
    EXPECT_TRUE(r.measured);
    EXPECT_EQ(r.pass, c.pass) << quality::OperatorLine(r);
  }
}

TEST(QualityPhotoTest, ExposureOnTheRealPhotographsAndTheirFaults) {
  // The whole photograph through a gain: 40 % is its light far too low,
  // 160 % burns the face out; the mean must fall on the side of its range
  // the fault is on.
  struct Row {
    const Photo* photo;
    double gain;
    int side;  // -1 below its range, 0 inside, 1 above
  };
  const Row rows[] = {{&kGraceHopper, 1.0, 0},  {&kGraceHopper, 0.6, 0},  {&kGraceHopper, 0.4, -1},
                      {&kGraceHopper, 1.6, 1},  {&kAstronaut, 1.0, 0},    {&kAstronaut, 0.6, 0},
                      {&kAstronaut, 0.4, -1},   {&kAstronaut, 1.6, 1}};
  face::FaceFinder finder;
  const quality::QualityRules rules;
  for (const Row& r : rows) {
    const std::string name = std::string(r.photo == &kGraceHopper ? "grace hopper" : "astronaut") + " at " +
                             std::to_string(static_cast<int>(r.gain * 100)) + " %";
    SCOPED_TRACE(name);
    const Bgr b = Exposed(Photograph(*r.photo), r.gain);
    const quality::QualityResult q = quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder, rules);
    ASSERT_EQ(q.faces.size(), 1u);
    const quality::CheckResult& e = q.Of(QualityCheck::kExposure);
    ASSERT_TRUE(e.measured && e.min && e.max);
    std::printf("[ measured ] %-20s exposure %.1f (%.1f..%.1f) reference %.0f black %.3f burnt %.3f: %s\n", name.c_str(),
                e.value, *e.min, *e.max, e.reference, e.clippedDark, e.clippedBright, quality::OperatorLine(e).c_str());
    EXPECT_EQ(e.pass, r.side == 0) << quality::OperatorLine(e);
    EXPECT_EQ(e.value < *e.min, r.side < 0);
    EXPECT_EQ(e.value > *e.max, r.side > 0);
  }
}

TEST(QualityPhotoTest, TheAstronautFramedAsAnIdentityPicture) {
  const Bgr b = Photograph(kAstronaut);
  face::FaceFinder finder;
  // Her head measures about 70 % of the height: a band from 65 % keeps the
  // case off the band's edge, where the landmark estimate's noise would decide.
  quality::QualityRules rules;
  rules.framing.headMin = 65;
  const quality::QualityResult q = quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder, rules);
  for (QualityCheck c : {QualityCheck::kHeadHeight, QualityCheck::kEyeLine, QualityCheck::kCentre}) {
    EXPECT_TRUE(q.Of(c).pass) << quality::OperatorLine(q.Of(c));
  }
  EXPECT_GT(q.Of(QualityCheck::kHeadHeight).value, 0.66) << "in the band, not on its edge";
  EXPECT_FALSE(q.Pass()) << "the background is a spacecraft";
}

}  // namespace
}  // namespace face_test
