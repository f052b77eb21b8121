/*
 * Builds a picture's quality report as JSON text by hand and writes it to a path derived from the
 * picture's own. ChecksJson turns each check into an object, and QualityReportJson wraps that
 * array with the file, time, camera and the result's own overall pass. Strings go through
 * JsonString for escaping and measured numbers through JsonNumber for rounding. The builders share
 * no state and can be called in any order; only WriteQualityReport goes to the disk.
 */
#include "quality/quality_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/imaging/atomic_file.h"

namespace quality {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
size_t Utf8Length(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b = byte(i);
  size_t n = 0;
  uint32_t cp = 0;
  if (b < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so they
  // fall to the else with the stray continuation bytes.
  if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
  else return 0;
  // A sequence cut off by the end of the text is invalid; this test also keeps the reads below
  // inside the view.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone does not settle the range: E0 80 80 decodes to 0, ED A0 80 to the
  // surrogate 0xD800 and F4 90 80 80 to 0x110000. Two-byte forms need no test, since C2 80 is
  // already 0x80.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return n;
}

// Rounded to 4 decimals and written shortest, with a '.' whatever the locale.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  double r = std::round(v * 1e4) / 1e4;
  if (r == 0) r = 0;  // no "-0"
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, r).ptr;
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, end);
}

std::string JsonBound(const std::optional<double>& v) { return v ? JsonNumber(*v) : "null"; }

}  // namespace

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto u = static_cast<uint8_t>(c);
    if (u >= 0x80) {
      const size_t n = Utf8Length(s, i);
      if (n == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", u);
          out += hex;
        } else {
          out += c;
        }
    }
    ++i;
  }
  return out + "\"";
}

std::string IsoLocalTime(std::time_t t) {
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char text[96];
  const long offset = local.tm_gmtoff / 60;  // minutes east of UTC
  // The sign is printed apart from the digits, so -210 minutes becomes -03:30 and -30 keeps its
  // minus as -00:30.
  const long magnitude = offset < 0 ? -offset : offset;
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                magnitude / 60, magnitude % 60);
  return text;
}

std::string QualityReportJson(const QualityResult& result, std::string_view file, std::string_view taken,
                              std::string_view camera) {
  return "{\"file\": " + JsonString(file) + ", \"taken\": " + JsonString(taken) + ", \"camera\": " +
         JsonString(camera) + ", \"pass\": " + (result.Pass() ? "true" : "false") + ", \"checks\": " +
         ChecksJson(result) + "}\n";
}

std::string ChecksJson(const QualityResult& result) {
  std::string out = "[";
  bool first = true;
  for (const CheckResult& c : result.checks) {
    if (!first) out += ", ";
    first = false;
    out += "{\"name\": " + JsonString(CheckName(c.check)) +
           ", \"value\": " + (c.measured ? JsonNumber(c.value) : "null") + ", \"min\": " + JsonBound(c.min) +
           ", \"max\": " + JsonBound(c.max);
    if (c.check == QualityCheck::kExposure) {
      out += ", \"clipped_dark\": " + (c.measured ? JsonNumber(c.clippedDark) : "null") +
             ", \"clipped_bright\": " + (c.measured ? JsonNumber(c.clippedBright) : "null") +
             ", \"clipped_max\": " + JsonNumber(c.clippedMax) +
             ", \"reference\": " + (c.measured ? JsonNumber(c.reference) : "null") +
             ", \"reference_min\": " + JsonNumber(c.referenceMin);
    }
    if (c.check == QualityCheck::kExpression) {
      out += ", \"mouth_width\": " + (c.measured ? JsonNumber(c.mouthWidth) : "null") +
             ", \"mouth_width_max\": " + JsonNumber(c.mouthWidthMax);
    }
    // Not applying is tested first and gives null; otherwise an unmeasured check is false whatever
    // its pass field holds.
    out += std::string(", \"pass\": ") + (!c.applies ? "null" : c.measured && c.pass ? "true" : "false");
    if (!c.measured) out += ", \"why\": " + JsonString(c.why);
    out += "}";
  }
  return out + "]";
}

std::string QualityReportPath(const std::string& picturePath) {
  const size_t separator = picturePath.find_last_of("/\\");
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = picturePath.find_last_of('.');
  // The dot must lie beyond the first character of the name: "a.b/pic" and "a/.pic" have no
  // extension and just gain ".json".
  const bool hasExtension = dot != std::string::npos && dot > start;
  return (hasExtension ? picturePath.substr(0, dot) : picturePath) + ".json";
}

bool WriteQualityReport(const std::string& picturePath, const std::string& json, std::string* why) {
  return imaging::ReplaceFile(QualityReportPath(picturePath), reinterpret_cast<const uint8_t*>(json.data()),
                              json.size(), why);
}

}  // namespace quality
