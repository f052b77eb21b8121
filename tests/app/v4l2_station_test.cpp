// The station on a fake V4L2 camera: start-up through the real camera link,
// live frames, a held key moving and stopping the camera, a double click as
// one measured move of the expected size, a capture to a file, and a camera
// pulled out and plugged back in.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <linux/videodev2.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/layout.h"
#include "app/camera_abilities_view.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "ptz/auto_position.h"
#include "resources/resources.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"
#include "tests/v4l2/camera_kinds.h"
#include "tests/v4l2/fake_v4l2.h"
#include "v4l2/v4l2_camera.h"

namespace {

namespace fs = std::filesystem;

// Brackets mark where each write ends in a failure message: two writes print as "[PAN_SPEED=0]
// [TILT_SPEED=0] ", and an empty log prints as nothing.
std::string Join(const std::vector<std::string>& w) {
  std::string out;
  for (const std::string& s : w) out += "[" + s + "] ";
  return out;
}

// The dialog reaches camera_ through the provider installed in SetUp(), while the test changes and
// inspects the same object from the other side. The fixture moves its virtual clock only in
// Tick(). Message boxes and beeps land in events_, so the tests read an empty events_ as "the
// station raised no complaint".
class V4l2StationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    // The process id keeps test processes that run at the same time from sharing a registry file
    // or a capture directory.
    const std::string tag = std::to_string(getpid());
    registry_ = fs::temp_directory_path() / ("torvane_v4l2_station_" + tag + ".reg");
    dir_ = fs::temp_directory_path() / ("torvane_v4l2_station_" + tag);
    fs::remove(registry_);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    // Answering IDOK at once keeps a message box from waiting for a person; its text is kept so
    // that a failed check can print it. The replaced hook goes back in TearDown().
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      events_.push_back("box " + std::string(text) + "|" + std::string(caption));
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([this](int f, int ms) {
      events_.push_back("beep " + std::to_string(f) + " " + std::to_string(ms));
    });
    const std::vector<uint8_t> picture = testing_support::EncodeCameraJpeg(
        testing_support::MakeTestPicture(testing_support::PictureContent::kGradient, 640, 480, 7));
    camera_->endless = picture;
    v4l2::V4l2Config config;
    config.io = camera_;
    config.opticsFor = [](const std::string&) {
      v4l2::Optics optics;
      // The first test computes its expected move from this same gain function and type 5, so the
      // two must be changed together.
      optics.unitsPerPixel = [](int zoom) { return ptz::GainForZoom(5, zoom, nullptr); };
      return optics;
    };
    config.log = [this](const std::string& line) { log_.push_back(line); };
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
  }
  void TearDown() override {
    // The dialog goes first, then the camera link, and only then the provider beneath them. The
    // hooks capture this, so they have to be replaced before the fixture is destroyed.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
    fs::remove(registry_);
    fs::remove_all(dir_);
  }

  // Assigning to dlg_ builds the new dialog before the old one is destroyed, so a test that starts
  // a second station must reset dlg_ itself first.
  app::CKAPLOR09Dlg& Start() {
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    Tick();
    Tick();
    return *dlg_;
  }
  // Hands the timer message straight to the dialog instead of waiting for a real timer. The clock
  // moves after the handler has run, so the handler still sees the old time, and n calls advance
  // it by 25 * n.
  void Tick() {
    ui::Message tick;
    tick.msg = ui::Msg::kTimer;
    tick.id = 1;
    dlg_->SendMessage(tick);
    clock_->Advance(25);
  }
  void Key(QEvent::Type type, int key, bool autoRepeat = false) {
    // Keys go to the focused child, as they would from a keyboard, and to the dialog itself when
    // nothing has the focus.
    QWidget* focus = dlg_->Widget()->focusWidget();
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    e.setTimestamp(++keyTime_);
    QApplication::sendEvent(focus ? focus : dlg_->Widget(), &e);
  }
  // Searches from the newest write backwards. The prefix is 10 characters long and stoll stops at
  // the first non-digit, so "PAN_SPEED=5,TILT_SPEED=0" gives 5. The -999 means that no speed was
  // written since the log was cleared, which keeps it apart from a written stop, 0.
  int64_t PanSpeedWrittenLast() const {
    for (auto it = camera_->writes.rbegin(); it != camera_->writes.rend(); ++it) {
      const size_t at = it->find("PAN_SPEED=");
      if (at != std::string::npos) return std::stoll(it->substr(at + 10));
    }
    return -999;
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  // Has to follow clock_, because members are initialised in order of declaration. dlg_ comes
  // later still and is therefore destroyed while this clock is in place.
  platform::ScopedClock scoped_{clock_};
  std::shared_ptr<fake_v4l2::FakeCamera> camera_ = std::make_shared<fake_v4l2::FakeCamera>();
  fs::path registry_, dir_;
  std::vector<std::string> events_, log_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
  unsigned long keyTime_ = 0;
};

