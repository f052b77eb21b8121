#include "quality/face_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace quality {
namespace {

using face::Landmarks;
using face::Point;

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

constexpr double kDegrees = 180 / std::numbers::pi;

// An eye's opening: its first point is the outer (36) or inner (42) corner,
// numbered round the eye from there.
double Opening(const Landmarks& m, int first) {
  const double width = Distance(m[first], m[first + 3]);
  if (width <= 0) return 0;
  return (Distance(m[first + 1], m[first + 5]) + Distance(m[first + 2], m[first + 4])) / (2 * width);
}

// The generic head: x to the picture's right, y up, z toward the camera, in
// units of about a fifth of a millimetre. The nose's height was set so that
// both real photographs (tests/quality), frontal portraits, read a pitch
// near 0; it was 6 to 7 degrees down before.
struct ModelPoint {
  int mark;
  double x, y, z;
};
// Points that an expression hardly moves: the eyes' corners and the nose
// (the mouth's corners rise with a smile and would read as a nod).
constexpr std::array<ModelPoint, 9> kHead = {{
    {30, 0, -60, 0},         // nose tip
    {27, 0, 175, -95},       // top of the nose, between the eyes
    {33, 0, -120, -70},      // under the nose
    {31, -55, -105, -85},    // nostrils' outer edges
    {35, 55, -105, -85},
    {36, -225, 170, -135},  // outer corner of the eye on the picture's left
    {39, -75, 170, -105},   // its inner corner
    {42, 75, 170, -105},    // inner corner of the other eye
    {45, 225, 170, -135},   // its outer corner
}};

bool Invert3(const double a[3][3], double out[3][3]) {
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::fabs(det) < 1e-12) return false;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      out[i][j] = (a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) / det;
    }
  }
  return true;
}

}  // namespace

Point EyeCentre(const Landmarks& m, bool left) {
  const int first = left ? 36 : 42;
  Point c;
  for (int i = first; i < first + 6; ++i) c.x += m[i].x, c.y += m[i].y;
  return {c.x / 6, c.y / 6};
}

double InterEyeDistance(const Landmarks& m) { return Distance(EyeCentre(m, true), EyeCentre(m, false)); }

double EyeOpening(const Landmarks& m) { return std::min(Opening(m, 36), Opening(m, 42)); }

