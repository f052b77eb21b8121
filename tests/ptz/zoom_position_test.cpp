/*
 * Checks the zoom query and restore, the table of aperture codes and the sending of picture
 * settings. Most tests fill a SettingsRecord, call one function and compare the fake controller's
 * whole trace, so a changed pause or order fails as surely as a wrong value. An argument has to be
 * written before the command that uses it, and a reply is read only after the pause that follows
 * its command.
 */
#include "ptz/zoom_position.h"

#include "ptz/picture_settings.h"
#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::ControllerTest;
using trace_test::Join;
using trace_test::Trace;

class ZoomPositionTest : public ControllerTest {};

TEST_F(ZoomPositionTest, QueryStoresTheReplyInBothSettings) {
  Open();
  AnswerCommand(155, 26, 1234);
  settings::SettingsRecord record;
  ptz::QueryZoomPosition(record);
  EXPECT_EQ(record.Zoom_Position, 1234);
  EXPECT_EQ(record.ZoomAutoPosition, 1234);
  // The argument is set to 0 before the command, and the reply is later read from that same
  // argument.
  const Trace expected = {"arg 0", "cmd 155", "sleep 100", "read arg"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());
}

TEST_F(ZoomPositionTest, QueryWithoutCameraKeepsTheLastKnownPosition) {
  settings::SettingsRecord record;
  record.Zoom_Position = 77;
  // Differs from Zoom_Position on purpose: ending at 77 shows that the known position is copied
  // over even when no reply came.
  record.ZoomAutoPosition = 66;
  ptz::QueryZoomPosition(record);
  // Nothing read: the position saved is the one known before, not 0.
  EXPECT_EQ(record.Zoom_Position, 77);
  EXPECT_EQ(record.ZoomAutoPosition, 77);
}

TEST_F(ZoomPositionTest, RestoreSendsThePositionThenZooms) {
  Open();
  settings::SettingsRecord record;
  // 70000 - 65536 = 4464 is what the trace must show.
  record.Zoom_Position = 70000;  // only the low 16 bits reach the controller
  ptz::RestoreZoomPosition(record);
  const Trace expected = {"arg 4464", "sleep 100", "cmd 157", "sleep 100"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());
}

// The codes follow no even step, 146 and 148 being absent, so they cannot be computed from the
// setting. Settings outside 0 to 5 have no code.
struct ApertureCase {
  int aperature;
  std::optional<int> code;
};

class ApertureCodeTest : public ::testing::TestWithParam<ApertureCase> {};

TEST_P(ApertureCodeTest, SixEntryTable) {
  EXPECT_EQ(ptz::AperatureCode(GetParam().aperature), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, ApertureCodeTest,
                         ::testing::Values(ApertureCase{-1, std::nullopt}, ApertureCase{0, 144},
                                           ApertureCase{1, 151}, ApertureCase{2, 150},
                                           ApertureCase{3, 149}, ApertureCase{4, 147},
                                           ApertureCase{5, 145}, ApertureCase{6, std::nullopt}));

class PictureSettingsTest : public ControllerTest {};

TEST_F(PictureSettingsTest, SendsBrightnessContrastAndSharpnessCode) {
  Open();
  settings::SettingsRecord record;
  record.Brightness = 124;
  record.Contrast = 64;
  // The table turns 2 into 150, which command 151 then sends. That 151 is a command here, although
  // the table also holds it as the code for aperture 1.
  record.Aperature = 2;
  ptz::ApplyPictureSettings(record);
  const Trace expected = {"arg 124", "sleep 50", "cmd 147", "arg 64",  "sleep 50",
                          "cmd 148", "arg 150",  "sleep 50", "cmd 151"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());
}

TEST_F(PictureSettingsTest, ApertureWithoutCodeLeavesSharpnessAlone) {
  Open();
  settings::SettingsRecord record;
  record.Aperature = 9;
  ptz::ApplyPictureSettings(record);
  // Looks for the sharpness command only; the brightness and contrast steps are not judged here.
  for (const std::string& step : Steps()) EXPECT_NE(step, "cmd 151");
}

}  // namespace
