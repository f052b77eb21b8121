// The person's head as a solid.
//
// The head is drawn in its own design units (x right, y up, z toward the
// camera; 0.8 of them to a world unit), turned about the middle of the face
// and seen straight on (the camera is far away beside the head's size, so
// the projection is parallel). Its features are flat discs lying where a
// face has them in depth - the eyes 50 units in front of the face's middle,
// the nose's tip 82 and its wings 64, the lips 64, the chin 45, the cheeks'
// edge 0 - so that a turned head moves and foreshortens them as a real one
// does. A disc seen at an angle is an ellipse, the skull's outline an
// ellipsoid's shadow, and the face's edge a curve through the jaw, cheeks
// and forehead.
//
// The eyes, nose and mouth keep an adult face's proportions against the
// eyes' distance (the landmark fit's mean face is a real one's): the nose's
// base some 0.7 of that distance below the eyes, the mouth's corners about
// one, the chin 1.7. Unturned, every shape is an upright ellipse.
#include <algorithm>
#include <cmath>

#include "sim/sim_internal.h"

namespace sim {

SimEyes EyesAt(const SimLook& look, int64_t msSinceStart) {
  if (look.blinkEveryMs <= 0 || msSinceStart < look.blinkEveryMs) return look.eyes;
  const int64_t phase = msSinceStart % look.blinkEveryMs;
  constexpr int64_t kLidMoveMs = 60;
  SimEyes blink = SimEyes::kOpen;
  if (phase < kLidMoveMs || (phase >= kBlinkMs - kLidMoveMs && phase < kBlinkMs)) blink = SimEyes::kHalf;
  else if (phase < kBlinkMs) blink = SimEyes::kClosed;
  return std::max(look.eyes, blink);
}

namespace internal {
namespace {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
// The point the head turns about: the middle of the face.
constexpr Vec3 kPivot{0, 15, 0};

// Where the features sit, in design units.
constexpr double kEyeX = 35, kEyeY = 40, kEyeZ = 50;
// The eyes follow the face's curve: their inner corners stand forward.
constexpr double kEyeSlope = 0.2;
constexpr double kNoseY = 0, kNoseZ = 82;
// The nose's wings and nostrils, set back from its tip.
constexpr double kWingsY = -4, kWingsZ = 64;
constexpr double kMouthY = -31, kMouthZ = 64, kMouthHalf = 26;
constexpr double kChinY = -80, kChinZ = 45;

// Turning in the order yaw, pitch, roll.
class HeadTurn {
 public:
  explicit HeadTurn(const SimLook& look) {
    const double y = look.yawDeg * kRadPerDeg, p = look.pitchDeg * kRadPerDeg, r = look.rollDeg * kRadPerDeg;
    identity_ = look.yawDeg == 0 && look.pitchDeg == 0 && look.rollDeg == 0;
    // Yaw: the nose (z > 0) toward +x. Pitch: the nose toward +y (chin up).
    // Roll: the crown toward +x (clockwise as seen).
    const double yaw[3][3] = {{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}};
    const double pitch[3][3] = {{1, 0, 0}, {0, std::cos(p), std::sin(p)}, {0, -std::sin(p), std::cos(p)}};
    const double roll[3][3] = {{std::cos(r), std::sin(r), 0}, {-std::sin(r), std::cos(r), 0}, {0, 0, 1}};
    double py[3][3];
    Multiply(pitch, yaw, py);
    Multiply(roll, py, m_);
  }
  bool Identity() const { return identity_; }
  Vec3 Rotate(Vec3 v) const {
    return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z, m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
            m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
  }
  Vec3 Place(Vec3 p) const {
    const Vec3 q = Rotate({p.x - kPivot.x, p.y - kPivot.y, p.z - kPivot.z});
    return {q.x + kPivot.x, q.y + kPivot.y, q.z + kPivot.z};
  }
  const double (*Matrix() const)[3] { return m_; }

 private:
  static void Multiply(const double a[3][3], const double b[3][3], double out[3][3]) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
  }
  bool identity_ = true;
  double m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

class HeadBuilder {
 public:
  HeadBuilder(const SimLook& look, double dx, std::vector<HeadShape>* out) : turn_(look), dx_(dx), out_(out) {}