namespace {

// Bilinear grey at (x, y); -1 outside the picture.
double GreyAt(const face::GreyPicture& grey, double x, double y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  if (x0 < 0 || y0 < 0 || x0 + 1 >= grey.width || y0 + 1 >= grey.height) return -1;
  const double fx = x - x0, fy = y - y0;
  return (1 - fy) * ((1 - fx) * grey.At(x0, y0) + fx * grey.At(x0 + 1, y0)) +
         fy * ((1 - fx) * grey.At(x0, y0 + 1) + fx * grey.At(x0 + 1, y0 + 1));
}

// The eye's opening as its picture shows it (see EyeOpening); nullopt when
// too little of it is in the picture.
std::optional<double> SeenOpening(const face::GreyPicture& grey, const Landmarks& m, int first) {
  const Point a = m[first], b = m[first + 3];
  const double width = Distance(a, b);
  if (width < 6) return std::nullopt;
  const Point c = EyeCentre(m, first == 36);
  const double ux = (b.x - a.x) / width, uy = (b.y - a.y) / width;  // along the eye
  const double vx = -uy, vy = ux;                                   // across it, downward
  constexpr double kStep = 0.5;  // pixels
  const int reach = static_cast<int>(std::ceil(0.45 * width / kStep));
  std::vector<double> runs;
  for (const double along : {-1.0 / 12, 0.0, 1.0 / 12}) {
    const double px = c.x + along * width * ux, py = c.y + along * width * uy;
    std::vector<double> profile;
    for (int k = -reach; k <= reach; ++k) profile.push_back(GreyAt(grey, px + k * kStep * vx, py + k * kStep * vy));
    // The skin: the outer tenth of the profile at each end, past any eye.
    std::vector<double> skin;
    const int outer = std::max(1, static_cast<int>(profile.size()) / 10);
    for (int k = 0; k < outer; ++k) {
      for (const double g : {profile[static_cast<size_t>(k)], profile[profile.size() - 1 - static_cast<size_t>(k)]}) {
        if (g >= 0) skin.push_back(g);
      }
    }
    if (skin.empty()) continue;
    std::nth_element(skin.begin(), skin.begin() + skin.size() / 2, skin.end());
    const double level = skin[skin.size() / 2];
    const double differs = std::max(12.0, 0.3 * level);
    auto eye = [&](int k) {
      const double g = profile[static_cast<size_t>(k + reach)];
      return g >= 0 && std::fabs(g - level) > differs;
    };
    // The run through the centre line, or the nearest one within a tenth of
    // the width of it (a shut eye's lashes sit a little below the centre).
    // Between the white and the iris the picture passes the skin's grey on
    // its way: gaps of a twentieth of the width do not end a run.
    const int near = static_cast<int>(std::ceil(0.1 * width / kStep));
    const int gap = std::max(1, static_cast<int>(std::lround(0.05 * width / kStep)));
    auto extend = [&](int from, int step) {
      int end = from;
      for (int k = from + step, missed = 0; k >= -reach && k <= reach && missed <= gap; k += step) {
        if (eye(k)) {
          end = k;
          missed = 0;
        } else {
          ++missed;
        }
      }
      return end;
    };
    int best = 0;
    for (int k = -near; k <= near; ++k) {
      if (!eye(k)) continue;
      const int lo = extend(k, -1), hi = extend(k, 1);
      best = std::max(best, hi - lo + 1);
      k = hi;
    }
    // Nothing unlike the skin near the centre line: the fit is off the eye
    // (a turned head's far eye), not a shut eye, whose lashes show.
    if (best > 0) runs.push_back(best * kStep / width);
  }
  if (runs.size() < 2) return std::nullopt;
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

double EyeOpening(const face::GreyPicture& grey, const Landmarks& m) {
  double least = 1e9;
  for (const int first : {36, 42}) {
    double opening = Opening(m, first);
    if (const std::optional<double> seen = SeenOpening(grey, m, first)) opening = std::min(opening, *seen);
    least = std::min(least, opening);
  }
  return least;
}

double MouthOpening(const Landmarks& m) {
  const double width = Distance(m[48], m[54]);
  if (width <= 0) return 0;
  return (Distance(m[61], m[67]) + Distance(m[62], m[66]) + Distance(m[63], m[65])) / (3 * width);
}

MouthShape MeasureMouth(const Landmarks& m) {
  const Point l = EyeCentre(m, true), r = EyeCentre(m, false);
  const double eyes = Distance(l, r);
  MouthShape s;
  if (eyes <= 0) return s;
  // Into the face's own frame: x along the eye line, y down across it.
  const double ux = (r.x - l.x) / eyes, uy = (r.y - l.y) / eyes;
  auto down = [&](const Point& p) { return -uy * (p.x - l.x) + ux * (p.y - l.y); };
  const double middle = (down(m[51]) + down(m[57]) + down(m[62]) + down(m[66])) / 4;
  const double corners = (down(m[48]) + down(m[54])) / 2;
  s.width = Distance(m[48], m[54]) / eyes;
  s.cornerLift = (middle - corners) / eyes;
  return s;
}

HeadPose EstimatePose(const Landmarks& m) {
  HeadPose pose;
  const Point l = EyeCentre(m, true), r = EyeCentre(m, false);
  pose.roll = std::atan2(r.y - l.y, r.x - l.x) * kDegrees;

  // The picture's points turned upright by the roll, so that the width's
  // row of the fit is the eyes' line.
  const double c = std::cos(pose.roll / kDegrees), sn = std::sin(pose.roll / kDegrees);
  auto upright = [&](const Point& p) { return Point{c * p.x + sn * p.y, -sn * p.x + c * p.y}; };

  // Least squares for the 2 x 3 projection P with picture = P * model + t,
  // on the points less their means: P = (x X^T)(X X^T)^-1.
  constexpr size_t n = kHead.size();
  double mx = 0, my = 0, mX[3] = {0, 0, 0};
  for (const ModelPoint& p : kHead) {
    const Point q = upright(m[p.mark]);
    mx += q.x / n;
    my += q.y / n;
    mX[0] += p.x / n;
    mX[1] += p.y / n;
    mX[2] += p.z / n;
  }
  double xx[3][3] = {}, px[2][3] = {};
  for (const ModelPoint& p : kHead) {
    const double X[3] = {p.x - mX[0], p.y - mX[1], p.z - mX[2]};
    const Point q = upright(m[p.mark]);
    const double u = q.x - mx, v = q.y - my;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) xx[i][j] += X[i] * X[j];
      px[0][i] += u * X[i];
      px[1][i] += v * X[i];
    }
  }
  double inv[3][3];
  if (!Invert3(xx, inv)) return pose;
  double rows[2][3] = {};
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) rows[k][j] += px[k][i] * inv[i][j];
    }
  }
  // Both rows of a rotation scaled by the picture's scale, which the width
  // row gives best (the eyes' corners span it). The height row is not
  // scaled to its own length: a face whose features sit closer together
  // down it than the model's would read every nod larger.
  const double scale = std::sqrt(rows[0][0] * rows[0][0] + rows[0][1] * rows[0][1] + rows[0][2] * rows[0][2]);
  if (!(scale > 0)) return pose;
  // The picture's x axis tilted toward the camera: the nose moves right.
  // The picture's y axis (down) tilted away from it: the nose moves up.
  pose.yaw = std::asin(std::clamp(rows[0][2] / scale, -1.0, 1.0)) * kDegrees;
  pose.pitch = std::asin(std::clamp(-rows[1][2] / scale, -1.0, 1.0)) * kDegrees;
  return pose;
}

