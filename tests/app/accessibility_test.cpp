// The station's windows as a screen reader and a keyboard reach them: every
// control named and in its role, the main window's bitmap buttons by what
// they do, the focus and the tab order, the checklist's and the guide's
// marks besides their colours, and text colours with enough contrast.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <map>
#include <string>

#include "app/accessible_texts.h"
#include "app/layout.h"
#include "platform/ui/accessible.h"
#include "platform/ui/dialog.h"
#include "platform/ui/overlay.h"
#include "platform/ui/translation.h"
#include "resources/resources.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;

// Gives null for a widget without an accessible interface. Qt keeps the interface, so callers must
// not delete it.
QAccessibleInterface* Accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// Builds each window from its template without starting the station, then asks Qt's accessibility
// layer about each control, much as a screen reader would.
TEST(AccessibleWindows, EveryControlOfEveryWindowHasANameAndItsRole) {
  // A kind that is not in this map still has its name checked, but not its role.
  const std::map<ui::ControlKind, QAccessible::Role> roles = {
      {ui::ControlKind::kPushButton, QAccessible::Button},  {ui::ControlKind::kDefPushButton, QAccessible::Button},
      {ui::ControlKind::kRadioButton, QAccessible::RadioButton}, {ui::ControlKind::kCheckBox, QAccessible::CheckBox},
      {ui::ControlKind::kEdit, QAccessible::EditableText},  {ui::ControlKind::kTrackbar, QAccessible::Slider},
  };
  for (int id : {resources::IDD_ABOUTBOX, resources::IDD_MAIN, resources::IDD_FLESH_TONES,
                 resources::IDD_ADVANCED, resources::IDD_PASSWORD, resources::IDD_AUTO_POSITION,
                 resources::IDD_CROP, resources::IDD_CAPTURE_TYPE, resources::IDD_ENTER_FILE_NAME,
                 resources::IDD_FRAMING}) {
    SCOPED_TRACE("template " + std::to_string(id));
    ui::Dialog dialog(*resources::FindTemplate(id));
    dialog.Create();
    for (int control : dialog.ControlIds()) {
      SCOPED_TRACE("control " + std::to_string(control));
      const ui::Control c = dialog.Item(control);
      if (c.Kind() == ui::ControlKind::kGroupBox || c.Kind() == ui::ControlKind::kStatic ||
          c.Kind() == ui::ControlKind::kIcon) {
        continue;
      }
      QAccessibleInterface* a = Accessible(c.Widget());
      // The checks below dereference the interface, so a missing one must end the test here.
      ASSERT_NE(a, nullptr);
      // Trimming makes a name of nothing but blanks count as missing.
      EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty());
      if (auto role = roles.find(c.Kind()); role != roles.end()) {
        EXPECT_EQ(a->role(), role->second);
      }
    }
  }
}

