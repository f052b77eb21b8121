// The property sheet and its pages: tabs in order, pages built from their
// templates with data exchange and message maps, the order of destruction,
// a fresh set of pages on the next opening, placement, and input to the
// sheet while a main window runs modally.
// Mouse events through the window system, so that a window blocked by a
// modal one does not get them.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_map.h"
#include "platform/ui/property_sheet.h"

namespace {

using ui::ControlKind;

// The three radio buttons take the ids 10, 11 and 12. They must stay consecutive, as the tests
// reach the others by adding to the first.
constexpr int kRadioFirst = 10;
// Both pages use this id on purpose, to show that a lookup stays within its own page.
constexpr int kLock = 20;
constexpr int kSpeed = 30;
constexpr int kSpeedUpDown = 31;
constexpr int kHelp = 40;
constexpr int kCloseSheet = 50;
constexpr int kCloseUpDown = 61;

// Wider than tall; the second page is taller than wide, so the sheet must
// take its width from one and its height from the other.
const ui::DialogTemplate kFirstPage{
    901, "Motion", "MS Sans Serif", 8, 200, 100, ui::kDialogNoStyle,
    {
        {-1, ControlKind::kGroupBox, "Direction", 7, 4, 60, 48},
        {kRadioFirst, ControlKind::kRadioButton, "Normal", 12, 14, 50, 10, ui::kGroup | ui::kTabStop},
        {kRadioFirst + 1, ControlKind::kRadioButton, "Reversed", 12, 26, 50, 10},
        {kRadioFirst + 2, ControlKind::kRadioButton, "Off", 12, 38, 50, 10},
        {kLock, ControlKind::kCheckBox, "Lock Zoom", 80, 8, 60, 10, ui::kGroup | ui::kTabStop},
        {-2, ControlKind::kStatic, "Speed", 80, 26, 30, 8},
        {kSpeed, ControlKind::kEdit, "", 112, 24, 30, 12, ui::kBorder | ui::kTabStop},
        {kSpeedUpDown, ControlKind::kUpDown, "", 142, 24, 10, 12,
         ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {kHelp, ControlKind::kEdit, "", 7, 58, 140, 36, ui::kMultiLine | ui::kReadOnly | ui::kBorder},
        {kCloseSheet, ControlKind::kPushButton, "Close", 150, 80, 44, 14, ui::kTabStop},
    }};

// The edit takes the id just before the up-down's, 61 - 1 = 60, and stands right before it in the
// list, as kAutoBuddy pairs an up-down with the control ahead of it. A step of this up-down closes
// the sheet, which tests destruction from inside its own notification.
const ui::DialogTemplate kSecondPage{
    902, "Crop", "MS Sans Serif", 8, 120, 150, ui::kDialogNoStyle,
    {
        {kLock, ControlKind::kCheckBox, "Custom", 7, 7, 60, 10, ui::kGroup | ui::kTabStop},
        {kCloseUpDown - 1, ControlKind::kEdit, "", 7, 22, 30, 12, ui::kBorder | ui::kGroup},
        {kCloseUpDown, ControlKind::kUpDown, "", 37, 22, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt},
    }};

// What the pages work on: the members of the window that opens the sheet.
struct Values {
  // Index of the checked radio button counted from kRadioFirst: 0 is "Normal", 1 "Reversed", 2
  // "Off".
  int direction = 1;
  int lock = 0;
  int speed = 3;
  std::string help = "Line one\nLine two";
  int secondLock = 1;
};

// Where pages and sheets write their events. It points at the running test's own log and is null
// between tests, when Log() drops the entry.
std::vector<std::string>* g_log = nullptr;
// Counts the pages built in a test and is not set back when a sheet closes, so a page built for a
// second opening shows by its higher number.
int g_pagesBuilt = 0;

void Log(const std::string& entry) {
  if (g_log) g_log->push_back(entry);
}

// A page that writes each stage of its life to the log under its own name. The tests compare the
// whole log, so an entry that is missing, doubled or out of order fails them.
class TestPage : public ui::PropertyPage {
 public:
  // The number is raised before it is used, so the first page of a test is "Motion#1".
  TestPage(const ui::DialogTemplate& tpl, Values& values)
      : ui::PropertyPage(tpl), values_(values), name_(std::string(Title()) + "#" + std::to_string(++g_pagesBuilt)) {}
  ~TestPage() override { Log("delete " + name_); }
  const std::string& Name() const { return name_; }

 protected:
  // The base class comes first, then the up-down gets its range and position. The second page has
  // no kSpeedUpDown, so on that page these two calls must have no effect.
  bool OnInitDialog() override {
    Log("init " + name_);
    const bool focus = ui::PropertyPage::OnInitDialog();
    Item(kSpeedUpDown).SetRange(1, 9);
    Item(kSpeedUpDown).SetPos(values_.speed);
    return focus;
  }
  void DoDataExchange(ui::DataExchange& dx) override {
    // The template's id tells the pages apart. Each ties kLock to a member of its own, so the two
    // check boxes do not overwrite each other's value.
    if (Template().id == kFirstPage.id) {
      ui::DDX_Radio(dx, kRadioFirst, values_.direction);
      ui::DDX_Check(dx, kLock, values_.lock);
      ui::DDX_Text(dx, kSpeed, values_.speed);
      ui::DDX_Text(dx, kHelp, values_.help);
    } else {
      ui::DDX_Check(dx, kLock, values_.secondLock);
    }
  }
  // The last moment at which the controls still exist. The sheet has no OK button, so this is
  // where the user's changes reach the members, whichever way the window closes.
  void OnDestroy() override {
    Log("destroy " + name_);
    // True copies from the controls to the members.
    UpdateData(true);
  }
  bool OnMessage(const ui::Message& m) override { return Map().Dispatch(*this, m); }

 private:
  static const ui::MessageMap<TestPage>& Map() {
    // One map, built on first use and shared by both pages. It names controls of both, and an
    // entry whose control a page lacks is simply not reached there.
    static const ui::MessageMap<TestPage> map{{
        {ui::Msg::kDeltaPos, kSpeedUpDown, &TestPage::OnSpeedStep},
        {ui::Msg::kCommand, kLock, &TestPage::OnLock},
        {ui::Msg::kCommand, kCloseSheet, &TestPage::OnCloseSheet},
        {ui::Msg::kDeltaPos, kCloseUpDown, &TestPage::OnCloseSheet},
    }};
    return map;
  }
  // wParam holds the step asked for: a click on the up arrow logs 1.
  void OnSpeedStep(const ui::Message& m) { Log(name_ + " step " + std::to_string(m.wParam)); }
  // Runs after the box has changed, so the log shows the new state: a click on a checked box logs
  // "lock 0".
  void OnLock(const ui::Message&) { Log(name_ + " lock " + std::to_string(Item(kLock).IsChecked())); }
  // The page goes away inside its own handler; nothing of it is touched after.
  void OnCloseSheet(const ui::Message&) { Sheet()->DestroyWindow(); }

  // A reference, so the values must outlive the page: OnDestroy() still writes to them while the
  // window closes.
  Values& values_;
  std::string name_;
};

class TestSheet : public ui::PropertySheet {
 public:
  TestSheet() : ui::PropertySheet("Adjust") {}

 protected:
  // Logs before calling the base class, because the base class deletes the pages. The other way
  // round, their "delete" entries would come before this one.
  void PostNcDestroy() override {
    Log("post-nc-destroy");
    ui::PropertySheet::PostNcDestroy();
  }
};

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log_;
    g_pagesBuilt = 0;
  }
  void TearDown() override {
    // The sheet goes while g_log still points at the log, then the widgets left for deferred
    // deletion. Only after that is the pointer cleared, so nothing writes to a log that is gone.
    sheet_.reset();
    DeleteDeferred();
    g_log = nullptr;
  }
  // Adds the two pages and opens the sheet, as the station's "&Adjust" does.
  void Open() {
    // The first page added gets tab 0 and the name "Motion#1", the second tab 1 and "Crop#2".
    sheet_->AddPage(std::make_unique<TestPage>(kFirstPage, values_));
    sheet_->AddPage(std::make_unique<TestPage>(kSecondPage, values_));
    ASSERT_TRUE(sheet_->Create());
  }
  // The cast holds because tests using sheet_ add only TestPage objects. The index must name an
  // existing page, as GetPage() gives null past the end and the result is dereferenced.
  TestPage& Page(int index) { return *static_cast<TestPage*>(sheet_->GetPage(index)); }
  QTabWidget* Tabs() const { return sheet_->Widget()->findChild<QTabWidget*>(); }
  // Runs the pending deleteLater() calls at once. Tests do not return to an event loop by
  // themselves, so the widgets would otherwise still be there.
  static void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  static void Click(ui::Control control) { Click(control.Widget()); }
  // Takes the first tool button inside the up-down as its up arrow. value(0) gives null instead of
  // failing when there is none.
  static QWidget* UpArrow(ui::Control upDown) {
    return upDown.Widget()->findChildren<QToolButton*>().value(0);
  }

