// The framing at the main window on the simulated camera: the guide over the
// live picture and where it is not, "Frame the face" from the F key and the
// button, and the operator's hand stopping it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "app/layout.h"
#include "app/main_dialog.h"
#include "tests/app/finder_tick.h"
#include "camera/camera.h"
#include "camera/camera_trace.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/application.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "ptz/controller.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"

namespace {

// Drives the real main window against a simulated camera, on a virtual clock that moves only when
// a test moves it. Start writes the stored settings and installs the camera provider before it
// builds the window; after that, ticks carry the live picture, the guide and the framing forward.
// Tests act through key events, button clicks or direct controller commands, then read the guide
// bands, the note and the framing state back from the window. Where the order of controller
// commands matters, they are recorded in a camera trace and parsed from it.
class SimFramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    // Process id and test name keep the settings file separate for each test, so runs side by side
    // don't overwrite one another's.
    registry_ = std::filesystem::temp_directory_path() /
                ("torvane_sim_framing_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg");
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    // Answers message boxes with OK at once, so none waits for a person; the earlier hook is kept
    // for TearDown to put back.
    previousBox_ = ui::SetMessageBoxHook([](std::string_view, std::string_view) { return ui::IDOK; });
    previousBeep_ = ui::SetBeepHook([](int, int) {});
  }
  void TearDown() override {
    // The window goes before the camera link it uses is closed, and the provider is removed last.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    std::filesystem::remove(registry_);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
  }

  app::CKAPLOR09Dlg& Start(int model, const std::map<std::string, int>& stored = {}) {
    {
      // The inner block closes the stream, so the whole file is on disk before the window is
      // created.
      std::ofstream out(registry_);
      out << "Windows Registry Editor Version 5.00\r\n\r\n"
          << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
      for (const auto& [name, value] : stored) {
        char line[96];
        // Eight hex digits, so 14 is written as 0000000e and -1 as ffffffff. The 96-byte buffer
        // holds names of up to 76 characters; a longer one would be cut off.
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", name.c_str(), static_cast<unsigned>(value));
        out << line;
      }
    }
    sim::SimCameraConfig config;
    config.modelCode = model;
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    Tick();  // makes the preview window
    return *dlg_;
  }

  void Tick() { station_test::TickAndWaitForFinder(*dlg_, *clock_); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // A key pressed and released on the control with the focus, as the keyboard sends it.
  void Key(int qtKey) {
    // Without a focused control the event goes to the window itself.
    QWidget* focus = dlg_->Widget()->focusWidget();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(type, qtKey, Qt::NoModifier);
      e.setTimestamp(++keyTime_);
      QApplication::sendEvent(focus ? focus : dlg_->Widget(), &e);
    }
  }
  unsigned long keyTime_ = 0;
  // Ticks until the framing ends (at most 10 s of the station's time).
  void RunFraming() {
    // 400 ticks of 25 ms make the 10 s. Reaching the limit isn't reported here, so callers check
    // the result themselves.
    for (int i = 0; i < 400 && dlg_->Framing().Running(); ++i) Tick();
  }

  // Declared before the scoped clock, which is initialised from it, and before the window, which
  // is therefore destroyed while the clock still exists.
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scopedClock_{clock_};
  std::filesystem::path registry_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

// The controller commands of a camera trace, in order.
std::vector<std::string> CommandsIn(const std::filesystem::path& trace) {
  std::vector<std::string> codes;
  std::ifstream in(trace);
  std::string ms, kind;
  int property = 0, value = 0, result = 0;
  while (in >> ms >> kind) {
    // A "set" record carries three more numbers; with the command property and value 65 it adds
    // "65". If a number can't be read, the stream stays failed, the loop ends and the codes found
    // so far are returned.
    if (kind == "set" && in >> property >> value >> result) {
      if (property == PROP_COMMAND) codes.push_back(std::to_string(value));
    } else {
      // Drops the rest of a record of another kind, so the next read starts at a new line.
      in.ignore(1 << 16, '\n');
    }
  }
  return codes;
}

TEST_F(SimFramingTest, TheGuideShowsOnTheLivePictureOnly) {
  app::CKAPLOR09Dlg& dlg = Start(14);
  Ticks(30);
  std::vector<ui::GuideBand> guide = dlg.PreviewGuide();
  ASSERT_EQ(guide.size(), 4u) << "crown, eyes, chin and the centre over a face in view";
  EXPECT_EQ(guide[1].label, "eyes");
  // At zoom 0 the eyes sit in their band and the face in the middle; the head is far too small.
  EXPECT_TRUE(guide[1].met);
  EXPECT_TRUE(guide[3].met);
  EXPECT_FALSE(guide[0].met);
  EXPECT_FALSE(guide[2].met);

  // False selects the review layout and true goes back to the live one.
  dlg.SetReviewLayout(false);
  EXPECT_TRUE(dlg.PreviewGuide().empty()) << "the review shows no guide";
  EXPECT_FALSE(dlg.Item(app::id::kFrame).IsVisible());
  dlg.SetReviewLayout(true);
  EXPECT_TRUE(dlg.Item(app::id::kFrame).IsVisible());
  Ticks(30);
  EXPECT_EQ(dlg.PreviewGuide().size(), 4u);

  dlg.m_Settings.FramingGuide = 0;
  EXPECT_TRUE(dlg.PreviewGuide().empty()) << "the guide switched off";
}

