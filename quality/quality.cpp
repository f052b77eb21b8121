/*
 * Turns a photograph, the faces on it and the rules into one verdict per check. The colour
 * overload makes the grey picture, has FindFacesForQuality find the faces and fit their landmarks,
 * then hands all of it to the grey overload, which measures the face nearest the middle. Each
 * figure goes through Ranged, or through Unmeasured when it could not be taken, and lands in the
 * slot its check's enum value indexes. Both ways out of the grey overload fill all eighteen slots.
 * The code holds no state of its own: the finder is the caller's, the landmark model shared.
 */
#include "quality/quality.h"

#include <algorithm>
#include <cmath>

#include "face/face_finder.h"
#include "face/landmark_model.h"
#include "quality/face_measures.h"

namespace quality {
namespace {

// Both bounds give way by kEdgeSlack, so a value on the edge does not fail through rounding. An
// absent bound passes everything on its side.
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

// Leaves measured and pass at their default false, so such a check holds the photograph back
// unless the caller also clears applies. The bounds are kept so that a reader still sees what was
// wanted. The reason is copied into the result, so a view of a temporary string will do.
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
// Bounds entered the wrong way round still make a range: 80 and 70 give 0.70 to 0.80.
Bounds Percent(int a, int b) {
  return {std::min(a, b) / 100.0, std::max(a, b) / 100.0};
}

double ReferenceFloor(const QualityRules& rules) { return std::clamp(rules.referenceMin, 0, 255); }

CheckResult ExposureCheck(const face::GreyPicture& grey, const face::Face& f, const QualityRules& rules,
                          const Shot& shot, Bounds outer) {
  // The same share sets how far in from either end darkEnd and brightEnd are read and is reported
  // as clippedMax, so range and report agree. 5 becomes 0.05.
  const double share = std::clamp(rules.clippedMax, 0, 100) / 100.0;
  const FaceExposure fe = MeasureExposure(grey, f, share, shot.topDownBgr, shot.rowBytes);
  const double mean = fe.mean;
  const double reference = PictureReference(grey);
  const double floor = ReferenceFloor(rules);
  // The face's tones moved as a whole: by this much more its brightest share
  // would reach kBurntLevel, by this much less its darkest would be black.
  double lo = std::max(outer.lo, mean + (kBlackLevel + 1 - fe.darkEnd));
  // With mean 120, darkEnd 30 and brightEnd 200 the tones could sink by 24 and rise by 49, giving
  // 96 to 169 within outer bounds of 20 and 250. A brightEnd of 250 or more puts the top below the
  // mean itself, and the check fails.
  const double hi = std::min(outer.hi, mean + (kBurntLevel - 1 - fe.brightEnd));
  // Darker exposure takes the picture's light down with the face: the face's
  // mean when that light would sit on its floor.
  lo = std::max(lo, reference > 0 ? mean * floor / reference : floor > 0 ? 255.0 : 0.0);
  // By now a picture light of 100 against a floor of 110 has raised the bottom for a mean of 120
  // to 132, above the mean. A picture light of 0 with a floor set asks for 255. lo may end up
  // above hi; no sorting here, as then the face is to fail.
  CheckResult e = Ranged(QualityCheck::kExposure, mean, lo, hi);
  e.clippedDark = fe.clippedDark;
  e.clippedBright = fe.clippedBright;
  e.clippedMax = share;
  e.reference = reference;
  e.referenceMin = floor;
  return e;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// check added without a name.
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
    case QualityCheck::kEyesOpen: return "eyes_open";
    case QualityCheck::kMouthClosed: return "mouth_closed";
    case QualityCheck::kExpression: return "expression";
    case QualityCheck::kPoseYaw: return "pose_yaw";
    case QualityCheck::kPosePitch: return "pose_pitch";
    case QualityCheck::kPoseRoll: return "pose_roll";
    case QualityCheck::kInterEyeDistance: return "inter_eye_distance";
    case QualityCheck::kGlassesGlare: return "glasses_glare";
    case QualityCheck::kRedEye: return "red_eye";
    case QualityCheck::kHeadWhole: return "head_whole";
  }
  return "unknown";
}

// A check that applies but was not measured fails the photograph: red_eye without the flash is
// passed over, while red_eye with the flash but no colour picture is not.
bool QualityResult::Pass() const {
  return std::all_of(checks.begin(), checks.end(),
                     [](const CheckResult& c) { return !c.applies || (c.measured && c.pass); });
}

QualityResult MeasureQuality(const face::GreyPicture& grey, const std::vector<face::Face>& faces, const QualityRules& rules,
                             const Shot& shot) {
  QualityResult q;
  q.width = grey.width;
  q.height = grey.height;
  q.faces = faces;
  q.measured = face::NearestTheMiddle(faces, grey.width, grey.height);
  // The slot comes from the result's own check field, whose default is kFaceCount: a result built
  // without setting it would overwrite the face count.
  auto set = [&q](CheckResult c) { q.checks[static_cast<size_t>(c.check)] = c; };

  set(Ranged(QualityCheck::kFaceCount, static_cast<double>(faces.size()), 1.0, 1.0));

  const Bounds head = Percent(rules.framing.headMin, rules.framing.headMax);
  const Bounds eye = Percent(rules.framing.eyeMin, rules.framing.eyeMax);
  // The sign is dropped, as for the pose limits below, so that the lower bound never exceeds the
  // upper. A tolerance of 5 gives 0.45 to 0.55.
  const double tolerance = std::abs(rules.framing.centreTolerance) / 100.0;
  const Bounds centre{0.5 - tolerance, 0.5 + tolerance};
  const double sharpnessMin = rules.sharpnessMin / 100.0;
  const Bounds exposure{double(std::min(rules.exposureMin, rules.exposureMax)),
                        double(std::max(rules.exposureMin, rules.exposureMax))};
  const double illuminationMax = rules.illuminationMax / 100.0;
  const double backgroundMax = rules.backgroundMax;
  const double eyesMin = rules.eyesOpenMin / 100.0, mouthMax = rules.mouthOpenMax / 100.0;
  const double liftMax = rules.smileLiftMax / 100.0, widthMax = rules.mouthWidthMax / 100.0;
  const double yaw = std::abs(rules.yawMax), pitch = std::abs(rules.pitchMax), roll = std::abs(rules.rollMax);
  const double eyeDistanceMin = rules.eyeDistanceMin;
  const double glareMax = rules.glareMax / 100.0, redMax = rules.redEyeMax / 100.0;
  // The face's own checks, all unmeasured for one reason.
  auto faceChecksUnmeasured = [&](std::string_view why) {
    set(Unmeasured(QualityCheck::kEyesOpen, eyesMin, std::nullopt, why));
    set(Unmeasured(QualityCheck::kMouthClosed, std::nullopt, mouthMax, why));
    // The expression has two ceilings but only one max, so the mouth's width limit is carried in
    // its own field here too.
    CheckResult x = Unmeasured(QualityCheck::kExpression, std::nullopt, liftMax, why);
    x.mouthWidthMax = widthMax;
    set(x);
    set(Unmeasured(QualityCheck::kPoseYaw, -yaw, yaw, why));
    set(Unmeasured(QualityCheck::kPosePitch, -pitch, pitch, why));
    set(Unmeasured(QualityCheck::kPoseRoll, -roll, roll, why));
    set(Unmeasured(QualityCheck::kInterEyeDistance, eyeDistanceMin, std::nullopt, why));
    set(Unmeasured(QualityCheck::kGlassesGlare, std::nullopt, glareMax, why));
    // Without the flash this reason wins over the one handed in: landmarks would not have made the
    // check apply.
    CheckResult red = Unmeasured(QualityCheck::kRedEye, std::nullopt, redMax, shot.flash ? why : "not a flash photograph");
    red.applies = shot.flash;
    set(red);
  };

  // A face wholly off the picture (possible only for boxes handed in) has
  // nothing to measure either.
  const bool onPicture = q.measured < faces.size() && grey.width > 0 && grey.height > 0 &&
                         faces[q.measured].right > 0 && faces[q.measured].bottom > 0 &&
                         faces[q.measured].left < grey.width && faces[q.measured].top < grey.height;
  // Past this return q.measured is known to be a valid index and the picture's sides to be above
  // zero, which the divisions by its height further down need.
  if (!onPicture) {
    set(Unmeasured(QualityCheck::kHeadHeight, head.lo, head.hi));
    set(Unmeasured(QualityCheck::kEyeLine, eye.lo, eye.hi));
    set(Unmeasured(QualityCheck::kCentre, centre.lo, centre.hi));
    set(Unmeasured(QualityCheck::kSharpness, sharpnessMin, std::nullopt));
    // This photograph's own exposure range needs a face's tones, so only the outer bounds can be
    // given.
    CheckResult e = Unmeasured(QualityCheck::kExposure, exposure.lo, exposure.hi);
    e.clippedMax = rules.clippedMax / 100.0;
    e.referenceMin = ReferenceFloor(rules);
    set(e);
    set(Unmeasured(QualityCheck::kIllumination, std::nullopt, illuminationMax));
    set(Unmeasured(QualityCheck::kBackground, std::nullopt, backgroundMax));
    faceChecksUnmeasured("no face found");
    set(Unmeasured(QualityCheck::kHeadWhole, 0.0, std::nullopt));
    return q;
  }

  const face::Face& f = faces[q.measured];
  // The framing measures come in per cent, the bounds above are fractions, hence the divisions by
  // 100.
  const framing::FaceMeasures m = framing::Measure(f, grey.width, grey.height);
  set(Ranged(QualityCheck::kHeadHeight, m.headHeight / 100, head.lo, head.hi));
  set(Ranged(QualityCheck::kEyeLine, m.eyeLine / 100, eye.lo, eye.hi));
  set(Ranged(QualityCheck::kCentre, m.centre / 100, centre.lo, centre.hi));
  set(Ranged(QualityCheck::kSharpness, FaceSharpness(grey, f), sharpnessMin, std::nullopt));

  set(ExposureCheck(grey, f, rules, shot, exposure));

  set(Ranged(QualityCheck::kIllumination, FaceIllumination(grey, f), std::nullopt, illuminationMax));
  if (const std::optional<double> spread = BackgroundSpread(grey, f)) {
    set(Ranged(QualityCheck::kBackground, *spread, std::nullopt, backgroundMax));
  } else {
    set(Unmeasured(QualityCheck::kBackground, std::nullopt, backgroundMax, "too little of it in the picture"));
  }

  // The shot's reason tells that there was no model to use; when it is empty, the model was there
  // but did not place the marks on this face.
  if (!f.hasLandmarks) {
    faceChecksUnmeasured(shot.noLandmarks.empty() ? "the landmarks could not be placed" : shot.noLandmarks);
  } else {
    const face::Landmarks& marks = f.landmarks;
    set(Ranged(QualityCheck::kEyesOpen, EyeOpening(grey, marks), eyesMin, std::nullopt));
    set(Ranged(QualityCheck::kMouthClosed, MouthOpening(marks), std::nullopt, mouthMax));
    const MouthShape mouth = MeasureMouth(marks);
    CheckResult x = Ranged(QualityCheck::kExpression, mouth.cornerLift, std::nullopt, liftMax);
    x.mouthWidth = mouth.width;
    x.mouthWidthMax = widthMax;
    // Ranged has judged the corners' lift alone. The width must hold as well, with the same slack,
    // so a wide mouth with level corners still fails.
    x.pass = x.pass && mouth.width <= widthMax + framing::kEdgeSlack;
    set(x);
    const HeadPose pose = EstimatePose(marks);
    set(Ranged(QualityCheck::kPoseYaw, pose.yaw, -yaw, yaw));
    set(Ranged(QualityCheck::kPosePitch, pose.pitch, -pitch, pitch));
    set(Ranged(QualityCheck::kPoseRoll, pose.roll, -roll, roll));
    set(Ranged(QualityCheck::kInterEyeDistance, InterEyeDistance(marks), eyeDistanceMin, std::nullopt));
    set(Ranged(QualityCheck::kGlassesGlare, GlassesGlare(grey, marks), std::nullopt, glareMax));
    // Nothing comes back either for want of the flash or because the eyes could not be read in
    // colour. The branch below tells the two apart, and only the first makes the check not apply.
    const std::optional<double> red =
        shot.flash ? RedEye(shot.topDownBgr, grey.width, grey.height, shot.rowBytes, marks) : std::nullopt;
    if (red) {
      set(Ranged(QualityCheck::kRedEye, *red, std::nullopt, redMax));
    } else {
      CheckResult r = Unmeasured(QualityCheck::kRedEye, std::nullopt, redMax,
                                 !shot.flash ? "not a flash photograph" : "no colour picture of the eyes");
      r.applies = shot.flash;
      set(r);
    }
  }
  // Hair included: the crown is found on the picture above the face.
  const double room = std::min(f.crown, grey.height - f.chin) / grey.height;
  set(Ranged(QualityCheck::kHeadWhole, room, 0.0, std::nullopt));
  return q;
}

// *noLandmarks is written only when faces were found and the model could not be had; otherwise the
// caller's string stays as it was.
std::vector<face::Face> FindFacesForQuality(const face::GreyPicture& grey, face::FaceFinder& finder,
                                            std::string* noLandmarks) {
  std::vector<face::Face> faces = finder.Find(grey, 1);
  // Leaves before the shared model is asked for, so a picture without faces does not wait for it
  // to be read.
  if (faces.empty()) return faces;
  std::string why;
  if (const std::shared_ptr<const face::LandmarkModel> model = face::SharedLandmarkModel(&why)) {
    // Fit goes first: PlaceByLandmarks works from the marks it has put on each face.
    model->Fit(grey, &faces);
    for (face::Face& f : faces) face::PlaceByLandmarks(&f);
  } else if (noLandmarks) {
    *noLandmarks = why;
  }
  return faces;
}

QualityResult MeasureQuality(const uint8_t* topDownBgr, int width, int height, size_t rowBytes,
                             face::FaceFinder& finder, const QualityRules& rules, bool flash) {
  const face::GreyPicture grey = GreyOf(topDownBgr, width, height, rowBytes);
  Shot shot;
  // The picture is borrowed, not copied, and must outlive the call. Exposure reads it too, with or
  // without the flash, to count as burnt out only what has two channels at the top.
  shot.topDownBgr = topDownBgr;
  shot.rowBytes = rowBytes;
  shot.flash = flash;
  // Has to run before the measuring, since it fills in the shot's reason for missing landmarks.
  const std::vector<face::Face> faces = FindFacesForQuality(grey, finder, &shot.noLandmarks);
  return MeasureQuality(grey, faces, rules, shot);
}

}  // namespace quality
