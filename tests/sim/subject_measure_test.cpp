// The subject measured by its colours (tests/support/subject_measure) agrees
// with where the world puts it - crown y = 164, eyes 72, chin -24, face
// centre x = 0, in controller units with y up - projected through the
// camera's pan, tilt, zoom and mount onto the picture as the station shows
// it, on the camera's own frames and with guide lines painted over them.
#include <turbojpeg.h>

#include <cmath>
#include <vector>

#include "ptz/auto_position.h"
#include "tests/sim/sim_test_util.h"
#include "tests/support/subject_measure.h"

namespace sim_test {
namespace {

using sim::SimMount;
using testing_support::MeasureSubject;
using testing_support::SubjectMeasure;

constexpr double kCrownY = 164, kEyeY = 72, kChinY = -24, kHeadMiddleY = 70;
constexpr double kTolerance = 1.0;  // pixels

int RotationFor(SimMount mount) { return mount == SimMount::kRight ? 1 : mount == SimMount::kLeft ? 2 : 0; }

// Controller units per picture pixel: the station's gain table, which the
// simulated lens follows.
double UnitsPerPixel(int model, int zoom) { return ptz::GainForZoom(model == 14 ? 5 : 4, zoom, nullptr); }

// Where world point (x, y) appears on the picture as shown (turned back for a
// camera on its side), for a camera at this pan and tilt.
Point Project(SimMount mount, int width, int height, double pan, double tilt, double u, double x, double y) {
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  switch (mount) {
    case SimMount::kRight: return {cx + (x - tilt) / u, cy - (y + pan) / u};
    case SimMount::kLeft: return {cx + (x + tilt) / u, cy - (y - pan) / u};
    case SimMount::kUpright: break;
  }
  return {cx + (x - pan) / u, cy - (y - tilt) / u};
}

// The pan and tilt that show world point (x, y) at (dx, dy) pixels right of
// and below the shown picture's centre.
std::pair<int, int> Aim(SimMount mount, double u, double x, double y, double dx, double dy) {
  auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
  switch (mount) {
    case SimMount::kRight: return {whole(-y - dy * u), whole(x - dx * u)};
    case SimMount::kLeft: return {whole(y + dy * u), whole(dx * u - x)};
    case SimMount::kUpright: break;
  }
  return {whole(x - dx * u), whole(y + dy * u)};
}

enum class Paint { kNothing, kGreenGuides, kAmberGuides, kGreenGuidesJpeg, kAmberGuidesJpeg };

struct Guide {
  bool horizontal;
  double at;  // the row or column the 2-pixel line covers
};

// Lines two pixels wide covering each position, as framing guides are drawn.
void PaintGuides(ShownPicture& picture, const std::vector<Guide>& guides, const uint8_t bgr[3]) {
  for (const Guide& g : guides) {
    const int first = static_cast<int>(std::floor(g.at));
    for (int k = first; k <= first + 1; ++k) {
      const int length = g.horizontal ? picture.width : picture.height;
      if (k < 0 || k >= (g.horizontal ? picture.height : picture.width)) continue;
      for (int i = 0; i < length; ++i) {
        uint8_t* p = g.horizontal ? picture.Pixel(i, k) : picture.Pixel(k, i);
        std::copy(bgr, bgr + 3, p);
      }
    }
  }
}

// Through a JPEG file as a screenshot may be kept: 4:2:0, quality 75.
void ThroughJpeg(ShownPicture& picture) {
  tjhandle compressor = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  ASSERT_EQ(tjCompress2(compressor, picture.bgr.data(), picture.width, 0, picture.height, TJPF_BGR, &jpeg, &size,
                        TJSAMP_420, 75, 0),
            0);
  tjDestroy(compressor);
  tjhandle decompressor = tjInitDecompress();
  ASSERT_EQ(tjDecompress2(decompressor, jpeg, size, picture.bgr.data(), picture.width, 0, picture.height, TJPF_BGR,
                          0),
            0);
  tjDestroy(decompressor);
  tjFree(jpeg);
}

struct MeasureCase {
  const char* name;
  int model;
  int zoom;
  double dx, dy;  // the head's middle this far right of and below the picture's centre
  SimMount mount = SimMount::kUpright;
  Paint paint = Paint::kNothing;
  bool linearTone = false;  // the identity tone table instead of the link's lifted shadows
};
std::ostream& operator<<(std::ostream& os, const MeasureCase& c) { return os << c.name; }

class SubjectMeasureTest : public SimTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(SubjectMeasureTest, AgreesWithTheWorld) {
  const MeasureCase& c = GetParam();
  sim::SimCameraConfig config;
  config.modelCode = c.model;
  config.mount = c.mount;
  Open(config);
  StartStream();
  if (c.linearTone) {
    ASSERT_EQ(CamSendToneTable(0, 0), CAM_OK);
  }
  const double u = UnitsPerPixel(c.model, c.zoom);
  const auto [pan, tilt] = Aim(c.mount, u, 0, kHeadMiddleY, c.dx, c.dy);
  SetArg(c.zoom);
  Command(157);
  SetArg(pan);
  SetArg2(tilt);
  Command(160);
  Wait(6000);
  ASSERT_EQ(Zoom(), c.zoom);
  ASSERT_EQ(PanTilt(), std::make_pair(pan, tilt));

