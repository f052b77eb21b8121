// Every window, page and dialog of the station in each language it speaks,
// and in a pseudo-language that makes every text 40 % longer and marks it:
// no text cut off by its control or by its window's edge, and no text on the
// screen that did not go through translation. In Arabic the window mirrors,
// but the pan arrows and the picture keep the directions they mean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/layout.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "capture/file_name_dialog.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "platform/ui/translation.h"
#include "resources/resources.h"
#include "settings/password_prompt.h"
#include "sim/sim_camera.h"
#include "tests/app/finder_tick.h"

namespace {

namespace fs = std::filesystem;

// The checks below take a text as translated when it holds the opening mark anywhere in it, so a
// sentence put together from a translated part and plain values still passes.
const QString kOpen = QStringLiteral("\u27E6"), kClose = QStringLiteral("\u27E7");

// Each text 40 % longer, between marks; placeholders and mnemonics stay.
class PseudoTranslator : public QTranslator {
 public:
  // A QTranslator without a loaded catalogue calls itself empty, and installTranslator() then
  // returns before it sends the language change event. This one has no catalogue but does have
  // texts.
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* source, const char*, int) const override {
    const QString s = QString::fromUtf8(source);
    // Qt asks the translators for this key to learn the layout direction, so the answer has to be
    // a bare value without marks or padding.
    if (s == QLatin1String("QT_LAYOUT_DIRECTION")) return QStringLiteral("LTR");
    // Two fifths of the length, rounded up: 4 characters get (8 + 4) / 5 = 2 more, 10 get 4, and
    // an empty text gets none. The marks add two more on top.
    const int longer = (s.size() * 2 + 4) / 5;
    return kOpen + s + QString(longer, QChar(0x00E5)) + kClose;
  }
};

// Numbers, signs and empty texts have nothing to translate, so the translation check passes over a
// text without a letter.
bool HasLetters(const QString& s) {
  for (QChar c : s) {
    if (c.isLetter()) return true;
  }
  return false;
}

// The text as it is drawn, for measuring: a single & marks the mnemonic and takes no room, a
// doubled one is drawn as one &. The pairs are parked as character 1 first, or the removal would
// take them too: "A && &B" becomes "A & B".
QString Shown(QString s) {
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove(QLatin1Char('&'));
  s.replace(QChar(1), QLatin1Char('&'));
  return s;
}

