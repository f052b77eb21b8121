/*
 * Converts a face's pixel positions into percentages of the picture, and percent rules back into
 * pixel bands and aim points. GuideFor judges the bands on Measure's percentages but places them
 * in pixels. TargetsFor sorts the same rules, so it aims at the bands' middles.
 */
#include "framing/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace framing {
namespace {

struct Range {
  double lo, hi;
};
Range Sorted(int a, int b) { return a <= b ? Range{double(a), double(b)} : Range{double(b), double(a)}; }

bool Within(double v, Range r) { return v >= r.lo - kEdgeSlack && v <= r.hi + kEdgeSlack; }

}  // namespace

FaceMeasures Measure(const face::Face& face, int pictureWidth, int pictureHeight) {
  FaceMeasures m;
  // An empty picture keeps every measure at 0, avoiding a division by zero.
  if (pictureWidth <= 0 || pictureHeight <= 0) return m;
  m.headHeight = (face.chin - face.crown) * 100.0 / pictureHeight;
  m.eyeLine = (pictureHeight - face.eyeLine) * 100.0 / pictureHeight;
  m.centre = face.centreX * 100.0 / pictureWidth;
  return m;
}

Guide GuideFor(const face::Face& face, int pictureWidth, int pictureHeight, const FramingRules& rules) {
  Guide g;
  const double w = pictureWidth, h = pictureHeight;
  const FaceMeasures m = Measure(face, pictureWidth, pictureHeight);
  const Range head = Sorted(rules.headMin, rules.headMax);
  const Range eye = Sorted(rules.eyeMin, rules.eyeMax);
  // A negative tolerance acts as its positive, keeping lo at or below hi.
  const Range centre{50.0 - std::abs(rules.centreTolerance), 50.0 + std::abs(rules.centreTolerance)};

  const double middle = (face.crown + face.chin) / 2;
  // Dividing by 200 takes half of a percentage: 70 to 80 % of 600 rows around middle 300 puts the
  // crown at 60 to 90.
  g.crown = {middle - head.hi * h / 200, middle - head.lo * h / 200, Within(m.headHeight, head)};
  g.chin = {middle + head.lo * h / 200, middle + head.hi * h / 200, g.crown.met};
  // Rows grow downwards, so the higher percentage gives the upper edge.
  g.eyeLine = {h - eye.hi * h / 100, h - eye.lo * h / 100, Within(m.eyeLine, eye)};
  g.centre = {centre.lo * w / 100, centre.hi * w / 100, Within(m.centre, centre)};
  g.centreLine = w / 2;
  return g;
}

FramingTargets TargetsFor(int pictureWidth, int pictureHeight, const FramingRules& rules) {
  const Range head = Sorted(rules.headMin, rules.headMax);
  const Range eye = Sorted(rules.eyeMin, rules.eyeMax);
  FramingTargets t;
  t.headHeight = (head.lo + head.hi) / 200 * pictureHeight;
  t.eyeLine = pictureHeight - (eye.lo + eye.hi) / 200 * pictureHeight;
  t.centre = pictureWidth / 2.0;
  return t;
}

PreviewScale PreviewScaleFor(int rotation, int cropWidth, int cropHeight) {
  // Scale 1 also covers an empty crop, which would otherwise divide by zero.
  if (rotation == 0 || cropWidth <= 0 || cropHeight <= 0) return {};
  return {480.0 / cropWidth, 600.0 / cropHeight};
}

}  // namespace framing