  std::vector<std::string> log_;
  Values values_;
  // Declared after log_ and values_ and so destroyed before them, since its pages refer to both.
  std::unique_ptr<TestSheet> sheet_ = std::make_unique<TestSheet>();
};

TEST_F(PropertySheetTest, ATabPerPageInOrderWithTheTemplateCaptions) {
  Open();
  QWidget* window = sheet_->Widget();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Adjust");
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Looks only at the sheet's direct children: the sheet has no row of OK, Cancel and Apply
  // buttons. The push button on the first page lies deeper and does not count.
  EXPECT_TRUE(window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).isEmpty());
  ASSERT_EQ(sheet_->PageCount(), 2);
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Tabs()->tabText(0), "Motion");
  EXPECT_EQ(Tabs()->tabText(1), "Crop");
  EXPECT_EQ(sheet_->ActivePage(), 0);
  // Both pages are initialised while the sheet is created, not when their tab is first shown.
  EXPECT_EQ(log_, (std::vector<std::string>{"init Motion#1", "init Crop#2"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Page(i).Widget()->isWindow()) << i;
    EXPECT_EQ(Page(i).Widget()->window(), window) << i;
  }
  sheet_->SetActivePage(1);
  EXPECT_EQ(sheet_->ActivePage(), 1);
  EXPECT_TRUE(Page(1).Widget()->isVisible());
  EXPECT_FALSE(Page(0).Widget()->isVisible());
  // Two pages have the indices 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(sheet_->GetPage(2), nullptr);
  EXPECT_FALSE(sheet_->Create());  // one window at a time
}

