// Presets, "Home" and its save, on the traced fake controller.
#include "ptz/presets.h"

#include "camera/camera.h"

#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::ControllerTest;
using trace_test::Join;
using trace_test::Trace;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class PresetsTest : public ControllerTest {};

// Records what the preset radios do with the window's controls.
class RecordingView : public ptz::PresetView {
 public:
  // Writes into the same trace as the fake controller, so control changes and controller commands
  // appear in one list and their order relative to each other can be checked.
  explicit RecordingView(std::shared_ptr<Trace> trace) : trace_(std::move(trace)) {}
  void TakeControls() override { trace_->push_back("take controls"); }
  void PutControls() override { trace_->push_back("put controls"); }
  void SetCheck(int id, bool checked) override {
    trace_->push_back((checked ? "check " : "uncheck ") + std::to_string(id));
  }

 private:
  std::shared_ptr<Trace> trace_;
};

// Only the low 16 bits count, and a word above 20000 has 65536 taken off: 65000 becomes -536 and
// 70000 is first cut to 4464. This is not the usual 16-bit sign rule, which would leave 20001
// positive instead of turning it into -45535.
TEST(SignedPosition, TwentyThousandIsTheLargestPositive) {
  const std::pair<int, int> rows[] = {{0, 0},         {100, 100},        {20000, 20000},
                                      {20001, -45535}, {65000, -536},     {65535, -1},
                                      {-536, -536},    {0x1FFFF, -1},     {70000, 4464}};
  for (auto [word, position] : rows) {
    EXPECT_EQ(ptz::SignedPosition(word), position) << "word " << word;
  }
}

TEST_F(PresetsTest, GoHomeSendsPanTiltThenZoomAfterAPause) {
  Open();
  settings::SettingsRecord record;
  // Goes out as 65536 - 536 = 65000, the word that SignedPosition turns back into -536.
  record.PanSetting = -536;
  record.TiltSetting = 100;
  record.ZoomSetting = 3000;
  ptz::GoHome(record);
  // Pan and zoom travel through the same argument, so the zoom value may be written only after
  // command 160 has gone out with the pan.
  const Trace expected = {"arg 65000", "arg2 100", "cmd 160", "sleep 200", "arg 3000", "cmd 157"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());
}

TEST_F(PresetsTest, SaveReadsPanTiltAndZoomWithTheSignRule) {
  struct Row {
    int pan, tilt;
    int savedPan, savedTilt;
  };
  const Row rows[] = {{65000, 100, -536, 100}, {20000, 20001, 20000, -45535}, {0, 65535, 0, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE("pan " + std::to_string(r.pan) + " tilt " + std::to_string(r.tilt));
    Open();
    // Command 156 is answered with pan and tilt, 155 with the zoom. The rows cover both sides of
    // the 20000 limit for the sign rule.
    AnswerCommand(156, 26, r.pan);
    AnswerCommand(156, 4, r.tilt);
    AnswerCommand(155, 26, 4321);
    settings::SettingsRecord record;
    ptz::SavePtzPosition(record);
    EXPECT_EQ(record.PanSetting, r.savedPan);
    EXPECT_EQ(record.TiltSetting, r.savedTilt);
    EXPECT_EQ(record.ZoomSetting, 4321);
    const Trace expected = {"cmd 156", "sleep 250", "read arg", "read arg2",
                            "cmd 155", "sleep 250", "read arg"};
    EXPECT_EQ(Steps(), expected) << Join(Steps());
    CamClose();
  }
}

// The camera is never opened here, so no reply arrives, and the record must come through without
// being zeroed.
TEST_F(PresetsTest, SaveWithoutCameraKeepsTheStoredPosition) {
  settings::SettingsRecord record;
  record.PanSetting = -536;
  record.TiltSetting = 20000;
  record.ZoomSetting = 77;
  ptz::SavePtzPosition(record);
  EXPECT_EQ(record.PanSetting, -536);
  EXPECT_EQ(record.TiltSetting, 20000);
  EXPECT_EQ(record.ZoomSetting, 77);
}

TEST_F(PresetsTest, EachPresetRadioHasItsOwnExchangeWithTheControls) {
  const struct {
    // The preset number counts from 1, while the ZoomPreset kept in the record counts from 0.
    int n;
    int zoomPreset;
    Trace steps;
  } rows[] = {
      {1, 0, {"arg 1100", "cmd 157", "uncheck 1208", "uncheck 1209"}},
      {2, 1, {"take controls", "uncheck 1207", "arg 0", "cmd 157", "put controls"}},
      {3, 2, {"take controls", "arg 65535", "cmd 157", "put controls"}},
  };
  RecordingView view(trace_);
  for (const auto& r : rows) {
    SCOPED_TRACE("preset " + std::to_string(r.n));
    Open();
    settings::SettingsRecord record;
    record.ZoomPreset1 = 1100;
    record.ZoomPreset2 = 0;  // zooms to 0, like any other position
    // Sent as its low 16 bits, hence "arg 65535" in the third row.
    record.ZoomPreset3 = -1;
    ptz::SelectPreset(r.n, record, view);
    EXPECT_EQ(record.ZoomPreset, r.zoomPreset);
    EXPECT_EQ(Steps(), r.steps) << Join(Steps());
    CamClose();
  }
}

TEST_F(PresetsTest, StoreReadsTheZoomIntoItsSlotOnly) {
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE("preset " + std::to_string(n));
    Open();
    AnswerCommand(155, 26, 5000 + n);
    settings::SettingsRecord record;
    // A value that none of the SelectPreset rows above produces, so a store that also selected its
    // preset would show.
    record.ZoomPreset = 3;
    ptz::StorePreset(n, record);
    const int slots[] = {record.ZoomPreset1, record.ZoomPreset2, record.ZoomPreset3};
    // Each round expects a different reading, 5001 to 5003, in slot n and the untouched 0 in the
    // other two.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i], i + 1 == n ? 5000 + n : 0);
    EXPECT_EQ(record.ZoomPreset, 3);
    const Trace expected = {"cmd 155", "sleep 250", "read arg"};
    EXPECT_EQ(Steps(), expected) << Join(Steps());
    CamClose();
  }
  Open();
  settings::SettingsRecord record;
  // There is no slot 4. The camera is open, so the empty trace comes from the number alone.
  ptz::StorePreset(4, record);
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

}  // namespace