TEST_F(SimFramingTest, NoGuideOnceTheFaceIsOutOfView) {
  app::CKAPLOR09Dlg& dlg = Start(14);
  Ticks(30);
  ASSERT_FALSE(dlg.PreviewGuide().empty());
  // Far to the side: only the backdrop in view.
  ptz::SetArg(3000);
  // Both arguments are set before the command they belong to is issued.
  ptz::SetArg2(0);
  ptz::Command(160);
  // Six seconds of virtual time for the move, without real waiting; the ticks after it bring in
  // the new view.
  clock_->Advance(6000);
  Ticks(60);
  EXPECT_TRUE(dlg.PreviewGuide().empty());
}

TEST_F(SimFramingTest, FFramesTheSubjectAndSaysSo) {
  app::CKAPLOR09Dlg& dlg = Start(14);
  Ticks(10);
  Key(Qt::Key_F);
  ASSERT_TRUE(dlg.Framing().Running());
  RunFraming();
  EXPECT_EQ(dlg.Framing().Result(), framing::Outcome::kFramed);
  EXPECT_EQ(dlg.PreviewNote(), "Framed");
  const std::vector<ui::GuideBand> guide = dlg.PreviewGuide();
  ASSERT_EQ(guide.size(), 4u);
  for (const ui::GuideBand& band : guide) EXPECT_TRUE(band.met) << band.label;
  // One tick's length past the limit. No tick runs in between, so the note has to expire by the
  // clock alone.
  clock_->Advance(static_cast<int>(app::FramingControl::kNoteMs) + 25);
  EXPECT_EQ(dlg.PreviewNote(), "") << "the note goes after a few seconds";
}

TEST_F(SimFramingTest, AnyKeyOrButtonStopsTheCameraAtOnce) {
  app::CKAPLOR09Dlg& dlg = Start(14);
  Ticks(10);
  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const Way ways[] = {
      // Not Space: that presses the button with the focus, CAPTURE.
      {"a key", [&] { Key(Qt::Key_A); }},
      {"F again", [&] { Key(Qt::Key_F); }},
      {"a button", [&] { static_cast<QPushButton*>(dlg.Item(app::id::kHome).Widget())->click(); }},
      {"the picture", [&] { dlg.PreviewLButtonDown({100, 100}); }},
  };
  for (const Way& way : ways) {
    // Started from the zoomed-out picture each time, so the first round always moves.
    ptz::SetArg(0);
    ptz::Command(157);
    clock_->Advance(4000);
    Ticks(20);
    Key(Qt::Key_F);
    ASSERT_TRUE(dlg.Framing().Running()) << way.name;
    // Into the first move: the turn and the zoom sent, the motors running.
    for (int i = 0; i < 200 && dlg.Framing().Running() && dlg.Framing().Rounds() == 0; ++i) Tick();
    // If the framing had already ended, there would be nothing left for the key or button to stop.
    ASSERT_TRUE(dlg.Framing().Running()) << way.name;
    const std::filesystem::path trace = registry_.string() + ".trace";
    std::filesystem::remove(trace);
    // Opened only now, so the first command recorded is one caused by the action and not part of
    // the framing's own move.
    ASSERT_EQ(CamTraceOpen(trace.c_str()), 0);
    way.act();
    CamTraceClose();
    const std::vector<std::string> sent = CommandsIn(trace);
    EXPECT_FALSE(dlg.Framing().Running()) << way.name;
    EXPECT_EQ(dlg.PreviewNote(), "Stopped") << way.name;
    // Guards the two indexes below; more commands may follow, since an action can send its own
    // after the stop.
    ASSERT_GE(sent.size(), 2u) << way.name;
    EXPECT_EQ(sent[0], "65") << way.name << ": pan and tilt stop first";
    EXPECT_EQ(sent[1], "3") << way.name << ": then the zoom";
  }
}

TEST_F(SimFramingTest, TheButtonIsThereForCamerasWithMeasuredMovesOnly) {
  for (int model : {14, 13, 26}) {
    app::CKAPLOR09Dlg& dlg = Start(model);
    Ticks(2);
    const bool pantilt = model != 26;
    EXPECT_EQ(dlg.Item(app::id::kFrame).IsVisible(), pantilt) << "model " << model;
    // The key is tried even where the button is hidden, so the shortcut must refuse model 26 by
    // itself.
    Key(Qt::Key_F);
    EXPECT_EQ(dlg.Framing().Running(), pantilt) << "model " << model;
    // Start doesn't close an earlier camera here, so each round does it before the next model is
    // installed.
    dlg_.reset();
    CamClose();
  }
}

TEST_F(SimFramingTest, FIsTextInATextField) {
  app::CKAPLOR09Dlg& dlg = Start(14);
  Ticks(5);
  // A window of its own, outside the dialog. Key still sends F to the dialog, so only the check
  // for a focused text field can keep the framing from starting.
  QLineEdit field;
  field.show();
  field.activateWindow();
  field.setFocus();
  QApplication::processEvents();
  if (!ui::TextFieldHasFocus()) GTEST_SKIP() << "this platform gives no keyboard focus";
  Key(Qt::Key_F);
  EXPECT_FALSE(dlg.Framing().Running());
  // The field keeps the focus; only its read-only state changes.
  field.setReadOnly(true);
  EXPECT_FALSE(ui::TextFieldHasFocus()) << "a read-only field takes no typing";
}

}  // namespace
