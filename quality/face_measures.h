// The measures of the face itself, from its 68 landmarks (face/face.h) and
// the pixels around them. Plain geometry; each is defined in words beside
// its declaration. Points are in picture pixels, x right, y down; "left" and
// "right" are the picture's.
#ifndef TORVANE_QUALITY_FACE_MEASURES_H
#define TORVANE_QUALITY_FACE_MEASURES_H

#include <cstddef>
#include <cstdint>
#include <optional>

#include "face/face.h"
#include "face/grey_picture.h"

namespace quality {

// The mean of an eye's six points; left: the eye on the picture's left (36-41).
face::Point EyeCentre(const face::Landmarks& marks, bool left);

// Pixels between the two eye centres.
double InterEyeDistance(const face::Landmarks& marks);

// The opening of the less open eye: the mean of its two lid-to-lid distances
// (37-41, 38-40; 43-47, 44-46) over its width, corner to corner. About 0.3
// for an open eye, under 0.1 for a closed one.
double EyeOpening(const face::Landmarks& marks);

// The same, with each eye's opening also read off the picture, and the
// smaller of the two kept: across the eye, at its middle and a twelfth of
// its width to either side, the run of pixels about its centre line that
// differ from the skin around it by more than 30 % (its white, iris, pupil
// and the lids' lashes), median of those found, over the eye's width. The
// fitted lids of a shut eye can stay apart on a face whose lids show little
// contrast; its picture does not. Where no such run is found near the
// centre line (too few columns) the fit alone counts.
double EyeOpening(const face::GreyPicture& grey, const face::Landmarks& marks);

// The gap between the inner edges of the lips (61-67, 62-66, 63-65, mean)
// over the mouth's width (48-54). 0 for a closed mouth.
double MouthOpening(const face::Landmarks& marks);

// The mouth's shape against the face, with the head's roll taken out:
// width, corner to corner, over the eye distance; and the corners' lift,
// how far the corners (48, 54) sit above the middle of the lips (51, 57,
// 62, 66) over the eye distance (positive: corners up, a smile).
struct MouthShape {
  double width = 0;
  double cornerLift = 0;
};
MouthShape MeasureMouth(const face::Landmarks& marks);

// The head's pose in degrees: yaw positive when the face turns toward the
// picture's right, pitch positive when the chin rises, roll positive when
// the head leans clockwise as the picture shows it. Roll is the eye line's
// slope; yaw and pitch come from a generic head's eye corners and nose
// fitted by a scaled orthographic projection (least squares), good for the
// small turns an identity picture allows.
struct HeadPose {
  double yaw = 0, pitch = 0, roll = 0;
};
HeadPose EstimatePose(const face::Landmarks& marks);

// The share of the lens areas (around each eye, brow to cheek, corner to
// corner and a little beyond, the eye's own outline, grown by a quarter, left
// out: its white and catch light are no glare) that is burnt out in patches:
// pixels 40 grey levels above the area's median (the skin's own level), at
// least 235 and at most 250 (on a light skin, median 230, only what is burnt
// out), with their eight neighbours as bright. The larger of the two lenses.
double GlassesGlare(const face::GreyPicture& grey, const face::Landmarks& marks);

// The share of the pupils (a disc of radius 0.15 of the eye's width around
// each eye centre) that is red: red at least 80 and at least 2.5 times green
// and blue (a ruddy skin at the lids reaches about 2). The larger of the two eyes. nullopt when no pupil pixel is in
// the picture.
std::optional<double> RedEye(const uint8_t* topDownBgr, int width, int height, size_t rowBytes,
                             const face::Landmarks& marks);

}  // namespace quality

#endif  // TORVANE_QUALITY_FACE_MEASURES_H
