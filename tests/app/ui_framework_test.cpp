// The window framework: templates to controls, radio groups and data
// exchange, timers, keys, bitmaps and the two copies.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "app/about_dialog.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dib.h"
#include "platform/ui/hooks.h"
#include "platform/ui/message_map.h"
#include "resources/resources.h"
#include "tests/app/station_fixture.h"

namespace {

// The order of the entries matters. The label 12 sits inside the first radio group on purpose, to
// show that it neither ends the group nor counts in it, and the up-down 51 comes right after the
// edit 50 that its auto-buddy flag ties it to.
const ui::DialogTemplate kTestTemplate{
    900, "Test", "MS Sans Serif", 8, 200, 100, ui::kSystemMenu,
    {
        {10, ui::ControlKind::kRadioButton, "A1", 5, 5, 40, 10, ui::kGroup},
        {11, ui::ControlKind::kRadioButton, "A2", 5, 15, 40, 10},
        {12, ui::ControlKind::kStatic, "label", 5, 25, 40, 8},
        {13, ui::ControlKind::kRadioButton, "A3", 5, 35, 40, 10},
        {20, ui::ControlKind::kRadioButton, "B1", 60, 5, 40, 10, ui::kGroup},
        {21, ui::ControlKind::kRadioButton, "B2", 60, 15, 40, 10},
        {30, ui::ControlKind::kEdit, "", 60, 30, 40, 12},
        {40, ui::ControlKind::kPushButton, "Go", 17, 272, 50, 12, ui::kHidden},
        {50, ui::ControlKind::kEdit, "", 60, 50, 20, 12},
        {51, ui::ControlKind::kUpDown, "", 80, 50, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt},
    }};

// A minimal dialog whose fields mirror its controls and whose handlers only note their calls, so
// tests can compare handled with the messages they expect. a and b hold a position within the
// radio group, not a control id; -1 means none is checked.
class TestDialog : public ui::Dialog {
 public:
  TestDialog() : ui::Dialog(kTestTemplate) {}
  int a = -1, b = -1, number = 0;
  std::string text;
  std::vector<std::string> handled;

 protected:
  // One list serves both directions: UpdateData(false) carries the fields to the controls,
  // UpdateData(true) the controls to the fields.
  void DoDataExchange(ui::DataExchange& dx) override {
    ui::DDX_Radio(dx, 10, a);
    ui::DDX_Radio(dx, 20, b);
    ui::DDX_Text(dx, 30, text);
    ui::DDX_Text(dx, 50, number);
  }
  bool OnMessage(const ui::Message& m) override { return Map().Dispatch(*this, m); }

