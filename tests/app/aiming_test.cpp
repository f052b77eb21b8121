// Aiming through the window's own events: held buttons, keys through the
// pre-translation, Home and the presets, and the picture's mouse moves.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "app/layout.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;
using trace_test::Join;
using trace_test::Trace;

class AimingTest : public StationTest {
 protected:
  app::CKAPLOR09Dlg& StartShown(const std::map<std::string, int>& stored = {}) {
    HealthyCamera(14);  // Pantilt Mk3, type 5
    StoreSettings(stored);
    app::CKAPLOR09Dlg& dlg = Start();
    dlg.Show();
    Tick();  // the first tick makes the preview window
    ClearSteps();
    events_.clear();
    return dlg;
  }
  QWidget* Control(int id) { return dlg_->Item(id).Widget(); }

  // A mouse event at `local` of `target`, with its global position.
  static void Mouse(QWidget* target, QEvent::Type type, QPoint local,
                    Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  static QPoint Centre(QWidget* w) { return w->rect().center(); }
  // A point of the window's background, in `w`'s coordinates.
  QPoint Background(QWidget* w) { return w->mapFrom(dlg_->Widget(), QPoint(2, 2)); }

  // A key to the control with the focus, as the keyboard sends it.
  // `sameTime`: the X server stamped it in the same millisecond as the last.
  void Key(QEvent::Type type, int key, bool autoRepeat = false, bool sameTime = false) {
    QWidget* focus = dlg_->Widget()->focusWidget();
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    e.setTimestamp(sameTime ? keyTime_ : ++keyTime_);
    QApplication::sendEvent(focus ? focus : dlg_->Widget(), &e);
  }
  unsigned long keyTime_ = 0;
};

TEST_F(AimingTest, HeldButtonMovesUntilReleasedOverItOrAnywhereElse) {
  StartShown();
  QWidget* up = Control(app::id::kUp);
  Mouse(up, QEvent::MouseButtonPress, Centre(up));
  EXPECT_EQ(Steps(), Trace{"cmd 61"}) << Join(Steps());
  // The pointer holding still is no reason to keep running: the release stops it.
  Mouse(up, QEvent::MouseButtonRelease, Centre(up));
  EXPECT_EQ(Steps(), (Trace{"cmd 61", "sleep 75", "cmd 65"})) << Join(Steps());

  ClearSteps();
  QWidget* right = Control(app::id::kRight);
  Mouse(right, QEvent::MouseButtonPress, Centre(right));
  Mouse(right, QEvent::MouseButtonRelease, Background(right));
  EXPECT_EQ(Steps(), (Trace{"cmd 64", "cmd 3", "sleep 100", "cmd 65"})) << Join(Steps());
  EXPECT_FALSE(dlg_->Motion().Running());

  // A zoom button released over itself stops the zoom.
  ClearSteps();
  QWidget* zoomIn = Control(app::id::kZoomIn);
  Mouse(zoomIn, QEvent::MouseButtonPress, Centre(zoomIn));
  Mouse(zoomIn, QEvent::MouseButtonRelease, Centre(zoomIn));
  EXPECT_EQ(Steps(), (Trace{"cmd 1", "sleep 75", "cmd 3"})) << Join(Steps());
}

TEST_F(AimingTest, LosingTheFocusStopsAHeldButtonOrKey) {
  StartShown();
  QWidget* left = Control(app::id::kLeft);
  Mouse(left, QEvent::MouseButtonPress, Centre(left));
  QEvent deactivate(QEvent::ActivationChange);  // the window is not the active one now
  QApplication::sendEvent(dlg_->Widget(), &deactivate);
  Mouse(left, QEvent::MouseButtonRelease, Centre(left));  // the release comes late: nothing more
  EXPECT_EQ(Steps(), (Trace{"cmd 63", "cmd 65"})) << Join(Steps());

  ClearSteps();
  Key(QEvent::KeyPress, Qt::Key_Plus);
  QApplication::sendEvent(dlg_->Widget(), &deactivate);
  EXPECT_EQ(Steps(), (Trace{"cmd 1", "cmd 3"})) << Join(Steps());
  EXPECT_FALSE(dlg_->Motion().Running());
}

TEST_F(AimingTest, LockedZoomButtonTellsAndIsNotLeftPressed) {
  StartShown({{"Lock Zoom", 1}});
  QWidget* zoomOut = Control(app::id::kZoomOut);
  Mouse(zoomOut, QEvent::MouseButtonPress, Centre(zoomOut));
  EXPECT_EQ(events_, std::vector<std::string>{"box Zoom is locked. See administrator.|Zoom Locked"});
  EXPECT_FALSE(static_cast<QPushButton*>(zoomOut)->isDown());
  Mouse(zoomOut, QEvent::MouseButtonRelease, Centre(zoomOut));
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(AimingTest, KeysGoThroughThePreTranslation) {
  StartShown();
  dlg_->Item(app::id::kCapture).SetFocus();
  for (int i = 0; i < 5; ++i) Key(QEvent::KeyPress, Qt::Key_Left, i > 0);
  // X11 repeats a held key as release/press pairs: those releases are not real.
  Key(QEvent::KeyRelease, Qt::Key_Left, true);
  EXPECT_EQ(Steps(), (Trace{"cmd 164", "cmd 164", "cmd 164", "cmd 164", "cmd 63"}))
      << Join(Steps());
  Key(QEvent::KeyPress, Qt::Key_Shift);
  Key(QEvent::KeyRelease, Qt::Key_Shift);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_EQ(Steps(), (Trace{"cmd 164", "cmd 164", "cmd 164", "cmd 164", "cmd 63", "cmd 73",
                            "cmd 63", "sleep 85", "cmd 65"}))
      << Join(Steps());
  EXPECT_TRUE(events_.empty());

  // Review: no key moves the camera.
  ClearSteps();
  dlg_->m_ReviewMode = 1;
  Key(QEvent::KeyPress, Qt::Key_Right);
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(AimingTest, ReleaseInTheMillisecondOfTheLastRepeatStillStops) {
  StartShown();
  dlg_->Item(app::id::kCapture).SetFocus();
  for (int i = 0; i < 5; ++i) Key(QEvent::KeyPress, Qt::Key_Left, i > 0);
  Key(QEvent::KeyRelease, Qt::Key_Left, false, true);
  EXPECT_EQ(Steps(), (Trace{"cmd 164", "cmd 164", "cmd 164", "cmd 164", "cmd 63", "sleep 85",
                            "cmd 65"}))
      << Join(Steps());
}

TEST_F(AimingTest, WaylandRepeatsStampedWithTheFirstPressStepThenMoveOnce) {
  // Qt repeats a held key itself on Wayland: release/press pairs, all with
  // the time of the first press.
  StartShown();
  dlg_->Item(app::id::kCapture).SetFocus();
  Key(QEvent::KeyPress, Qt::Key_Left);
  for (int i = 0; i < 8; ++i) {
    Key(QEvent::KeyRelease, Qt::Key_Left, true, true);
    Key(QEvent::KeyPress, Qt::Key_Left, true, true);
  }
  Key(QEvent::KeyRelease, Qt::Key_Left, false, true);
  EXPECT_EQ(Steps(), (Trace{"cmd 164", "cmd 164", "cmd 164", "cmd 164", "cmd 63", "sleep 85",
                            "cmd 65"}))
      << Join(Steps());
}

TEST_F(AimingTest, KeyThatReachesTheWindowItselfShowsKeyDown) {
  StartShown();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  dlg_->Widget()->setFocus();
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(dlg_->Widget(), &a);
  EXPECT_EQ(events_, std::vector<std::string>{"box Key Down|torvane-ptz"});
}

TEST_F(AimingTest, HomeSavesOnRightPressAndGoesOnClick) {
  AnswerCommand(156, 26, 65000);
  AnswerCommand(156, 4, 100);
  AnswerCommand(155, 26, 3000);
  StartShown();
  QWidget* home = Control(app::id::kHome);
  Mouse(home, QEvent::MouseButtonPress, Centre(home), Qt::RightButton);
  EXPECT_EQ(events_, std::vector<std::string>{"box Save PTZ Position|Save PTZ Position"});
  EXPECT_EQ(dlg_->m_Settings.PanSetting, -536);
  EXPECT_EQ(dlg_->m_Settings.TiltSetting, 100);
  EXPECT_EQ(dlg_->m_Settings.ZoomSetting, 3000);

  ClearSteps();
  static_cast<QPushButton*>(home)->click();
  EXPECT_EQ(Steps(), (Trace{"arg 65000", "arg2 100", "cmd 160", "sleep 200", "arg 3000", "cmd 157"}))
      << Join(Steps());

  // The keyboard's right press on it, the menu key or Shift+F10, saves too.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier},
                                        std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    SCOPED_TRACE(key);
    events_.clear();
    home->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(home, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(home, &release);
    EXPECT_EQ(events_, std::vector<std::string>{"box Save PTZ Position|Save PTZ Position"});
  }

  // With a held button running, the right press stops it instead of saving.
  ClearSteps();
  events_.clear();
  QWidget* down = Control(app::id::kDown);
  Mouse(down, QEvent::MouseButtonPress, Centre(down));
  Mouse(down, QEvent::MouseButtonPress, Centre(down), Qt::RightButton);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Steps(), (Trace{"cmd 62", "cmd 3", "sleep 100", "cmd 65"})) << Join(Steps());
}

TEST_F(AimingTest, PresetRadiosZoom) {
  app::CKAPLOR09Dlg& dlg = StartShown({{"Interface", 0}, {"ZoomPreset2", 2500}});
  static_cast<QRadioButton*>(Control(app::id::kPreset2))->click();
  EXPECT_EQ(Steps(), (Trace{"arg 2500", "cmd 157"})) << Join(Steps());
  EXPECT_EQ(dlg.m_Settings.ZoomPreset, 1);
  EXPECT_TRUE(dlg.Item(app::id::kPreset2).IsChecked());
  EXPECT_FALSE(dlg.Item(app::id::kPreset1).IsChecked());
}

TEST_F(AimingTest, DoubleClickOnThePictureCentresThePoint) {
  StartShown();
  QWidget* preview = dlg_->Preview().Widget();
  ASSERT_NE(preview, nullptr);
  const QPoint at(412, 134);
  Mouse(preview, QEvent::MouseButtonPress, at);
  Mouse(preview, QEvent::MouseButtonRelease, at);
  Mouse(preview, QEvent::MouseButtonDblClick, at);
  Mouse(preview, QEvent::MouseButtonRelease, at);
  // Zoom 0 on a Mk3 with the 624 x 468 picture: 100 pixels each way at gain 0.9756.
  EXPECT_EQ(Steps(), (Trace{"arg 0", "cmd 155", "sleep 100", "read arg", "arg 97", "arg2 97",
                            "cmd 159"}))
      << Join(Steps());
}

}  // namespace
