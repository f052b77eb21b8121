// The optics agree with the station's auto-positioning tables: a relative move
// computed from a feature's pixel offset and the table's gain for the current
// zoom brings the feature to the centre of the picture.
#include <cmath>
#include <map>

#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

// Entries of the two gain tables (controller units per preview pixel by zoom
// index) as the station holds them, for the indices used below.
const std::map<int, double> kGainMk2 = {{0, 1.4285}, {10, 1.1824}, {19, 1}, {20, 0.9842}, {35, 0.7042}};
const std::map<int, double> kGainMk3 = {{0, 0.9756}, {10, 0.8021}, {20, 0.647}};

// The station's index rule: position / 200, one more past a remainder of 100.
int Index(int zoom) { return zoom / 200 + (zoom % 200 > 100 ? 1 : 0); }

struct GeometryCase {
  int model;
  int zoom;
  bool bigSensor = false;  // 1280 x 960: the station's 640 x 480 window must agree all the same
};
std::ostream& operator<<(std::ostream& os, const GeometryCase& c) {
  return os << "model " << c.model << " zoom " << c.zoom << (c.bigSensor ? " big sensor" : "");
}

class SimGeometryTest : public SimTest, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  double Gain(int zoom) {
    const auto& table = GetParam().model == 14 ? kGainMk3 : kGainMk2;
    return table.at(Index(zoom));
  }
  // What a double click on point p makes the station send (crop 640 x 480, no offsets).
  void CentreOn(const Point& p, double gain) {
    SetArg(static_cast<int>(std::trunc((p.x - 320) * gain)));
    SetArg2(static_cast<int>(std::trunc((240 - p.y) * gain)));
    Command(159);
    Wait(2000);
  }
};

TEST_P(SimGeometryTest, DoubleClickMoveCentresTheFeature) {
  sim::SimCameraConfig config;
  config.modelCode = GetParam().model;
  if (GetParam().bigSensor) {
    config.maxWidth = 1280;
    config.maxHeight = 960;
  }
  Open(config);
  StartStream();
  // Centre the badge in the wide shot, zoom in, and put it off centre again.
  const auto wide = FindBadge(ReadFrame());
  ASSERT_TRUE(wide);
  CentreOn(*wide, Gain(0));
  SetArg(GetParam().zoom);
  Command(157);
  Wait(5000);
  ASSERT_EQ(Zoom(), GetParam().zoom);
  SetArg(90);
  SetArg2(-60);
  Command(159);
  Wait(2000);

  const auto before = FindBadge(ReadFrame());
  ASSERT_TRUE(before);
  ASSERT_GT(std::hypot(before->x - 320, before->y - 240), 60) << "the move has work to do";
  CentreOn(*before, Gain(GetParam().zoom));
  const auto after = FindBadge(ReadFrame());
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->x, 320, 2.0);
  EXPECT_NEAR(after->y, 240, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, SimGeometryTest,
                         ::testing::Values(GeometryCase{13, 0}, GeometryCase{13, 2000},
                                           GeometryCase{13, 3900}, GeometryCase{13, 4001},
                                           GeometryCase{13, 7000}, GeometryCase{14, 0},
                                           GeometryCase{14, 2000}, GeometryCase{14, 4000},
                                           GeometryCase{13, 2000, true}, GeometryCase{14, 4000, true}));

}  // namespace
}  // namespace sim_test
