// A camera mounted on its side, seen through the station's turned preview,
// and a scene without a subject.
#include <cmath>
#include <cstring>

#include "ptz/auto_position.h"
#include "settings/settings_store.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/subject_measure.h"

namespace sim_test {
namespace {

using sim::SimMount;

struct MountCase {
  const char* name;
  SimMount mount;
  int rotation;  // the setting that shows this mount upright
  int model;
  int zoom;
  int pan, tilt;  // a start with the badge well off the preview's centre
};
std::ostream& operator<<(std::ostream& os, const MountCase& c) { return os << c.name; }

class SimMountTest : public SimTest, public ::testing::WithParamInterface<MountCase> {};

// The station's double click on the turned preview (AutoPositioner::CenterOn
// with the setting's rotation, through the camera link) brings the badge to
// the preview's centre, and the subject stands upright in it.
TEST_P(SimMountTest, DoubleClickOnTheTurnedPreviewCentresTheBadge) {
  const MountCase& c = GetParam();
  sim::SimCameraConfig config;
  config.modelCode = c.model;
  config.mount = c.mount;
  Open(config);
  StartStream();
  SetArg(c.zoom);
  Command(157);
  SetArg(c.pan);
  SetArg2(c.tilt);
  Command(160);
  Wait(6000);

  const ShownPicture before = Shown(ReadFrame(), c.rotation);
  ASSERT_EQ(before.width, 480);
  ASSERT_EQ(before.height, 640);
  const auto badge = FindBadge(before);
  ASSERT_TRUE(badge);
  ASSERT_GT(std::hypot(badge->x - 240, badge->y - 320), 60) << "the move has work to do";
  // Upright: hair, then eyes, then chin, then the badge on the chest, top to bottom.
  const auto subject = testing_support::MeasureSubject(before.Ref());
  ASSERT_TRUE(subject);
  EXPECT_LT(subject->crownY, subject->eyeY);
  EXPECT_LT(subject->eyeY, subject->chinY);
  EXPECT_LT(subject->chinY, badge->y);
  EXPECT_LT(subject->leftPupilX, subject->rightPupilX);

  settings::SettingsRecord record;
  record.RotationAngle = c.rotation;
  record.CropWidth = 480;
  record.CropHeight = 640;
  const int cameraType = c.model == 14 ? 5 : 4;
  ptz::AutoPositioner positioner(record, cameraType, nullptr);
  positioner.CenterOn(static_cast<int>(std::lround(badge->x)), static_cast<int>(std::lround(badge->y)));
  Wait(3000);

  const auto after = FindBadge(Shown(ReadFrame(), c.rotation));
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->x, 240, 2.0);
  EXPECT_NEAR(after->y, 320, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Mounts, SimMountTest,
    ::testing::Values(MountCase{"right, rotation 1, Mk3 zoom 0", SimMount::kRight, 1, 14, 0, 60, -30},
                      MountCase{"right, rotation 1, Mk2 zoom 3000", SimMount::kRight, 1, 13, 3000, 20, -60},
                      MountCase{"right, rotation 1, Mk3 zoom 5000", SimMount::kRight, 1, 14, 5000, -1, -60},
                      MountCase{"left, rotation 2, Mk3 zoom 0", SimMount::kLeft, 2, 14, 0, -60, 30},
                      MountCase{"left, rotation 2, Mk2 zoom 3000", SimMount::kLeft, 2, 13, 3000, -20, 60},
                      MountCase{"left, rotation 2, Mk3 zoom 5000", SimMount::kLeft, 2, 14, 5000, 1, 60}));

// The camera's own motors move its view along the sensor's sides whatever the
// mount: pan right shifts the scene left on the sensor, tilt up shifts it down.
TEST_F(SimTest, MotorsMoveTheViewAlongTheSensorOnEveryMount) {
  for (SimMount mount : {SimMount::kUpright, SimMount::kRight, SimMount::kLeft}) {
    SCOPED_TRACE(mount == SimMount::kUpright ? "upright" : mount == SimMount::kRight ? "right" : "left");
    sim::SimCameraConfig config;
    config.mount = mount;
    Open(config);
    StartStream();
    // Somewhere the badge shows on every mount.
    const int pan = mount == SimMount::kUpright ? -60 : mount == SimMount::kRight ? 100 : -100;
    const int tilt = mount == SimMount::kUpright ? -100 : mount == SimMount::kRight ? -60 : 60;
    SetArg(pan);
    SetArg2(tilt);
    Command(160);
    Wait(3000);
    const auto start = FindBadge(ReadFrame());
    ASSERT_TRUE(start);
    SetArg(40);
    SetArg2(0);
    Command(159);
    Wait(2000);
    const auto panned = FindBadge(ReadFrame());
    ASSERT_TRUE(panned);
    SetArg(0);
    SetArg2(40);
    Command(159);
    Wait(2000);
    const auto tilted = FindBadge(ReadFrame());
    ASSERT_TRUE(tilted);
    const double step = 40 / 0.9756;  // pixels for 40 units at zoom 0 on the Mk3
    EXPECT_NEAR(panned->x - start->x, -step, 1.5);
    EXPECT_NEAR(panned->y - start->y, 0, 1.5);
    EXPECT_NEAR(tilted->x - panned->x, 0, 1.5);
    EXPECT_NEAR(tilted->y - panned->y, step, 1.5);
    CamClose();
  }
}

// Without a subject the backdrop is all there is: no badge, no subject, and
// away from where the subject stood the same pixels as with one.
TEST_F(SimTest, NoSubjectLeavesTheBackdrop) {
  auto frame = [&](sim::SimSubject subject) {
    sim::SimCameraConfig config;
    config.subject = subject;
    Open(config);
    StartStream();
    const BgrFrame f = ReadFrame();
    CamClose();
    return f;
  };
  const BgrFrame with = frame(sim::SimSubject::kOne);
  const BgrFrame without = frame(sim::SimSubject::kNone);
  EXPECT_TRUE(FindBadge(with));
  EXPECT_TRUE(testing_support::MeasureSubject(Shown(with, 0).Ref()));
  EXPECT_FALSE(FindBadge(without));
  EXPECT_FALSE(testing_support::MeasureSubject(Shown(without, 0).Ref()));
  // The top-left corner lies well clear of the subject at zoom 0.
  for (int y = 0; y < 64; ++y) {
    ASSERT_EQ(std::memcmp(with.Pixel(0, y), without.Pixel(0, y), 96 * 3), 0) << "row " << y;
  }
  EXPECT_NE(std::memcmp(with.Pixel(280, 240), without.Pixel(280, 240), 80 * 3), 0);
}

}  // namespace
}  // namespace sim_test
