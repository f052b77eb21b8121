#include <algorithm>
#include <cmath>
#include <vector>

#include "framing/face_finder.h"

namespace framing {

namespace {

// Ratios of the detector's box height, down from its top (negative: above
// it). Measured on the photographs of tests/framing (truth read off each one
// magnified) at their own size:
//                      crown    eye line   chin
//   astronaut (88 px)  -0.773   0.216      1.068
//   Grace Hopper (216) (cap)    0.236      0.884
// The chin is the mean of the two; faces differ most there (a long or a round
// face in the same square box). The eye line from the ratio only starts the
// search below.
constexpr double kCrownRatio = -0.77;
constexpr double kEyeRatio = 0.226;
constexpr double kChinRatio = 0.976;
// The eye line is searched for this far either side of the ratio's line.
constexpr double kEyeSearch = 0.12;

}  // namespace

void EstimateLandmarks(const GreyPicture& picture, int shrink, Face* face) {
  const double h = face->bottom - face->top;
  const double w = face->right - face->left;
  face->centreX = (face->left + face->right) / 2;
  face->crown = face->top + kCrownRatio * h;
  face->chin = face->top + kChinRatio * h;
  face->eyeLine = face->top + kEyeRatio * h;
  if (picture.width == 0 || shrink < 1) return;

  // The darkest horizontal band across the middle of the face near the
  // expected eye line: eyes, lashes and the shadow under the brows darken a
  // band the full width of both eyes; the band is an eighth of the box.
  const int x0 = std::clamp(static_cast<int>((face->left + 0.2 * w) / shrink), 0, picture.width);
  const int x1 = std::clamp(static_cast<int>((face->right - 0.2 * w) / shrink), x0, picture.width);
  const int y0 = std::clamp(static_cast<int>((face->eyeLine - kEyeSearch * h) / shrink), 0, picture.height);
  const int y1 = std::clamp(static_cast<int>((face->eyeLine + kEyeSearch * h) / shrink) + 1, y0, picture.height);
  if (x1 - x0 < 4 || y1 - y0 < 3) return;
  std::vector<double> rows(y1 - y0);
  for (int y = y0; y < y1; ++y) {
    long sum = 0;
    for (int x = x0; x < x1; ++x) sum += picture.At(x, y);
    rows[y - y0] = static_cast<double>(sum) / (x1 - x0);
  }
  const int half = std::max(1, static_cast<int>(h / shrink / 16));
  double best = 1e9;
  int bestY = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    double s = 0;
    int n = 0;
    for (int j = std::max(0, i - half); j <= std::min<int>(rows.size() - 1, i + half); ++j, ++n) s += rows[j];
    if (s / n < best) {
      best = s / n;
      bestY = i;
    }
  }
  if (bestY >= 0) face->eyeLine = (y0 + bestY + 0.5) * shrink;
}

}  // namespace framing