TEST_F(PropertySheetTest, TheSheetHoldsTheLargestPageWholeBelowTheTabs) {
  Open();
  QWidget* window = sheet_->Widget();
  // The lower edge of the tab bar in the sheet's coordinates, so that it can be compared with the
  // top of each page.
  const int tabBarBottom = Tabs()->tabBar()->mapTo(window, QPoint(0, Tabs()->tabBar()->height())).y();
  for (int i = 0; i < 2; ++i) {
    sheet_->SetActivePage(i);
    // Lets the layout settle after the change of tab, before positions and sizes are read.
    QApplication::processEvents();
    QWidget* page = Page(i).Widget();
    const QRect inWindow(page->mapTo(window, QPoint(0, 0)), page->size());
    EXPECT_EQ(page->pos(), QPoint(0, 0)) << i;
    EXPECT_EQ(page->size(), QSize(ui::DluToPixelsX(Page(i).Template().cx),
                                  ui::DluToPixelsY(Page(i).Template().cy)))
        << i;
    EXPECT_TRUE(window->rect().contains(inWindow)) << i;
    // expandedTo() takes the larger width and the larger height. The result equals the tab area's
    // own size only if the page is no larger in either direction.
    EXPECT_TRUE(Tabs()->currentWidget()->geometry().size().expandedTo(page->size()) ==
                Tabs()->currentWidget()->geometry().size())
        << i;
    EXPECT_GE(inWindow.top(), tabBarBottom) << i;
  }
  // No more than the two pages' larger width and height, the tabs and the
  // margins need.
  EXPECT_LT(window->width(), ui::DluToPixelsX(200) + 40);
  // The height comes from the second page's 150 dialog units and the width above from the first
  // page's 200, with 40 pixels allowed for margins. A sheet that added the pages' sizes together
  // would fail here.
  EXPECT_LT(window->height(), ui::DluToPixelsY(150) + Tabs()->tabBar()->height() + 40);
}

