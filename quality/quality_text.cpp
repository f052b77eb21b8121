// The operator's lines. Numbers go through std::to_chars: the station runs
// with the user's locale, which must not turn 0.5 into "0,5".
#include <charconv>
#include <cmath>
#include <iterator>

#include "quality/quality.h"

namespace quality {
namespace {

std::string Number(double v, int decimals) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string s(buffer, r.ptr);
  if (s == "-0" || s == "-0.0" || s == "-0.00") s.erase(0, 1);
  return s;
}

// A fraction as whole percent; one decimal where whole percent would put a
// failing value on its bound ("69.6 %" rather than "70 %").
std::string Percent(double fraction, const CheckResult& c) {
  const double p = fraction * 100;
  const double whole = std::round(p);
  const bool onBound = (c.min && std::abs(whole - *c.min * 100) < 1e-9) ||
                       (c.max && std::abs(whole - *c.max * 100) < 1e-9);
  return Number(p, !c.pass && onBound && std::abs(p - whole) > 1e-9 ? 1 : 0) + " %";
}

std::string Range(const CheckResult& c, double scale, int decimals, std::string_view unit) {
  auto n = [&](double v) { return Number(v * scale, decimals); };
  if (c.min && c.max) return n(*c.min) + "–" + n(*c.max) + std::string(unit);
  if (c.min) return "at least " + n(*c.min) + std::string(unit);
  if (c.max) return "at most " + n(*c.max) + std::string(unit);
  return "any";
}

bool Low(const CheckResult& c) { return c.min && c.value < *c.min; }

std::string Unmeasured(const CheckResult& c) {
  static constexpr std::string_view kWhat[] = {
      "Faces",     "Head height", "Eye line",   "Centre",   "Sharpness",    "Exposure",
      "Illumination", "Background", "Eyes",     "Mouth",    "Expression",   "Head turn",
      "Head nod",  "Head tilt",   "Eye distance", "Glare",  "Red eye",      "Whole head"};
  static_assert(std::size(kWhat) == kQualityCheckCount);
  return std::string(kWhat[static_cast<size_t>(c.check)]) + " not measured: " +
         std::string(c.why.empty() ? "no face found" : c.why);
}

}  // namespace

