// The photograph's quality report: the checks as JSON, written beside the
// delivered picture as "<name>.json", atomically like the picture itself.
//
//   {"file": "/home/desk/Pictures/Badge.JPG", "taken": "2024-05-02T09:14:03+02:00",
//    "camera": "Pantilt Mk3", "pass": false,
//    "checks": [{"name": "face_count", "value": 1, "min": 1, "max": 1, "pass": true},
//               {"name": "head_height", "value": 0.74, "min": 0.7, "max": 0.8, "pass": true},
//               ...
//               {"name": "exposure", "value": 137.2, "min": 70, "max": 210,
//                "clipped_dark": 0.001, "clipped_bright": 0, "clipped_max": 0.05, "pass": true},
//               ...]}
//
// Checks in their fixed order (quality/quality.h). Values in the checks'
// units, rounded to 4 decimals; an open bound is null; a check that could
// not be measured has "value": null, "pass": false and "why" saying so; one
// that does not apply (red_eye on a photograph taken without the flash) has
// "value": null, "pass": null and "why", and leaves the report's "pass" alone.
#ifndef TORVANE_QUALITY_QUALITY_REPORT_H
#define TORVANE_QUALITY_QUALITY_REPORT_H

#include <ctime>
#include <string>
#include <string_view>

#include "quality/quality.h"

namespace quality {

// `s` as a JSON string with its quotes: '"', '\' and control characters
// escaped, UTF-8 kept, each byte not part of valid UTF-8 replaced by U+FFFD
// (a file name on Linux may be any bytes; JSON must be UTF-8).
std::string JsonString(std::string_view s);

// Local time with its offset from UTC, ISO 8601: "2024-05-02T09:14:03+02:00".
std::string IsoLocalTime(std::time_t t);

// The report's "checks" array alone ("[{...}, ...]"), as the bus's LiveChecks gives it.
std::string ChecksJson(const QualityResult& result);

// The report as one line of JSON, ending in a newline.
std::string QualityReportJson(const QualityResult& result, std::string_view file, std::string_view taken,
                              std::string_view camera);

// Where the report of a picture goes: its name with the extension (from the
// last '.' of the file-name part) replaced by ".json", or ".json" added.
std::string QualityReportPath(const std::string& picturePath);

// Writes `json` to QualityReportPath(picturePath) through a temporary in the
// same folder, synced and renamed. False when not written; then no
// temporary is left, an earlier report stays as it was, and `why` (when
// given) says what failed.
bool WriteQualityReport(const std::string& picturePath, const std::string& json, std::string* why = nullptr);

}  // namespace quality

#endif  // TORVANE_QUALITY_QUALITY_REPORT_H