TEST(AccessibleWindows, BitmapButtonsAndUnlabelledControlsSayWhatTheyDo) {
  ui::Dialog main(*resources::FindTemplate(resources::IDD_MAIN));
  main.Create();
  const std::map<int, std::string> names = {
      {app::id::kUp, "Tilt up"},        {app::id::kDown, "Tilt down"},
      {app::id::kLeft, "Pan left"},     {app::id::kRight, "Pan right"},
      {app::id::kZoomIn, "Zoom in"},    {app::id::kZoomOut, "Zoom out"},
      {app::id::kIris, "Brighter"},     {app::id::kDarker, "Darker"},
      {app::id::kDistance, "Subject distance"}, {app::id::kRedSlider, "Red correction"},
      {app::id::kBlueSlider, "Blue correction"}, {app::id::kSave, "Save"},
      {app::id::kDontSave, "Don't Save"},
  };
  for (const auto& [id, name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Accessible(main.Item(id).Widget())->text(QAccessible::Name).toStdString(), name);
  }
  // The review's buttons have mnemonics: Alt+S and Alt+D; "Capture when ready" Alt+R, as its key R.
  EXPECT_EQ(main.Item(app::id::kSave).Text(), "&Save");
  // Text() keeps the & that marks the mnemonic, while the accessible name leaves it out.
  EXPECT_EQ(main.Item(app::id::kDontSave).Text(), "&Don't Save");
  EXPECT_EQ(main.Item(app::id::kReady).Text(), "Capture when &ready");
  EXPECT_EQ(Accessible(main.Item(app::id::kReady).Widget())->text(QAccessible::Name).toStdString(),
            "Capture when ready");

  // A field named by the label before it, and told apart by its group.
  ui::Dialog framing(*resources::FindTemplate(resources::IDD_FRAMING));
  framing.Create();
  // The label "Min" alone would not say what is being limited, so the group's title is expected as
  // the description.
  QAccessibleInterface* min = Accessible(framing.Item(1306).Widget());
  EXPECT_EQ(min->text(QAccessible::Name).toStdString(), "Min");
  EXPECT_EQ(min->text(QAccessible::Description).toStdString(), "Eye line, % of the height from the bottom");
  ui::Dialog flesh(*resources::FindTemplate(resources::IDD_FLESH_TONES));
  flesh.Create();
  EXPECT_EQ(Accessible(flesh.Item(1111).Widget())->text(QAccessible::Name).toStdString(), "Live Red")
      << "an up-down is called by its field";
}