 private:
  static const ui::MessageMap<TestDialog>& Map() {
    // Built on first use and shared by all instances, which works because the entries are member
    // pointers and Dispatch is given the object. Timers are accepted under any id, so OnTimer
    // takes the id from the message.
    static const ui::MessageMap<TestDialog> map{{
        {ui::Msg::kCommand, 40, &TestDialog::OnGo},
        {ui::Msg::kTimer, ui::kAnyId, &TestDialog::OnTimer},
        {ui::Msg::kDeltaPos, 51, &TestDialog::OnStep},
    }};
    return map;
  }
  void OnGo(const ui::Message&) { handled.push_back("go"); }
  void OnTimer(const ui::Message& m) { handled.push_back("timer " + std::to_string(m.id)); }
  void OnStep(const ui::Message& m) { handled.push_back("step " + std::to_string(m.wParam)); }
};

TEST(UiDialog, TemplateUnitsBecomePixelsOfTheEightPointFont) {
  TestDialog dlg;
  dlg.Create();
  // A unit is 1.5 pixels across and 1.625 down, with fractions dropped: 200 x 100 gives 300 x
  // 162.5, so 300 x 162. Likewise 17 across becomes 25.5, so 25, and a height of 12 becomes 19.5,
  // so 19.
  EXPECT_EQ(dlg.ClientSize(), (ui::Size{300, 162}));
  EXPECT_EQ(dlg.Item(40).Geometry(), (ui::Rect{25, 442, 75, 19}));
  EXPECT_FALSE(dlg.Item(40).IsVisible());
  EXPECT_TRUE(dlg.Item(30).IsVisible());
  // An id the template does not have gives an item that tests as false.
  EXPECT_FALSE(dlg.Item(99));
  // The main window's template: 503 x 369 units.
  ui::Dialog main(*resources::FindTemplate(resources::IDD_MAIN));
  main.Create();
  EXPECT_EQ(main.ClientSize(), (ui::Size{754, 599}));
  EXPECT_EQ(main.Caption(), "Torvane PTZ Identity Camera");
  // 38 for the live window, then the review checklist: its group, nineteen
  // lines and their marks, then "&Ready".
  EXPECT_EQ(main.ControlIds().size(), 78u);
}

TEST(UiDialog, RadioGroupsEndAtTheNextGroupStart) {
  TestDialog dlg;
  dlg.Create();
  // The group runs from 10 to just before 20, the next entry with the group flag, and leaves out
  // the label 12.
  EXPECT_EQ(dlg.RadioGroup(10), (std::vector<int>{10, 11, 13}));
  EXPECT_EQ(dlg.RadioGroup(20), (std::vector<int>{20, 21}));
}

TEST(UiDialog, DataExchangeBothWays) {
  TestDialog dlg;
  dlg.Create();
  // Construction values of -1 leave every radio unchecked.
  for (int id : {10, 11, 13, 20, 21}) EXPECT_FALSE(dlg.Item(id).IsChecked()) << id;
  // Position 2 is the third radio of its group, id 13, because the label between them is not
  // counted; position 1 in the second group is id 21.
  dlg.a = 2;
  dlg.b = 1;
  dlg.text = "NA";
  dlg.number = 17;
  dlg.UpdateData(false);
  EXPECT_TRUE(dlg.Item(13).IsChecked());
  EXPECT_TRUE(dlg.Item(21).IsChecked());
  EXPECT_EQ(dlg.Item(30).Text(), "NA");
  dlg.Item(11).SetCheck(true);
  // Cleared by hand so that exactly one radio of the group is on when the position is read back.
  dlg.Item(13).SetCheck(false);
  dlg.Item(30).SetText(" 4 Feet");
  dlg.Item(50).SetText("abc");
  dlg.UpdateData(true);
  EXPECT_EQ(dlg.a, 1);
  EXPECT_EQ(dlg.b, 1);
  EXPECT_EQ(dlg.text, " 4 Feet");
  // The field held 17 before, so the 0 shows that unreadable text overwrites the old number.
  EXPECT_EQ(dlg.number, 0);  // not a number
}

TEST(UiDialog, ClickingARadioClearsOnlyItsOwnGroup) {
  TestDialog dlg;
  dlg.Create();
  // The second group is checked first so that the click in the first one has something it could
  // wrongly clear.
  dlg.Item(20).SetCheck(true);
  dlg.Item(10).SetCheck(true);
  static_cast<QAbstractButton*>(dlg.Item(11).Widget())->click();
  EXPECT_FALSE(dlg.Item(10).IsChecked());
  EXPECT_TRUE(dlg.Item(11).IsChecked());
  EXPECT_TRUE(dlg.Item(20).IsChecked());
}

TEST(UiDialog, CommandsReachTheirHandlers) {
  TestDialog dlg;
  dlg.Create();
  // Button 40 is hidden, but click() works on it all the same, since Qt only requires the button
  // to be enabled.
  static_cast<QAbstractButton*>(dlg.Item(40).Widget())->click();
  EXPECT_EQ(dlg.handled, std::vector<std::string>{"go"});
}

TEST(UiDialog, UpDownStepsWithinItsRangeAndShowsInItsBuddy) {
  TestDialog dlg;
  dlg.Create();
  dlg.Item(51).SetRange(0, 1);
  dlg.Item(51).SetPos(0);
  // The first child widget is the up arrow; value(0) gives null instead of failing when there are
  // no children.
  QWidget* up = dlg.Item(51).Widget()->findChildren<QWidget*>().value(0);
  ASSERT_NE(up, nullptr);
  for (int i = 0; i < 3; ++i) static_cast<QAbstractButton*>(up)->click();
  EXPECT_EQ(dlg.Item(51).Pos(), 1);
  EXPECT_EQ(dlg.Item(50).Text(), "1");
  // The first click reaches the upper limit 1 and the next two change nothing, yet the handler is
  // told of all three: the message carries the requested step, not the change made.
  EXPECT_EQ(dlg.handled, (std::vector<std::string>{"step 1", "step 1", "step 1"}));
}

TEST(UiDialog, SettingATimerRestartsItAndKillingStopsIt) {
  TestDialog dlg;
  dlg.Create();
  dlg.SetTimer(1, 20);
  // The same id again replaces the interval and does not add a second timer.
  dlg.SetTimer(1, 25);
  EXPECT_EQ(dlg.TimerInterval(1), 25);
  dlg.KillTimer(1);
  EXPECT_FALSE(dlg.TimerActive(1));
  dlg.SetTimer(2, 1);
  // Timers fire only while events are processed, so each round runs a short event loop of 5 ms.
  // The limit of 200 rounds, about a second, keeps a timer that never fires from hanging the test.
  for (int i = 0; i < 200 && dlg.handled.size() < 2; ++i) {
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
  }
  // Fatal on purpose, because the next line reads the first element. That element being "timer 2"
  // also shows that the killed timer 1 left no message behind.
  ASSERT_GE(dlg.handled.size(), 2u);  // periodic until killed
  EXPECT_EQ(dlg.handled[0], "timer 2");
  dlg.KillTimer(2);
  dlg.EndDialog(0);
}

TEST(UiDialog, EscapeOnAPlainDialogCancelsAndEnterIsOk) {
  TestDialog dlg;
  dlg.Create();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg.Widget(), &escape);
  EXPECT_TRUE(dlg.Ended());
  EXPECT_EQ(dlg.EndCode(), ui::IDCANCEL);
  TestDialog other;
  other.Create();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(other.Widget(), &enter);
  EXPECT_EQ(other.EndCode(), ui::IDOK);
}