  ShownPicture shown = Shown(ReadFrame(), RotationFor(c.mount));
  auto at = [&](double x, double y) { return Project(c.mount, shown.width, shown.height, pan, tilt, u, x, y); };
  const double crown = at(0, kCrownY).y, eye = at(0, kEyeY).y, chin = at(0, kChinY).y, centre = at(0, kEyeY).x;
  if (c.paint != Paint::kNothing) {
    constexpr uint8_t kGreen[3] = {0, 200, 0}, kAmber[3] = {0, 176, 255};
    const bool green = c.paint == Paint::kGreenGuides || c.paint == Paint::kGreenGuidesJpeg;
    PaintGuides(shown, {{true, crown}, {true, eye}, {true, chin}, {false, centre}}, green ? kGreen : kAmber);
    if (c.paint == Paint::kGreenGuidesJpeg || c.paint == Paint::kAmberGuidesJpeg) ThroughJpeg(shown);
  }

  const auto m = MeasureSubject(shown.Ref());
  ASSERT_TRUE(m) << "no subject found";
  EXPECT_NEAR(m->crownY, crown, kTolerance) << "crown";
  EXPECT_NEAR(m->eyeY, eye, kTolerance) << "eye line";
  EXPECT_NEAR(m->chinY, chin, kTolerance) << "chin";
  EXPECT_NEAR(m->centreX, centre, kTolerance) << "face centre";
}

INSTANTIATE_TEST_SUITE_P(
    Views, SubjectMeasureTest,
    ::testing::Values(
        MeasureCase{"Mk3 zoom 0 centred", 14, 0, 0, 0}, MeasureCase{"Mk3 zoom 0 up left", 14, 0, -180, -110},
        MeasureCase{"Mk3 zoom 0 down right", 14, 0, 200, 120}, MeasureCase{"Mk3 zoom 2000", 14, 2000, 90, 40},
        MeasureCase{"Mk3 zoom 4000", 14, 4000, -60, -20}, MeasureCase{"Mk3 zoom 6000", 14, 6000, 40, 5},
        MeasureCase{"Mk2 zoom 0", 13, 0, 0, 0}, MeasureCase{"Mk2 zoom 0 far right", 13, 0, 230, -100},
        MeasureCase{"Mk2 zoom 4000", 13, 4000, -150, 60}, MeasureCase{"Mk2 zoom 8000", 13, 8000, 20, -10},
        MeasureCase{"Mk3 zoom 0 linear tone", 14, 0, 30, 20, SimMount::kUpright, Paint::kNothing, true},
        MeasureCase{"Mk3 zoom 0 green guides", 14, 0, 10, 0, SimMount::kUpright, Paint::kGreenGuides},
        MeasureCase{"Mk3 zoom 0 amber guides", 14, 0, -40, 30, SimMount::kUpright, Paint::kAmberGuides},
        MeasureCase{"Mk3 zoom 6000 amber guides", 14, 6000, 0, 0, SimMount::kUpright, Paint::kAmberGuides},
        MeasureCase{"Mk2 zoom 0 green guides", 13, 0, -100, 50, SimMount::kUpright, Paint::kGreenGuides},
        MeasureCase{"Mk3 zoom 4000 green guides JPEG", 14, 4000, -60, 30, SimMount::kUpright, Paint::kGreenGuidesJpeg},
        MeasureCase{"Mk2 zoom 2000 amber guides JPEG", 13, 2000, 50, -30, SimMount::kUpright, Paint::kAmberGuidesJpeg},
        MeasureCase{"Mk3 zoom 3000 amber guides JPEG", 14, 3000, 0, 0, SimMount::kUpright, Paint::kAmberGuidesJpeg},
        MeasureCase{"mount right Mk3 zoom 2000", 14, 2000, 40, -60, SimMount::kRight},
        MeasureCase{"mount right Mk2 zoom 0", 13, 0, -120, 150, SimMount::kRight},
        MeasureCase{"mount right Mk3 zoom 8000 guides", 14, 8000, 0, 0, SimMount::kRight, Paint::kGreenGuides},
        MeasureCase{"mount left Mk3 zoom 2000", 14, 2000, -40, 60, SimMount::kLeft},
        MeasureCase{"mount left Mk2 zoom 4000", 13, 4000, 100, -120, SimMount::kLeft},
        MeasureCase{"mount left Mk3 zoom 8000 guides JPEG", 14, 8000, 0, 10, SimMount::kLeft,
                    Paint::kAmberGuidesJpeg}));

// Nothing is measured when part of what is measured is out of the picture.
TEST_F(SimTest, SubjectPartlyOutOfViewGivesNothing) {
  struct Row {
    const char* name;
    int pan, tilt;
  };
  const Row rows[] = {{"face beyond the right side", -420, 52}, {"crown above the top", 0, 0}, {"chin below", 0, 150}};
  Open();
  StartStream();
  SetArg(4000);
  Command(157);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetArg(row.pan);
    SetArg2(row.tilt);
    Command(160);
    Wait(3000);
    EXPECT_FALSE(MeasureSubject(Shown(ReadFrame(), 0).Ref()));
  }
}

}  // namespace
}  // namespace sim_test
