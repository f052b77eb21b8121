// The "Flesh Tones" choices: what is stored, what the page shows and which
// controller words go out, in order.
#include "adjust/flesh_tones.h"

#include <string>

#include "adjust/live_colour.h"
#include "camera/camera.h"
#include "tests/ptz/controller_trace.h"

namespace {

using adjust::ColourSpin;
using adjust::FleshTonesValues;
using trace_test::Join;
using trace_test::Trace;

// Starts each test with an open link and a record whose colour values are neither zero nor equal
// to each other, so that a field cleared or swapped by mistake shows in the checks.
class FleshTonesTest : public trace_test::ControllerTest {
 protected:
  void SetUp() override {
    trace_test::ControllerTest::SetUp();
    Open();
    record_.ChromaLevel = 72;
    record_.FlashChromaLevel = 74;
    record_.RedPreviewOffset = 4;
    record_.BluePreviewOffset = -6;
    record_.RedFlashOffset = 3;
    record_.BlueFlashOffset = 40;
    record_.Red_Lock_Gain = 120;
    record_.Blue_Lock_Gain = 150;
    record_.PTZSpeed = 2;
    record_.Flash_Color_Correction = 1;
  }
  settings::SettingsRecord record_;
};

TEST_F(FleshTonesTest, OpeningShowsTheSettingsByCameraTypeAndWhiteBalance) {
  struct Row {
    const char* name;
    int type;
    int autoWhite;
    FleshTonesValues shown;
    int redOffsetAfter;
    int blueOffsetAfter;
  };
  // The record holds flash offsets 3 and 40, but types 1 and 2 show them as 0 and switched off.
  // Mode 0 clears the stored live offsets as well as the shown ones, while type 2 in mode 2 shows
  // zeros and leaves 4 and -6 stored.
  const Row rows[] = {
      {"type 5, held gains", 5, 1, {4, -6, 72, 3, 40, 74, 1, 1, 2, true, true, true}, 4, -6},
      {"type 5, auto white clears the live offsets", 5, 0, {0, 0, 72, 3, 40, 74, 0, 1, 2, false, true, true}, 0, 0},
      {"type 1, auto white", 1, 0, {0, 0, 72, 0, 0, 74, 0, 1, 2, false, false, true}, 0, 0},
      {"type 1, held gains enable the live offsets", 1, 1, {4, -6, 72, 0, 0, 74, 1, 1, 2, true, false, true}, 4, -6},
      {"type 2, another mode: no offsets", 2, 2, {0, 0, 72, 0, 0, 74, 2, 1, 2, false, false, true}, 4, -6},
      {"type 3, another mode", 3, 2, {4, -6, 72, 3, 40, 74, 2, 1, 2, true, true, true}, 4, -6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // OpenFleshTones may write to the record, as it does in auto white, so each row works on its
    // own copy.
    settings::SettingsRecord record = record_;
    record.Auto_White = row.autoWhite;
    EXPECT_EQ(adjust::OpenFleshTones(record, row.type), row.shown);
    EXPECT_EQ(record.RedPreviewOffset, row.redOffsetAfter);
    EXPECT_EQ(record.BluePreviewOffset, row.blueOffsetAfter);
  }
  // Opening the page sends nothing to the camera, even where it clears the offsets.
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(FleshTonesTest, SpinStepsStoreAndSendTheLiveValuesOnly) {
  struct Row {
    const char* name;
    ColourSpin spin;
    int value;
    // Pointers to members let a row name the field it expects to change, in the shown values and
    // in the record, so one loop serves all the spins.
    int FleshTonesValues::*shownMember;
    int settings::SettingsRecord::*stored;
    int expected;
    Trace sent;
  };
  // A live offset goes out added to the held gain: red 120 + 5 = 125, blue 150 - 25 = 125. The
  // limit is applied before sending, so 26 becomes 25 and the word is 145. Live colour goes out as
  // it is, and the flash rows send nothing.
  const Row rows[] = {
      {"live red adds the held gain", ColourSpin::kLiveRed, 5, &FleshTonesValues::liveRed,
       &settings::SettingsRecord::RedPreviewOffset, 5, {"arg 125", "cmd 142"}},
      {"live red stops at 25", ColourSpin::kLiveRed, 26, &FleshTonesValues::liveRed,
       &settings::SettingsRecord::RedPreviewOffset, 25, {"arg 145", "cmd 142"}},
      {"live blue through ARG2", ColourSpin::kLiveBlue, -25, &FleshTonesValues::liveBlue,
       &settings::SettingsRecord::BluePreviewOffset, -25, {"arg2 125", "cmd 143"}},
      {"live colour 72 up to 73", ColourSpin::kLiveColour, 73, &FleshTonesValues::liveColour,
       &settings::SettingsRecord::ChromaLevel, 73, {"arg 73", "cmd 146"}},
      {"live colour stops at 20", ColourSpin::kLiveColour, 19, &FleshTonesValues::liveColour,
       &settings::SettingsRecord::ChromaLevel, 20, {"arg 20", "cmd 146"}},
      {"flash red", ColourSpin::kFlashRed, -25, &FleshTonesValues::flashRed,
       &settings::SettingsRecord::RedFlashOffset, -25, {}},
      {"flash blue reaches 50", ColourSpin::kFlashBlue, 50, &FleshTonesValues::flashBlue,
       &settings::SettingsRecord::BlueFlashOffset, 50, {}},
      {"flash blue stops at 50", ColourSpin::kFlashBlue, 51, &FleshTonesValues::flashBlue,
       &settings::SettingsRecord::BlueFlashOffset, 50, {}},
      {"flash colour stops at 100", ColourSpin::kFlashColour, 101, &FleshTonesValues::flashColour,
       &settings::SettingsRecord::FlashChromaLevel, 100, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearSteps();
    settings::SettingsRecord record = record_;
    FleshTonesValues shown;
    adjust::StepColourSpin(row.spin, row.value, record, shown);
    EXPECT_EQ(record.*row.stored, row.expected);
    EXPECT_EQ(shown.*row.shownMember, row.expected);
    EXPECT_EQ(Steps(), row.sent) << Join(Steps());
  }
}

TEST_F(FleshTonesTest, AutoWhiteClearsTheOffsetsAndSendsOnlyTheMode) {
  record_.Auto_White = 1;
  // Set away from 72, so the check below shows that choosing auto white resets the level. Left at
  // the fixture's 72, a level that was never touched would pass too.
  record_.ChromaLevel = 90;
  FleshTonesValues shown = adjust::OpenFleshTones(record_, 5);
  adjust::ChooseAutoWhite(record_, shown);
  // The colour level changes in the record and on the page, but no word for it goes out here.
  EXPECT_EQ(Steps(), (Trace{"cmd 7", "sleep 200"})) << Join(Steps());
  EXPECT_EQ(record_.Auto_White, 0);
  EXPECT_EQ(record_.RedPreviewOffset, 0);
  EXPECT_EQ(record_.BluePreviewOffset, 0);
  EXPECT_EQ(record_.ChromaLevel, 72);
  EXPECT_EQ(shown.liveRed, 0);
  EXPECT_EQ(shown.liveBlue, 0);
  EXPECT_EQ(shown.liveColour, 72);
  EXPECT_EQ(shown.whiteBalance, 0);
  EXPECT_FALSE(shown.liveOffsetsEnabled);
  EXPECT_TRUE(shown.liveColourEnabled);
}

TEST_F(FleshTonesTest, ManualHoldsTheMeasuredGainsLessTheShownOffsets) {
  // Only the low byte of the second reading counts.
  AnswerCommand(144, 26, 0x0182);
  // The low byte 0x90 is 144. Taking away the shown blue offset of -3 makes the held gain 147.
  AnswerCommand(145, 4, 0x0290);
  record_.Auto_White = 0;
  FleshTonesValues shown = adjust::OpenFleshTones(record_, 1);
  // Opening in auto white has set the record's offsets to 0, so these values exist in the shown
  // set alone. The gains checked below therefore prove that the shown values are the ones
  // subtracted.
  shown.liveRed = 5;  // what the boxes show when the radio is clicked
  shown.liveBlue = -3;
  adjust::ChooseManualWhite(record_, shown);
  EXPECT_EQ(record_.Auto_White, 1);
  EXPECT_EQ(shown.whiteBalance, 1);
  EXPECT_EQ(record_.Red_Lock_Gain, 130 - 5);
  EXPECT_EQ(record_.Blue_Lock_Gain, 144 + 3);
  EXPECT_TRUE(shown.liveOffsetsEnabled);
  // This is the whole white-balance measurement, followed by command 12 and its pause.
  const Trace expected{"cmd 144", "sleep 30", "read arg", "sleep 30", "cmd 144", "sleep 300", "read arg",
                       "sleep 30", "cmd 145", "sleep 30", "read arg2", "sleep 30", "cmd 145", "sleep 150",
                       "read arg2", "sleep 30", "cmd 12", "sleep 50"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());

  // The live offset the operator saw is what the camera gets back.
  record_.RedPreviewOffset = 5;
  record_.BluePreviewOffset = -3;
  ClearSteps();
  // The held gain of 125 plus the offset of 5 gives back 130, the red that was measured, so
  // switching to manual does not shift the picture's red.
  adjust::ApplyLiveColour(record_);
  // Step 2 is read next, after command 12 and its pause, so a shorter trace has to end the test
  // here.
  ASSERT_GE(Steps().size(), 3u);
  EXPECT_EQ(Steps()[2], "arg 130") << Join(Steps());
}

// With the link closed both readings count as 0, so the held gains become 0 - 5 = -5 and 0 + 2 =
// 2. They are stored as they come, negative or not.
TEST_F(FleshTonesTest, ManualWithoutACameraHoldsMinusTheOffset) {
  CamClose();
  FleshTonesValues shown;
  shown.liveRed = 5;
  shown.liveBlue = -2;
  adjust::ChooseManualWhite(record_, shown);
  EXPECT_EQ(record_.Red_Lock_Gain, -5);
  EXPECT_EQ(record_.Blue_Lock_Gain, 2);
}

TEST_F(FleshTonesTest, PageDefaultsRestoreTheColourButNotSpeedOrCorrection) {
  record_.Auto_White = 1;
  // The defaults set here differ from the fixture's current values, so a field that is not
  // restored keeps its old number and fails its check.
  record_.DefaultChromaPreviewLevel = 70;
  record_.DefaultChromaFlashLevel = 76;
  record_.DefaultRedFlashOffset = -2;
  record_.DefaultBlueFlashOffset = 9;
  record_.FlashDelay = 0;
  FleshTonesValues shown = adjust::OpenFleshTones(record_, 5);
  adjust::FleshTonesDefaults(record_, shown);
  // The first two steps are those of choosing auto white; a pause of 100 follows. The restored
  // colour and flash values send no words of their own.
  EXPECT_EQ(Steps(), (Trace{"cmd 7", "sleep 200", "sleep 100"})) << Join(Steps());
  EXPECT_EQ(record_.Auto_White, 0);
  EXPECT_EQ(record_.RedPreviewOffset, 0);
  EXPECT_EQ(record_.BluePreviewOffset, 0);
  EXPECT_EQ(record_.ChromaLevel, 70);
  EXPECT_EQ(record_.RedFlashOffset, -2);
  EXPECT_EQ(record_.BlueFlashOffset, 9);
  EXPECT_EQ(record_.FlashChromaLevel, 76);
  EXPECT_EQ(record_.FlashDelay, 500);
  // Speed and correction still hold what the fixture gave them, and the shown values below must
  // agree.
  EXPECT_EQ(record_.PTZSpeed, 2);
  EXPECT_EQ(record_.Flash_Color_Correction, 1);
  EXPECT_EQ(shown, (FleshTonesValues{0, 0, 70, -2, 9, 76, 0, 1, 2, false, true, true}));
}

}  // namespace