TEST(UiHooks, BoxWithoutCaptionShowsTheApplicationName) {
  std::string seen;
  auto previous = ui::SetMessageBoxHook([&](std::string_view text, std::string_view caption) {
    seen = std::string(text) + "|" + std::string(caption);
    return ui::IDOK;
  });
  EXPECT_EQ(ui::MessageBox(nullptr, "Camera not found"), ui::IDOK);
  // The hook refers to the local seen, so it has to be replaced before this function returns.
  ui::SetMessageBoxHook(std::move(previous));
  EXPECT_EQ(seen, "Camera not found|torvane-ptz");
}

// ---- bitmaps and copies --------------------------------------------------------------

TEST(UiDib, OnlyBottomUpTwentyFourBitHeadersMakeASection) {
  ui::DibSection dib;
  ui::BitmapInfoHeader h;
  h.biWidth = 640;
  h.biHeight = 480;
  ASSERT_TRUE(dib.Create(h));
  // A row takes 640 x 3 = 1920 bytes, already a multiple of four, and 480 rows make 921600.
  EXPECT_EQ(dib.SizeBytes(), 921600u);
  EXPECT_EQ(dib.Stride(), 1920);
  // Each change starts from a fresh copy of the good header and spoils one field, so every refusal
  // has a single cause. The section is valid before the first one, which shows that a failed
  // Create also gives up the old section.
  for (auto change : std::vector<void (*)(ui::BitmapInfoHeader&)>{
           [](ui::BitmapInfoHeader& x) { x.biHeight = -480; },
           [](ui::BitmapInfoHeader& x) { x.biBitCount = 32; },
           [](ui::BitmapInfoHeader& x) { x.biCompression = 1; },
           [](ui::BitmapInfoHeader& x) { x.biWidth = 1 << 20; }}) {
    ui::BitmapInfoHeader bad = h;
    change(bad);
    EXPECT_FALSE(dib.Create(bad));
    EXPECT_FALSE(dib.Valid());
  }
}

TEST(UiDib, BlockCopyClipsToTheBitmap) {
  ui::DibSection dib;
  ui::BitmapInfoHeader h;
  h.biWidth = 4;
  h.biHeight = 2;
  ASSERT_TRUE(dib.Create(h));
  // Top row red, bottom row blue (bottom row first in memory).
  for (int x = 0; x < 4; ++x) {
    // Bytes run blue, green, red: offset 0 of the first row in memory colours the bottom row blue,
    // and offset 2 one stride further on colours the top row red.
    dib.Bits()[x * 3 + 0] = 0xFF;
    dib.Bits()[dib.Stride() + x * 3 + 2] = 0xFF;
  }
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  ui::PaintContext dc(painter);
  // Starting at column 2 of a bitmap 4 wide and 2 high leaves 2 x 2 pixels, so the destination
  // from column 2 and from row 2 on must stay black.
  ui::BlockCopy(dc, 0, 0, 6, 4, dib, 2, 0);  // only 2 x 2 of it exists
  ui::BlockCopy(dc, 0, 0, 5, 5, dib, 10, 10);  // nothing of it exists
  // Painting has to be finished before the pixels are read; the mask then drops the unused top
  // byte.
  painter.end();
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(0, 2) & 0xFFFFFF, 0x000000u);
}

// ---- the About box -------------------------------------------------------------------

class AboutTest : public station_test::StationTest {};

TEST_F(AboutTest, FOneAndTheMenuEntryOpenTheAboutBox) {
  HealthyCamera();
  app::CKAPLOR09Dlg& dlg = Start();
  ASSERT_EQ(dlg.MenuEntries().size(), 1u);
  EXPECT_EQ(dlg.MenuEntries()[0].first, 16);
  EXPECT_EQ(dlg.MenuEntries()[0].second, "&About Torvane PTZ Identity Camera 3-007");
  std::vector<std::string> captions;
  auto closeAbout = [&] {
    // The About box is modal, so the call that opens it does not return until it is closed. The
    // closing is therefore queued beforehand and runs inside the box's own event loop. If no box
    // is open by then, no caption is recorded and the comparison at the end fails.
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        captions.push_back(box->windowTitle().toStdString());
        box->close();
      }
    });
  };
  closeAbout();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg.Widget(), &f1);
  closeAbout();
  ui::Message about;
  about.msg = ui::Msg::kSysCommand;
  // The same id as the menu entry checked above, so this takes the path of a click on that entry.
  about.id = 16;
  dlg.SendMessage(about);
  EXPECT_EQ(captions, (std::vector<std::string>{"About Torvane PTZ Identity Camera 3.007",
                                                "About Torvane PTZ Identity Camera 3.007"}));
  // Closing the box must not end the main window behind it.
  EXPECT_FALSE(dlg.Ended());
}

}  // namespace