  // A flat disc, its depth changing by slopeX along its width and slopeY
  // along its height (0: facing the camera when the head is straight); seen
  // straight on it is the upright ellipse a x b whatever its slope.
  HeadShape* Disc(Material m, double x, double y, double z, double a, double b, double slopeX = 0,
                  double slopeY = 0) {
    if (turn_.Identity()) return Upright(m, x, y, a, b);
    const Vec3 u = turn_.Rotate({a * kSubjectScale, 0, a * slopeX * kSubjectScale});
    const Vec3 v = turn_.Rotate({0, b * kSubjectScale, b * slopeY * kSubjectScale});
    if (u.x * v.y - u.y * v.x < 0.1 * a * b * kSubjectScale * kSubjectScale) return nullptr;  // edge on or turned away
    const Vec3 c = turn_.Place({x, y, z});
    return Tilted(m, c, u.x * u.x + v.x * v.x, u.x * u.y + v.x * v.y, u.y * u.y + v.y * v.y);
  }
  // Two discs mirrored about the face's middle; slopeX > 0 brings their
  // inner edges forward.
  HeadShape* Pair(Material m, double off, double y, double z, double a, double b, double slopeX = 0) {
    Disc(m, -off, y, z, a, b, slopeX);
    return Disc(m, off, y, z, a, b, -slopeX);
  }
  // A solid ellipsoid seen from the front: its shadow.
  HeadShape* Ellipsoid(Material m, Vec3 centre, double a, double b, double c) {
    if (turn_.Identity()) return Upright(m, centre.x, centre.y, a, b);
    const double (*r)[3] = turn_.Matrix();
    const double d[3] = {a * a, b * b, c * c};
    auto s = [&](int i, int j) {
      return (r[i][0] * r[j][0] * d[0] + r[i][1] * r[j][1] * d[1] + r[i][2] * r[j][2] * d[2]) * kSubjectScale *
             kSubjectScale;
    };
    return Tilted(m, turn_.Place(centre), s(0, 0), s(0, 1), s(1, 1));
  }
  // An upright elliptic outline of the face whose points stand forward by
  // `forward` at its top and bottom and by none at its sides.
  HeadShape* Outline(Material m, double x, double y, double a, double b, double forward) {
    if (turn_.Identity()) return Upright(m, x, y, a, b);
    constexpr int kPoints = 72;
    HeadShape s;
    s.material = m;
    s.upright = false;
    s.top = -1e300;
    s.bottom = 1e300;
    for (int i = 0; i < kPoints; ++i) {
      const double t = 2 * 3.14159265358979323846 * i / kPoints;
      const double sn = std::sin(t);
      const Vec3 q = turn_.Place({x + a * std::cos(t), y + b * sn, forward * sn * sn});
      const std::array<double, 2> w{q.x * kSubjectScale + dx_, q.y * kSubjectScale + kSubjectRaise};
      s.outline.push_back(w);
      s.top = std::max(s.top, w[1]);
      s.bottom = std::min(s.bottom, w[1]);
    }
    out_->push_back(std::move(s));
    return &out_->back();
  }

 private:
  HeadShape* Upright(Material m, double x, double y, double a, double b) {
    HeadShape s;
    s.material = m;
    s.cx = x * kSubjectScale + dx_;
    s.cy = y * kSubjectScale + kSubjectRaise;
    s.a = a * kSubjectScale;
    s.b = b * kSubjectScale;
    s.top = s.cy + s.b;
    s.bottom = s.cy - s.b;
    out_->push_back(s);
    return &out_->back();
  }
  HeadShape* Tilted(Material m, Vec3 c, double sxx, double sxy, double syy) {
    HeadShape s;
    s.material = m;
    s.upright = false;
    s.cx = c.x * kSubjectScale + dx_;
    s.cy = c.y * kSubjectScale + kSubjectRaise;
    s.sxx = sxx;
    s.sxy = sxy;
    s.syy = syy;
    s.top = s.cy + std::sqrt(syy);
    s.bottom = s.cy - std::sqrt(syy);
    out_->push_back(s);
    return &out_->back();
  }