TEST(AccessibleWindows, TextColoursHaveTheContrastOfReadableText) {
  // A QRgb carries alpha in its top byte. The mask leaves the plain 0xRRGGBB that the colour
  // constants use.
  const uint32_t window = QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
  for (uint32_t colour : {app::kPassColour, app::kFailColour}) {
    SCOPED_TRACE(colour);
    EXPECT_GE(ui::ContrastRatio(colour, window), ui::kMinTextContrast);
  }
  // The guide's labels on their backing, over the whitest picture.
  const unsigned over = 255 - ui::kGuideBackingAlpha;
  const uint32_t backing = over << 16 | over << 8 | over;
  for (uint32_t colour : {ui::kGuideMet, ui::kGuideNotMet}) {
    SCOPED_TRACE(colour);
    EXPECT_GE(ui::ContrastRatio(colour, backing), ui::kMinTextContrast);
  }
  // Black on white is 1.05 / 0.05 = 21, the highest ratio the formula can give. The grey next to
  // it gives a known value between the extremes, so a wrong formula cannot pass by fitting one
  // end.
  EXPECT_NEAR(ui::ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ui::ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
}

TEST(AccessibleWindows, TheGuideAndThePhotographsEndInWords) {
  using Kind = ui::GuideBand::Kind;
  // With no bands there is nothing to say, and the text stays empty. A column band without a label
  // is spoken as "face centre", so it needs no label from its caller.
  EXPECT_EQ(app::GuideDescription({}), "");
  EXPECT_EQ(app::GuideDescription({{Kind::kRows, 10, 20, true, "crown"},
                                   {Kind::kRows, 30, 40, false, "eyes"},
                                   {Kind::kColumns, 50, 60, false, {}}}),
            "Framing guide: crown in place, eyes not in place, face centre not in place");
  using Result = capture::CaptureEnd::Result;
  // The first string decides the wording of a delivered photograph: empty means the clipboard,
  // otherwise it is named as the file.
  EXPECT_EQ(app::CaptureEndAnnouncement({Result::kDelivered, "", "", ""}), "Photograph delivered to the clipboard");
  EXPECT_EQ(app::CaptureEndAnnouncement({Result::kDelivered, "/p/1.jpg", "", ""}), "Photograph saved as /p/1.jpg");
  EXPECT_EQ(app::CaptureEndAnnouncement({Result::kCancelled, "", "", ""}), "Photograph discarded");
}

TEST(AccessibleWindows, TheSameAnnouncementTwiceIsHeardTwice) {
  ui::Dialog main(*resources::FindTemplate(resources::IDD_MAIN));
  main.Create();
  EXPECT_EQ(ui::LastAnnouncement(main), "");
  ui::Announce(main, "one");
  ui::Announce(main, "one");
  EXPECT_EQ(ui::LastAnnouncement(main), "one");
  // The announcements are carried by a child widget found by its object name, so renaming that
  // object breaks this lookup.
  QWidget* status = main.Widget()->findChild<QWidget*>("announcements");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(Accessible(status)->role(), QAccessible::StatusBar);
  // The status widget is there to be read out, so it must not become a stop for the Tab key.
  EXPECT_EQ(status->focusPolicy(), Qt::NoFocus);
}

// Alt and a letter reach one control of the main window only, in every language it speaks.
TEST(AccessibleWindows, TheMainWindowsMnemonicsDifferInEveryLanguage) {
  for (const char* language : {"en", "de", "fr", "es", "pt_BR", "ar"}) {
    SCOPED_TRACE(language);
    // The templates' own texts are English, so there is nothing to install for it.
    if (std::string(language) != "en") {
      ASSERT_EQ(ui::InstallTranslations(QLocale(QString::fromLatin1(language))), language);
    }
    // The window is built after the translations are installed, so that its texts come in that
    // language.
    ui::Dialog main(*resources::FindTemplate(resources::IDD_MAIN));
    main.Create();
    std::map<QChar, std::string> taken;
    for (int control : main.ControlIds()) {
      const QString text = QString::fromStdString(main.Item(control).Text());
      // A double && stands for a literal ampersand, not a mnemonic. Two underscores of the same
      // length replace it in a copy, so the index found still fits the original: in "A && &B" it
      // is 5, and text[6] is B.
      const qsizetype at =
          QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(QLatin1Char('&'));
      // Skips texts without a mnemonic, and those where the & is the last character and no letter
      // follows.
      if (at < 0 || at + 1 >= text.size()) continue;
      // Alt does not tell capitals from small letters, so "&Save" and "re&set" would clash.
      const QChar letter = text[at + 1].toLower();
      // emplace leaves an existing entry as it is, so on a clash `was` points to the control that
      // took the letter first and the message can name both.
      const auto [was, fresh] = taken.emplace(letter, text.toStdString());
      EXPECT_TRUE(fresh) << "Alt+" << QString(letter).toStdString() << ": \"" << was->second << "\" and \""
                         << text.toStdString() << "\"";
    }
    EXPECT_TRUE(taken.count(QChar(u'r')) || std::string(language) != "en") << "Capture when ready's Alt+R";
    // Removed at the end of each round, so the next language and the tests after this one do not
    // start with these texts.
    ui::RemoveTranslations();
  }
}

class AccessibleStation : public StationTest {};

// "Capture when ready" by the mouse and by the keyboard: a click or Space on
// it starts the wait; the same again stops it, and the click that ends that
// press does not start it anew.
TEST_F(AccessibleStation, CaptureWhenReadyStartsAndStopsByItsButtonAndItsKey) {
  HealthyCamera(14);
  app::CKAPLOR09Dlg& dlg = Start();
  dlg.Show();
  for (int i = 0; i < 4; ++i) TickAfter(25);
  QWidget* button = dlg.Item(app::id::kReady).Widget();
  // A hidden or disabled button would make the presses below meaningless, so the test ends here if
  // the ticks have not brought it up.
  ASSERT_TRUE(dlg.Item(app::id::kReady).IsVisible());
  ASSERT_TRUE(dlg.Item(app::id::kReady).IsEnabled());
  const struct {
    const char* how;
    void (*press)(QWidget*);
  } ways[] = {
      {"a click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
      {"Space on it", [](QWidget* w) {
         // Space presses the button that has the focus, so the focus is set first. R goes to the
         // window instead and needs no focus on the button.
         w->setFocus();
         QTest::keyClick(w, Qt::Key_Space);
       }},
      {"R", [](QWidget* w) { QTest::keyClick(w->window(), Qt::Key_R); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.press(button);
    EXPECT_TRUE(dlg.Ready().Running());
    // A tick passes after each press, so a wait that ends or starts again by itself on the next
    // tick is caught as well.
    TickAfter(25);
    EXPECT_TRUE(dlg.Ready().Running());
    way.press(button);
    EXPECT_FALSE(dlg.Ready().Running()) << "started again by the press that stopped it";
    TickAfter(25);
    EXPECT_FALSE(dlg.Ready().Running());
  }
  // Another key stops it, and a click on the button after that starts it again.
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(dlg.Ready().Running());
  // This Space goes to the window, not the button, so no click follows the stop. Nothing may be
  // left waiting that would cancel the next real click.
  QTest::keyClick(dlg.Widget(), Qt::Key_Space);
  EXPECT_FALSE(dlg.Ready().Running());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(dlg.Ready().Running()) << "a stop's leftover swallowed the next click";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(dlg.Ready().Running());
}

TEST_F(AccessibleStation, FocusStartsOnCaptureAndTabGoesDownTheColumn) {
  HealthyCamera(14);
  app::CKAPLOR09Dlg& dlg = Start();
  EXPECT_EQ(dlg.Widget()->focusWidget(), dlg.Item(app::id::kCapture).Widget())
      << "not on a correction slider, where an arrow key would change the colour";
  // Where each control comes in the window's focus chain, from CAPTURE on.
  std::map<QWidget*, int> place;
  QWidget* first = dlg.Item(app::id::kCapture).Widget();
  int n = 0;
  // The focus chain is a ring. emplace fails on the first widget seen before, which ends the walk
  // with each widget numbered once and CAPTURE at 0.
  for (QWidget* w = first; place.emplace(w, n).second; w = w->nextInFocusChain()) ++n;
  // One below the first number, so CAPTURE at 0 passes the strict comparison.
  int last = -1;
  for (int id : app::MainTabOrder()) {
    SCOPED_TRACE(id);
    // Must stop the test, because place[] would add a missing widget with the number 0. Other
    // widgets may stand between the listed ones; only the order counts.
    ASSERT_TRUE(place.count(dlg.Item(id).Widget()));
    EXPECT_GT(place[dlg.Item(id).Widget()], last);
    last = place[dlg.Item(id).Widget()];
  }
}

TEST_F(AccessibleStation, ChecklistLinesCarryAPassOrFailMark) {
  HealthyCamera(14);
  app::CKAPLOR09Dlg& dlg = Start();
  // The marks belong to the normal layout. Switching to the review layout at the end of the test
  // must hide them again.
  dlg.SetReviewLayout(false);
  dlg.ShowChecklist({{"One face", true}, {"Face too small", false}});
  const ui::Control pass = dlg.Item(app::id::kChecklistMark1);
  // The marks have consecutive ids, one for each checklist line, so the second line's mark is the
  // first id plus 1.
  const ui::Control fail = dlg.Item(app::id::kChecklistMark1 + 1);
  EXPECT_TRUE(pass.IsVisible());
  EXPECT_EQ(pass.Text(), app::kPassMark);
  EXPECT_EQ(fail.Text(), app::kFailMark);
  // The control's text is a sign, so its accessible name has to give the result as a word.
  EXPECT_EQ(Accessible(pass.Widget())->text(QAccessible::Name).toStdString(), "Passed");
  EXPECT_EQ(Accessible(fail.Widget())->text(QAccessible::Name).toStdString(), "Failed");
  EXPECT_EQ(fail.TextColour(), app::kFailColour);
  // Two lines were given, so the third mark must stay hidden.
  EXPECT_FALSE(dlg.Item(app::id::kChecklistMark1 + 2).IsVisible());
  // The mark sits in the line's box, before its text.
  const ui::Rect line = dlg.Item(app::id::kChecklistLine1).Geometry();
  EXPECT_EQ(pass.Geometry().x, line.x);
  EXPECT_EQ(pass.Geometry().y, line.y);
  dlg.SetReviewLayout(true);
  EXPECT_FALSE(pass.IsVisible());
}

}  // namespace
