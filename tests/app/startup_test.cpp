// Start-up and close of the main window on a traced fake camera.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <QKeyEvent>
#include <QCoreApplication>
#include <QWidget>

#include "app/bringup.h"
#include "app/layout.h"
#include "camera/camera.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;
using trace_test::Join;
using trace_test::Trace;

// The trace from the stream set-up's pause on (what CamOpen programs comes before).
Trace FromStreamSetUp(const Trace& trace) {
  // If the pause is missing, find gives the end and the result is an empty trace, so a comparison
  // fails instead of reading past the end. With several such pauses, the first one counts.
  auto it = std::find(trace.begin(), trace.end(), "sleep 500");
  return Trace(it, trace.end());
}

// A step counts if its whole text is equal: "cmd 15" does not count "cmd 152". The cast lets
// callers compare with plain int literals.
int Count(const Trace& trace, const std::string& step) {
  return static_cast<int>(std::count(trace.begin(), trace.end(), step));
}

// The status of the call is dropped; a read that leaves value untouched comes back as 0. A check
// for an expected 0 would therefore prove little, and the checks below all expect other values.
int Property(int number) {
  int value = 0;
  uint32_t length = 0;
  CamGetProperty(number, &value, sizeof value, &length);
  return value;
}

TEST_F(StationTest, HealthyStartSendsTheBringUpInOrder) {
  HealthyCamera(14);
  app::CKAPLOR09Dlg& dlg = Start();
  // The message after << is evaluated only when the expectation fails, and then events_ has an
  // element, so front() is never called on an empty list.
  EXPECT_TRUE(events_.empty()) << events_.front();
  EXPECT_FALSE(dlg.ProcessExitCode().has_value());
  const Trace expected = {
      "sleep 500",
      // bring-up: ready check, auto focus check
      "sleep 50", "cmd 137", "sleep 100", "read arg2", "cmd 170", "sleep 100", "read arg",
      "sleep 100",
      // live colour (automatic white balance, colour level 72)
      "cmd 12", "sleep 200", "cmd 7", "sleep 150", "arg 72", "cmd 146",
      // brightness 124, contrast 64, sharpness code of Aperature 3
      "arg 124", "sleep 50", "cmd 147", "arg 64", "sleep 50", "cmd 148", "arg 149", "sleep 50",
      "cmd 151",
      // zoom restore to 0
      "arg 0", "sleep 100", "cmd 157", "sleep 100",
      // type detection
      "cmd 152", "sleep 200", "read arg", "sleep 50", "cmd 152", "sleep 200", "read arg"};
  // Everything after the pause is compared, so an extra, missing or swapped step fails, even one
  // added at the very end. Update the list whenever a delay or command of the bring-up changes.
  EXPECT_EQ(FromStreamSetUp(Steps()), expected) << Join(Steps());
  // The camera's model code is not the type: code 14 ends up as type 5, and the two flash bases
  // below are the ones expected for it.
  EXPECT_EQ(dlg.m_CameraType, 5);
  EXPECT_EQ(dlg.m_FlashBaseRed, 210);
  EXPECT_EQ(dlg.m_FlashBaseBlue, 155);
  // The stream as the preview needs it.
  EXPECT_EQ(Property(PROP_IMAGE_WIDTH), 640);
  EXPECT_EQ(Property(PROP_IMAGE_HEIGHT), 480);
  EXPECT_EQ(Property(PROP_OUTPUT_FORMAT), CAM_FORMAT_BGR24);
  EXPECT_EQ(Property(PROP_COMPRESSED), 1);
  EXPECT_EQ(Property(PROP_QUALITY), 75);
  EXPECT_EQ(Property(PROP_STREAMING), 1);
  // The frame timer's first tick comes 20 ms later; the window is not yet shown.
  EXPECT_EQ(dlg.TimerInterval(1), 20);
  EXPECT_EQ(dlg.m_CreatePreviewPending, 1);
  EXPECT_FALSE(dlg.IsShown());
  // Flash off by default: the distance box says so.
  EXPECT_EQ(dlg.Item(1033).Text(), "NA");
}

TEST_F(StationTest, NoCameraEndsWithExitCodeOneBeforeTheWindowIsShown) {
  // Replaces the fixture's device with a provider to which no device was added. This has to come
  // before Start, since the window looks for its camera while it is being created.
  platform::SetDeviceProvider(std::make_shared<testing_support::FakeDeviceProvider>());
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(events_, std::vector<std::string>{"box Failure to start device|Error 0"});
  // ProcessExitCode is an optional: an empty one is unequal to 1, so this also proves that a code
  // was set.
  EXPECT_EQ(dlg.ProcessExitCode(), 1);
  EXPECT_TRUE(dlg.Ended());
  EXPECT_FALSE(dlg.IsShown());
  EXPECT_FALSE(dlg.TimerActive(1));
}