  HeadTurn turn_;
  double dx_;
  std::vector<HeadShape>* out_;
};

}  // namespace

std::vector<HeadShape> DrawHead(const SimLook& look, SimEyes eyes, double dx) {
  std::vector<HeadShape> head;
  head.reserve(40);
  HeadBuilder b(look, dx, &head);
  const Material pupil = look.redEye ? kRedPupil : kPupil;
  b.Pair(kSkinSide, 72, 25, -5, 12, 22);  // ears
  b.Ellipsoid(kHair, {0, 60, -20}, 82, 95, 85);
  // The face lit from the front, its sides in shade: the lit part is a
  // narrower, taller outline within the face's, so that from the jaw down
  // the outline is lit skin throughout.
  b.Outline(kSkinSide, 0, 15, 70, 95, kChinZ);
  if (HeadShape* lit = b.Outline(kSkin, 0, 5, 58, 115, kChinZ)) lit->withinPrevious = true;
  if (look.glasses != SimGlasses::kNone) {
    // Thin frames; the lenses let the face show through.
    for (double side : {-1.0, 1.0}) {
      if (HeadShape* rim = b.Disc(kFrame, side * kEyeX, 41, 60, 24, 17)) rim->hole = 0.95;
    }
  }
  if (eyes == SimEyes::kClosed) {
    // Closed lids come forward: less of the socket lies in shade.
    b.Pair(kSocket, kEyeX, 41, kEyeZ - 2, 17, 5.5, kEyeSlope);
  } else {
    b.Pair(kSocket, kEyeX, 42, kEyeZ - 2, 19, 10, kEyeSlope);
  }
  b.Pair(kHair, kEyeX + 1, 56, kEyeZ + 3, 19, 4, kEyeSlope);  // brows
  switch (eyes) {
    case SimEyes::kOpen:
      b.Pair(kEyeWhite, kEyeX, kEyeY, kEyeZ, 13, 6, kEyeSlope);
      b.Pair(pupil, kEyeX, kEyeY, kEyeZ + 1, 4.5, 4.5, kEyeSlope);
      break;
    case SimEyes::kHalf:
      // The upper lid down past the middle: a strip of the eye's lower part
      // shows, under a third of its open height.
      b.Pair(kEyeWhite, kEyeX, kEyeY - 2.3, kEyeZ, 12.8, 1.2, kEyeSlope);
      b.Pair(pupil, kEyeX, kEyeY - 2.3, kEyeZ + 1, 4.5, 1.2, kEyeSlope);
      b.Pair(kPupil, kEyeX, kEyeY - 0.9, kEyeZ + 1, 13.5, 0.9, kEyeSlope);  // the lid's lashes
      break;
    case SimEyes::kClosed:
      // The lids' lashes meet in a thin arc sagging at its middle.
      b.Pair(kPupil, kEyeX, kEyeY - 1, kEyeZ + 1, 15, 3, kEyeSlope);
      b.Pair(kSocket, kEyeX, kEyeY + 0.4, kEyeZ + 1.5, 16, 3, kEyeSlope);
      break;
  }
  // The bridge in shade, from between the eyes down to the tip; the tip lit.
  b.Disc(kSocket, 0, 15, 64, 7, 21, 0, -0.45);
  b.Disc(kSocket, 0, kWingsY - 1, kWingsZ - 2, 15, 5);  // shadow under the nose
  b.Disc(kNose, 0, kWingsY, kWingsZ, 15, 4);           // the wings
  b.Disc(kNoseLit, 0, kNoseY, kNoseZ, 5, 4.5);
  b.Pair(kNostril, 11, kWingsY - 1, kWingsZ, 4, 2.2);
  switch (look.mouth) {
    case SimMouth::kClosed:
      b.Disc(kMouth, 0, kMouthY, kMouthZ, kMouthHalf, 6);
      break;
    case SimMouth::kOpen:
      b.Disc(kMouth, 0, kMouthY - 3, kMouthZ, 25, 13);
      b.Disc(kMouthDark, 0, kMouthY - 3, kMouthZ + 0.5, 18, 8.5);
      b.Disc(kEyeWhite, 0, kMouthY + 3.5, kMouthZ + 1, 14, 2.5);  // upper teeth
      break;
    case SimMouth::kSmile:
      // A wide crescent: the lips' upper edge cut by the cheek above it lifts
      // the corners.
      b.Disc(kMouth, 0, kMouthY - 2, kMouthZ, 35, 9.5);
      b.Disc(kSkin, 0, kMouthY + 4.5, kMouthZ + 0.5, 37, 8.5);
      break;
  }
  if (look.glasses != SimGlasses::kNone) {
    b.Disc(kFrame, 0, 45, 64, kEyeX - 23, 1.5);  // the bridge between the lenses
    b.Pair(kFrame, kEyeX + 31, 45, 30, 10, 1.3);  // the arms toward the ears
    if (look.glasses == SimGlasses::kGlare) {
      // The lamp's reflection on each lens, below the eye and over its
      // inner corner.
      b.Pair(kGlare, kEyeX + 7, 29, 63, 7, 4.5);
      b.Pair(kGlare, kEyeX - 9, 50, 63, 3, 2.5);
    }
  }
  return head;
}

bool ShapeSpan(const HeadShape& s, double wy, double* left, double* right) {
  if (s.upright) {
    const double d = (wy - s.cy) / s.b;
    if (d <= -1.0 || d >= 1.0) return false;
    const double h = s.a * std::sqrt(1.0 - d * d);
    *left = s.cx - h;
    *right = s.cx + h;
    return true;
  }
  if (wy > s.top || wy < s.bottom) return false;
  if (!s.outline.empty()) {
    double l = 1e300, r = -1e300;
    const size_t n = s.outline.size();
    for (size_t i = 0; i < n; ++i) {
      const auto& p = s.outline[i];
      const auto& q = s.outline[(i + 1) % n];
      if ((p[1] <= wy) == (q[1] <= wy)) continue;
      const double x = p[0] + (wy - p[1]) * (q[0] - p[0]) / (q[1] - p[1]);
      l = std::min(l, x);
      r = std::max(r, x);
    }
    if (!(l < r)) return false;
    *left = l;
    *right = r;
    return true;
  }
  const double dy = wy - s.cy;
  const double q = s.syy - dy * dy;
  if (q <= 0) return false;
  const double det = s.sxx * s.syy - s.sxy * s.sxy;
  const double h = std::sqrt(std::max(0.0, det * q)) / s.syy;
  const double middle = s.cx + s.sxy * dy / s.syy;
  *left = middle - h;
  *right = middle + h;
  return true;
}

bool HoleSpan(const HeadShape& s, double wy, double* left, double* right) {
  if (s.hole <= 0) return false;
  HeadShape inner = s;
  inner.hole = 0;
  if (s.upright) {
    inner.a *= s.hole;
    inner.b *= s.hole;
  } else {
    const double k2 = s.hole * s.hole;
    inner.sxx *= k2;
    inner.sxy *= k2;
    inner.syy *= k2;
    inner.top = s.cy + std::sqrt(inner.syy);
    inner.bottom = s.cy - std::sqrt(inner.syy);
  }
  return ShapeSpan(inner, wy, left, right);
}

}  // namespace internal

SimWorldPoint ProjectFacePoint(const SimLook& look, SimFacePoint point) {
  using namespace internal;
  Vec3 p;
  switch (point) {
    case SimFacePoint::kNoseTip: p = {0, kNoseY, kNoseZ}; break;
    case SimFacePoint::kLeftEye: p = {-kEyeX, kEyeY, kEyeZ}; break;
    case SimFacePoint::kRightEye: p = {kEyeX, kEyeY, kEyeZ}; break;
    case SimFacePoint::kMouthLeft: p = {-kMouthHalf, kMouthY, kMouthZ}; break;
    case SimFacePoint::kMouthRight: p = {kMouthHalf, kMouthY, kMouthZ}; break;
    case SimFacePoint::kMouthTop: p = {0, kMouthY + 6, kMouthZ}; break;
    case SimFacePoint::kMouthBottom: p = {0, kMouthY - 6, kMouthZ}; break;
    case SimFacePoint::kChin: p = {0, kChinY, kChinZ}; break;
  }
  const Vec3 q = HeadTurn(look).Place(p);
  return {q.x * kSubjectScale, q.y * kSubjectScale + kSubjectRaise};
}

}  // namespace sim
