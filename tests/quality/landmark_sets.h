// Made 68-point landmark sets: a frontal face drawn from a few numbers (eye
// opening, mouth gap, corner lift and width), turned as a solid head turns
// (yaw, pitch, roll in the station's signs) and placed in a picture. For the
// face measures' tables: each measure at, just inside and just outside its
// range, with nothing of a detector in the way.
#ifndef TORVANE_TESTS_QUALITY_LANDMARK_SETS_H
#define TORVANE_TESTS_QUALITY_LANDMARK_SETS_H

#include "face/face.h"

namespace face_test {

struct MadeFace {
  double eyeOpening = 0.3;   // lids apart over the eye's width
  double mouthGap = 0;       // inner lips apart over the mouth's width
  double cornerLift = 0;     // of the eye distance
  double mouthWidth = 0.8;   // of the eye distance
  double yaw = 0, pitch = 0, roll = 0;  // degrees
  double eyeDistance = 120;  // pixels, frontal
  double centreX = 240, eyeY = 250;
};

face::Landmarks MakeLandmarks(const MadeFace& made);

// A face box around those landmarks, with crown and chin, as the finder
// gives it after fitting them.
face::Face MakeFace(const MadeFace& made);

}  // namespace face_test

#endif  // TORVANE_TESTS_QUALITY_LANDMARK_SETS_H