// A control that shows a text or takes input; group boxes are frames behind them.
bool IsText(const QWidget* w) {
  if (qobject_cast<const QGroupBox*>(w) != nullptr || qobject_cast<const QTabBar*>(w) != nullptr) return false;
  // A label without text draws nothing that could collide. A button counts even without text,
  // since it still takes clicks.
  if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

// Where a control draws: a label's indent leaves room for what stands in it
// (the checklist's pass and fail marks).
QRect Area(const QWidget* w) {
  const QRect r = w->geometry();
  const auto* l = qobject_cast<const QLabel*>(w);
  if (l == nullptr) return r;
  // contentsRect() is in the label's own coordinates; moved by the label's corner it can be
  // compared with its siblings' geometry.
  QRect inside = l->contentsRect().translated(r.topLeft());
  // The indent lies on the side where the text starts, so in a right-to-left window it comes off
  // the right edge. An indent of 20 moves the left edge in by 20, or mirrored the right edge. An
  // unset indent is negative and changes nothing.
  if (l->indent() > 0) inside.adjust(w->isRightToLeft() ? 0 : l->indent(), 0, w->isRightToLeft() ? -l->indent() : 0, 0);
  return inside;
}

QString Said(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

// What is wrong with one window as the operator sees it.
class Walk {
 public:
  // The faults go straight into the caller's list, which therefore has to outlive the walk.
  Walk(bool pseudo, std::vector<std::string>& faults) : pseudo_(pseudo), faults_(faults) {}

  // Checks the title, then each visible control by itself, then the text controls in pairs. A
  // missing window fails the test but ends just this call, so the caller goes on to the next
  // window.
  void Window(const std::string& name, QWidget* window) {
    ASSERT_NE(window, nullptr) << name;
    Text(name, "the title", window->windowTitle());
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // isVisibleTo() asks whether the control would show if the window did, so a dialog that was
      // created but not shown can be walked, and the hidden pages of a tab sheet are left out.
      // Child windows are walked under their own name.
      if (!w->isVisibleTo(window) || w->isWindow()) continue;
      Control(name, w);
      if (IsText(w)) shown.push_back(w);
    }
    // A text grown over its neighbour is cut off by it.
    for (size_t i = 0; i < shown.size(); ++i) {
      // Starting after i compares each pair once and no control with itself.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        QWidget* a = shown[i];
        QWidget* b = shown[j];
        // Geometry is relative to the parent, so rectangles of controls with different parents
        // can't be compared.
        if (a->parentWidget() != b->parentWidget() || !Area(a).intersects(Area(b))) continue;
        faults_.push_back(Name(name, a) + " and #" + b->objectName().toStdString() + " overlap: \"" +
                          Said(a).toStdString() + "\", \"" + Said(b).toStdString() + "\"");
      }
    }
  }

 private:
  std::string Name(const std::string& window, const QWidget* w) const {
    return window + " #" + w->objectName().toStdString();
  }
  void Fault(const std::string& where, const std::string& what, const QString& text) {
    faults_.push_back(where + ": " + what + " \"" + text.toStdString() + "\"");
  }
  void Text(const std::string& where, const std::string& what, const QString& text) {
    // Just the pseudo-language can tell this for certain: in a real language a word may rightly be
    // spelled as in English, while here a translated text carries the mark.
    if (pseudo_ && HasLetters(text) && !text.contains(kOpen))
      Fault(where, what + " never went through translation", text);
  }
  // Each kind of control is measured in its own way for a cut-off text. The kinds that carry one
  // text then share the translation check and the edge check at the end; the others return early.
  void Control(const std::string& window, QWidget* w) {
    const std::string where = Name(window, w);
    QString text;
    int needed = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      text = l->text();
      if (text.isEmpty()) return;
      if (l->wordWrap()) {
        // A wrapped label keeps its width and grows downwards, so it is the height its text needs
        // at that width that must fit.
        if (l->heightForWidth(l->contentsRect().width()) > l->height()) Fault(where, "label cut off below", text);
      } else {
        needed = l->fontMetrics().horizontalAdvance(Shown(text));
        if (needed > l->contentsRect().width()) Fault(where, "label cut off", text);
      }
    } else if (qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr) {
      auto* b = static_cast<QAbstractButton*>(w);
      text = b->text();
      // The size hint includes the indicator and the gap beside it, which the width of the text
      // alone would miss.
      if (!text.isEmpty() && b->sizeHint().width() > b->width()) Fault(where, "choice cut off", text);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      text = b->text();
      if (text.isEmpty()) return;
      // The style keeps this margin for the button's frame, so the text has less than the full
      // width.
      const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ButtonMargin);
      if (b->fontMetrics().horizontalAdvance(Shown(text)) > room) Fault(where, "button cut off", text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      text = g->title();
      if (text.isEmpty()) return;
      // The style works out the title's place from this option alone, and initFrom() fills in just
      // the general widget state, so the title and the parts to lay out are set by hand.
      QStyleOptionGroupBox option;
      option.initFrom(g);
      option.text = text;
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
      // The title can fail in two ways: its rectangle is narrower than the text, or the rectangle
      // itself runs out of the box. right() is the last pixel inside, so in a box 200 wide 199
      // still fits and 200 does not.
      if (g->fontMetrics().horizontalAdvance(Shown(text)) > label.width() || label.right() >= g->width()) {
        Fault(where, "group title cut off", text);
      }
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        Text(where, "a tab", tabs->tabText(i));
        // A tab needs its text plus the space the style puts around it.
        const int tabNeeds = tabs->fontMetrics().horizontalAdvance(Shown(tabs->tabText(i))) +
                             tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        if (tabNeeds > tabs->tabRect(i).width()) Fault(where, "tab cut off", tabs->tabText(i));
      }
      // A tab bar has a text for each tab and none of its own, so the shared checks below have
      // nothing to look at.
      return;
    } else {
      return;
    }
    Text(where, "a text", text);
    // A control that reaches past its window's edge is cut off there.
    const QWidget* parent = w->parentWidget();
    // The control's geometry is in its parent's coordinates, so it has to lie within the parent's
    // own rectangle. For a control in a group box the edge is therefore that of the box.
    if (parent != nullptr && qobject_cast<const QTabWidget*>(parent) == nullptr &&
        !parent->rect().contains(w->geometry())) {
      const QRect r = w->geometry();
      Fault(where,
            "reaches past the window's edge (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                std::to_string(r.width()) + "x" + std::to_string(r.height()) + " in " +
                std::to_string(parent->width()) + "x" + std::to_string(parent->height()) + ")",
            text);
    }
  }

  bool pseudo_;
  std::vector<std::string>& faults_;
};

