/*
 * Checks the table that turns a camera type and a distance level into a text and, for some types,
 * a zone. A row test covers the update of the caller's text and zone, and two more walk through
 * the levels of types 3 and 5.
 */
#include "ptz/distance_text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct DistanceCase {
  int type;
  int level;
  const char* text;  // nullptr: no reading
  int zoneAfter;     // the zone after the update, starting from 0
};

class DistanceTextTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTextTest, TextAndZone) {
  const DistanceCase& c = GetParam();
  // Start values that show what is left alone: without a reading both stay, and type 4 at level 17
  // changes the text but not the zone.
  std::string text = "NA";
  int zone = 0;
  const bool found = ptz::UpdateDistanceText(c.type, c.level, text, zone);
  EXPECT_EQ(found, c.text != nullptr);
  EXPECT_EQ(text, c.text ? c.text : "NA");
  EXPECT_EQ(zone, c.zoneAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DistanceTextTest,
    ::testing::Values(DistanceCase{5, 17, " 4 Feet", 4}, DistanceCase{4, 17, " 2.75 Feet ", 0},
                      DistanceCase{3, 11, " 2.3 Feet", 1}, DistanceCase{3, 10, " 2.2 Feet", 2},
                      DistanceCase{3, 12, " 2.5 Feet ", 3}, DistanceCase{1, 1, "10 in ", 0},
                      DistanceCase{1, 32, " 12 Feet", 0}, DistanceCase{5, 5, " 6.5  Inches ", 1},
                      DistanceCase{5, 32, " 18 -20 Feet ", 8}, DistanceCase{5, 0, nullptr, 0},
                      DistanceCase{4, 33, nullptr, 0}, DistanceCase{0, 17, nullptr, 0},
                      DistanceCase{2, 17, nullptr, 0}));

TEST(DistanceText, TypeFiveLevelsOneToSixAreSixTextsInZoneOne) {
  // A set drops duplicates, so six entries prove six different texts.
  std::set<std::string> texts;
  for (int level = 1; level <= 6; ++level) {
    std::string text;
    int zone = 0;
    ASSERT_TRUE(ptz::UpdateDistanceText(5, level, text, zone));
    EXPECT_EQ(zone, 1) << "level " << level;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 6u);
  EXPECT_EQ(*ptz::LookupDistance(5, 1)->zone, 1);
  EXPECT_EQ(ptz::LookupDistance(5, 1)->text, "Under 3 Inches ");
  EXPECT_EQ(ptz::LookupDistance(5, 6)->text, " 8 inches ");
}

TEST(DistanceText, ZonesNeverFallExceptTypeThreeLevelEleven) {
  for (int type : {3, 5}) {
    int previous = 1;
    for (int level = 1; level <= 32; ++level) {
      SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
      const int zone = *ptz::LookupDistance(type, level)->zone;
      EXPECT_GE(zone, 1);
      EXPECT_LE(zone, 8);
      // Type 3 goes 2, 1, 3 over levels 10 to 12. Skipping level 11 also keeps `previous` at 2, so
      // level 12 is compared with level 10.
      if (type == 3 && level == 11) continue;
      EXPECT_GE(zone, previous);
      previous = zone;
    }
  }
}

}  // namespace
