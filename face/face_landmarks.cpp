#include "face/face_finder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace face {

namespace {

// Ratios of the detector's box height, down from its top (negative: above
// it), measured with the truth read off each picture (tests/face):
//                                  crown          eye line       chin
//   astronaut photograph (88 px)   -0.773         0.216          1.068
//   Grace Hopper photograph (216)  (cap)          0.236          0.884
//   simulated subject, models 13 and 14, zoom 0..6000, centred and off
//   centre (87..216 px)            -0.45..-0.57   0.226..0.305   1.01..1.12
// Rounded means over both kinds. The eye line from these ratios alone stays
// within 3 % of the picture's height on all of them; a darkest-band search
// around it was tried and locked onto the brows of the simulated subject.
// Crown and chin vary with hair and face shape (a long or a round face in
// the same square box): up to about 9 % of the picture's height off. The
// crown is therefore looked for on the picture (FindCrown), which finds it
// within 0.4 % on all of the above; the ratio stays where it cannot.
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

void FindCrown(Face* face, const GreyPicture& picture, double shrink) {
  if (shrink < 1 || picture.width <= 0 || picture.height <= 0) return;
  const double s = shrink;
  const double w = (face->right - face->left) / s, h = (face->bottom - face->top) / s;
  const double cx = face->centreX / s, top = face->top / s;
  // Mean grey of columns [x0, x1) on row y, clamped to the picture; -1 when empty.
  auto mean = [&](double x0, double x1, int y) {
    const int a = std::max(0, static_cast<int>(std::lround(x0)));
    const int b = std::min(picture.width, static_cast<int>(std::lround(x1)));
    if (b - a < 2) return -1.0;
    int sum = 0;
    for (int x = a; x < b; ++x) sum += picture.At(x, y);
    return static_cast<double>(sum) / (b - a);
  };
  // Over the face, against strips beside the head (past its ears and most
  // hair; whatever of them is in the picture when the face fills it).
  auto difference = [&](int y) {
    const double middle = mean(cx - 0.2 * w, cx + 0.2 * w, y);
    const double left = mean(cx - 1.05 * w, cx - 0.7 * w, y);
    const double right = mean(cx + 0.7 * w, cx + 1.05 * w, y);
    if (middle < 0 || (left < 0 && right < 0)) return -1.0;
    const double beside = left < 0 ? right : right < 0 ? left : (left + right) / 2;
    return std::fabs(middle - beside);
  };
  const int start = static_cast<int>(std::floor(top - 0.1 * h));
  const int stop = std::max(0, static_cast<int>(std::ceil(top - 1.1 * h)));
  if (start <= stop || start >= picture.height) return;
  // How far the head stands out just above the face.
  std::vector<double> near;
  for (int y = start; y >= std::max(stop, static_cast<int>(top - 0.35 * h)); --y) {
    const double d = difference(y);
    if (d < 0) return;
    near.push_back(d);
  }
  if (near.empty()) return;
  std::nth_element(near.begin(), near.begin() + near.size() / 2, near.end());
  const double head = near[near.size() / 2];
  constexpr double kContrast = 12;  // grey levels; below it head and background look alike
  if (head < kContrast) return;
  // Up from the face, the first long run of rows that look like what is
  // beside the head: a shaded forehead may match the background for a few
  // rows, the space above the head for many. A run reaching the top of the
  // picture counts whatever its length.
  const int needed = std::max(3, static_cast<int>(std::lround(0.15 * h)));
  int run = 0;
  for (int y = start; y >= stop; --y) {
    const double d = difference(y);
    if (d < 0) return;
    run = d < 0.4 * head ? run + 1 : 0;
    if (run == needed || (y == 0 && run >= 3)) {
      face->crown = (y + run - 0.5) * s;
      return;
    }
  }
}

void FindChin(Face* face, const GreyPicture& picture, double shrink) {
  if (shrink < 1 || picture.width <= 0 || picture.height <= 0) return;
  const double s = shrink;
  const double w = (face->right - face->left) / s, h = (face->bottom - face->top) / s;
  const double cx = face->centreX / s;
  const int x0 = std::max(0, static_cast<int>(std::lround(cx - 0.15 * w)));
  const int x1 = std::min(picture.width, static_cast<int>(std::lround(cx + 0.15 * w)));
  if (x1 - x0 < 2) return;
  auto row = [&](int y) {
    int sum = 0;
    for (int x = x0; x < x1; ++x) sum += picture.At(x, y);
    return static_cast<double>(sum) / (x1 - x0);
  };
  // Near the estimate from the box, more room below it than above: the box
  // sits high on some faces (chin ratios of 1.0 to 1.19 measured).
  const double estimate = face->chin / s;
  const int first = std::max(2, static_cast<int>(std::lround(estimate - 0.1 * h)));
  const int last = std::min(picture.height - 3, static_cast<int>(std::lround(estimate + 0.2 * h)));
  if (last - first < 3) return;
  double best = 0;
  int bestY = -1;
  for (int y = first; y <= last; ++y) {
    // Two rows above against two below: the face's edge, not the sensor's grain.
    const double step = (row(y - 2) + row(y - 1)) / 2 - (row(y + 1) + row(y + 2)) / 2;
    if (step > best) {
      best = step;
      bestY = y;
    }
  }
  constexpr double kStep = 10;  // grey levels: a shadow under the chin, not a texture
  if (bestY < 0 || best < kStep) return;
  face->chin = bestY * s;
}

}  // namespace face
