#include "quality/quality.h"

#include <algorithm>
#include <cmath>

#include "face/face_finder.h"

namespace quality {
namespace {

CheckResult Ranged(QualityCheck check, double value, std::optional<double> min, std::optional<double> max) {
  CheckResult c;
  c.check = check;
  c.measured = true;
  c.value = value;
  c.min = min;
  c.max = max;
  c.pass = (!min || value >= *min - framing::kEdgeSlack) && (!max || value <= *max + framing::kEdgeSlack);
  return c;
}

CheckResult Unmeasured(QualityCheck check, std::optional<double> min, std::optional<double> max,
                       std::string_view why = "no face found") {
  CheckResult c;
  c.check = check;
  c.why = why;
  c.min = min;
  c.max = max;
  return c;
}

struct Bounds {
  double lo, hi;
};
Bounds Percent(int a, int b) {
  return {std::min(a, b) / 100.0, std::max(a, b) / 100.0};
}

}  // namespace

std::string_view CheckName(QualityCheck check) {
  switch (check) {
    case QualityCheck::kFaceCount: return "face_count";
    case QualityCheck::kHeadHeight: return "head_height";
    case QualityCheck::kEyeLine: return "eye_line";
    case QualityCheck::kCentre: return "centre";
    case QualityCheck::kSharpness: return "sharpness";
    case QualityCheck::kExposure: return "exposure";
    case QualityCheck::kIllumination: return "illumination";
    case QualityCheck::kBackground: return "background";
  }
  return "unknown";
}

bool QualityResult::Pass() const {
  return std::all_of(checks.begin(), checks.end(), [](const CheckResult& c) { return c.measured && c.pass; });
}

QualityResult MeasureQuality(const face::GreyPicture& grey, const std::vector<face::Face>& faces, const QualityRules& rules) {
  QualityResult q;
  q.width = grey.width;
  q.height = grey.height;
  q.faces = faces;
  auto set = [&q](CheckResult c) { q.checks[static_cast<size_t>(c.check)] = c; };

  set(Ranged(QualityCheck::kFaceCount, static_cast<double>(faces.size()), 1.0, 1.0));

  const Bounds head = Percent(rules.framing.headMin, rules.framing.headMax);
  const Bounds eye = Percent(rules.framing.eyeMin, rules.framing.eyeMax);
  const double tolerance = std::abs(rules.framing.centreTolerance) / 100.0;
  const Bounds centre{0.5 - tolerance, 0.5 + tolerance};
  const double sharpnessMin = rules.sharpnessMin / 100.0;
  const Bounds exposure{double(std::min(rules.exposureMin, rules.exposureMax)),
                        double(std::max(rules.exposureMin, rules.exposureMax))};
  const double illuminationMax = rules.illuminationMax / 100.0;
  const double backgroundMax = rules.backgroundMax;

  // A face wholly off the picture (possible only for boxes handed in) has
  // nothing to measure either.
  const bool onPicture = !faces.empty() && grey.width > 0 && grey.height > 0 &&
                         faces[0].right > 0 && faces[0].bottom > 0 && faces[0].left < grey.width &&
                         faces[0].top < grey.height;
  if (!onPicture) {
    set(Unmeasured(QualityCheck::kHeadHeight, head.lo, head.hi));
    set(Unmeasured(QualityCheck::kEyeLine, eye.lo, eye.hi));
    set(Unmeasured(QualityCheck::kCentre, centre.lo, centre.hi));
    set(Unmeasured(QualityCheck::kSharpness, sharpnessMin, std::nullopt));
    CheckResult e = Unmeasured(QualityCheck::kExposure, exposure.lo, exposure.hi);
    e.clippedMax = rules.clippedMax / 100.0;
    set(e);
    set(Unmeasured(QualityCheck::kIllumination, std::nullopt, illuminationMax));
    set(Unmeasured(QualityCheck::kBackground, std::nullopt, backgroundMax));
    return q;
  }

  const face::Face& f = faces[0];
  const framing::FaceMeasures m = framing::Measure(f, grey.width, grey.height);
  set(Ranged(QualityCheck::kHeadHeight, m.headHeight / 100, head.lo, head.hi));
  set(Ranged(QualityCheck::kEyeLine, m.eyeLine / 100, eye.lo, eye.hi));
  set(Ranged(QualityCheck::kCentre, m.centre / 100, centre.lo, centre.hi));
  set(Ranged(QualityCheck::kSharpness, FaceSharpness(grey, f), sharpnessMin, std::nullopt));

  const FaceExposure fe = MeasureExposure(grey, f);
  CheckResult e = Ranged(QualityCheck::kExposure, fe.mean, exposure.lo, exposure.hi);
  e.clippedDark = fe.clippedDark;
  e.clippedBright = fe.clippedBright;
  e.clippedMax = rules.clippedMax / 100.0;
  e.pass = e.pass && fe.clippedDark + fe.clippedBright <= e.clippedMax + framing::kEdgeSlack;
  set(e);

  set(Ranged(QualityCheck::kIllumination, FaceIllumination(grey, f), std::nullopt, illuminationMax));
  if (const std::optional<double> spread = BackgroundSpread(grey, f)) {
    set(Ranged(QualityCheck::kBackground, *spread, std::nullopt, backgroundMax));
  } else {
    set(Unmeasured(QualityCheck::kBackground, std::nullopt, backgroundMax, "too little of it in the picture"));
  }
  return q;
}

std::vector<face::Face> FindFacesForQuality(const face::GreyPicture& grey, face::FaceFinder& finder) {
  return finder.Find(grey, 1);
}

QualityResult MeasureQuality(const uint8_t* topDownBgr, int width, int height, size_t rowBytes,
                             face::FaceFinder& finder, const QualityRules& rules) {
  const face::GreyPicture grey = GreyOf(topDownBgr, width, height, rowBytes);
  return MeasureQuality(grey, FindFacesForQuality(grey, finder), rules);
}

}  // namespace quality
