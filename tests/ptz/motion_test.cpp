// Held keys and buttons: the exact commands and pauses, on a recording output.
#include "ptz/motion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

std::string StepsText(const Steps& steps) {
  std::string out;
  for (const std::string& s : steps) out += s + "; ";
  return out;
}

// Writes each call down as text instead of acting on it. Pauses return at once, so the tests can
// check waits without spending the time.
class RecordingOutput : public ptz::MotionOutput {
 public:
  void Command(int code) override { steps.push_back("cmd " + std::to_string(code)); }
  void Pause(int ms) override { steps.push_back("sleep " + std::to_string(ms)); }
  void Message(std::string_view text, std::string_view caption) override {
    steps.push_back("box " + std::string(text) + "|" + std::string(caption));
  }
  void FocusControl(int id) override { steps.push_back("focus " + std::to_string(id)); }
  Steps steps;
};

constexpr int kLeft = ptz::kVkLeft, kUp = ptz::kVkUp, kRight = ptz::kVkRight, kDown = ptz::kVkDown;
constexpr int kAdd = ptz::kVkAdd, kSub = ptz::kVkSubtract, kShift = ptz::kVkShift,
              kCtrl = ptz::kVkControl;

class MotionTest : public ::testing::Test {
 protected:
  // Takes what was sent so far and forgets it.
  Steps Take() { return std::exchange(out_.steps, {}); }
  // Presses a key `times` times (the keyboard's auto-repeat) and returns the
  // consumed flag of the last press.
  bool Hold(int key, int times = 1) {
    bool consumed = false;
    // Repeated KeyDown calls without a KeyUp are what a held key looks like.
    for (int i = 0; i < times; ++i) consumed = motion_.KeyDown(key);
    return consumed;
  }

  settings::SettingsRecord settings_;
  int cameraType_ = 4;
  int reviewMode_ = 0;
  RecordingOutput out_;
  // Built last, from the members above. The tests change the settings, the camera type and the
  // review mode afterwards, and the next call acts on the new values.
  ptz::MotionControl motion_{out_, settings_, cameraType_, reviewMode_};
};

// ---- keys ------------------------------------------------------------------------

TEST_F(MotionTest, KeyDirectionFollowsRotationThenTheKeysOwnReverseSetting) {
  // Slow on a type 1 camera: no single steps, one start command per key.
  struct Row {
    int rotation;
    int key;
    int plain, panReverse, tiltReverse;  // start command under each setting
  };
  // The rotation picks the axis, but the reverse setting belongs to the key. At rotation 1 Left
  // drives tilt with 70, and it is m_PanReverse that turns this into 69; m_TiltReverse leaves it
  // at 70.
  const Row rows[] = {
      {0, kLeft, 73, 74, 73},  {0, kRight, 74, 73, 74}, {0, kUp, 69, 69, 70},
      {0, kDown, 70, 70, 69},  {1, kLeft, 70, 69, 70},  {1, kRight, 69, 70, 69},
      {1, kUp, 73, 73, 74},    {1, kDown, 74, 74, 73},  {2, kLeft, 69, 70, 69},
      {2, kRight, 70, 69, 70}, {2, kUp, 74, 74, 73},    {2, kDown, 73, 73, 74},
  };
  cameraType_ = 1;
  settings_.PTZSpeed = 0;
  for (const Row& r : rows) {
    const int expected[3] = {r.plain, r.panReverse, r.tiltReverse};
    // 0 sets neither reverse flag, 1 pan only, 2 tilt only, matching the order of `expected`.
    for (int setting = 0; setting < 3; ++setting) {
      SCOPED_TRACE("rotation " + std::to_string(r.rotation) + " key " + std::to_string(r.key) +
                   " setting " + std::to_string(setting));
      settings_.RotationAngle = r.rotation;
      settings_.m_PanReverse = setting == 1;
      settings_.m_TiltReverse = setting == 2;
      Hold(r.key);
      EXPECT_EQ(Take(), Steps{"cmd " + std::to_string(expected[setting])});
      EXPECT_TRUE(motion_.KeyUp(r.key));
      // Every arrow release waits 85 ms and then sends the pan/tilt stop, 65. Up first moves the
      // focus to control 1037.
      Steps stop = {"sleep 85", "cmd 65"};
      if (r.key == kUp) stop.insert(stop.begin(), "focus 1037");
      EXPECT_EQ(Take(), stop);
    }
  }
}

