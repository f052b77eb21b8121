// Quality measures of a photograph before it is kept: one face, framed as the
// framing rules want, in focus, well exposed, evenly lit, in front of a plain
// background. Plain C++ over the delivered picture (top-down BGR, as the
// picture library holds it after sharpening, turning, cropping and
// correction) and the faces found on it.
//
// Every check has a value, a pass range and a verdict. A check that could
// not be measured (no face, nothing of the background in view) is marked so
// and never passes.
#ifndef TORVANE_QUALITY_QUALITY_H
#define TORVANE_QUALITY_QUALITY_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

#include "face/face.h"
#include "framing/geometry.h"
#include "face/grey_picture.h"

namespace face {
class FaceFinder;
}  // namespace face

namespace quality {

// The pass ranges in whole units, as the settings keep them. Defaults are
// the settings' defaults (settings/settings_store.h, Quality*).
struct QualityRules {
  framing::FramingRules framing;         // head_height, eye_line, centre
  int sharpnessMin = 32;        // sharpness, in hundredths (FaceSharpness)
  int exposureMin = 20;         // outer bounds on the face's mean grey level, 0..255
  int exposureMax = 250;
  int clippedMax = 5;           // % of the face black, and apart % burnt out
  int referenceMin = 110;       // grey level the picture's brightest 2 % reach at least
  int illuminationMax = 25;     // % the darker half of the face is darker than the brighter
  int backgroundMax = 20;       // grey levels of spread around the head
  // The face's own checks (quality/face_measures.h).
  int eyesOpenMin = 20;         // hundredths of the less open eye's opening
  int mouthOpenMax = 20;        // hundredths: lips' gap over the mouth's width
  int smileLiftMax = 5;         // hundredths of the eye distance the corners rise
  int mouthWidthMax = 100;      // hundredths of the eye distance
  int yawMax = 5;               // degrees either way
  int pitchMax = 5;
  int rollMax = 8;
  int eyeDistanceMin = 90;      // pixels between the eye centres
  int glareMax = 3;             // % of a lens area burnt out
  int redEyeMax = 20;           // % of a pupil red (flash photographs)
};

// The checks, in the order reports list them.
enum class QualityCheck : uint8_t {
  kFaceCount,
  kHeadHeight,
  kEyeLine,
  kCentre,
  kSharpness,
  kExposure,
  kIllumination,
  kBackground,
  kEyesOpen,
  kMouthClosed,
  kExpression,
  kPoseYaw,
  kPosePitch,
  kPoseRoll,
  kInterEyeDistance,
  kGlassesGlare,
  kRedEye,
  kHeadWhole,
};
inline constexpr size_t kQualityCheckCount = 18;

// "face_count", "head_height", "eye_line", "centre", "sharpness", "exposure",
// "illumination", "background", "eyes_open", "mouth_closed", "expression",
// "pose_yaw", "pose_pitch", "pose_roll", "inter_eye_distance",
// "glasses_glare", "red_eye", "head_whole".
std::string_view CheckName(QualityCheck check);

// One check's outcome. Values are in the report's units: a count for
// face_count, fractions of the picture's height or width for the geometry,
// the sharpness figure, the face's mean grey level (0..255) for exposure
// (its range this photograph's: see MeasureQuality), fractions for
// illumination, grey levels for background; for the face's own checks the
// measures of quality/face_measures.h (eyes_open and mouth_closed ratios,
// expression the corners' lift, signed degrees for the pose, pixels for
// inter_eye_distance, shares for glasses_glare and red_eye), and for
// head_whole the smaller room above the crown and below the chin, of the
// height (negative: cut off). A missing bound is open.
struct CheckResult {
  QualityCheck check = QualityCheck::kFaceCount;
  bool measured = false;
  double value = 0;
  std::optional<double> min, max;
  bool pass = false;
  // exposure only: the share of the face black and burnt out (counted
  // apart, each against the ceiling), the picture's own light
  // (PictureReference) and its floor.
  double clippedDark = 0, clippedBright = 0;
  double clippedMax = 0;
  double reference = 0, referenceMin = 0;
  // expression only: the mouth's width over the eye distance and its ceiling.
  double mouthWidth = 0, mouthWidthMax = 0;
  // Why an unmeasured check could not be measured ("no face found").
  std::string why;
  // false: the check does not apply to this picture (red_eye without the
  // flash); unmeasured, it does not hold the photograph's pass back.
  bool applies = true;
};

struct QualityResult {
  int width = 0, height = 0;
  std::vector<face::Face> faces;  // as found, largest first
  size_t measured = 0;            // the face measured: the one nearest the middle
  std::array<CheckResult, kQualityCheckCount> checks;
  // Every check that applies measured and passed.
  bool Pass() const;
  const CheckResult& Of(QualityCheck check) const { return checks[static_cast<size_t>(check)]; }
};

// The operator's line for one check: what is wrong and what is wanted
// ("Face too small: 58 % of the height, want 70–80 %", "No face found",
// "2 faces in the picture"), or what was found when it passed ("Head height
// 74 %"). UTF-8; numbers with a '.' whatever the locale.
std::string OperatorLine(const CheckResult& check);
// The same line as a text to show in the operator's language.
platform::Text OperatorText(const CheckResult& check);

// What the face's checks need beyond the grey picture.
struct Shot {
  // The picture in colour (top-down BGR, as the grey was made from), for
  // red_eye; nullptr leaves it unmeasured.
  const uint8_t* topDownBgr = nullptr;
  size_t rowBytes = 0;
  bool flash = false;  // red_eye is measured on flash photographs only
  // Why faces without landmarks have none ("no landmark model at PATH");
  // empty: the model could not place them on this face.
  std::string noLandmarks;
};

// BT.601 luma of a top-down BGR picture (`rowBytes` apart), full size.
face::GreyPicture GreyOf(const uint8_t* topDownBgr, int width, int height, size_t rowBytes);

// The checks on `grey` (the photograph's luma, full size) for `faces` (in
// its pixels, largest first). With no face every check but face_count is
// unmeasured; with more than one the one nearest the middle is measured
// (the one the guide follows) and face_count fails. The face's own checks
// need its landmarks; without them they are unmeasured.
//
// Exposure is judged by what it spoils rather than by one grey window, which
// would call very light skin over-exposed and very dark skin under-exposed:
// the range is the means this face could have on this photograph. Its top
// is where more than clippedMax would burn out were the face's tones moved
// up, its bottom the higher of where more than clippedMax would turn black
// and the mean the face would have were the picture's own light brought
// down to referenceMin; exposureMin..Max bound both from outside. So the
// mean lies outside the range exactly when the face is burnt out, black, or
// the whole picture too dark.
QualityResult MeasureQuality(const face::GreyPicture& grey, const std::vector<face::Face>& faces,
                             const QualityRules& rules, const Shot& shot = {});

// Finds the faces on the photograph with `finder` and measures it.
QualityResult MeasureQuality(const uint8_t* topDownBgr, int width, int height, size_t rowBytes,
                             face::FaceFinder& finder, const QualityRules& rules, bool flash = false);

// The faces on a full-size grey photograph, largest first: the finder at
// full size, so that a second face down to about 80 pixels is counted too
// (about 30 ms on a 480 x 600 photograph; bench/quality_measure).
// Their landmarks too, from the shared model (waited for while the face
// worker reads it); *noLandmarks says why there are none when it cannot be read.
std::vector<face::Face> FindFacesForQuality(const face::GreyPicture& grey, face::FaceFinder& finder,
                                            std::string* noLandmarks = nullptr);

// The single measures, on a face box within `grey`; exposed for tests and
// calibration. The face is the box without its outer tenth on each side.
// Sharpness: the spread of the Laplacian over the spread of the grey levels
// on the face resampled to kSharpnessSize square (a smaller face is taken
// as it is), so it depends neither on the face's size nor on its contrast.
inline constexpr int kSharpnessSize = 96;
double FaceSharpness(const face::GreyPicture& grey, const face::Face& face);
// Exposure on the face: its mean grey level; the share of it black and the
// share burnt out, counted in patches of kExposurePatch x kExposurePatch
// pixels (their means): black at grey <= kBlackLevel, burnt out with two
// channels >= kBurntLevel, read from `topDownBgr` when given, else the grey
// (skin burns out in red first, and red alone still leaves the face's tones
// in the other two); and the levels its darkest and brightest `share` of
// patches reach, that is the level of the patch just past that share from
// either end. darkEnd <= kBlackLevel exactly when more than `share` is
// black; brightEnd >= kBurntLevel exactly when more than `share` is burnt out.
inline constexpr int kBlackLevel = 5;
inline constexpr int kBurntLevel = 250;
inline constexpr int kExposurePatch = 2;
struct FaceExposure {
  double mean = 0;                            // grey level
  double clippedDark = 0, clippedBright = 0;  // fractions
  int darkEnd = 0, brightEnd = 0;             // grey level; second brightest channel
};
FaceExposure MeasureExposure(const face::GreyPicture& grey, const face::Face& face, double share = 0.05,
                             const uint8_t* topDownBgr = nullptr, size_t rowBytes = 0);
// The picture's own light: the grey level its brightest kReferenceShare
// reach (read on every second pixel of every second row), wherever they are
// (the backdrop, a collar, the face's highlights).
// It follows the exposure, not the skin, so a picture far too dark reads
// low whatever the subject's tone.
inline constexpr double kReferenceShare = 0.02;
int PictureReference(const face::GreyPicture& grey);
// 1 - darker half's mean / brighter half's mean, halves split at the box's middle.
double FaceIllumination(const face::GreyPicture& grey, const face::Face& face);
// Standard deviation of the grey levels in the band around and above the
// head (outside the head); nullopt when too little of it is in the picture.
std::optional<double> BackgroundSpread(const face::GreyPicture& grey, const face::Face& face);

}  // namespace quality

#endif  // TORVANE_QUALITY_QUALITY_H