TEST_F(PropertySheetTest, PagesExchangeDataWithTheirOwnersMembers) {
  // Set before Open(), since the pages load the members while they are created.
  values_.direction = 2;
  values_.lock = 1;
  values_.speed = 7;
  Open();
  TestPage& first = Page(0);
  EXPECT_TRUE(first.Item(kRadioFirst + 2).IsChecked());
  EXPECT_FALSE(first.Item(kRadioFirst).IsChecked());
  EXPECT_TRUE(first.Item(kLock).IsChecked());
  EXPECT_EQ(first.Item(kSpeed).Text(), "7");
  EXPECT_EQ(first.Item(kHelp).Text(), "Line one\nLine two");
  auto* help = qobject_cast<QPlainTextEdit*>(first.Item(kHelp).Widget());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isReadOnly());
  // The same id on another page is that page's own control.
  EXPECT_TRUE(Page(1).Item(kLock).IsChecked());
  EXPECT_NE(Page(1).Item(kLock).Widget(), first.Item(kLock).Widget());

  Click(first.Item(kRadioFirst));
  Click(first.Item(kLock));
  // One step up from 7 gives 8, inside the range 1 to 9 set in OnInitDialog().
  Click(UpArrow(first.Item(kSpeedUpDown)));
  EXPECT_TRUE(first.Item(kRadioFirst).IsChecked());
  EXPECT_FALSE(first.Item(kRadioFirst + 2).IsChecked());
  EXPECT_EQ(first.Item(kSpeed).Text(), "8");
  // The click on the radio button leaves no entry, as the message map has none for it.
  EXPECT_EQ(log_, (std::vector<std::string>{"init Motion#1", "init Crop#2", "Motion#1 lock 0",
                                            "Motion#1 step 1"}));
  // The pages take their controls into the members as the window goes.
  EXPECT_EQ(values_.direction, 2);
  // Closing is what writes the members. Until then direction keeps its 2; afterwards it is 0, the
  // index of the button clicked, and speed is 8.
  sheet_->DestroyWindow();
  EXPECT_EQ(values_.direction, 0);
  EXPECT_EQ(values_.lock, 0);
  EXPECT_EQ(values_.speed, 8);
  EXPECT_EQ(values_.secondLock, 1);
}

TEST_F(PropertySheetTest, EnterAndEscapeInAPageEndNothing) {
  Open();
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    // Each key is tried with the edit, the page itself and the tab bar as its target, since a
    // plain dialog would take Escape as Cancel and Enter as OK from any of them.
    QTest::keyClick(Page(0).Item(kSpeed).Widget(), static_cast<Qt::Key>(key));
    QTest::keyClick(Page(0).Widget(), static_cast<Qt::Key>(key));
    QTest::keyClick(static_cast<QWidget*>(Tabs()->tabBar()), static_cast<Qt::Key>(key));
    EXPECT_TRUE(sheet_->HasWindow()) << key;
    EXPECT_TRUE(sheet_->Widget()->isVisible()) << key;
    EXPECT_FALSE(Page(0).Ended()) << key;
  }
}

// Every way the window goes runs the pages' OnDestroy first to last, then
// PostNcDestroy, which deletes them last to first; the widgets follow
// through the event loop.
struct DestroyCase {
  const char* name;
  // Closes the open sheet in one particular way. The test body is the same for every case, so each
  // way must leave the same log behind.
  std::function<void(TestSheet&)> destroy;
};