// The key is consumed and marked as held although no start command goes out, so its release still
// runs the normal stop sequence.
TEST_F(MotionTest, AnUnknownRotationDrivesNothingButTheFlagIsHeld) {
  cameraType_ = 1;
  settings_.RotationAngle = 3;
  EXPECT_TRUE(motion_.KeyDown(kLeft));
  EXPECT_EQ(Take(), Steps{});
  EXPECT_EQ(motion_.m_LeftHeld, 1);
  motion_.KeyUp(kLeft);
  EXPECT_EQ(Take(), (Steps{"sleep 85", "cmd 65"}));
  EXPECT_EQ(motion_.m_LeftHeld, 0);
}

// The pan/tilt speed class by PTZSpeed and camera type: 0 slow, 1 medium,
// 2 fast, -1 none. PTZSpeed 7 acts as 1.
int PanTiltClass(int speed, int type) {
  static const int byType[3][6] = {
      // type 0  1  2  3  4  5
      {0, 0, 0, 0, 0, 0},    // PTZSpeed 0
      {0, 0, 0, -1, 1, 1},   // PTZSpeed 1
      {1, 1, 1, -1, 2, 2},   // PTZSpeed 2
  };
  // Speeds other than 0 and 2 share the middle row: speed 7 on type 4 reads byType[1][4], which is
  // 1, medium.
  return byType[speed == 0 || speed == 2 ? speed : 1][type];
}