// Whether (x, y) lies inside the eye's outline (its six points, in order).
bool InsideEye(const Landmarks& m, int first, double x, double y) {
  bool inside = false;
  for (int i = 0, j = 5; i < 6; j = i++) {
    const Point& a = m[first + i];
    const Point& b = m[first + j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double GlassesGlare(const face::GreyPicture& grey, const Landmarks& m) {
  double worst = 0;
  for (const bool left : {true, false}) {
    const int first = left ? 36 : 42;
    const Point c = EyeCentre(m, left);
    const double w = Distance(m[first], m[first + 3]);
    if (w <= 0) continue;
    const int x0 = std::clamp(static_cast<int>(std::lround(c.x - 0.9 * w)), 0, grey.width);
    const int x1 = std::clamp(static_cast<int>(std::lround(c.x + 0.9 * w)), 0, grey.width);
    const int y0 = std::clamp(static_cast<int>(std::lround(c.y - 0.7 * w)), 0, grey.height);
    const int y1 = std::clamp(static_cast<int>(std::lround(c.y + 0.6 * w)), 0, grey.height);
    if (x1 <= x0 || y1 <= y0) continue;
    std::vector<std::pair<int, int>> where;
    std::vector<uint8_t> levels;
    levels.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
    // The eye itself left out: its white and its catch light are no glare.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // The outline grown by a quarter about its centre: the fitted points
        // sit a little inside the eye's white.
        const double px = c.x + (x + 0.5 - c.x) / 1.25, py = c.y + (y + 0.5 - c.y) / 1.25;
        if (!InsideEye(m, first, px, py)) {
          where.emplace_back(x, y);
          levels.push_back(grey.At(x, y));
        }
      }
    }
    if (where.empty()) continue;
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    // Well above the skin; on a light skin (median 230) only what is burnt
    // out, and only where its neighbours are too: a lamp's reflection is a
    // patch, where the lightest skin, sharpened, reaches the top in grains.
    const int threshold = std::clamp(levels[levels.size() / 2] + 40, 235, 250);
    auto at = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < grey.width && y < grey.height && grey.At(x, y) >= threshold;
    };
    size_t bright = 0;
    for (const auto& [x, y] : where) {
      bool patch = true;
      for (int dy = -1; dy <= 1 && patch; ++dy) {
        for (int dx = -1; dx <= 1 && patch; ++dx) patch = at(x + dx, y + dy);
      }
      bright += patch;
    }
    worst = std::max(worst, static_cast<double>(bright) / static_cast<double>(where.size()));
  }
  return worst;
}

std::optional<double> RedEye(const uint8_t* bgr, int width, int height, size_t rowBytes, const Landmarks& m) {
  if (bgr == nullptr) return std::nullopt;
  std::optional<double> worst;
  for (const bool left : {true, false}) {
    const int first = left ? 36 : 42;
    const Point c = EyeCentre(m, left);
    const double radius = 0.15 * Distance(m[first], m[first + 3]);
    int64_t inside = 0, red = 0;
    for (int y = static_cast<int>(std::floor(c.y - radius)); y <= static_cast<int>(std::ceil(c.y + radius)); ++y) {
      if (y < 0 || y >= height) continue;
      for (int x = static_cast<int>(std::floor(c.x - radius)); x <= static_cast<int>(std::ceil(c.x + radius)); ++x) {
        if (x < 0 || x >= width) continue;
        if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) > radius) continue;
        const uint8_t* p = bgr + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
        ++inside;
        red += p[2] >= 80 && 2 * p[2] >= 5 * p[1] && 2 * p[2] >= 5 * p[0];
      }
    }
    if (inside == 0) continue;
    const double share = static_cast<double>(red) / static_cast<double>(inside);
    worst = std::max(worst.value_or(0), share);
  }
  return worst;
}

}  // namespace quality