TEST_F(V4l2StationTest, AimsCapturesAndComesBackAfterAnUnplug) {
  app::CKAPLOR09Dlg& dlg = Start();
  // Start-up: a ready controller, auto focus on, a Pantilt Mk3.
  ASSERT_TRUE(events_.empty()) << events_.front();
  EXPECT_EQ(dlg.m_CameraType, 5);
  const ui::DibSection& preview = dlg.Preview().Bitmap();
  // The gradient differs between opposite corners, whereas a preview filled with one colour would
  // give two equal pixels.
  EXPECT_NE(preview.PixelAt(0, 0), preview.PixelAt(639, 479)) << "the live picture came through";
  EXPECT_TRUE(dlg.Watch().PicturesComing());

  // A held arrow key: steps, then motion at a speed, stopped by the release.
  camera_->writes.clear();
  Key(QEvent::KeyPress, Qt::Key_Right);
  for (int i = 0; i < 8; ++i) {
    Tick();
    // The repeats carry the auto-repeat flag and no release comes between them, which is what
    // makes this one held key and not nine separate presses.
    Key(QEvent::KeyPress, Qt::Key_Right, true);
  }
  EXPECT_GT(PanSpeedWrittenLast(), 0) << Join(camera_->writes);
  Key(QEvent::KeyRelease, Qt::Key_Right);
  // The log shows that a stop was sent, and the control's value on the next line shows that the
  // camera was left standing.
  EXPECT_EQ(PanSpeedWrittenLast(), 0) << Join(camera_->writes);
  EXPECT_EQ(camera_->Value(V4L2_CID_PAN_SPEED), 0);
  events_.clear();  // the main window's own answer to a key it does not use

  // A double click 40 pixels right of the centre: one move, the gain
  // table's units turned into arc-seconds by the field of view.
  camera_->controls[V4L2_CID_PAN_ABSOLUTE].value = 0;
  // With both axes at zero, the absolute position written by the move equals the distance moved.
  camera_->controls[V4L2_CID_TILT_ABSOLUTE].value = 0;
  camera_->writes.clear();
  const int x = dlg.m_Settings.CropWidth / 2 + dlg.m_Settings.XCenterOffset + 40;
  // The vertical offset is subtracted while the horizontal one is added: y grows downwards, so a
  // positive YCenterOffset raises the centre.
  const int y = dlg.m_Settings.CropHeight / 2 - dlg.m_Settings.YCenterOffset;
  dlg.PreviewLButtonDblClk({x, y});
  const double gain = ptz::GainForZoom(5, 0, nullptr);
  const int units = static_cast<int>(40 * gain);
  // 60 degrees over 640 pixels are 337.5 arc-seconds a pixel. The units were cut to a whole number
  // first, and that loss stays in the result: a gain of 1.33 would give 53 units and 13449
  // arc-seconds, not the 13500 of exactly 40 pixels.
  const long long arcsec = std::llround(units * (60.0 * 3600.0 / 640.0) / gain);
  // Comparing the whole log also rules out a second, correcting move and separate writes for the
  // two axes.
  EXPECT_EQ(camera_->writes,
            (std::vector<std::string>{"PAN_ABSOLUTE=" + std::to_string(arcsec) + ",TILT_ABSOLUTE=0"}))
      << Join(camera_->writes);

  // A capture to a JPG file.
  dlg.m_Settings.Capture_Type = 1;
  dlg.m_Settings.Save_File_Type = 0;
  dlg.m_Settings.PreviewCapture = 0;
  dlg.m_Settings.FlashCapture = 0;
  dlg.m_Settings.JPG_File_Name = (dir_ / "badge.jpg").string();
  dlg.UpdateData(false);
  // click() runs the connected handler before it returns, so the file can be looked for without
  // another Tick().
  static_cast<QPushButton*>(dlg.Item(app::id::kCapture).Widget())->click();
  EXPECT_TRUE(events_.empty()) << events_.front();
  EXPECT_TRUE(fs::exists(dir_ / "badge.jpg"));

  // Pulled out: DQBUF fails with ENODEV; the preview says so; plugged back,
  // the reconnect brings the picture back.
  camera_->unplugged = true;
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_TRUE(dlg.Preview().NoPicture());
  EXPECT_EQ(camera_->mapped, 0) << "the dead stream was released by the reconnect";
  camera_->unplugged = false;
  // Ends as soon as a picture is back; 120 ticks, or 3000 on the clock, are only the upper limit.
  for (int i = 0; i < 120 && dlg.Preview().NoPicture(); ++i) Tick();
  EXPECT_FALSE(dlg.Preview().NoPicture());
  EXPECT_TRUE(events_.empty()) << events_.front();
  // One open descriptor means that the reconnect closed the old one and did not just open another.
  EXPECT_EQ(camera_->openFds, 1);
}