TEST_F(MotionTest, SpeedClassByPtzSpeedTypeAndModifiersForKeysAndButtons) {
  // Start commands indexed by speed class: slow, medium, fast.
  const int panLeft[3] = {73, 63, 75};
  const int zoomIn[3] = {21, 1, 23};
  for (int type : {0, 1, 2, 3, 4, 5}) {
    for (int speed : {0, 1, 2, 7}) {
      for (int mods = 0; mods < 4; ++mods) {
        // The two low bits of `mods` give all four combinations of Shift and Ctrl.
        const bool shift = mods & 1, ctrl = mods & 2;
        SCOPED_TRACE("type " + std::to_string(type) + " PTZSpeed " + std::to_string(speed) +
                     (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
        cameraType_ = type;
        settings_.PTZSpeed = speed;
        motion_.m_ShiftDown = shift;
        motion_.m_CtrlDown = ctrl;
        // Keys: Shift wins; buttons: Ctrl wins.
        const int keyClass = shift ? 0 : ctrl ? 2 : PanTiltClass(speed, type);
        const int buttonClass = ctrl ? 2 : shift ? 0 : PanTiltClass(speed, type);
        // Zoom speed does not depend on the camera type, so even type 3 has a medium zoom.
        const int zoomClass = speed == 0 ? 0 : speed == 2 ? 2 : 1;
        const Steps none;

        // From type 2 on, the first four presses are single steps and only the fifth starts the
        // motion. Types 0 and 1 start on the first press.
        Hold(kLeft, type >= 2 ? 5 : 1);  // past the four single steps
        Steps sent = Take();
        // Drops the four steps so that only the start command is compared. For class -1 nothing
        // must be left.
        if (type >= 2) sent.erase(sent.begin(), sent.begin() + 4);
        EXPECT_EQ(sent, keyClass < 0 ? none : Steps{"cmd " + std::to_string(panLeft[keyClass])});
        motion_.KeyUp(kLeft);
        Take();

        Hold(kAdd);
        // Zoom keys have no stepping phase on any type: the first press already starts the zoom.
        EXPECT_EQ(Take().front(),
                  "cmd " + std::to_string(zoomIn[shift ? 0 : ctrl ? 2 : zoomClass]));
        motion_.KeyUp(kAdd);
        Take();

        // Buttons do not step either, so one press gives the start command, or nothing for class
        // -1.
        motion_.ButtonPress(ptz::kPanLeftButton);
        EXPECT_EQ(Take(),
                  buttonClass < 0 ? none : Steps{"cmd " + std::to_string(panLeft[buttonClass])});
        // Each motion is stopped before the next one starts; a press while another button motion
        // runs would be ignored.
        motion_.ButtonStop(ptz::kPanLeftButton);
        Take();

        motion_.ButtonPress(ptz::kZoomInButton);
        EXPECT_EQ(Take(), Steps{"cmd " + std::to_string(zoomIn[ctrl ? 2 : shift ? 0 : zoomClass])});
        motion_.ButtonStop(ptz::kZoomInButton);
        Take();
      }
    }
  }
}

TEST_F(MotionTest, TapsStepAndAHeldKeyStepsFourTimesThenMoves) {
  settings_.PTZSpeed = 1;
  // A tap on a type 4 camera: one step, the key passed on.
  EXPECT_FALSE(motion_.KeyDown(kLeft));
  EXPECT_TRUE(motion_.KeyUp(kLeft));
  EXPECT_EQ(Take(), (Steps{"cmd 164", "sleep 85", "cmd 65"}));

  // Held: four steps (one per repeat), then continuous motion, then nothing more.
  Hold(kLeft, 7);
  // Presses one to four step, the fifth starts the motion, and the sixth and seventh send nothing
  // because it already runs.
  EXPECT_EQ(Take(), (Steps{"cmd 164", "cmd 164", "cmd 164", "cmd 164", "cmd 63"}));
  // The count stops at four, the number of steps, and does not follow the seven presses. Only the
  // release puts it back to 0, which gives the next tap its steps again.
  EXPECT_EQ(motion_.m_KeyRepeatCount, 4u);
  motion_.KeyUp(kLeft);
  EXPECT_EQ(Take(), (Steps{"sleep 85", "cmd 65"}));
  EXPECT_EQ(motion_.m_KeyRepeatCount, 0u);

  // Up waits 250 ms before its medium start on types 4 and 5, and hands the
  // focus to the tilt-up button on release.
  Hold(kUp, 5);
  EXPECT_EQ(Take(), (Steps{"cmd 161", "cmd 161", "cmd 161", "cmd 161", "sleep 250", "cmd 61"}));
  motion_.KeyUp(kUp);
  EXPECT_EQ(Take(), (Steps{"focus 1037", "sleep 85", "cmd 65"}));

  // Each arrow has its own step command.
  for (auto [key, step] : {std::pair{kUp, 161}, {kDown, 162}, {kRight, 163}, {kLeft, 164}}) {
    Hold(key);
    EXPECT_EQ(Take().front(), "cmd " + std::to_string(step));
    motion_.KeyUp(key);
    Take();
  }
}

// On type 1 PTZSpeed is one class lower than on type 4: speed 1 starts slow (73) and speed 2
// medium (63).
TEST_F(MotionTest, TypesZeroAndOneMoveAtOnce) {
  settings_.PTZSpeed = 1;
  cameraType_ = 1;
  Hold(kLeft);
  EXPECT_EQ(Take(), Steps{"cmd 73"});
  motion_.KeyUp(kLeft);
  Take();
  settings_.PTZSpeed = 2;
  Hold(kLeft);
  EXPECT_EQ(Take(), Steps{"cmd 63"});
}

TEST_F(MotionTest, WhichKeysAreConsumed) {
  cameraType_ = 1;
  settings_.PTZSpeed = 1;
  // Consumed means the key goes no further. Up is never consumed on the way down, and with Shift
  // held the press that starts a motion is passed on while its repeats are not.
  struct Row {
    int key;
    bool shift;
    bool firstConsumed;   // the press that starts the motion
    bool repeatConsumed;  // later auto-repeats
  };
  const Row rows[] = {
      {kLeft, false, true, true}, {kRight, false, true, true}, {kDown, false, true, true},
      {kUp, false, false, false}, {kLeft, true, false, true},  {kAdd, false, true, true},
      {kSub, false, true, true},  {kAdd, true, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("key " + std::to_string(r.key) + (r.shift ? " with shift" : ""));
    motion_.m_ShiftDown = r.shift;
    EXPECT_EQ(motion_.KeyDown(r.key), r.firstConsumed);
    EXPECT_EQ(motion_.KeyDown(r.key), r.repeatConsumed);
    // The release is consumed in every row, even for Up, whose presses are not.
    EXPECT_TRUE(motion_.KeyUp(r.key));
  }
  // Other keys and the modifiers go on untouched.
  EXPECT_FALSE(motion_.KeyDown('A'));
  EXPECT_FALSE(motion_.KeyDown(kShift));
  EXPECT_FALSE(motion_.KeyUp(kShift));
}

TEST_F(MotionTest, ModifiersSwitchTheRunningMotion) {
  cameraType_ = 1;
  settings_.PTZSpeed = 0;
  settings_.m_TiltReverse = 1;
  Hold(kUp);  // tilt down slow: 70
  EXPECT_EQ(Take(), Steps{"cmd 70"});
  EXPECT_FALSE(motion_.KeyDown(kShift));
  // Shift sends the slow command again even though the motion is already slow.
  EXPECT_EQ(Take(), Steps{"cmd 70"});
  EXPECT_FALSE(motion_.KeyDown(kShift));  // already down: nothing
  EXPECT_EQ(Take(), Steps{});
  motion_.KeyUp(kShift);
  // Releasing a modifier goes back to medium, not to PTZSpeed: the motion began slow with 70 and
  // now runs at 62.
  EXPECT_EQ(Take(), Steps{"cmd 62"});
  motion_.KeyDown(kCtrl);
  EXPECT_EQ(Take(), Steps{"cmd 72"});
  motion_.KeyUp(kCtrl);
  EXPECT_EQ(Take(), Steps{"cmd 62"});
  motion_.KeyUp(kUp);
  Take();

  // With left and right both held, Shift's release looks at left first and
  // Ctrl's at right first.
  settings_.m_PanReverse = 1;
  // Sets the flags directly to get both directions at once without their start commands in the
  // trace.
  motion_.m_LeftHeld = motion_.m_RightHeld = 1;
  motion_.KeyDown(kShift);
  motion_.KeyUp(kShift);
  motion_.KeyDown(kCtrl);
  motion_.KeyUp(kCtrl);
  // With pan reversed, left gives 74 slow, 64 medium and 76 fast. Both presses and Shift's release
  // act on left; the final 63 is the medium command of reversed right, chosen by Ctrl's release.
  EXPECT_EQ(Take(), (Steps{"cmd 74", "cmd 64", "cmd 76", "cmd 63"}));

  // Zoom keys: slow and fast zoom, then back to medium.
  motion_.m_LeftHeld = motion_.m_RightHeld = 0;
  Hold(kSub);
  motion_.KeyDown(kShift);
  motion_.KeyUp(kShift);
  // The first 22 is the key at PTZSpeed 0, the second is Shift, and 2 is the return to medium on
  // its release.
  EXPECT_EQ(Take(), (Steps{"cmd 22", "cmd 22", "cmd 2"}));

  // Nothing held: a modifier sends nothing.
  motion_.KeyUp(kSub);
  Take();
  motion_.KeyDown(kCtrl);
  motion_.KeyUp(kCtrl);
  EXPECT_EQ(Take(), Steps{});
}

TEST_F(MotionTest, ShiftAndCtrlTogetherKeyboardSlowButtonsFast) {
  cameraType_ = 4;
  settings_.PTZSpeed = 1;
  // Four steps already counted, so the next arrow press goes straight to continuous motion.
  motion_.m_KeyRepeatCount = 4;
  motion_.KeyDown(kShift);
  motion_.KeyDown(kCtrl);
  Hold(kLeft);
  motion_.KeyUp(kLeft);
  Take();
  // Shift is still down from before, so this counts as an auto-repeat and changes nothing.
  motion_.KeyDown(kShift);
  motion_.ButtonPress(ptz::kPanLeftButton);
  // 75 is the fast pan left: for a button Ctrl outranks Shift.
  EXPECT_EQ(Take(), Steps{"cmd 75"});
}

TEST_F(MotionTest, ZoomLock) {
  settings_.Lock_Zoom = 1;
  settings_.PTZSpeed = 1;
  EXPECT_FALSE(motion_.KeyDown(kAdd));
  EXPECT_EQ(Take(), Steps{"box Zoom is locked, See administrator|Zoom Locked"});
  // The press was refused with a message, yet the release is consumed and still sends the zoom
  // stop, 3.
  EXPECT_TRUE(motion_.KeyUp(kAdd));
  EXPECT_EQ(Take(), (Steps{"sleep 85", "cmd 3"}));

  motion_.ButtonPress(ptz::kZoomInButton);
  motion_.ButtonPress(ptz::kZoomOutButton);
  // The two buttons use slightly different wording, a comma in one and a full stop in the other,
  // and the test pins both.
  EXPECT_EQ(Take(), (Steps{"box Zoom is locked, See administrator|Zoom Locked",
                           "box Zoom is locked. See administrator.|Zoom Locked"}));
  // A refused zoom must not count as a running motion, or the tilt press below would be ignored.
  EXPECT_EQ(motion_.m_ButtonMotion, 0);
  // Pan and tilt are not locked.
  motion_.ButtonPress(ptz::kTiltUpButton);
  EXPECT_EQ(Take(), Steps{"cmd 61"});
}

// In review mode even the releases are passed on and send no stop, unlike in normal use, where an
// arrow or zoom release is always consumed.
TEST_F(MotionTest, NothingMovesDuringReview) {
  reviewMode_ = 1;
  for (int key : {kLeft, kUp, kRight, kDown, kAdd, kSub, kShift}) {
    EXPECT_FALSE(motion_.KeyDown(key));
    EXPECT_FALSE(motion_.KeyUp(key));
  }
  motion_.ButtonPress(ptz::kTiltUpButton);
  EXPECT_EQ(Take(), Steps{});
  EXPECT_FALSE(motion_.Running());
}

// ---- buttons ----------------------------------------------------------------------

TEST_F(MotionTest, ButtonReleasedOverItselfStopsWithItsOwnSequence) {
  settings_.PTZSpeed = 1;
  motion_.ButtonPress(ptz::kTiltUpButton);
  motion_.ButtonPress(ptz::kTiltUpButton);  // a second press while it runs: nothing
  // Buttons set the same held flags as the arrow keys, which is how a modifier key can find and
  // change a motion started with the mouse.
  EXPECT_EQ(motion_.m_UpHeld, 1);
  motion_.ButtonStop(ptz::kTiltUpButton);
  // A button waits 75 ms before its stop, where a key waits 85, and does not move the focus.
  EXPECT_EQ(Take(), (Steps{"cmd 61", "sleep 75", "cmd 65"}));
  EXPECT_FALSE(motion_.Running());

  motion_.ButtonPress(ptz::kZoomOutButton);
  motion_.ButtonStop(ptz::kZoomOutButton);
  motion_.ButtonStop(ptz::kZoomOutButton);  // nothing runs any more
  EXPECT_EQ(Take(), (Steps{"cmd 2", "sleep 75", "cmd 3"}));
}

TEST_F(MotionTest, ButtonReleasedElsewhereStopsEverythingAndForgetsItsDirection) {
  settings_.PTZSpeed = 1;
  // A leftover count, set to show that the general stop clears it too.
  motion_.m_KeyRepeatCount = 3;
  motion_.ButtonPress(ptz::kTiltUpButton);
  motion_.StopButtonMotion();
  // This path does not ask which axis runs: it stops zoom with 3, waits 100 ms and stops pan/tilt
  // with 65.
  EXPECT_EQ(Take(), (Steps{"cmd 61", "cmd 3", "sleep 100", "cmd 65"}));
  EXPECT_EQ(motion_.m_UpHeld, 0);
  EXPECT_EQ(motion_.m_KeyRepeatCount, 0u);
  motion_.KeyDown(kShift);  // nothing held any more
  EXPECT_EQ(Take(), Steps{});
}

TEST_F(MotionTest, TypeThreeAtMediumSendsNoStartButStillStops) {
  cameraType_ = 3;
  settings_.PTZSpeed = 1;
  motion_.ButtonPress(ptz::kTiltUpButton);
  EXPECT_EQ(Take(), Steps{});
  // The motion counts as running although medium has no start command on type 3; that is why the
  // release sends its stop.
  EXPECT_EQ(motion_.m_ButtonMotion, 1);
  motion_.ButtonStop(ptz::kTiltUpButton);
  EXPECT_EQ(Take(), (Steps{"sleep 75", "cmd 65"}));
}

TEST_F(MotionTest, ReversedButtonsAndShiftOnAButtonMotion) {
  settings_.PTZSpeed = 1;
  settings_.m_PanReverse = 1;
  settings_.m_TiltReverse = 1;
  // Each button with the medium command of the opposite direction: tilt up sends 62 where it would
  // send 61 without the reverse setting.
  const std::pair<int, int> rows[] = {{ptz::kTiltUpButton, 62},
                                      {ptz::kTiltDownButton, 61},
                                      {ptz::kPanLeftButton, 64},
                                      {ptz::kPanRightButton, 63}};
  for (auto [button, start] : rows) {
    SCOPED_TRACE("button " + std::to_string(button));
    motion_.ButtonPress(button);
    EXPECT_EQ(Take(), Steps{"cmd " + std::to_string(start)});
    motion_.ButtonStop(button);
    Take();
  }
  // Shift slows a motion started with the mouse; its release brings it back.
  motion_.ButtonPress(ptz::kPanLeftButton);
  motion_.KeyDown(kShift);
  motion_.KeyUp(kShift);
  // 64 is the reversed pan left at medium, 74 the same direction at slow speed, then 64 again.
  EXPECT_EQ(Take(), (Steps{"cmd 64", "cmd 74", "cmd 64"}));
}

// The result says whether the press may save the home position. While something runs, the press
// only stops it, with the full zoom and pan/tilt sequence, and returns false.
TEST_F(MotionTest, RightPressOnHomeSavesOnlyWhenNothingRuns) {
  EXPECT_TRUE(motion_.RightPressHome());
  EXPECT_EQ(Take(), Steps{});
  motion_.ButtonPress(ptz::kPanRightButton);
  Take();
  EXPECT_FALSE(motion_.RightPressHome());
  EXPECT_EQ(Take(), (Steps{"cmd 3", "sleep 100", "cmd 65"}));
  EXPECT_FALSE(motion_.Running());
}

TEST_F(MotionTest, FocusLossStopsWhatRuns) {
  settings_.PTZSpeed = 1;
  // Type 1 starts on the first KeyDown, so one call per row is enough to have a continuous motion.
  cameraType_ = 1;
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the motion as
    // an argument.
    void (*start)(ptz::MotionControl&);
    Steps stops;
  };
  const Row rows[] = {
      {"arrow key", [](ptz::MotionControl& m) { m.KeyDown(ptz::kVkLeft); }, {"cmd 65"}},
      {"zoom key", [](ptz::MotionControl& m) { m.KeyDown(ptz::kVkAdd); }, {"cmd 3"}},
      {"arrow button", [](ptz::MotionControl& m) { m.ButtonPress(ptz::kTiltDownButton); },
       {"cmd 65"}},
      {"zoom button", [](ptz::MotionControl& m) { m.ButtonPress(ptz::kZoomOutButton); },
       {"cmd 3"}},
      {"zoom key and arrow key",
       [](ptz::MotionControl& m) {
         m.KeyDown(ptz::kVkSubtract);
         m.KeyDown(ptz::kVkDown);
       },
       {"cmd 3", "cmd 65"}},
      {"nothing", [](ptz::MotionControl&) {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Pressed before every row so that FocusLost also has a modifier flag to clear; the window
    // would not see the key's release.
    motion_.KeyDown(kShift);
    r.start(motion_);
    Take();
    motion_.FocusLost();
    // The stops go out without any pause, only for what runs, and zoom comes before pan/tilt when
    // both do.
    EXPECT_EQ(Take(), r.stops) << StepsText(out_.steps);
    EXPECT_FALSE(motion_.Running());
    EXPECT_EQ(motion_.m_ShiftDown, 0);
    EXPECT_EQ(motion_.m_KeyRepeatCount, 0u);
    // The same input starts again afterwards.
    r.start(motion_);
    motion_.FocusLost();
    Take();
  }
}

}  // namespace

namespace {

// A camera without an axis: the keys that would drive it (as the picture is
// turned) and its buttons send nothing, not even the stop that would end
// another axis's motion; the other keys work as before.
TEST_F(MotionTest, KeysAndButtonsOfAnAbsentAxisSendNothing) {
  struct Row {
    const char* name;
    bool pan, tilt, zoom;  // absent
    int rotation;
    // IsMotionButton tells the two apart, so one table can hold both kinds.
    int key;  // or a button id
    bool silent;
  };
  // The rotation is applied before the check for an absent axis. At rotation 1 without tilt, Left
  // is silent because it would drive tilt, while Up still works because it drives pan.
  const Row rows[] = {
      {"no tilt: Up", false, true, false, 0, kUp, true},
      {"no tilt: Left still pans", false, true, false, 0, kLeft, false},
      {"no tilt, on its side: Left drives tilt", false, true, false, 1, kLeft, true},
      {"no tilt, on its side: Up drives pan", false, true, false, 1, kUp, false},
      {"no pan: Right", true, false, false, 0, kRight, true},
      {"no zoom: +", false, false, true, 0, kAdd, true},
      {"no zoom: - ", false, false, true, 0, kSub, true},
      {"no zoom: Down still tilts", false, false, true, 0, kDown, false},
      {"no tilt: the up button", false, true, false, 0, ptz::kTiltUpButton, true},
      {"no pan: the left button", true, false, false, 0, ptz::kPanLeftButton, true},
      {"no zoom: the zoom-in button", false, false, true, 0, ptz::kZoomInButton, true},
      {"no pan: the up button still tilts", true, false, false, 0, ptz::kTiltUpButton, false},
  };
  cameraType_ = 5;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings_.RotationAngle = row.rotation;
    motion_.SetAbsentAxes(row.pan, row.tilt, row.zoom);
    if (ptz::IsMotionButton(row.key)) {
      motion_.ButtonPress(row.key);
      motion_.ButtonStop(row.key);
    } else {
      // A key of an absent axis must still be consumed. For the other rows either result passes,
      // since Up, for one, is passed on.
      EXPECT_TRUE(motion_.KeyDown(row.key) || !row.silent);
      motion_.KeyUp(row.key);
    }
    // Covers press and release together, so a silent row must not send a stop either.
    EXPECT_EQ(Take().empty(), row.silent);
    EXPECT_FALSE(motion_.Running());
  }
}

}  // namespace