class PropertySheetDestroyTest : public PropertySheetTest,
                                 public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(PropertySheetDestroyTest, PagesGoAfterTheirOnDestroyAndTheNextOpeningBuildsFreshOnes) {
  Open();
  // A QPointer turns null when its widget is deleted, which lets the test tell a closed window
  // from one whose memory is released.
  QPointer<QWidget> window = sheet_->Widget();
  QPointer<QWidget> page = Page(0).Widget();
  // Drops the "init" entries, so that the comparison below covers the destruction alone.
  log_.clear();
  GetParam().destroy(*sheet_);
  EXPECT_EQ(log_, (std::vector<std::string>{"destroy Motion#1", "destroy Crop#2", "post-nc-destroy",
                                            "delete Crop#2", "delete Motion#1"}));
  EXPECT_FALSE(sheet_->HasWindow());
  EXPECT_EQ(sheet_->Widget(), nullptr);
  EXPECT_EQ(sheet_->PageCount(), 0);
  // The sheet lets go of its widgets at once, but they are deleted only here. That keeps a widget
  // alive while the click that closed the sheet is still being handled.
  DeleteDeferred();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(page.isNull());
  sheet_->DestroyWindow();  // no window: nothing happens

  // Set after the close, because the old page's OnDestroy() wrote its own state here. The fresh
  // page must show this value and not what its predecessor held.
  values_.lock = 1;
  log_.clear();
  Open();
  EXPECT_EQ(log_, (std::vector<std::string>{"init Motion#3", "init Crop#4"}));
  EXPECT_EQ(Page(0).Name(), "Motion#3");
  EXPECT_TRUE(Page(0).Item(kLock).IsChecked());
  EXPECT_EQ(Tabs()->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PropertySheetDestroyTest,
    ::testing::Values(
        DestroyCase{"DestroyWindow", [](TestSheet& s) { s.DestroyWindow(); }},
        DestroyCase{"CloseBox", [](TestSheet& s) { s.Widget()->close(); }},
        DestroyCase{"HandlerOfAPage",
                    [](TestSheet& s) {
                      // The page's own button: the sheet and the page are destroyed while the
                      // page's handler is still on the stack.
                      QTest::mouseClick(s.GetPage(0)->Item(kCloseSheet).Widget(), Qt::LeftButton);
                    }},
        // An up-down still shows its new position after telling its page.
        DestroyCase{"UpDownOfAPage",
                    [](TestSheet& s) {
                      // The second page must be in front, as a click cannot reach a control on a
                      // hidden tab.
                      s.SetActivePage(1);
                      QWidget* upDown = s.GetPage(1)->Item(kCloseUpDown).Widget();
                      QTest::mouseClick(upDown->findChildren<QToolButton*>().value(0), Qt::LeftButton);
                    }}),
    [](const ::testing::TestParamInfo<DestroyCase>& param) { return param.param.name; });

// A sheet that keeps its pages: they outlive their windows and are built
// again by the next opening.
class KeepingSheet : public ui::PropertySheet {
 public:
  KeepingSheet() : ui::PropertySheet("Adjust") {}

 protected:
  // Leaves out the base class's work, which deletes the pages. They stay in the sheet until it is
  // destroyed itself.
  void PostNcDestroy() override {}
};

TEST_F(PropertySheetTest, KeptPagesAreBuiltAgainByTheNextOpening) {
  KeepingSheet sheet;
  sheet.AddPage(std::make_unique<TestPage>(kFirstPage, values_));
  ASSERT_TRUE(sheet.Create());
  QPointer<QWidget> old = sheet.GetPage(0)->Widget();
  // Changes the box from the default 0 to 1. The second opening must show that value, carried over
  // through OnDestroy() and the member.
  Click(sheet.GetPage(0)->Item(kLock));
  sheet.DestroyWindow();
  DeleteDeferred();
  EXPECT_TRUE(old.isNull());
  ASSERT_EQ(sheet.PageCount(), 1);
  EXPECT_EQ(sheet.GetPage(0)->Widget(), nullptr);
  // Without a window the page has no controls, and a lookup gives an empty one that tests as
  // false.
  EXPECT_FALSE(sheet.GetPage(0)->Item(kLock));
  EXPECT_EQ(values_.lock, 1);

  ASSERT_TRUE(sheet.Create());
  ASSERT_NE(sheet.GetPage(0)->Widget(), nullptr);
  EXPECT_EQ(sheet.GetPage(0)->Widget()->window(), sheet.Widget());
  EXPECT_TRUE(sheet.GetPage(0)->Item(kLock).IsChecked());
  // "Motion#1" is initialised twice and not deleted in between: the same page object gets a second
  // window.
  EXPECT_EQ(log_, (std::vector<std::string>{"init Motion#1", "Motion#1 lock 1", "destroy Motion#1",
                                            "init Motion#1"}));
  sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, AnotherPageDuringTheRunGetsItsTab) {
  sheet_->AddPage(std::make_unique<TestPage>(kFirstPage, values_));
  ASSERT_TRUE(sheet_->Create());
  // The sheet is already open, so the page is built and given its tab at once, without another
  // Create().
  sheet_->AddPage(std::make_unique<TestPage>(kSecondPage, values_));
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Tabs()->tabText(1), "Crop");
  EXPECT_EQ(Page(1).Widget()->window(), sheet_->Widget());
  log_.clear();
  // Removing one page runs its OnDestroy() and then deletes it. The log has no "post-nc-destroy",
  // as the sheet's window stays, and the remaining page moves from index 1 to 0.
  sheet_->RemovePage(0);
  EXPECT_EQ(log_, (std::vector<std::string>{"destroy Motion#1", "delete Motion#1"}));
  ASSERT_EQ(Tabs()->count(), 1);
  EXPECT_EQ(Tabs()->tabText(0), "Crop");
}

