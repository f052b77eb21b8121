// The operator's lines. Numbers go through std::to_chars: the station runs
// with the user's locale, which must not turn 0.5 into "0,5".
#include <charconv>
#include <cmath>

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
  static constexpr std::string_view kWhat[] = {"Faces",     "Head height", "Eye line",     "Centre",
                                               "Sharpness", "Exposure",    "Illumination", "Background"};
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
    case QualityCheck::kFaceCount:
      break;
  }
  return {};
}

}  // namespace quality
