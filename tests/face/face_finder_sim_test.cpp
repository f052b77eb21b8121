// The finder on the simulated subject through the real camera link: the
// landmarks against the subject's world geometry projected through the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "face/face_finder.h"
#include "face/grey_picture.h"
#include "sim/sim_internal.h"
#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

// The subject in world units, y up.
constexpr double kCrownY = 164, kEyeY = 72, kChinY = -24, kFaceX = 0;

struct SimCase {
  int model, zoom;
  int shiftX, shiftY;  // where the face is moved in the picture, pixels
};

class FaceFinderSimTest : public SimTest {};

TEST_F(FaceFinderSimTest, LandmarksNearTheSubject) {
  const SimCase cases[] = {
      {14, 0, 0, 0}, {14, 2000, 0, 0}, {14, 4000, 0, 0}, {14, 6000, 0, 0},
      {14, 0, 120, 0}, {14, 0, -120, 0}, {14, 2000, 0, 60}, {14, 2000, 0, -60},
      {13, 0, 0, 0}, {13, 2000, 0, 0}, {13, 4000, 0, 0}, {13, 6000, 0, 0},
      {13, 2000, 90, 40}, {13, 4000, -60, -30},
      // Near framed: the head most of the height, the crown close to the top.
      {14, 6000, 0, -43}, {14, 6500, 20, -40}, {14, 5500, -25, -30}, {13, 9000, 0, -40}, {13, 9500, 10, -45},
  };
  face::FaceFinder finder;
  for (const SimCase& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " zoom " + std::to_string(c.zoom) + " shift " +
                 std::to_string(c.shiftX) + "," + std::to_string(c.shiftY));
    sim::SimCameraConfig config;
    config.modelCode = c.model;
    Open(config);
    StartStream();
    const double u = sim::internal::UnitsPerPixel(c.model, c.zoom);
    // Aim at the eyes, then move the view so the face sits off centre.
    SetArg(static_cast<int>(-c.shiftX * u));
    SetArg2(static_cast<int>(kEyeY + c.shiftY * u));
    Command(159);
    Wait(3000);
    SetArg(c.zoom);
    Command(157);
    Wait(6000);
    ASSERT_EQ(Zoom(), c.zoom);
    const auto [pan, tilt] = PanTilt();
    const BgrFrame frame = ReadFrame();
    TearDown();

    auto pictureY = [&](double wy) { return 240 - (wy - tilt) / u; };
    const double crown = pictureY(kCrownY), eye = pictureY(kEyeY), chin = pictureY(kChinY);
    const double centreX = 320 + (kFaceX - pan) / u;
    const double faceHeight = chin - crown;
    // The shrink the watcher would pick for this face.
    const int shrink = std::clamp(static_cast<int>(0.6 * faceHeight / 110), 1, 4);
    const auto faces = finder.Find(face::UprightGrey(frame.bytes.data(), face::PictureView{}, shrink), shrink);
    ASSERT_EQ(faces.size(), 1u) << "face " << faceHeight << " px tall at shrink " << shrink;
    const face::Face& f = faces[0];
    const double h = f.bottom - f.top;
    std::printf("model %d zoom %5d shift %4d,%4d  box h %5.1f  ratios crown %.3f eye %.3f chin %.3f  errors %% crown %5.2f eye %5.2f chin %5.2f x %5.2f\n",
                c.model, c.zoom, c.shiftX, c.shiftY, h, (crown - f.top) / h, (eye - f.top) / h, (chin - f.top) / h,
                100 * (f.crown - crown) / 480, 100 * (f.eyeLine - eye) / 480, 100 * (f.chin - chin) / 480,
                100 * (f.centreX - centreX) / 480);
    EXPECT_NEAR(f.eyeLine, eye, 0.03 * 480);
    EXPECT_NEAR(f.crown, crown, 0.03 * 480) << "the crown found on the picture";
    EXPECT_NEAR(f.chin, chin, 0.03 * 480) << "the chin found on the picture";
    EXPECT_NEAR(f.centreX, centreX, 0.05 * 480);
  }
}

}  // namespace
}  // namespace sim_test
