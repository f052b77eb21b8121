// Quality measures of a photograph before it is kept: one face, framed as the
// framing rules want, in focus, well exposed, evenly lit, in front of a plain
// background. Plain C++ over the delivered picture (top-down BGR, as the
// picture library holds it after sharpening, turning, cropping and
// correction) and the faces found on it.
//
// Every check has a value, a pass range and a verdict. A check that could
// not be measured (no face, nothing of the background in view) is marked so
// and never passes.
#ifndef TORVANE_FRAMING_QUALITY_H
#define TORVANE_FRAMING_QUALITY_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

#include "framing/face.h"
#include "framing/geometry.h"
#include "framing/grey_picture.h"

namespace framing {

class FaceFinder;

// The pass ranges in whole units, as the settings keep them. Defaults are
// the settings' defaults (settings/settings_store.h, Quality*).
struct QualityRules {
  FramingRules framing;         // head_height, eye_line, centre
  int sharpnessMin = 32;        // sharpness, in hundredths (FaceSharpness)
  int exposureMin = 70;         // mean grey level of the face, 0..255
  int exposureMax = 210;
  int clippedMax = 5;           // % of the face at either end of the grey scale
  int illuminationMax = 25;     // % the darker half of the face is darker than the brighter
  int backgroundMax = 20;       // grey levels of spread around the head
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
};
inline constexpr size_t kQualityCheckCount = 8;

// "face_count", "head_height", "eye_line", "centre", "sharpness", "exposure",
// "illumination", "background".
std::string_view CheckName(QualityCheck check);

// One check's outcome. Values are in the report's units: a count for
// face_count, fractions of the picture's height or width for the geometry,
// the sharpness figure, mean grey level (0..255) for exposure, fractions for
// illumination, grey levels for background. A missing bound is open.
struct CheckResult {
  QualityCheck check = QualityCheck::kFaceCount;
  bool measured = false;
  double value = 0;
  std::optional<double> min, max;
  bool pass = false;
  // exposure only: the share of the face at either end of the grey scale
  // (dark and bright counted apart) and its ceiling.
  double clippedDark = 0, clippedBright = 0;
  double clippedMax = 0;
  // Why an unmeasured check could not be measured ("no face found").
  std::string_view why;
};

struct QualityResult {
  int width = 0, height = 0;
  std::vector<Face> faces;  // as found, largest first; the first is measured
  std::array<CheckResult, kQualityCheckCount> checks;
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

// BT.601 luma of a top-down BGR picture (`rowBytes` apart), full size.
GreyPicture GreyOf(const uint8_t* topDownBgr, int width, int height, size_t rowBytes);

// The checks on `grey` (the photograph's luma, full size) for `faces` (in
// its pixels, largest first). With no face every check but face_count is
// unmeasured; with more than one the largest is measured and face_count fails.
QualityResult MeasureQuality(const GreyPicture& grey, const std::vector<Face>& faces,
                             const QualityRules& rules);

// Finds the faces on the photograph with `finder` and measures it.
QualityResult MeasureQuality(const uint8_t* topDownBgr, int width, int height, size_t rowBytes,
                             FaceFinder& finder, const QualityRules& rules);

// The faces on a full-size grey photograph, largest first: the finder at
// full size, so that a second face down to about 80 pixels is counted too
// (about 30 ms on a 480 x 600 photograph; bench/quality_measure).
std::vector<Face> FindFacesForQuality(const GreyPicture& grey, FaceFinder& finder);

// The single measures, on a face box within `grey`; exposed for tests and
// calibration. The face is the box without its outer tenth on each side.
// Sharpness: the spread of the Laplacian over the spread of the grey levels
// on the face resampled to kSharpnessSize square (a smaller face is taken
// as it is), so it depends neither on the face's size nor on its contrast.
inline constexpr int kSharpnessSize = 96;
double FaceSharpness(const GreyPicture& grey, const Face& face);
struct FaceExposure {
  double mean = 0;                       // grey level
  double clippedDark = 0, clippedBright = 0;  // fractions at <= 5 and >= 250
};
FaceExposure MeasureExposure(const GreyPicture& grey, const Face& face);
// 1 - darker half's mean / brighter half's mean, halves split at the box's middle.
double FaceIllumination(const GreyPicture& grey, const Face& face);
// Standard deviation of the grey levels in the band around and above the
// head (outside the head); nullopt when too little of it is in the picture.
std::optional<double> BackgroundSpread(const GreyPicture& grey, const Face& face);

}  // namespace framing

#endif  // TORVANE_FRAMING_QUALITY_H
