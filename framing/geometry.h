// The photograph's geometry for a full-frontal identity picture: the head
// from crown to chin a share of the picture's height, the eye line a share of
// the height up from the bottom, the face's middle near the middle of the
// width. Everything in upright picture pixels (x right, y down).
#ifndef TORVANE_FRAMING_GEOMETRY_H
#define TORVANE_FRAMING_GEOMETRY_H

#include "face/face.h"

namespace framing {

// A tiny slack so that a value exactly on a bound, computed through a
// division, still counts as on it.
inline constexpr double kEdgeSlack = 1e-9;

// Whole percent, as the settings keep them. A min above its max is taken the
// other way round.
struct FramingRules {
  int headMin = 70, headMax = 80;  // head height, of the picture's height
  int eyeMin = 50, eyeMax = 70;    // eye line, of the height, from the bottom
  int centreTolerance = 5;         // the face's middle within 50 % +- this of the width
};

// Where a face stands, in percent of the picture.
struct FaceMeasures {
  double headHeight = 0;  // chin - crown, of the height
  double eyeLine = 0;     // from the bottom, of the height
  double centre = 0;      // from the left, of the width
};
FaceMeasures Measure(const face::Face& face, int pictureWidth, int pictureHeight);

struct Band {
  double from = 0, to = 0;  // rows (or columns), from <= to
  bool met = false;
};

// The guide over the picture for one face. The eye band and the centre band
// stand still; the crown and chin bands are where the crown and the chin
// belong around the head's own middle, so both are met exactly when the head
// height is in its band.
struct Guide {
  Band crown, eyeLine, chin;  // rows
  Band centre;                // columns
  double centreLine = 0;      // column
  bool AllMet() const { return crown.met && eyeLine.met && chin.met && centre.met; }
};
Guide GuideFor(const face::Face& face, int pictureWidth, int pictureHeight, const FramingRules& rules);

// The targets the framing aims at: the middles of the bands.
struct FramingTargets {
  double headHeight = 0;  // pixels
  double eyeLine = 0;     // row
  double centre = 0;      // column
};
FramingTargets TargetsFor(int pictureWidth, int pictureHeight, const FramingRules& rules);

// How picture pixels land on the preview: unturned the crop is shown as it
// is; turned, the crop is drawn into the 480 x 600 preview.
struct PreviewScale {
  double x = 1, y = 1;
};
PreviewScale PreviewScaleFor(int rotation, int cropWidth, int cropHeight);

}  // namespace framing

#endif  // TORVANE_FRAMING_GEOMETRY_H
