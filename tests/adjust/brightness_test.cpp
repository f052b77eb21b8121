// DARKER, IRIS and the flash radios: the controller words and pauses, and the
// window calls, in one trace.
#include "adjust/brightness.h"

#include <string>

#include "ptz/distance_text.h"
#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::Join;
using trace_test::Trace;

// Joined the way Message logs a box, text then a bar then caption, so a row can compare the whole
// entry.
const std::string kLockBox = "box Iris is Locked, see Administrator|Notice";

// A window that logs into the controller's trace, so the order of window
// calls and camera words is checked together.
class RecordingView : public adjust::BrightnessView {
 public:
  // Both are kept as references, so the trace and the record must outlive the view.
  RecordingView(Trace& trace, settings::SettingsRecord& record) : trace_(trace), record_(record) {}

  void Message(std::string_view text, std::string_view caption) override {
    trace_.push_back("box " + std::string(text) + "|" + std::string(caption));
  }
  // The radio group's value comes into the record as a real exchange would.
  void TakeControls() override {
    // Logged before the copy. FlashOn and FlashOff are handed no record, so in these tests the
    // clicked choice reaches FlashCapture through this call.
    trace_.push_back("take");
    record_.FlashCapture = radio;
  }
  // Logs the text as it stands at the call, so an entry of "put NA" proves the text was set before
  // the controls were refreshed.
  void PutControls() override { trace_.push_back("put " + distanceText); }
  void FocusControl(int id) override { trace_.push_back("focus " + std::to_string(id)); }
  void SetControlText(int id, std::string_view text) override {
    trace_.push_back("text " + std::to_string(id) + " " + std::string(text));
  }
  // Logs the level it sees, which shows the level was stepped before the call.
  void UpdateDistanceText() override {
    trace_.push_back("distance " + std::to_string(record_.FlashIrisLevel));
    // Uses the real distance function, so the tests check the text and zone it yields and not a
    // canned reply.
    ptz::UpdateDistanceText(cameraType, record_.FlashIrisLevel, distanceText, flashZone);
  }

  int radio = 0;
  // Kept apart from the type passed to Darker and Iris; a test sets both alike so that the
  // distance matches the camera pressed.
  int cameraType = 5;
  int flashZone = 0;
  std::string distanceText = "before";

 private:
  Trace& trace_;
  settings::SettingsRecord& record_;
};

class BrightnessTest : public trace_test::ControllerTest {
 protected:
  settings::SettingsRecord record_;
  // Declared after record_ because members are built in order and the view binds to it; the base
  // class must already have set trace_.
  RecordingView view_{*trace_, record_};
};

