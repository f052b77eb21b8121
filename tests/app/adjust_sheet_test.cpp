// "&Adjust": the sheet beside the main window, built afresh at each opening,
// and its "Auto Position" page with the offsets set by a click.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include "app/layout.h"
#include "camera/camera.h"
#include "ptz/auto_position_page.h"
#include "settings/settings_sheet.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;

TEST(SheetPlacement, LeftOfTheMainWindowOrMakingRoom) {
  struct Row {
    int left, top, width;
    int sheetX;
    bool moveMain;
    int mainX;
  };
  // The sheet goes to left - width when that is not negative: 400 - 300 = 100, and 300 - 300 = 0
  // still fits. Otherwise it goes to 2 and the main window moves to width + 2, as with 100 - 300,
  // which gives 302.
  const Row rows[] = {{100, 40, 300, 2, true, 302}, {400, 40, 300, 100, false, 0},
                      {300, 40, 300, 0, false, 0}, {0, 7, 250, 2, true, 252}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.left) + " " + std::to_string(r.width));
    const settings::SheetPlacement p = settings::PlaceSheet(r.left, r.top, r.width);
    EXPECT_EQ(p.sheetX, r.sheetX);
    EXPECT_EQ(p.sheetY, r.top);
    EXPECT_EQ(p.moveMain, r.moveMain);
    // Rows that leave the main window in place hold 0 for mainX as a filler, so it is not
    // compared.
    if (r.moveMain) {
      EXPECT_EQ(p.mainX, r.mainX);
    }
  }
}

// Takes the main window's place for the page. Settings() hands out the record itself, so what the
// page changes can be read back here, and arming and message boxes are noted instead of acted on.
class FakeHost : public ptz::AutoPositionHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  int CameraType() const override { return type; }
  void ArmSetOffset(bool on) override { armed = on; }
  void Message(std::string_view text, std::string_view caption) override {
    boxes.push_back(std::string(text) + "|" + std::string(caption));
  }
  settings::SettingsRecord record;
  int type = 5;
  bool armed = false;
  std::vector<std::string> boxes;
};

TEST(AutoPositionPage, ShowsTheSettingsAndTheHelpText) {
  const std::string help = ptz::AutoPositionHelpText();
  EXPECT_EQ(help.substr(0, 41), "--------- Center Face Feature ---------- ");
  // The text is made of entries padded with blanks to fixed widths, so the sum of those widths
  // catches a lost or added blank that the other checks would miss.
  EXPECT_EQ(help.size(), 41u + 35 + 35 + 35 + 57 + 41 + 35 + 35 + 35 + 35 + 57 + 43 + 41 + 36 + 41);
  // The searched text is a 35-character entry, then a gap of 57 blanks, then the heading of the
  // second part.
  EXPECT_NE(help.find("3. Face feature will center to X,Y " + std::string(57, ' ') +
                      "--------- Move Face Feature ----------   "),
            std::string::npos);
  EXPECT_EQ(help.substr(help.size() - 41), "3. Click left mouse button               ");

  for (int type : {3, 5}) {
    SCOPED_TRACE("type " + std::to_string(type));
    FakeHost host;
    host.type = type;
    host.record.XCenterOffset = -12;
    host.record.YCenterOffset = 30;
    host.record.m_TiltReverse = 1;
    settings::CMyPropSheet sheet;
    // The page works on the host it is given, so the host is declared before the sheet and
    // outlives it.
    sheet.AddPage(std::make_unique<ptz::CAutoPosition>(host));
    ASSERT_TRUE(sheet.Create());
    ui::PropertyPage* page = sheet.GetPage(0);
    // Type 3 gets the note when the page is created, type 5 does not. The page still opens and
    // fills in for both.
    EXPECT_EQ(host.boxes.empty(), type >= 4);
    if (type < 4) {
      EXPECT_EQ(host.boxes.front(), "Note|Installed Camera Type Does Not Support Auto Positioning");
    }
    EXPECT_EQ(page->Item(1182).Text(), "-12");
    EXPECT_EQ(page->Item(1181).Text(), "30");
    EXPECT_TRUE(page->Item(1129).IsChecked());
    EXPECT_FALSE(page->Item(1176).IsChecked());
    EXPECT_EQ(page->Item(1191).Text(), help);

    // Each click flips its box, pan from 0 to 1 and tilt from 1 to 0, and the record follows at
    // once without an OK or Apply.
    static_cast<QCheckBox*>(page->Item(1176).Widget())->click();
    static_cast<QCheckBox*>(page->Item(1129).Widget())->click();
    EXPECT_EQ(host.record.m_PanReverse, 1);
    EXPECT_EQ(host.record.m_TiltReverse, 0);
    static_cast<QPushButton*>(page->Item(1183).Widget())->click();
    EXPECT_TRUE(host.armed);
    sheet.DestroyWindow();
    EXPECT_FALSE(host.armed);  // closing the page disarms
  }
}