// A camera without pan, tilt or zoom: those buttons disabled with a word on
// why, their keys sending nothing to the camera; the camera type follows
// what is present; the camera remembered by its stable name.
TEST_F(V4l2StationTest, WhatTheCameraCannotDoIsDisabledAndSaysWhy) {
  // Copied before the loop replaces camera_, since each new kind of camera is given the same
  // picture.
  const std::vector<uint8_t> picture = camera_->endless;
  for (const fake_v4l2::CameraKind& kind : fake_v4l2::CameraKinds()) {
    SCOPED_TRACE(kind.name);
    dlg_.reset();
    CamClose();
    camera_ = kind.make();
    camera_->endless = picture;
    v4l2::V4l2Config config;
    config.io = camera_;
    config.log = [this](const std::string& line) { log_.push_back(line); };
    // The provider from SetUp() still refers to the first camera, so each kind needs a new one,
    // installed before Start().
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
    app::CKAPLOR09Dlg& dlg = Start();
    ASSERT_TRUE(events_.empty()) << events_.front();
    // Either axis is enough for type 5, so a pan-only camera gets 5 and a zoom-only camera gets 3.
    // The "Frame" control below is stricter and wants both axes.
    EXPECT_EQ(dlg.m_CameraType, kind.pan || kind.tilt ? 5 : 3);
    EXPECT_EQ(dlg.Item(app::id::kFrame).IsVisible(), kind.pan && kind.tilt) << "\"Frame\" needs pan and tilt";
    const std::string stable = camera_->links.empty() ? "" : camera_->links.front().first;
    if (!stable.empty()) {
      EXPECT_EQ(dlg.m_Settings.CameraDevice, stable);
    }

    const bool can[3] = {kind.pan, kind.tilt, kind.zoom};
    const struct {
      int button, axis, key;
      const char* prefix;
    } buttons[] = {
        {app::id::kLeft, 0, Qt::Key_Left, "PAN_"},      {app::id::kRight, 0, Qt::Key_Right, "PAN_"},
        {app::id::kUp, 1, Qt::Key_Up, "TILT_"},         {app::id::kDown, 1, Qt::Key_Down, "TILT_"},
        {app::id::kZoomIn, 2, Qt::Key_Plus, "ZOOM_"},   {app::id::kZoomOut, 2, Qt::Key_Minus, "ZOOM_"},
    };
    for (const auto& b : buttons) {
      ui::Control button = dlg.Item(b.button);
      EXPECT_EQ(button.IsEnabled(), can[b.axis]) << b.button;
      EXPECT_EQ(button.ToolTip().empty(), can[b.axis]) << button.ToolTip();
      if (!can[b.axis]) {
        EXPECT_NE(button.ToolTip().find("This camera cannot"), std::string::npos) << button.ToolTip();
      }
      camera_->writes.clear();
      const Qt::KeyboardModifiers keypad = b.axis == 2 ? Qt::KeypadModifier : Qt::NoModifier;
      // Looked up once, so that the press and its release reach the same widget even if the focus
      // moves in between.
      QWidget* focus = dlg.Widget()->focusWidget();
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, b.key, keypad, QString());
        e.setTimestamp(++keyTime_);
        QApplication::sendEvent(focus ? focus : dlg.Widget(), &e);
        Tick();
      }
      bool axisWritten = false;
      // The prefix stops at the underscore, so "PAN_" matches absolute moves and speeds alike.
      for (const std::string& w : camera_->writes) axisWritten = axisWritten || w.find(b.prefix) != std::string::npos;
      EXPECT_EQ(axisWritten, can[b.axis]) << "key of button " << b.button << ": " << Join(camera_->writes);
      if (!can[b.axis]) {
        // Calls the motion code directly, past the disabled button. The log was not cleared after
        // the key events, so the check below covers both ways in.
        dlg.Motion().ButtonPress(b.button);
        dlg.Motion().ButtonStop(b.button);
        EXPECT_TRUE(camera_->writes.empty()) << "a key or button of a missing axis wrote " << Join(camera_->writes);
      }
    }
    // A key that the camera has no use for may leave an entry here, which would fail the next
    // kind's start-up check.
    events_.clear();
  }
}

}  // namespace