// Runs the real main dialog on a simulated camera and a virtual clock, with a registry file and a
// folder for each test. A test calls Speak() first and Start() after it, so that the windows are
// built with the language already in place.
class SimLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    // The process number and the test's name keep tests that run at the same time out of each
    // other's files.
    const std::string tag =
        std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    registry_ = fs::temp_directory_path() / ("torvane_sim_language_" + tag + ".reg");
    dir_ = fs::temp_directory_path() / ("torvane_sim_language_" + tag);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    // Each message box is recorded and answered with OK at once, so no test waits for an operator.
    // The hook that was there before is kept for TearDown().
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      boxes_.emplace_back(std::string(text), std::string(caption));
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([](int, int) {});
  }
  void TearDown() override {
    // The dialog goes first, so none of its windows is alive when the camera, the provider and the
    // translator are taken away.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    if (pseudo_) QCoreApplication::removeTranslator(pseudo_.get());
    ui::RemoveTranslations();
    fs::remove(registry_);
    fs::remove_all(dir_);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
  }

  // "pseudo" or a language of the catalogues.
  void Speak(const std::string& language) {
    if (language == "pseudo") {
      pseudo_ = std::make_unique<PseudoTranslator>();
      QCoreApplication::installTranslator(pseudo_.get());
      return;
    }
    if (language == "en") return;  // the source texts, no catalogue
    // The name of the language that was installed must be the one asked for; another language or
    // none fails the test. The assertion leaves just this function, not the test that called it.
    ASSERT_EQ(ui::InstallTranslations(QLocale(QString::fromStdString(language))), language);
  }

  // Stores the given values, puts up the station on a simulated camera and lets it run for three
  // ticks. The reference it returns holds until dlg_ is reset or replaced.
  app::CKAPLOR09Dlg& Start(const std::map<std::string, int>& stored, sim::SimSubject subject = sim::SimSubject::kOne) {
    {
      // The block closes the stream, so the file is complete on disk before the dialog is made.
      std::ofstream out(registry_);
      out << "Windows Registry Editor Version 5.00\r\n\r\n"
          << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
      for (const auto& [name, value] : stored) {
        char line[96];
        // A value is written as eight hex digits: 1 becomes dword:00000001, and a negative one its
        // two's complement. With the 19 fixed characters and the closing zero, a name may have up
        // to 76 characters before the line is cut short.
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", name.c_str(), static_cast<unsigned>(value));
        out << line;
      }
    }
    sim::SimCameraConfig config;
    config.subject = subject;
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    for (int i = 0; i < 3; ++i) station_test::TickAndWaitForFinder(*dlg_, *clock_);
    dlg_->m_Settings.Capture_Type = 1;
    dlg_->m_Settings.Save_File_Type = 0;
    // Photographs, and the reports beside them, land in the test's own folder, which TearDown()
    // removes.
    dlg_->m_Settings.JPG_File_Name = (dir_ / "badge.jpg").string();
    return *dlg_;
  }
  // The id has to be that of a button, since the cast is not checked. click() runs the handler
  // before it returns and does nothing on a disabled button.
  void Click(int id) { static_cast<QAbstractButton*>(dlg_->Item(id).Widget())->click(); }

  // Every window, page and dialog; the faults found, one a line.
  std::vector<std::string> WalkEverything(const std::string& language) {
    // The function returns a value, so it can use just the EXPECT checks: gtest's ASSERT macros
    // return without one. The steps after a failed check therefore still run.
    std::vector<std::string> faults;
    Speak(language);
    Walk walk(language == "pseudo", faults);
    // The Standard layout comes first and gets the full walk; the Law Enforcement layout stops
    // after the review and the message box.
    for (const int layout : {1, 0}) {
      const std::string name = layout == 1 ? "main window (Standard)" : "main window (Law Enforcement)";
      app::CKAPLOR09Dlg& dlg = Start({{"Interface", layout}, {"PreviewCapture", 1}, {"FlashCapture", 0}});
      walk.Window(name, dlg.Widget());
      if (layout == 1) {
        // "Frame the face": the prompt painted over the picture at its end.
        for (int i = 0; i < 10; ++i) station_test::TickAndWaitForFinder(dlg, *clock_);
        EXPECT_TRUE(dlg.StartFraming()) << language;
        // The limit of 400 ticks ends the loop if framing never finishes.
        for (int i = 0; i < 400 && dlg.Framing().Running(); ++i) station_test::TickAndWaitForFinder(dlg, *clock_);
        const QString note = QString::fromStdString(dlg.PreviewNote());
        EXPECT_FALSE(note.isEmpty()) << language;
        // The pseudo-language must leave its mark on the prompt; in a real language the unchanged
        // English word is the fault; in English nothing can be wrong here.
        if (language == "pseudo" ? !note.contains(kOpen) : language != "en" && note == QLatin1String("Framed")) {
          faults.push_back("the framing prompt \"" + note.toStdString() + "\" never went through translation");
        }
      }
      // The review with its checklist, and with QualityRequired's line under it.
      dlg.m_Settings.QualityRequired = 1;
      Click(app::id::kCapture);
      EXPECT_EQ(dlg.m_ReviewMode, 1) << language;
      EXPECT_TRUE(dlg.Item(app::id::kChecklistGroup).IsVisible()) << language;
      walk.Window(name + ", review", dlg.Widget());
      Click(app::id::kDontSave);
      dlg.m_Settings.QualityRequired = 0;
      // A message box: the zoom locked by the administrator.
      dlg.m_Settings.Lock_Zoom = 1;
      // The press is sent straight to the dialog, and the box it raises lands in boxes_, which is
      // looked through at the end.
      ui::Message press;
      press.msg = ui::Msg::kLButtonDown;
      press.id = app::id::kZoomIn;
      dlg.SendMessage(press);
      dlg.m_Settings.Lock_Zoom = 0;
      // The dialog stays open here and is taken down by TearDown().
      if (layout == 0) break;
      // The settings sheet, page by page.
      Click(app::id::kAdjust);
      settings::CMyPropSheet& sheet = dlg.Sheet();
      EXPECT_TRUE(sheet.HasWindow()) << language;
      // A failed EXPECT does not stop the walk, so the sheet is asked again before its pages are
      // touched.
      if (sheet.HasWindow()) {
        // The page lies some levels below the tab widget, so the search climbs through the parents
        // until it finds one.
        auto* tabs = sheet.GetPage(0)->Widget()->parentWidget();
        while (tabs != nullptr && qobject_cast<QTabWidget*>(tabs) == nullptr) tabs = tabs->parentWidget();
        EXPECT_NE(tabs, nullptr);
        for (int i = 0; i < sheet.PageCount() && tabs != nullptr; ++i) {
          // Turning to a page makes it the visible one, and the walk sees just the visible page.
          // The whole sheet is walked each time, its buttons and tabs included.
          static_cast<QTabWidget*>(tabs)->setCurrentIndex(i);
          walk.Window("settings, page " + std::to_string(i + 1), tabs->window());
        }
        sheet.DestroyWindow();
      }
      {
        // The dialogs, gone before their parent.
        app::CAboutDlg about(&dlg);
        about.Create();
        walk.Window("About", about.Widget());
        settings::CPass password(&dlg, "secret");
        password.Create();
        walk.Window("password", password.Widget());
        capture::CDialogEnterFileName fileName(&dlg, dir_.string(), 1);
        fileName.Create();
        walk.Window("file name", fileName.Widget());
      }
      // Start() builds the new dialog before the assignment would destroy the old one, so the old
      // one and its camera have to be gone before the next layout.
      dlg_.reset();
      CamClose();
      platform::SetDeviceProvider(nullptr);
    }
    // The message boxes the walk brought up say their text and caption in the language too.
    EXPECT_FALSE(boxes_.empty());
    for (const auto& [text, caption] : boxes_) {
      for (const std::string& said : {text, caption}) {
        if (said == ui::ApplicationName()) continue;  // a box without a caption of its own
        // The hook receives the source texts, so they are translated here before they are judged.
        // The rule is the same as for the framing prompt.
        const QString shown = ui::TranslateMessage(said);
        if (language == "pseudo" ? !shown.contains(kOpen) : language != "en" && shown == QString::fromStdString(said)) {
          faults.push_back("message box \"" + said + "\" never went through translation");
        }
      }
    }
    return faults;
  }

  static std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "  " + f + "\n";
    return all;
  }

  fs::path registry_, dir_;
  std::vector<std::pair<std::string, std::string>> boxes_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
  // Set just for the pseudo-language; a real catalogue is held elsewhere and removed by
  // ui::RemoveTranslations().
  std::unique_ptr<QTranslator> pseudo_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  // Members are built in the order they are declared, so this must stay below clock_. dlg_ stands
  // above both and would outlive them, which is why TearDown() resets it.
  platform::ScopedClock scopedClock_{clock_};
};

