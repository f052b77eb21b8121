// The quality checks on the simulated camera's frames through the real
// camera link, with the default pass ranges: the faults a check must catch
// (the lens out of focus, a light from one side, a second person) against
// the same shot without them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "face/face_finder.h"
#include "quality/quality.h"
#include "tests/quality/quality_pictures.h"
#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

using quality::QualityCheck;

class QualitySimTest : public SimTest {
 protected:
  // One frame, the camera aimed at the subject's eyes at `zoom`, as the
  // delivered picture (upright, uncropped).
  face_test::Bgr Shot(const sim::SimCameraConfig& config, int zoom) {
    Open(config);
    StartStream();
    SetArg(0);
    SetArg2(72);  // the eyes, in world units
    Command(159);
    Wait(3000);
    SetArg(zoom);
    Command(157);
    Wait(6000);
    const BgrFrame frame = ReadFrame();
    TearDown();
    return face_test::FromFrame(frame.bytes);
  }
};

TEST_F(QualitySimTest, EachFaultFailsItsCheckAndOnlyWithTheFault) {
  struct Row {
    const char* name;
    int zoom;
    int defocus;
    sim::SimLight light;
    sim::SimSubject subject;
    QualityCheck check;
    bool pass;
  };
  using L = sim::SimLight;
  using S = sim::SimSubject;
  const Row rows[] = {
      {"close up, sharp", 6000, 0, L::kEven, S::kOne, QualityCheck::kSharpness, true},
      {"close up, defocus 2", 6000, 2, L::kEven, S::kOne, QualityCheck::kSharpness, true},
      {"close up, defocus 4", 6000, 4, L::kEven, S::kOne, QualityCheck::kSharpness, false},
      {"wide, sharp", 0, 0, L::kEven, S::kOne, QualityCheck::kSharpness, true},
      {"wide, defocus 3", 0, 3, L::kEven, S::kOne, QualityCheck::kSharpness, false},
      {"close up, even light", 6000, 0, L::kEven, S::kOne, QualityCheck::kIllumination, true},
      {"close up, side light", 6000, 0, L::kSide, S::kOne, QualityCheck::kIllumination, false},
      {"wide, side light", 0, 0, L::kSide, S::kOne, QualityCheck::kIllumination, false},
      {"wide, one person", 0, 0, L::kEven, S::kOne, QualityCheck::kFaceCount, true},
      {"wide, two people", 0, 0, L::kEven, S::kTwo, QualityCheck::kFaceCount, false},
      {"close up, plain backdrop", 6000, 0, L::kEven, S::kOne, QualityCheck::kBackground, true},
      {"close up, exposure", 6000, 0, L::kEven, S::kOne, QualityCheck::kExposure, true},
  };
  face::FaceFinder finder;
  const quality::QualityRules rules;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    sim::SimCameraConfig config;
    config.faults.defocusPx = r.defocus;
    config.light = r.light;
    config.subject = r.subject;
    const face_test::Bgr b = Shot(config, r.zoom);
    const quality::QualityResult q =
        quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder, rules);
    ASSERT_FALSE(q.faces.empty());
    const quality::CheckResult& c = q.Of(r.check);
    std::printf("%-26s %-12s %.3f  %s\n", r.name, std::string(quality::CheckName(r.check)).c_str(), c.value,
                quality::OperatorLine(c).c_str());
    EXPECT_TRUE(c.measured);
    EXPECT_EQ(c.pass, r.pass) << quality::OperatorLine(c);
    if (r.subject == S::kTwo) {
      EXPECT_EQ(q.faces.size(), 2u);
      EXPECT_EQ(quality::OperatorLine(c), "2 faces in the picture");
    }
  }
}

}  // namespace
}  // namespace sim_test
