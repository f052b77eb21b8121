/*
 * Checks which controller words are sent for the live picture in each white-balance mode. One
 * parameterised test opens the link, fills a record with fixed gains and offsets, and compares the
 * recorded steps with the case's list. All three modes begin with command 12 and a pause, and mode
 * 2 ends there.
 */
#include <ostream>
#include "adjust/live_colour.h"

#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::Join;
using trace_test::Trace;

struct LiveColourCase {
  const char* name;
  int autoWhite;
  Trace expected;
};

// Test names show the case, not its bytes.
void PrintTo(const LiveColourCase& c, std::ostream* os) { *os << c.name; }

class LiveColourTest : public trace_test::ControllerTest,
                       public ::testing::WithParamInterface<LiveColourCase> {};

TEST_P(LiveColourTest, SendsTheModesWords) {
  Open();
  settings::SettingsRecord record;
  record.Auto_White = GetParam().autoWhite;
  record.ChromaLevel = 72;
  // The manual case sends gain plus offset: red 125 + 5 = 130, blue 140 - 3 = 137.
  record.Red_Lock_Gain = 125;
  record.RedPreviewOffset = 5;
  record.Blue_Lock_Gain = 140;
  record.BluePreviewOffset = -3;
  adjust::ApplyLiveColour(record);
  EXPECT_EQ(Steps(), GetParam().expected) << Join(Steps());
}

// Manual mode expects the red word and command 142 twice in a row, but blue once.
INSTANTIATE_TEST_SUITE_P(
    Modes, LiveColourTest,
    ::testing::Values(
        LiveColourCase{"AutoWhite", 0, {"cmd 12", "sleep 200", "cmd 7", "sleep 150", "arg 72", "cmd 146"}},
        LiveColourCase{"Manual",
                       1,
                       {"cmd 12", "sleep 200", "arg 130", "sleep 100", "cmd 142", "sleep 50",
                        "arg 130", "sleep 100", "cmd 142", "sleep 50", "arg2 137", "sleep 100",
                        "cmd 143", "sleep 50", "arg 72", "sleep 50", "cmd 146", "sleep 100"}},
        LiveColourCase{"Other", 2, {"cmd 12", "sleep 200"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