// The one test that can catch an untranslated text in a control or a title; the real languages
// show whether their own words fit.
TEST_F(SimLanguageTest, EveryTextIsTranslatedAndFitsInThePseudoLanguage) {
  const std::vector<std::string> faults = WalkEverything("pseudo");
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Lines(faults);
}

// Besides the fit, this catches a message box or a framing prompt that is still in English, as do
// the other real languages.
TEST_F(SimLanguageTest, EveryTextFitsInGerman) {
  const std::vector<std::string> faults = WalkEverything("de");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(SimLanguageTest, EveryTextFitsInFrench) {
  const std::vector<std::string> faults = WalkEverything("fr");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(SimLanguageTest, EveryTextFitsInSpanish) {
  const std::vector<std::string> faults = WalkEverything("es");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The catalogue must answer with the country in its name: plain "pt" would fail in Speak().
TEST_F(SimLanguageTest, EveryTextFitsInBrazilianPortuguese) {
  const std::vector<std::string> faults = WalkEverything("pt_BR");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(SimLanguageTest, EveryTextFitsInArabic) {
  const std::vector<std::string> faults = WalkEverything("ar");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(SimLanguageTest, ArabicMirrorsTheWindowButThePanArrowsAndThePictureKeepTheirSense) {
  Speak("ar");
  app::CKAPLOR09Dlg& dlg = Start({{"Interface", 1}});
  ASSERT_TRUE(dlg.Widget()->isRightToLeft());
  const int width = dlg.Widget()->width();
  // The widget's geometry is where the control really stands on the screen, while
  // Item().Geometry() gives the left-to-right place the handlers work with.
  auto shown = [&](int id) { return dlg.Item(id).Widget()->geometry(); };
  // The handlers' left-to-right places, shown mirrored: the controls' column
  // on the left, the picture on the right, drawn as it is.
  const ui::Rect adjust = dlg.Item(app::id::kAdjust).Geometry();
  // Mirroring turns x into width - x - control width: in a window 1000 wide, a control at 800 that
  // is 150 wide shows at 50.
  EXPECT_EQ(shown(app::id::kAdjust).x(), width - adjust.x - adjust.width);
  const QWidget* picture = dlg.Preview().Widget();
  EXPECT_GT(picture->geometry().x(), shown(app::id::kAdjust).x());
  // The picture's left-to-right distance from the left edge becomes its distance from the right
  // one. The 1 is there because QRect::right() is the last pixel inside.
  EXPECT_EQ(picture->geometry().right(), width - 1 - dlg.Preview().Geometry().x);
  EXPECT_FALSE(picture->isRightToLeft() && picture->layoutDirection() == Qt::LeftToRight);
  // The arrow that turns the camera left is still left of the one that turns it right, and up above down.
  EXPECT_LT(shown(app::id::kLeft).x(), shown(app::id::kRight).x());
  EXPECT_LT(shown(app::id::kUp).y(), shown(app::id::kDown).y());
  // As a block they moved with the column.
  EXPECT_LT(shown(app::id::kRight).right(), picture->geometry().x());
  // The Standard layout's capture button, spanning the picture, moved with it.
  const ui::Rect capture = dlg.Item(app::id::kCapture).Geometry();
  EXPECT_EQ(shown(app::id::kCapture).x(), width - capture.x - capture.width);
}

TEST_F(SimLanguageTest, TheScreenSpeaksGermanWhatProgramsReadStaysEnglish) {
  Speak("de");
  // With nobody before the camera the checks have a reason to give, and that reason appears both
  // on the screen and in the report.
  app::CKAPLOR09Dlg& dlg = Start({{"PreviewCapture", 1}, {"FlashCapture", 0}, {"QualityReport", 1}},
                                 sim::SimSubject::kNone);
  Click(app::id::kCapture);
  ASSERT_EQ(dlg.m_ReviewMode, 1);
  EXPECT_EQ(dlg.Item(app::id::kChecklistLine1).Text(), "Kein Gesicht gefunden");
  EXPECT_EQ(dlg.Item(app::id::kChecklistLine1 + 1).Text(), "Kopfhöhe nicht gemessen: kein Gesicht gefunden");
  Click(app::id::kSave);
  std::ifstream in(dir_ / "badge.json");
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The reason is stored in English, and the next check makes sure that no German word slipped
  // into any other field.
  EXPECT_NE(report.find("\"why\": \"no face found\""), std::string::npos) << report;
  EXPECT_EQ(report.find("Gesicht"), std::string::npos) << report;
}

// No catalogue is installed, so the translation checks stay silent and just the fit of the source
// texts is tested.
TEST_F(SimLanguageTest, EnglishStaysTheSourceTexts) {
  const std::vector<std::string> faults = WalkEverything("en");
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