TEST_F(PropertySheetTest, MovingKeepsTheSizeAndTopmostKeepsThePlace) {
  Open();
  const ui::Rect before = sheet_->WindowRect();
  // The window's rectangle may include the frame and title bar, so it can be larger than the
  // widget but not smaller.
  EXPECT_GE(before.width, sheet_->Widget()->width());
  EXPECT_GE(before.height, sheet_->Widget()->height());
  for (const ui::Point& to : {ui::Point{40, 30}, ui::Point{2, 100}, ui::Point{0, 0}}) {
    sheet_->MoveWindow(to.x, to.y);
    EXPECT_EQ(sheet_->WindowRect(), (ui::Rect{to.x, to.y, before.width, before.height}));
  }
  sheet_->MoveWindow(123, 45);
  // Qt hides a window when its flags change, and showing it again may move it. The sheet has to
  // come back visible and in the same place.
  sheet_->SetTopmost(true);
  EXPECT_TRUE(sheet_->IsTopmost());
  EXPECT_TRUE(sheet_->Widget()->isVisible());
  EXPECT_EQ(sheet_->WindowRect(), (ui::Rect{123, 45, before.width, before.height}));
  sheet_->BringToTop();
  QApplication::processEvents();  // activation arrives from the window system
  EXPECT_EQ(QApplication::activeWindow(), sheet_->Widget());
}

// The main window of the station: no parent, run modally.
const ui::DialogTemplate kMainTemplate{
    903, "Main", "MS Sans Serif", 8, 100, 60, ui::kSystemMenu | ui::kAppWindow,
    {{1, ControlKind::kPushButton, "&Adjust", 7, 7, 50, 14, ui::kTabStop}}};

TEST_F(PropertySheetTest, TheSheetTakesInputWhileTheMainWindowRunsModally) {
  ui::Dialog main(kMainTemplate);
  bool checked = false;
  // Queued before DoModal() and run by its event loop, so the sheet opens while the main window is
  // already modal. The captured locals stay valid, as DoModal() returns only once EndDialog() has
  // been called.
  QTimer::singleShot(0, [&] {
    Open();
    sheet_->BringToTop();
    // A second turn of the loop, so that showing and raising the sheet can take effect before the
    // clicks.
    QTimer::singleShot(0, [&] {
      Click(Page(0).Item(kLock));
      Click(UpArrow(Page(0).Item(kSpeedUpDown)));
      // Kept in a local and checked after the loop, together with the log: if the modal window
      // blocked the sheet, the clicks would be lost and both would show it.
      checked = Page(0).Item(kLock).IsChecked();
      main.EndDialog(ui::IDOK);
    });
  });
  EXPECT_EQ(main.DoModal(), ui::IDOK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(log_, (std::vector<std::string>{"init Motion#1", "init Crop#2", "Motion#1 lock 1",
                                            "Motion#1 step 1"}));
}

TEST_F(PropertySheetTest, Screenshot) {
  values_.help = "Double click on the picture to centre the face.\nDrag to move it.";
  Open();
  const QImage shot = sheet_->Widget()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The image is in device pixels: on a display with a ratio of 2, a sheet 300 wide gives an image
  // 600 wide.
  EXPECT_EQ(shot.size(), sheet_->Widget()->size() * shot.devicePixelRatio());
  EXPECT_TRUE(shot.save(QDir::temp().filePath("torvane_property_sheet.png")));
}

}  // namespace