std::string OperatorLine(const CheckResult& c) {
  if (c.check == QualityCheck::kFaceCount) {
    const int n = static_cast<int>(std::lround(c.value));
    if (n == 0) return "No face found";
    if (n == 1) return "One face";
    return std::to_string(n) + " faces in the picture";
  }
  if (!c.measured) return Unmeasured(c);
  switch (c.check) {
    case QualityCheck::kHeadHeight: {
      const std::string v = Percent(c.value, c) + " of the height";
      if (c.pass) return "Head height " + Percent(c.value, c);
      return (Low(c) ? "Face too small: " : "Face too large: ") + v + ", want " + Range(c, 100, 0, " %");
    }
    case QualityCheck::kEyeLine: {
      if (c.pass) return "Eye line " + Percent(c.value, c) + " up the height";
      return (Low(c) ? "Eyes too low: " : "Eyes too high: ") + Percent(c.value, c) + " up the height, want " +
             Range(c, 100, 0, " %");
    }
    case QualityCheck::kCentre: {
      if (c.pass) return "Face centred: " + Percent(c.value, c) + " across";
      return std::string(Low(c) ? "Face off centre to the left: " : "Face off centre to the right: ") +
             Percent(c.value, c) + " across, want " + Range(c, 100, 0, " %");
    }
    case QualityCheck::kSharpness:
      if (c.pass) return "Sharpness " + Number(c.value, 2);
      return "Picture blurred: sharpness " + Number(c.value, 2) + ", want " + Range(c, 1, 2, "");
    case QualityCheck::kExposure: {
      const std::string mean = "mean " + Number(c.value, 0) + " of 255";
      const bool meanOk = (!c.min || c.value >= *c.min) && (!c.max || c.value <= *c.max);
      if (!meanOk) {
        return (Low(c) ? "Face too dark: " : "Face too bright: ") + mean + ", want " + Range(c, 1, 0, "");
      }
      const std::string want = ", want at most " + Number(c.clippedMax * 100, 0) + " %";
      const double clipped = c.clippedDark + c.clippedBright;
      if (!c.pass && clipped > c.clippedMax) {
        return c.clippedBright >= c.clippedDark
                   ? "Face too bright: " + Number(clipped * 100, 0) + " % of it burnt out" + want
                   : "Face too dark: " + Number(clipped * 100, 0) + " % of it black" + want;
      }
      return "Exposure " + mean;
    }
    case QualityCheck::kIllumination:
      if (c.pass) return "Evenly lit: halves within " + Percent(c.value, c);
      return "Lit from one side: one half " + Percent(c.value, c) + " darker, want " + Range(c, 100, 0, " %");
    case QualityCheck::kBackground:
      if (c.pass) return "Plain background: spread " + Number(c.value, 0) + " grey levels";
      return "Busy background: spread " + Number(c.value, 0) + " grey levels, want " + Range(c, 1, 0, "");
    case QualityCheck::kEyesOpen:
      if (c.pass) return "Eyes open: " + Number(c.value, 2);
      return "Eyes closed or half closed: opening " + Number(c.value, 2) + ", want " + Range(c, 1, 2, "");
    case QualityCheck::kMouthClosed:
      if (c.pass) return "Mouth closed";
      return "Mouth open: lips " + Percent(c.value, c) + " of its width apart, want " + Range(c, 100, 0, " %");
    case QualityCheck::kExpression: {
      if (c.pass) return "Neutral expression";
      if (c.max && c.value > *c.max) {
        return "Smiling: mouth corners raised " + Percent(c.value, c) + " of the eye distance, want " +
               Range(c, 100, 0, " %");
      }
      return "Smiling: mouth " + Number(c.mouthWidth * 100, 0) + " % of the eye distance wide, want at most " +
             Number(c.mouthWidthMax * 100, 0) + " %";
    }
    case QualityCheck::kPoseYaw:
      if (c.pass) return "Facing the camera: turned " + Number(c.value, 1) + "°";
      return std::string(c.value > 0 ? "Head turned to the picture's right: " : "Head turned to the picture's left: ") +
             Number(c.value, 1) + "°, want " + Range(c, 1, 0, "°");
    case QualityCheck::kPosePitch:
      if (c.pass) return "Head level: nodded " + Number(c.value, 1) + "°";
      return std::string(c.value > 0 ? "Chin raised: " : "Chin lowered: ") + Number(c.value, 1) + "°, want " +
             Range(c, 1, 0, "°");
    case QualityCheck::kPoseRoll:
      if (c.pass) return "Head upright: tilted " + Number(c.value, 1) + "°";
      return std::string(c.value > 0 ? "Head tilted clockwise: " : "Head tilted anticlockwise: ") +
             Number(c.value, 1) + "°, want " + Range(c, 1, 0, "°");
    case QualityCheck::kInterEyeDistance:
      if (c.pass) return "Eyes " + Number(c.value, 0) + " px apart";
      return "Face too small in pixels: eyes " + Number(c.value, 0) + " px apart, want " + Range(c, 1, 0, " px");
    case QualityCheck::kGlassesGlare:
      if (c.pass) return "No glare on the eyes";
      return "Glare on the glasses: " + Percent(c.value, c) + " of a lens burnt out, want " + Range(c, 100, 0, " %");
    case QualityCheck::kRedEye:
      if (c.pass) return "No red eye";
      return "Red eye: " + Percent(c.value, c) + " of a pupil red, want " + Range(c, 100, 0, " %");
    case QualityCheck::kHeadWhole:
      if (c.pass) return "Whole head in the picture";
      return "Head cut off: crown or chin outside the picture";
    case QualityCheck::kFaceCount:
      break;
  }
  return {};
}

}  // namespace quality