// Each row plays a string of presses against one record and one flag, then compares the steps, the
// level and the flag. The rows fix the precedence: the lock wins over flash, flash wins over
// camera type, and only with both out of the way do camera words go out.
TEST_F(BrightnessTest, ButtonPresses) {
  // presses: D = DARKER, I = IRIS, R = a flash capture resets the manual-iris flag.
  struct Row {
    const char* name;
    // Only 1 locks; the row with 2 still sends its word.
    int lock;
    // Any non-zero value selects the flash level here, as the row with -1 shows.
    int flash;
    int type;
    int level;
    // Matters for types below 2: while it is 0, either button first sends word 29 and waits 75,
    // then the flag becomes 1. Types 2 to 5 leave it alone.
    int manualIris;
    const char* presses;
    Trace expected;
    int levelAfter;
    int manualIrisAfter;
  };
  // The out-of-range levels pin the order of clamp and step. From -5, IRIS gives 1, so a negative
  // level is raised to 0 before the step. From 40, DARKER gives 39 but IRIS gives 32, so the upper
  // bound acts only on the way up. For type 1, "DDIRD" gives 29 and a pause, nothing, 27, a
  // cleared flag, then 29 and the pause again.
  const Row rows[] = {
      {"locked, flash on, DARKER", 1, 1, 5, 17, 0, "D", {kLockBox}, 17, 0},
      {"locked, flash on, IRIS", 1, 1, 5, 17, 0, "I", {kLockBox}, 17, 0},
      {"locked, flash on, level 0", 1, 1, 1, 0, 0, "DI", {kLockBox, kLockBox}, 0, 0},
      {"locked, flash off, type 1", 1, 0, 1, 17, 0, "DI", {kLockBox, kLockBox}, 17, 0},
      {"locked, flash off, type 4", 1, 0, 4, 17, 0, "DI", {kLockBox, kLockBox}, 17, 0},
      {"lock value 2 is not a lock", 2, 0, 4, 17, 0, "D", {"cmd 5"}, 17, 0},
      {"flash on, DARKER steps down", 0, 1, 5, 17, 0, "D", {"distance 16"}, 16, 0},
      {"flash on, IRIS steps up", 0, 1, 5, 17, 0, "I", {"distance 18"}, 18, 0},
      {"flash on, level 0 DARKER stays 0", 0, 1, 5, 0, 0, "D", {"distance 0"}, 0, 0},
      {"flash on, level 32 IRIS stays 32", 0, 1, 5, 32, 0, "I", {"distance 32"}, 32, 0},
      {"flash on, level 1 DARKER twice", 0, 1, 5, 1, 0, "DD", {"distance 0", "distance 0"}, 0, 0},
      {"flash on, level 31 IRIS twice", 0, 1, 5, 31, 0, "II", {"distance 32", "distance 32"}, 32, 0},
      {"flash on, level -5 DARKER", 0, 1, 5, -5, 0, "D", {"distance 0"}, 0, 0},
      {"flash on, level -5 IRIS", 0, 1, 5, -5, 0, "I", {"distance 1"}, 1, 0},
      {"flash on, level 40 DARKER", 0, 1, 5, 40, 0, "D", {"distance 39"}, 39, 0},
      {"flash on, level 40 IRIS", 0, 1, 5, 40, 0, "I", {"distance 32"}, 32, 0},
      {"flash on, type 1 sends nothing", 0, 1, 1, 17, 0, "DI", {"distance 16", "distance 17"}, 17, 0},
      {"flash on, any non-zero choice", 0, -1, 4, 17, 0, "D", {"distance 16"}, 16, 0},
      {"type 1, first DARKER", 0, 0, 1, 17, 0, "D", {"cmd 29", "sleep 75"}, 17, 1},
      {"type 1, DARKER in manual iris", 0, 0, 1, 17, 1, "D", {}, 17, 1},
      {"type 1, IRIS in manual iris", 0, 0, 1, 17, 1, "I", {"cmd 27"}, 17, 1},
      {"type 1, first IRIS", 0, 0, 1, 17, 0, "I", {"cmd 29", "sleep 75", "cmd 27"}, 17, 1},
      {"type 1, DARKER, DARKER, IRIS, capture, DARKER",
       0, 0, 1, 17, 0, "DDIRD",
       {"cmd 29", "sleep 75", "cmd 27", "cmd 29", "sleep 75"}, 17, 1},
      {"type 1, capture then IRIS", 0, 0, 1, 17, 1, "IRI",
       {"cmd 27", "cmd 29", "sleep 75", "cmd 27"}, 17, 1},
      {"type 0 is below 2", 0, 0, 0, 17, 0, "DI", {"cmd 29", "sleep 75", "cmd 27"}, 17, 1},
      {"type 2", 0, 0, 2, 17, 0, "DI", {"cmd 5", "cmd 6"}, 17, 0},
      {"type 3", 0, 0, 3, 17, 0, "DDII", {"cmd 5", "cmd 5", "cmd 6", "cmd 6"}, 17, 0},
      {"type 4", 0, 0, 4, 17, 0, "DDII", {"cmd 5", "cmd 5", "cmd 6", "cmd 6"}, 17, 0},
      {"type 5", 0, 0, 5, 17, 0, "DDII", {"cmd 5", "cmd 5", "cmd 6", "cmd 6"}, 17, 0},
  };
  Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts each row with an empty trace, so the expected steps hold that row's presses alone.
    ClearSteps();
    record_.Lock_Iris = r.lock;
    record_.FlashCapture = r.flash;
    record_.FlashIrisLevel = r.level;
    view_.cameraType = r.type;
    // Lives for the whole row and is passed by reference, so a later press sees what an earlier
    // one set.
    int manualIris = r.manualIris;
    for (const char* p = r.presses; *p; ++p) {
      if (*p == 'D') adjust::Darker(record_, r.type, manualIris, view_);
      if (*p == 'I') adjust::Iris(record_, r.type, manualIris, view_);
      if (*p == 'R') manualIris = 0;
    }
    EXPECT_EQ(Steps(), r.expected) << Join(Steps());
    EXPECT_EQ(record_.FlashIrisLevel, r.levelAfter);
    EXPECT_EQ(manualIris, r.manualIrisAfter);
    // Stepping the level must leave the flash choice untouched, including the odd value -1.
    EXPECT_EQ(record_.FlashCapture, r.flash);
  }
}

