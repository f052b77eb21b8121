#include "framing/face_finder.h"

namespace framing {

namespace {

// Ratios of the detector's box height, down from its top (negative: above
// it), measured with the truth read off each picture (tests/framing):
//                                  crown          eye line       chin
//   astronaut photograph (88 px)   -0.773         0.216          1.068
//   Grace Hopper photograph (216)  (cap)          0.236          0.884
//   simulated subject, models 13 and 14, zoom 0..6000, centred and off
//   centre (87..216 px)            -0.45..-0.57   0.226..0.305   1.01..1.12
// Rounded means over both kinds. The eye line from these ratios alone stays
// within 3 % of the picture's height on all of them; a darkest-band search
// around it was tried and locked onto the brows of the simulated subject.
// Crown and chin vary with hair and face shape (a long or a round face in
// the same square box): up to about 9 % of the picture's height off.
constexpr double kCrownRatio = -0.60;
constexpr double kEyeRatio = 0.25;
constexpr double kChinRatio = 1.03;

}  // namespace

void EstimateLandmarks(Face* face) {
  const double h = face->bottom - face->top;
  face->centreX = (face->left + face->right) / 2;
  face->crown = face->top + kCrownRatio * h;
  face->eyeLine = face->top + kEyeRatio * h;
  face->chin = face->top + kChinRatio * h;
}

}  // namespace framing
