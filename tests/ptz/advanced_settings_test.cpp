// The "Advanced" choices: corrections on opening, the two sharpness code
// tables, fine zoom and the page defaults, as controller words in order.
#include "ptz/advanced_settings.h"

#include <optional>

#include "camera/camera.h"
#include "tests/ptz/controller_trace.h"

namespace {

using ptz::AdvancedValues;
using trace_test::Join;
using trace_test::Trace;

// Opens the camera before each test, so that the calls under test have a controller to send to and
// their words land in the trace. The base SetUp has to run first.
class AdvancedSettingsTest : public trace_test::ControllerTest {
 protected:
  void SetUp() override {
    trace_test::ControllerTest::SetUp();
    Open();
  }
};

TEST_F(AdvancedSettingsTest, OpeningCorrectsOutOfRangeSharpnessAndSetsAutoFocus) {
  struct Row {
    const char* name;
    int sharpness, aperature, autoFocus, interfaceMode;
    int sharpnessAfter, aperatureAfter, shownInterface;
    const char* focusCommand;
  };
  // Sharpness 0 to 3 is kept and anything else becomes 1; aperature 1 to 4 is kept and anything
  // else becomes 3. Only autoFocus 1 gives command 9, and an interface value other than 0 is shown
  // as 1, as with 7.
  const Row rows[] = {
      {"in range", 2, 4, 1, 0, 2, 4, 0, "cmd 9"},
      {"aperature 0 shows 3", 0, 0, 0, 1, 0, 3, 1, "cmd 10"},
      {"aperature 5 shows 3", 3, 5, 2, 7, 3, 3, 1, "cmd 10"},
      {"negatives", -1, -1, 1, 0, 1, 3, 0, "cmd 9"},
      {"sharpness 4 becomes 1", 4, 1, 1, 0, 1, 1, 0, "cmd 9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops the words of the row before, so each comparison sees one call only.
    ClearSteps();
    settings::SettingsRecord record;
    record.Sharpness = row.sharpness;
    record.Aperature = row.aperature;
    record.AutoFocus = row.autoFocus;
    record.Interface = row.interfaceMode;
    // These four are not corrected and must reach the shown values as they are.
    record.LiveCapture = 2;
    record.Lock_Zoom = 1;
    record.Lock_Iris = 0;
    record.ColorCorrectionLock = 1;
    const AdvancedValues shown = ptz::OpenAdvanced(record);
    EXPECT_EQ(record.Sharpness, row.sharpnessAfter);
    EXPECT_EQ(record.Aperature, row.aperatureAfter);
    EXPECT_EQ(shown, (AdvancedValues{row.sharpnessAfter, row.aperatureAfter, 2, 0, 1, 1, row.shownInterface}));
    // Only the auto-focus word: nothing is sent for a corrected sharpness.
    EXPECT_EQ(Steps(), (Trace{row.focusCommand})) << Join(Steps());
  }
}

TEST_F(AdvancedSettingsTest, BeforeCaptureStepsSendTheUpDownTable) {
  struct Row {
    const char* name;
    int from, step, to;
    int code;
  };
  // The code belongs to the value reached, not to the direction. Stepping up from 4 lands on 3 and
  // sends 147, and stepping down from 0 stays there but still sends 144.
  const Row rows[] = {
      {"2 up to 3", 2, +1, 3, 147},   {"4 up falls back to 3", 4, +1, 3, 147},
      {"3 up to 4", 3, +1, 4, 145},   {"1 down to 0", 1, -1, 0, 144},
      {"0 down stays 0", 0, -1, 0, 144}, {"0 up to 1", 0, +1, 1, 151},
      {"3 down to 2", 3, -1, 2, 149},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearSteps();
    settings::SettingsRecord record;
    record.Aperature = row.from;
    ptz::StepAperature(row.step, record);
    EXPECT_EQ(record.Aperature, row.to);
    // The code goes out as the argument before command 151, with a pause after each. In the row
    // that reaches 1 the argument is also 151; the two numbers are unrelated.
    EXPECT_EQ(Steps(), (Trace{"arg " + std::to_string(row.code), "sleep 20", "cmd 151", "sleep 20"}))
        << Join(Steps());
  }
  // Values beyond 0 to 4 have no code, which is reported as an empty optional and not as a number
  // that could be sent.
  EXPECT_EQ(ptz::UpDownAperatureCode(5), std::nullopt);
  EXPECT_EQ(ptz::UpDownAperatureCode(-1), std::nullopt);
}

TEST_F(AdvancedSettingsTest, AfterCaptureStepsStayWithinZeroToThreeAndSendNothing) {
  struct Row {
    int from, step, to;
  };
  // Both ends hold: 3 up stays 3 and 0 down stays 0, unlike the aperature steps, where going up
  // from the top falls back.
  const Row rows[] = {{0, -1, 0}, {1, -1, 0}, {2, +1, 3}, {3, +1, 3}, {0, +1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " step " << row.step);
    settings::SettingsRecord record;
    record.Sharpness = row.from;
    ptz::StepSharpness(row.step, record);
    EXPECT_EQ(record.Sharpness, row.to);
  }
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(AdvancedSettingsTest, FineZoomReadsMovesByTwoHundredAndIgnoresTheLock) {
  struct Row {
    const char* name;
    int delta;
    int target;
  };
  const Row rows[] = {{"in", +200, 1200}, {"out", -200, 800}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearSteps();
    // Makes the controller report position 1000, so +200 must give 1200 and -200 must give 800.
    AnswerCommand(155, 26, 1000);
    settings::SettingsRecord record;
    record.Lock_Zoom = 1;
    // Starts at 0, so a target of 1200 shows that the move is based on the position read back and
    // not on this variable.
    int fineZoom = 0;
    ptz::FineZoom(row.delta, fineZoom, record);
    EXPECT_EQ(fineZoom, row.target);
    EXPECT_EQ(record.ZoomAutoPosition, row.target);
    // The position is asked for and read before the new target is sent; the set lock does not
    // suppress the move.
    EXPECT_EQ(Steps(), (Trace{"arg 0", "sleep 100", "cmd 155", "sleep 250", "read arg",
                              "arg " + std::to_string(row.target), "cmd 157"}))
        << Join(Steps());
  }
}

TEST_F(AdvancedSettingsTest, FineZoomWithoutACameraStepsFromTheLastPosition) {
  CamClose();
  settings::SettingsRecord record;
  // With no position to read, the passed variable is the base and carries over between calls: 900,
  // then 1100, then 1300.
  int fineZoom = 900;
  ptz::FineZoom(+200, fineZoom, record);
  ptz::FineZoom(+200, fineZoom, record);
  EXPECT_EQ(fineZoom, 1300);
  EXPECT_EQ(record.ZoomAutoPosition, 1300);
}

TEST_F(AdvancedSettingsTest, PageDefaultsSendBrightnessContrastAndTheSixEntryCode) {
  struct Row {
    const char* name;
    int defaultAperature;
    Trace sharpnessWords;
  };
  // This table is not the one used for stepping: 2 sends 150 here but 149 there, and 5 has a code
  // only here. For 6 no sharpness words go out, yet the record and the shown value still take the
  // 6.
  const Row rows[] = {
      {"2 sends 150", 2, {"arg 150", "cmd 151"}},
      {"5 sends 145", 5, {"arg 145", "cmd 151"}},
      {"0 sends 144", 0, {"arg 144", "cmd 151"}},
      {"6 has no code", 6, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearSteps();
    settings::SettingsRecord record;
    record.DefaultSharpness = 2;
    record.DefaultAperature = row.defaultAperature;
    // Starting values that differ from the defaults, so the checks below can tell that both were
    // overwritten.
    record.Sharpness = 0;
    record.Aperature = 1;
    AdvancedValues shown;
    // A field the defaults do not cover; it must still be 1 afterwards.
    shown.lockZoom = 1;
    ptz::AdvancedDefaults(record, shown);
    EXPECT_EQ(record.Brightness, 124);
    EXPECT_EQ(record.Contrast, 64);
    EXPECT_EQ(record.Sharpness, 2);
    EXPECT_EQ(record.Aperature, row.defaultAperature);
    EXPECT_EQ(shown.sharpness, 2);
    EXPECT_EQ(shown.aperature, row.defaultAperature);
    EXPECT_EQ(shown.lockZoom, 1);
    // Brightness and contrast go first, then the sharpness words if there are any. Here 147 is a
    // command, not the aperature code of the same number.
    Trace expected{"arg 124", "cmd 147", "arg 64", "cmd 148"};
    expected.insert(expected.end(), row.sharpnessWords.begin(), row.sharpnessWords.end());
    EXPECT_EQ(Steps(), expected) << Join(Steps());
  }
}

}  // namespace