// Starts at 18 so that one step down lands on 17, the level whose text for type 5 the radio test
// below also expects.
TEST_F(BrightnessTest, FlashStepRefreshesTheWindowsDistance) {
  Open();
  record_.FlashCapture = 1;
  record_.FlashIrisLevel = 18;
  int manualIris = 0;
  adjust::Darker(record_, 5, manualIris, view_);
  EXPECT_EQ(view_.distanceText, " 4 Feet");
  EXPECT_EQ(view_.flashZone, 4);
}

TEST_F(BrightnessTest, FlashRadios) {
  struct Row {
    const char* name;
    bool on;
    int type;
    int level;
    Trace expected;
    int flashAfter;
  };
  // The two spaces in "put  4 Feet" are the log's own and the one that begins the distance text.
  // Flash Off has no distance entry: the text becomes NA whatever the level.
  const Row rows[] = {
      {"Flash Off", false, 5, 17, {"take", "focus 1037", "text 1095 Live Brightness", "put NA"}, 0},
      {"Flash Off, type 1", false, 1, 3,
       {"take", "focus 1037", "text 1095 Live Brightness", "put NA"}, 0},
      {"Flash On", true, 5, 17,
       {"take", "focus 1037", "text 1095 Flash Brightness", "distance 17", "put  4 Feet"}, 1},
      {"Flash On, type 4", true, 4, 17,
       {"take", "focus 1037", "text 1095 Flash Brightness", "distance 17", "put  2.75 Feet "}, 1},
  };
  Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearSteps();
    // Set to the opposite of the click, so flashAfter can only match if the radio's value was
    // really taken in.
    record_.FlashCapture = r.on ? 0 : 1;  // the choice before the click
    record_.FlashIrisLevel = r.level;
    view_.radio = r.on ? 1 : 0;
    view_.cameraType = r.type;
    view_.distanceText = "before";
    if (r.on) {
      adjust::FlashOn(view_);
    } else {
      // Receives the view's own string by reference, so the text it writes is what PutControls
      // then logs; FlashOn gets its text through UpdateDistanceText instead.
      adjust::FlashOff(view_.distanceText, view_);
    }
    EXPECT_EQ(Steps(), r.expected) << Join(Steps());
    EXPECT_EQ(record_.FlashCapture, r.flashAfter);
    // Changing the flash choice must keep the stored level, so switching off and on again does not
    // lose it.
    EXPECT_EQ(record_.FlashIrisLevel, r.level);
  }
}

TEST(BrightnessCaption, FollowsTheFlashChoice) {
  EXPECT_EQ(adjust::BrightnessCaption(0), "Live Brightness");
  EXPECT_EQ(adjust::BrightnessCaption(1), "Flash Brightness");
  // The caption treats only 1 as flash, unlike the DARKER button, which steps the flash level for
  // -1 too.
  EXPECT_EQ(adjust::BrightnessCaption(-1), "Live Brightness");
}

}  // namespace