class AdjustTest : public StationTest {};

TEST_F(AdjustTest, FivePagesForTypesOneAndThreeSixForFourAndFive) {
  const std::vector<std::string> four = {"Flesh Tones", "Advanced", "Capture Type", "Crop", "Framing"};
  std::vector<std::string> five = four;
  five.push_back("Auto Position");
  // Models 2 and 26 get the five common pages. Models 13 and 14 get "Auto Position" as well, at
  // the end, where the next test looks for it.
  for (auto [model, titles] : {std::pair{2, four}, {26, four}, {13, five}, {14, five}}) {
    SCOPED_TRACE("model " + std::to_string(model));
    HealthyCamera(model);
    app::CKAPLOR09Dlg& dlg = Start();
    static_cast<QPushButton*>(dlg.Item(app::id::kAdjust).Widget())->click();
    ASSERT_TRUE(dlg.Sheet().HasWindow());
    std::vector<std::string> shown;
    for (int i = 0; i < dlg.Sheet().PageCount(); ++i) {
      shown.emplace_back(dlg.Sheet().GetPage(i)->Title());
    }
    EXPECT_EQ(shown, titles);
    // Sheet, window and link are taken down in this order, so the next model starts with a new
    // window and a new connection.
    dlg.Sheet().DestroyWindow();
    dlg_.reset();
    CamClose();
  }
}

TEST_F(AdjustTest, SheetOpensBesideTheWindowAndSetOffsetTakesTheNextClick) {
  HealthyCamera(14);
  app::CKAPLOR09Dlg& dlg = Start();
  dlg.Show();
  Tick();
  // A known left edge of 100 makes the sheet's place predictable from its width alone.
  dlg.MoveWindow(100, 60);
  static_cast<QPushButton*>(dlg.Item(app::id::kAdjust).Widget())->click();
  settings::CMyPropSheet& sheet = dlg.Sheet();
  ASSERT_TRUE(sheet.HasWindow());
  EXPECT_EQ(sheet.Caption(), "Adjust");
  EXPECT_TRUE(sheet.IsTopmost());
  const ui::Rect frame = sheet.WindowRect();
  // The frame's width is not fixed by the test, so both outcomes are allowed for: a sheet wider
  // than 100 pushes the main window aside, a narrower one ends at its left edge.
  if (frame.width > 100) {
    EXPECT_EQ(dlg.WindowOrigin().x, frame.width + 2);
    EXPECT_EQ(frame.x, 2);
  } else {
    EXPECT_EQ(frame.x, 100 - frame.width);
  }
  // "Auto Position" is the last page for this model. The cast gives null if another page stands
  // there, and the assert below then ends the test.
  auto* page = dynamic_cast<ptz::CAutoPosition*>(sheet.GetPage(sheet.PageCount() - 1));
  ASSERT_NE(page, nullptr);

  // "Set Offset", then a click on the picture: the offsets, no move.
  static_cast<QPushButton*>(page->Item(1183).Widget())->click();
  // Drops the steps recorded so far, so that a move caused by the click would stand out.
  ClearSteps();
  QWidget* preview = dlg.Preview().Widget();
  // A click is a press and a release. The release reports no button held, as a real one does.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const QPoint at(400, 100);
    QMouseEvent e(type, QPointF(at), QPointF(preview->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &e);
  }
  EXPECT_TRUE(Steps().empty()) << trace_test::Join(Steps());
  // Offsets count from the point (312, 234), to the right and upwards: 400 - 312 = 88 and 234 -
  // 100 = 134. Screen y grows downwards, hence the reversed subtraction.
  EXPECT_EQ(dlg.m_Settings.XCenterOffset, 400 - 312);
  EXPECT_EQ(dlg.m_Settings.YCenterOffset, 234 - 100);
  // The open page shows the new offsets straight away, without being opened again.
  EXPECT_EQ(page->Item(1182).Text(), "88");
  EXPECT_EQ(page->Item(1181).Text(), "134");

  // Closed and opened again: fresh pages with the current values.
  sheet.DestroyWindow();
  // Closing the sheet also drops its pages, so `page` must not be used from here on and the page
  // is fetched again below.
  EXPECT_EQ(sheet.PageCount(), 0);
  static_cast<QPushButton*>(dlg.Item(app::id::kAdjust).Widget())->click();
  ASSERT_TRUE(sheet.HasWindow());
  auto* again = dynamic_cast<ptz::CAutoPosition*>(sheet.GetPage(sheet.PageCount() - 1));
  ASSERT_NE(again, nullptr);
  // A page built anew can show 88 only if the click's offset was kept in the settings.
  EXPECT_EQ(again->Item(1182).Text(), "88");
  sheet.DestroyWindow();
}

}  // namespace