TEST_F(StationTest, EnhancedZoomModelTwiceThenNotFoundWithExitCodeTwo) {
  HealthyCamera(64);
  app::CKAPLOR09Dlg& dlg = Start();
  const std::vector<std::string> expected = {
      "box Enhanced Zoom Camera detected, Install Enhanced Zoom Software|Software Version Probelem",
      "box Enhanced Zoom Camera detected, Install Enhanced Zoom Software|Software Version Probelem",
      "box Camera not found, Close and restart application |torvane-ptz"};
  EXPECT_EQ(events_, expected);
  EXPECT_EQ(dlg.ProcessExitCode(), 2);
  EXPECT_FALSE(dlg.IsShown());
  // A healthy start sends this query twice. Four of them, together with two boxes, show that the
  // whole detection ran a second time before giving up.
  EXPECT_EQ(Count(Steps(), "cmd 152"), 4);
  // The camera is released before the process ends.
  EXPECT_EQ(device_->OpenHandles(), 0);
}

// Code 99 ends like code 64, with the same last box and exit code 2, but without the two enhanced
// zoom boxes in front.
TEST_F(StationTest, UnknownModelIsAskedTwiceThenNotFound) {
  HealthyCamera(99);
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(events_, std::vector<std::string>{"box Camera not found, Close and restart application |torvane-ptz"});
  EXPECT_EQ(dlg.ProcessExitCode(), 2);
}

// No answer is scripted for command 137, so register 4 never shows the 175 that means ready. The
// other two commands are answered, which leaves the ready check as the one source of events. Each
// query is followed by one read, hence ten of both, and the beep comes before the box.
TEST_F(StationTest, ControllerNeverReadySendsTenQueriesThenBeepsAndTells) {
  AnswerCommand(170, 26, 2);
  AnswerCommand(152, 26, 14);
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(Count(Steps(), "cmd 137"), 10);
  EXPECT_EQ(Count(Steps(), "read arg2"), 10);
  const std::vector<std::string> expected = {"beep 200 500", "box Error 101 in Init_Camera|Error 101"};
  EXPECT_EQ(events_, expected);
  // Start-up goes on.
  EXPECT_FALSE(dlg.ProcessExitCode().has_value());
  EXPECT_EQ(dlg.TimerInterval(1), 20);
}

TEST_F(StationTest, ControllerReadyAtTheNinthReplyNeedsNoMessage) {
  int asked = 0;
  device_->AddScript([this, &asked](const testing_support::FakeRequest& r)
                         -> std::optional<testing_support::FakeReply> {
    const auto h = r.Header();
    // A write of 137 to register 7 is what the trace calls "cmd 137". Writes one to eight leave 0
    // in register 4 and the ninth puts 175 there, so the polling has to stop at nine, one short of
    // its limit of ten. The script only prepares the register and gives no reply of its own.
    if (h && r.IsRegisterWrite() && h->reg == 7 && h->value == 137) {
      device_->SetRegister(4, ++asked == 9 ? 175 : 0);
    }
    return std::nullopt;
  });
  AnswerCommand(170, 26, 2);
  AnswerCommand(152, 26, 14);
  Start();
  EXPECT_EQ(Count(Steps(), "cmd 137"), 9);
  EXPECT_TRUE(events_.empty());
}

// Command 170 is answered with 0 here, where a healthy camera gives 2. The counts fit one check up
// front and another after each of ten "cmd 9": 1 + 10 = 11. Unlike the ready check, the box comes
// before the beep, and start-up still goes on.
TEST_F(StationTest, AutoFocusNeverOnTellsAutoFocusOffThenBeeps) {
  AnswerCommand(137, 4, 175);
  AnswerCommand(152, 26, 14);
  AnswerCommand(170, 26, 0);
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(Count(Steps(), "cmd 9"), 10);
  EXPECT_EQ(Count(Steps(), "cmd 170"), 11);
  const std::vector<std::string> expected = {"box Auto Focus Off|OFF", "beep 200 500"};
  EXPECT_EQ(events_, expected);
  EXPECT_FALSE(dlg.ProcessExitCode().has_value());
}

TEST_F(StationTest, StoredPlacementMovesTheWindow) {
  HealthyCamera();
  // The settings have to be in the file before Start, because the window reads them while it is
  // created.
  StoreSettings({{"Left", 100}, {"Top", 50}});
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(dlg.WindowOrigin(), (ui::Point{100, 50}));
}

TEST_F(StationTest, FlashOnShowsTheDistanceOfTheLevel) {
  HealthyCamera(13);
  StoreSettings({{"FlashCapture", 1}, {"FlashIrisLevel", 17}});
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(dlg.Item(1033).Text(), " 2.75 Feet ");
  EXPECT_EQ(dlg.Item(1095).Text(), "Flash Brightness");
  // Level 17 falls in zone 4 for types 4 and 5 but in zone 3 for type 3, as the table below shows,
  // so this also checks that the camera's type was used.
  EXPECT_EQ(dlg.m_FlashZone, 4);
}

