// The subject distance that suits each flash iris level, per camera type, and
// for types 3 and 5 the flash zone of the level.
#ifndef TORVANE_PTZ_DISTANCE_TEXT_H
#define TORVANE_PTZ_DISTANCE_TEXT_H

#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace ptz {

struct DistanceReading {
  std::string_view text;     // shown exactly, blanks included
  std::optional<int> zone;   // only for types 3 and 5
};

// The reading for a camera type (1, 3, 4, 5) and a level 1..32; none otherwise.
std::optional<DistanceReading> LookupDistance(int cameraType, int flashIrisLevel);

// Sets text (and, for types 3 and 5, flashZone) from the table; leaves both
// as they are for an unknown type or a level outside 1..32. Returns whether
// the table had a reading.
bool UpdateDistanceText(int cameraType, int flashIrisLevel, std::string& text, int& flashZone);

// A reading ("Under 1.2 Feet ", " 4 Inches ", "10 in ") as a text to show in
// the operator's language: its number and unit; "NA" and anything else as it is.
platform::Text DistanceWords(std::string_view text);

}  // namespace ptz

#endif  // TORVANE_PTZ_DISTANCE_TEXT_H
