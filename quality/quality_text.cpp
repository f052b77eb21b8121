// The operator's lines. Numbers go through std::to_chars: the station runs
// with the user's locale, which must not turn 0.5 into "0,5".
#include <charconv>
#include <cmath>
#include <iterator>

#include "quality/quality.h"

namespace quality {
namespace {

using platform::Text;
using platform::Words;
// Each text names its context itself, as lupdate reads it: "PhotographChecks".

std::string Number(double v, int decimals) {
  // The fixed format keeps exponents out of the operator's text, and the digits are cut at r.ptr
  // because to_chars adds no terminator.
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string s(buffer, r.ptr);
  // A small negative value rounds to a signed zero: -0.04 at one decimal comes out as "-0.0" and
  // is shown as "0.0". The three spellings cover the 0 to 2 decimals used in this file; more
  // decimals would need another one.
  if (s == "-0" || s == "-0.0" || s == "-0.00") s.erase(0, 1);
  return s;
}

// A fraction as whole percent; one decimal where whole percent would put a
// failing value on its bound ("69.6 %" rather than "70 %").
std::string Percent(double fraction, const CheckResult& c) {
  const double p = fraction * 100;
  const double whole = std::round(p);
  // Both sides are products of binary fractions, and 0.29 * 100 is not exactly 29, so the match
  // with a bound allows a tiny difference.
  const bool onBound = (c.min && std::abs(whole - *c.min * 100) < 1e-9) ||
                       (c.max && std::abs(whole - *c.max * 100) < 1e-9);
  // With a minimum of 0.7, a failing 0.696 gives p = 69.6 and whole = 70, which is on the bound,
  // so one decimal is shown. A passing value, or one that is itself a whole percent, keeps none.
  return Number(p, !c.pass && onBound && std::abs(p - whole) > 1e-9 ? 1 : 0) + " %";
}

// Scale turns the stored bound into the unit shown, 100 for fractions and 1 for the rest. Bounds
// 0.7 and 0.8 with scale 100 and " %" give "70–80 %", the unit standing once at the end; a single
// bound becomes "at least" or "at most".
Text Range(const CheckResult& c, double scale, int decimals, std::string_view unit) {
  auto n = [&](double v) { return Number(v * scale, decimals) + std::string(unit); };
  if (c.min && c.max) return platform::Verbatim(Number(*c.min * scale, decimals) + "–" + n(*c.max));
  if (c.min) return Words("PhotographChecks", "at least %1").With(n(*c.min));
  if (c.max) return Words("PhotographChecks", "at most %1").With(n(*c.max));
  return Words("PhotographChecks", "any");
}

// False when there is no minimum, so a failing check without one gets the "too high" wording in
// the callers that choose between two.
bool Low(const CheckResult& c) { return c.min && c.value < *c.min; }

// Composes the line from the check's name and its reason, each handed over as a Text so that it
// can be translated on its own. QT_TRANSLATE_NOOP only marks the literals for extraction; the
// lookup goes through Words.
Text Unmeasured(const CheckResult& c) {
  static constexpr const char* kWhat[] = {
      QT_TRANSLATE_NOOP("PhotographChecks", "Faces"),        QT_TRANSLATE_NOOP("PhotographChecks", "Head height"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Eye line"),     QT_TRANSLATE_NOOP("PhotographChecks", "Centre"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Sharpness"),    QT_TRANSLATE_NOOP("PhotographChecks", "Exposure"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Illumination"), QT_TRANSLATE_NOOP("PhotographChecks", "Background"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Eyes"),         QT_TRANSLATE_NOOP("PhotographChecks", "Mouth"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Expression"),   QT_TRANSLATE_NOOP("PhotographChecks", "Head turn"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Head nod"),     QT_TRANSLATE_NOOP("PhotographChecks", "Head tilt"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Eye distance"), QT_TRANSLATE_NOOP("PhotographChecks", "Glare"),
      QT_TRANSLATE_NOOP("PhotographChecks", "Red eye"),      QT_TRANSLATE_NOOP("PhotographChecks", "Whole head")};
  // The table is indexed by the check's enum value, so its order must be that of QualityCheck.
  // This catches a missing or extra name, but not two swapped ones.
  static_assert(std::size(kWhat) == kQualityCheckCount);
  // The reasons the checks give, so that they are translated too.
  static constexpr const char* kWhy[] = {QT_TRANSLATE_NOOP("PhotographChecks", "no face found"),
                                         QT_TRANSLATE_NOOP("PhotographChecks", "too little of it in the picture")};
  // An empty reason reads as "no face found". A reason that is not in kWhy stays verbatim, so new
  // wording in the checks has to be added there to be translated.
  Text why = platform::Verbatim(std::string(c.why.empty() ? std::string_view(kWhy[0]) : c.why));
  for (const char* known : kWhy) {
    if (why.source == known) why = Words("PhotographChecks", known);
  }
  return Words("PhotographChecks", "%1 not measured: %2")
      .With(Words("PhotographChecks", kWhat[static_cast<size_t>(c.check)]), why);
}

}  // namespace

Text OperatorText(const CheckResult& c) {
  // Handled before the measured test because a count of zero is itself an answer, not a failed
  // measurement. The wording depends on the number alone, not on pass.
  if (c.check == QualityCheck::kFaceCount) {
    const int n = static_cast<int>(std::lround(c.value));
    if (n == 0) return Words("PhotographChecks", "No face found");
    if (n == 1) return Words("PhotographChecks", "One face");
    return platform::Counted("PhotographChecks", "%n faces in the picture").Of(n);
  }
  // The branches below read c.value as a real measurement, so unmeasured checks must leave here.
  if (!c.measured) return Unmeasured(c);
  // Worked out for every check, but used only by those whose value is a fraction; the others
  // format c.value themselves.
  const std::string percent = Percent(c.value, c);
  switch (c.check) {
    // With a range of 0.7 to 0.8, a value of 0.66 reads "Face too small: 66 % of the height, want
    // 70–80 %".
    case QualityCheck::kHeadHeight:
      if (c.pass) return Words("PhotographChecks", "Head height %1").With(percent);
      return Low(c) ? Words("PhotographChecks", "Face too small: %1 of the height, want %2")
                          .With(percent, Range(c, 100, 0, " %"))
                    : Words("PhotographChecks", "Face too large: %1 of the height, want %2")
                          .With(percent, Range(c, 100, 0, " %"));
    case QualityCheck::kEyeLine:
      if (c.pass) return Words("PhotographChecks", "Eye line %1 up the height").With(percent);
      return Low(c) ? Words("PhotographChecks", "Eyes too low: %1 up the height, want %2")
                          .With(percent, Range(c, 100, 0, " %"))
                    : Words("PhotographChecks", "Eyes too high: %1 up the height, want %2")
                          .With(percent, Range(c, 100, 0, " %"));
    // The value grows from the picture's left to its right, so a low one means the face is too far
    // left.
    case QualityCheck::kCentre:
      if (c.pass) return Words("PhotographChecks", "Face centred: %1 across").With(percent);
      return Low(c) ? Words("PhotographChecks", "Face off centre to the left: %1 across, want %2")
                          .With(percent, Range(c, 100, 0, " %"))
                    : Words("PhotographChecks", "Face off centre to the right: %1 across, want %2")
                          .With(percent, Range(c, 100, 0, " %"));
    case QualityCheck::kSharpness:
      if (c.pass) return Words("PhotographChecks", "Sharpness %1").With(Number(c.value, 2));
      return Words("PhotographChecks", "Picture blurred: sharpness %1, want %2")
          .With(Number(c.value, 2), Range(c, 1, 2, ""));
    case QualityCheck::kExposure: {
      const std::string mean = Number(c.value, 0);
      if (c.pass) return Words("PhotographChecks", "Exposure mean %1 of 255").With(mean);
      // What spoils it first: burnt out or black, then the mean against its range.
      const std::string most = Number(c.clippedMax * 100, 0) + " %";
      // Decimals enough that a share over the ceiling does not read as on it.
      auto part = [&](double share) {
        // With a ceiling of 0.05, a share of 0.052 reads as 5 against 5, then as 5.2 against 5.0,
        // so "5.2 %" is shown. The search stops at two decimals even if they still agree.
        int decimals = 0;
        while (decimals < 2 && Number(share * 100, decimals) == Number(c.clippedMax * 100, decimals)) ++decimals;
        return Number(share * 100, decimals) + " %";
      };
      // Clipping is tested before the mean because a face can have a mean in range and still be
      // partly burnt out. If both shares are over the ceiling the larger is named, and a tie goes
      // to burnt out.
      if (c.clippedBright > c.clippedMax && c.clippedBright >= c.clippedDark) {
        return Words("PhotographChecks", "Face too bright: %1 of it burnt out, want at most %2")
            .With(part(c.clippedBright), most);
      }
      if (c.clippedDark > c.clippedMax) {
        return Words("PhotographChecks", "Face too dark: %1 of it black, want at most %2").With(part(c.clippedDark), most);
      }
      return Low(c) ? Words("PhotographChecks", "Face too dark: mean %1 of 255, want %2").With(mean, Range(c, 1, 0, ""))
                    : Words("PhotographChecks", "Face too bright: mean %1 of 255, want %2").With(mean, Range(c, 1, 0, ""));
    }
    case QualityCheck::kIllumination:
      if (c.pass) return Words("PhotographChecks", "Evenly lit: halves within %1").With(percent);
      return Words("PhotographChecks", "Lit from one side: one half %1 darker, want %2")
          .With(percent, Range(c, 100, 0, " %"));
    // The value is in grey levels, not a fraction, so it is printed as it is and the range is not
    // scaled.
    case QualityCheck::kBackground:
      if (c.pass) return Words("PhotographChecks", "Plain background: spread %1 grey levels").With(Number(c.value, 0));
      return Words("PhotographChecks", "Busy background: spread %1 grey levels, want %2")
          .With(Number(c.value, 0), Range(c, 1, 0, ""));
    case QualityCheck::kEyesOpen:
      if (c.pass) return Words("PhotographChecks", "Eyes open: %1").With(Number(c.value, 2));
      return Words("PhotographChecks", "Eyes closed or half closed: opening %1, want %2")
          .With(Number(c.value, 2), Range(c, 1, 2, ""));
    case QualityCheck::kMouthClosed:
      if (c.pass) return Words("PhotographChecks", "Mouth closed");
      return Words("PhotographChecks", "Mouth open: lips %1 of its width apart, want %2")
          .With(percent, Range(c, 100, 0, " %"));
    // Two measurements share this check: c.value against c.max for the raised corners, and
    // mouthWidth against mouthWidthMax. The corners are tested first, and any other failure is put
    // down to the width, whose limit Range does not know.
    case QualityCheck::kExpression: {
      if (c.pass) return Words("PhotographChecks", "Neutral expression");
      if (c.max && c.value > *c.max) {
        return Words("PhotographChecks", "Smiling: mouth corners raised %1 of the eye distance, want %2")
            .With(percent, Range(c, 100, 0, " %"));
      }
      return Words("PhotographChecks", "Smiling: mouth %1 of the eye distance wide, want at most %2")
          .With(Number(c.mouthWidth * 100, 0) + " %", Number(c.mouthWidthMax * 100, 0) + " %");
    }
    // The sign picks the side and is also printed, so the figure can be set against a signed
    // range: -12.3 with bounds of -10 and 10 reads "-12.3°, want -10–10°". Nod and tilt below work
    // the same way, with positive for chin raised and for clockwise.
    case QualityCheck::kPoseYaw:
      if (c.pass) return Words("PhotographChecks", "Facing the camera: turned %1°").With(Number(c.value, 1));
      return (c.value > 0 ? Words("PhotographChecks", "Head turned to the picture's right: %1°, want %2")
                          : Words("PhotographChecks", "Head turned to the picture's left: %1°, want %2"))
          .With(Number(c.value, 1), Range(c, 1, 0, "°"));
    case QualityCheck::kPosePitch:
      if (c.pass) return Words("PhotographChecks", "Head level: nodded %1°").With(Number(c.value, 1));
      return (c.value > 0 ? Words("PhotographChecks", "Chin raised: %1°, want %2")
                          : Words("PhotographChecks", "Chin lowered: %1°, want %2"))
          .With(Number(c.value, 1), Range(c, 1, 0, "°"));
    case QualityCheck::kPoseRoll:
      if (c.pass) return Words("PhotographChecks", "Head upright: tilted %1°").With(Number(c.value, 1));
      return (c.value > 0 ? Words("PhotographChecks", "Head tilted clockwise: %1°, want %2")
                          : Words("PhotographChecks", "Head tilted anticlockwise: %1°, want %2"))
          .With(Number(c.value, 1), Range(c, 1, 0, "°"));
    case QualityCheck::kInterEyeDistance:
      if (c.pass) return Words("PhotographChecks", "Eyes %1 px apart").With(Number(c.value, 0));
      return Words("PhotographChecks", "Face too small: eyes %1 px apart, want %2")
          .With(Number(c.value, 0), Range(c, 1, 0, " px"));
    case QualityCheck::kGlassesGlare:
      if (c.pass) return Words("PhotographChecks", "No glare on the eyes");
      return Words("PhotographChecks", "Glare on the glasses: %1 of a lens burnt out, want %2")
          .With(percent, Range(c, 100, 0, " %"));
    case QualityCheck::kRedEye:
      if (c.pass) return Words("PhotographChecks", "No red eye");
      return Words("PhotographChecks", "Red eye: %1 of a pupil red, want %2").With(percent, Range(c, 100, 0, " %"));
    // A yes or no check, so neither text shows a value or a range.
    case QualityCheck::kHeadWhole:
      if (c.pass) return Words("PhotographChecks", "Whole head in the picture");
      return Words("PhotographChecks", "Head cut off: crown or chin outside the picture");
    // Already answered above. With no default label, a compiler can warn when a new check has no
    // case here.
    case QualityCheck::kFaceCount:
      break;
  }
  return {};
}

std::string OperatorLine(const CheckResult& c) { return OperatorText(c).English(); }

}  // namespace quality
