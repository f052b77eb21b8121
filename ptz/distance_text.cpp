/*
 * Turns a camera type and flash iris level into a distance text, for some types with a flash zone,
 * and turns such a text into translatable words. UpdateDistanceText looks the reading up and
 * stores it for the caller. DistanceWords works separately from the text alone, taking apart the
 * spelling used in the table, so the two have to agree on units and on the word "Under".
 */
#include "ptz/distance_text.h"

namespace ptz {
namespace {

// One level, with a text column for each supported camera type; types 1 and 4 have no zone. The
// views point at string literals, so copies of them stay valid. A new text keeps its translation
// only if DistanceWords can split it into number and unit.
struct Row {
  std::string_view type1, type3;
  int zone3;
  std::string_view type4, type5;
  int zone5;
};

// Levels 1..32.
constexpr Row kTable[32] = {
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", "Under 3 Inches ", 1},
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", " 4 Inches ", 1},
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", " 5 Inches ", 1},
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", " 6 Inches ", 1},
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", " 6.5  Inches ", 1},
    {"10 in ", "Under 1.2 Feet ", 1, "Under 1.2 Feet ", " 8 inches ", 1},
    {"1.4 Feet", " 1.2 Feet", 1, " 1.5 Feet", " 1 Foot", 1},
    {" 1.5 Feet", " 1.5 Feet", 2, " 1.7 Feet", " 1.2 Feet", 2},
    {"1.6 Feet", " 2.0 Feet", 2, " 1.8 Feet", " 1.3 Feet", 2},
    {"1.8 Feet", " 2.2 Feet", 2, " 2.0 Feet", " 1.5 Feet", 2},
    {"1.85 Feet", " 2.3 Feet", 1, " 2.2 Feet ", " 1.6 Feet", 3},
    {"1.9 Feet ", " 2.5 Feet ", 3, " 2.3 Feet ", " 1.8 Feet", 3},
    {"2 Feet", " 2.8 Feet", 3, " 2.4 Feet ", " 2 Feet", 3},
    {" 2.4 Feet", " 3.0 Feet", 3, " 2.5 Feet ", " 2.5 Feet", 4},
    {" 2.7 Feet ", " 3.2 Feet ", 3, " 2.6 Feet ", " 3 Feet", 4},
    {" 2.9 Feet ", " 3.6 Feet ", 4, " 2.7 Feet ", " 3.5 Feet", 4},
    {" 3.7 Feet ", " 4 Feet ", 4, " 2.75 Feet ", " 4 Feet", 4},
    {" 3.9 Feet ", " 4.8 Feet ", 4, " 2.8 Feet ", " 5 Feet", 5},
    {" 4 Feet ", " 5 Feet ", 5, " 2.9 Feet ", " 5.5 Feet", 5},
    {" 4.2 Feet ", " 5.6 Feet ", 5, " 3 Feet ", " 6 Feet", 5},
    {" 4.8 Feet ", " 6.8 Feet ", 5, " 3.3 Feet ", " 7 Feet", 6},
    {" 5.2 Feet ", " 7.8 Feet ", 6, " 3.8 Feet ", " 8 Feet", 6},
    {" 6.2 Feet ", " 8.9 Feet ", 6, " 4 Feet ", " 9 Feet", 6},
    {" 7 Feet ", " 10.5 Feet ", 6, " 4.5 Feet ", " 10 Feet", 6},
    {" 8 Feet ", " 11 Feet ", 6, " 5 Feet ", " 11 Feet", 7},
    {" 8.5 Feet ", " 12.6 Feet ", 6, " 5.5 Feet ", " 11.5 Feet", 7},
    {" 9 Feet ", " 14.8 Feet ", 6, " 6 Feet ", " 12 Feet", 7},
    {" 9.8 Feet ", " 15.5 Feet ", 7, " 6.5 Feet ", " 12.5 Feet", 7},
    {" 10.5 Feet", " 16 Feet", 7, " 7 Feet ", " 13 Feet", 8},
    {" 11 Feet", " 16.3 Feet", 7, " 8 Feet", " 14 - 15 Feet", 8},
    {" 11.5 Feet", " 16.8 Feet", 8, " 9 Feet ", " 16 - 17 Feet", 8},
    {" 12 Feet", " 17 Feet", 8, " 10 Feet ", " 18 -20 Feet ", 8},
};

}  // namespace

std::optional<DistanceReading> LookupDistance(int cameraType, int flashIrisLevel) {
  // Levels count from 1 and the table from 0: level 7 reads kTable[6], which for type 5 is " 1
  // Foot" with zone 1.
  if (flashIrisLevel < 1 || flashIrisLevel > 32) return std::nullopt;
  const Row& row = kTable[flashIrisLevel - 1];
  switch (cameraType) {
    case 1: return DistanceReading{row.type1, std::nullopt};
    case 3: return DistanceReading{row.type3, row.zone3};
    case 4: return DistanceReading{row.type4, std::nullopt};
    case 5: return DistanceReading{row.type5, row.zone5};
    default: return std::nullopt;
  }
}

// Returns false and leaves both outputs alone when there is no reading. For types 1 and 4 the text
// changes but flashZone keeps its earlier value.
bool UpdateDistanceText(int cameraType, int flashIrisLevel, std::string& text, int& flashZone) {
  const std::optional<DistanceReading> reading = LookupDistance(cameraType, flashIrisLevel);
  if (!reading) return false;
  text = std::string(reading->text);
  if (reading->zone) flashZone = *reading->zone;
  return true;
}

// Splits the text into an optional "Under", a number and a unit: "Under 1.2 Feet " becomes "under
// %1 feet" with 1.2. Whatever does not fit that pattern is returned verbatim, with its original
// spaces.
platform::Text DistanceWords(std::string_view text) {
  auto trim = [](std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  };
  std::string_view rest = trim(text);
  bool under = false;
  // The match includes the space and is case-sensitive; on a shorter text substr just returns what
  // there is.
  if (rest.substr(0, 6) == "Under ") {
    under = true;
    rest = trim(rest.substr(6));
  }
  const size_t space = rest.find(' ');
  // A text without an inner space, an empty or blank one included, has no unit to split off.
  if (space == std::string_view::npos) return platform::Verbatim(std::string(text));
  const std::string number(rest.substr(0, space));
  // Trimmed again because the gap can be wider than one space, as in " 6.5  Inches ".
  const std::string_view unit = trim(rest.substr(space));
  // Checks the characters only, so that a word in front of the unit is not taken for a number.
  if (number.find_first_not_of("0123456789.") != std::string::npos) return platform::Verbatim(std::string(text));
  if (unit == "Feet") {
    return under ? platform::Words("Distance", "under %1 feet").With(number)
                 : platform::Words("Distance", "%1 feet").With(number);
  }
  if (unit == "Foot" && !under) return platform::Words("Distance", "%1 foot").With(number);
  // The table has both spellings, and both lead to the same words.
  if (unit == "Inches" || unit == "inches") {
    return under ? platform::Words("Distance", "under %1 inches").With(number)
                 : platform::Words("Distance", "%1 inches").With(number);
  }
  if (unit == "in" && !under) return platform::Words("Distance", "%1 in").With(number);
  // Ranges end here: " 14 - 15 Feet" gives the number 14 and the unit "- 15 Feet", which matches
  // none of the above.
  return platform::Verbatim(std::string(text));
}

}  // namespace ptz
