#include "tests/quality/landmark_sets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace face_test {
namespace {

struct P3 {
  double x, y, z;  // eye distances; x right, y down, z toward the camera
};

// The generic head's points the pose is fitted to, as quality/face_measures
// holds them (units of 1/300 of the eye distance, y up there).
P3 FromModel(double x, double y, double z) { return {x / 300, (170 - y) / 300, z / 300}; }

}  // namespace

face::Landmarks MakeLandmarks(const MadeFace& m) {
  std::array<P3, face::kLandmarkCount> p{};
  // Jaw, ear to ear through the chin (8).
  for (int i = 0; i <= 16; ++i) {
    const double t = std::numbers::pi * i / 16;
    p[i] = {-0.95 * std::cos(t), 0.15 + 1.65 * std::sin(t), -0.6 + 0.4 * std::sin(t)};
  }
  for (int i = 0; i < 5; ++i) {
    p[17 + i] = {-0.85 + 0.175 * i, -0.35, -0.33};
    p[22 + i] = {0.15 + 0.175 * i, -0.35, -0.33};
  }
  p[27] = FromModel(0, 175, -95);
  p[30] = FromModel(0, -60, 0);
  p[28] = {0, p[27].y + (p[30].y - p[27].y) / 3, p[27].z + (p[30].z - p[27].z) / 3};
  p[29] = {0, p[27].y + 2 * (p[30].y - p[27].y) / 3, p[27].z + 2 * (p[30].z - p[27].z) / 3};
  p[31] = FromModel(-55, -105, -85);
  p[32] = {-0.09, 0.95, -0.25};
  p[33] = FromModel(0, -120, -70);
  p[34] = {0.09, 0.95, -0.25};
  p[35] = FromModel(55, -105, -85);
  // Eyes: corners 0.5 apart, the lids at +-a so that the opening is 2a / width.
  const double a = m.eyeOpening * 0.5 / 2;
  const double eyeZ = -0.4;
  p[36] = FromModel(-225, 170, -135);
  p[37] = {-0.583, -a, eyeZ};
  p[38] = {-0.417, -a, eyeZ};
  p[39] = FromModel(-75, 170, -105);
  p[40] = {-0.417, a, eyeZ};
  p[41] = {-0.583, a, eyeZ};
  p[42] = FromModel(75, 170, -105);
  p[43] = {0.417, -a, eyeZ};
  p[44] = {0.583, -a, eyeZ};
  p[45] = FromModel(225, 170, -135);
  p[46] = {0.583, a, eyeZ};
  p[47] = {0.417, a, eyeZ};
  // Mouth about 1.25 below the eyes; the lips' middle stays on that line.
  const double my = 1.25, w = m.mouthWidth, gap = m.mouthGap * w, corner = my - m.cornerLift, mz = -0.4;
  p[48] = {-w / 2, corner, mz};
  p[49] = {-w / 4, my - 0.05 - gap / 2, mz};
  p[50] = {-0.08, my - 0.08 - gap / 2, mz};
  p[51] = {0, my - 0.07 - gap / 2, mz};
  p[52] = {0.08, my - 0.08 - gap / 2, mz};
  p[53] = {w / 4, my - 0.05 - gap / 2, mz};
  p[54] = {w / 2, corner, mz};
  p[55] = {w / 4, my + 0.05 + gap / 2, mz};
  p[56] = {0.08, my + 0.07 + gap / 2, mz};
  p[57] = {0, my + 0.07 + gap / 2, mz};
  p[58] = {-0.08, my + 0.07 + gap / 2, mz};
  p[59] = {-w / 4, my + 0.05 + gap / 2, mz};
  p[60] = {-w / 2 + 0.04, corner, mz};
  p[61] = {-0.1, my - gap / 2, mz};
  p[62] = {0, my - gap / 2, mz};
  p[63] = {0.1, my - gap / 2, mz};
  p[64] = {w / 2 - 0.04, corner, mz};
  p[65] = {0.1, my + gap / 2, mz};
  p[66] = {0, my + gap / 2, mz};
  p[67] = {-0.1, my + gap / 2, mz};

  const double rad = std::numbers::pi / 180;
  const double cy = std::cos(m.yaw * rad), sy = std::sin(m.yaw * rad);
  const double cp = std::cos(m.pitch * rad), sp = std::sin(m.pitch * rad);
  const double cr = std::cos(m.roll * rad), sr = std::sin(m.roll * rad);
  face::Landmarks out{};
  for (int i = 0; i < face::kLandmarkCount; ++i) {
    P3 q = p[i];
    // Yaw: the nose toward +x. Pitch: the nose up (-y) as the chin rises.
    const double x1 = q.x * cy + q.z * sy, z1 = -q.x * sy + q.z * cy;
    const double y2 = q.y * cp - z1 * sp;
    // Roll: clockwise as the picture shows it (y down).
    const double x3 = x1 * cr - y2 * sr, y3 = x1 * sr + y2 * cr;
    out[i] = {m.centreX + m.eyeDistance * x3, m.eyeY + m.eyeDistance * y3};
  }
  return out;
}

face::Face MakeFace(const MadeFace& made) {
  face::Face f;
  f.landmarks = MakeLandmarks(made);
  f.hasLandmarks = true;
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const face::Point& q : f.landmarks) {
    left = std::min(left, q.x), right = std::max(right, q.x);
    top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  }
  f.left = left, f.right = right, f.top = top, f.bottom = bottom;
  f.eyeLine = made.eyeY;
  f.centreX = made.centreX;
  f.chin = f.landmarks[8].y;
  f.crown = made.eyeY - 1.3 * made.eyeDistance;
  f.score = 1;
  return f;
}

}  // namespace face_test