struct FlashZoneCase {
  int type;
  int level;
  int zone;  // from a zone of 0
};

// Does not derive from StationTest: the zone is computed by a free function from its arguments, so
// no window or camera is needed.
class InitFlashZoneTest : public ::testing::TestWithParam<FlashZoneCase> {};

TEST_P(InitFlashZoneTest, ZoneOfTheLevel) {
  EXPECT_EQ(app::InitialFlashZone(GetParam().type, GetParam().level, 0), GetParam().zone);
}

// The rows sit on both sides of the zone limits, which differ by type: zone 2 starts at level 12
// for type 3 but at level 8 for type 4, and zone 8 at 30 for type 3 but at 29 for type 5. Types 0
// and 1 and the levels -1 and 33 keep the zone at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InitFlashZoneTest,
    ::testing::Values(FlashZoneCase{3, 17, 3}, FlashZoneCase{4, 17, 4}, FlashZoneCase{5, 17, 4},
                      FlashZoneCase{1, 17, 0}, FlashZoneCase{0, 17, 0}, FlashZoneCase{3, 0, 1},
                      FlashZoneCase{3, 11, 1}, FlashZoneCase{3, 12, 2}, FlashZoneCase{3, 29, 7},
                      FlashZoneCase{3, 30, 8}, FlashZoneCase{4, 7, 1}, FlashZoneCase{4, 8, 2},
                      FlashZoneCase{5, 28, 7}, FlashZoneCase{5, 29, 8}, FlashZoneCase{5, 32, 8},
                      FlashZoneCase{4, 33, 0}, FlashZoneCase{4, -1, 0}));

// ---- close -------------------------------------------------------------------------

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string, so the searches in the caller fail as
  // ordinary expectations.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CloseTest : public StationTest {
 protected:
  // Expects three things of the caller: command 155 answered with 321, the window started, and the
  // steps cleared after that, so that the trace begins with the close itself.
  void ExpectOrderlyClose() {
    const Trace expected = {"arg 0", "cmd 155", "sleep 100", "read arg"};
    // Only the first four steps are compared; std::min keeps the iterator inside a shorter trace,
    // which then fails the comparison and is printed.
    EXPECT_EQ(Trace(Steps().begin(), Steps().begin() + std::min<size_t>(4, Steps().size())), expected)
        << Join(Steps());
    EXPECT_EQ(device_->OpenHandles(), 0) << "camera not closed";
    const std::string saved = ReadFile(registry_);
    // Settings are loaded from a different key, "Torvane PTZ Identity Camera", so finding this one
    // proves that a save took place.
    EXPECT_NE(saved.find("[HKEY_CURRENT_USER\\Software\\Torvane PTZ]"), std::string::npos) << saved;
    // 321 is 0x141, the zoom position the fake camera answered, so the value was read before the
    // camera was closed.
    EXPECT_NE(saved.find("\"Zoom Position\"=dword:00000141"), std::string::npos) << saved;
    EXPECT_TRUE(dlg_->Ended());
    EXPECT_FALSE(dlg_->TimerActive(1));
  }
};

TEST_F(CloseTest, CloseReadsZoomClosesCameraAndSaves) {
  HealthyCamera();
  AnswerCommand(155, 26, 321);
  Start();
  ClearSteps();
  ui::Message close;
  close.msg = ui::Msg::kClose;
  dlg_->SendMessage(close);
  ExpectOrderlyClose();
}

TEST_F(CloseTest, EscapeRunsTheSameCloseSequence) {
  HealthyCamera();
  AnswerCommand(155, 26, 321);
  Start();
  ClearSteps();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the result can be checked at once without an
  // event loop.
  QCoreApplication::sendEvent(dlg_->Widget(), &escape);
  ExpectOrderlyClose();
}

// A plain dialog ends with IDOK on Return; the main window must swallow both the main and the
// keypad key, keep its camera handle open and send nothing.
TEST_F(CloseTest, EnterDoesNothing) {
  HealthyCamera();
  Start();
  ClearSteps();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    QKeyEvent enter(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg_->Widget(), &enter);
  }
  EXPECT_FALSE(dlg_->Ended());
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
  EXPECT_EQ(device_->OpenHandles(), 1);
}

TEST_F(CloseTest, NothingQueuedBehindTheCloseReachesTheCamera) {
  HealthyCamera();
  Start();
  ui::Message close;
  close.msg = ui::Msg::kClose;
  dlg_->SendMessage(close);
  // Cleared after the first close, whose own zoom query would otherwise count. The fixture still
  // owns the ended window, so messages can still be sent to it.
  ClearSteps();
  dlg_->SendMessage(close);
  ui::Message capture;
  capture.msg = ui::Msg::kCommand;
  capture.id = app::id::kCapture;
  dlg_->SendMessage(capture);
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
  EXPECT_FALSE(dlg_->Desk().Live()) << "a badge program could still ask for a photograph";
}

}  // namespace
