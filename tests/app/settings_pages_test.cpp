// The "Flesh Tones" and "Advanced" pages in a real settings sheet: what the
// controls show on opening, and what clicks and up-down steps store and send.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "adjust/flesh_tones_page.h"
#include "camera/camera.h"
#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"
#include "ptz/advanced_page.h"
#include "resources/resources.h"
#include "tests/app/shot_path.h"
#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::Join;
using trace_test::Trace;

// Drives the two pages with mouse clicks and checks three results side by side: the settings
// record in a fake host, the controls, and the camera traffic as a list of steps. Each fixture
// fills the record in SetUp, and a test changes it or prepares camera answers before OpenPage,
// because opening already reads the record and may talk to the camera. The page works on the
// host's record itself, so results are read there while the sheet is open. ClearSteps drops the
// traffic of opening where only a later click matters.
class FakeColourHost : public adjust::FleshTonesHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  int CameraType() const override { return cameraType; }
  ui::Dialog* MainWindow() override { return mainWindow; }

  settings::SettingsRecord record;
  int cameraType = 5;
  ui::Dialog* mainWindow = nullptr;
};

// Notes Interface as it stands when a layout is asked for, so a test can tell that the new value
// was stored before the call: a click to 1 has to give "standard 1".
class FakeAdvancedHost : public ptz::AdvancedHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  void ApplyLawEnforcementLayout() override { layouts.push_back("law " + std::to_string(record.Interface)); }
  void ApplyStandardLayout() override { layouts.push_back("standard " + std::to_string(record.Interface)); }

  settings::SettingsRecord record;
  std::vector<std::string> layouts;
};

class SettingsPagesTest : public trace_test::ControllerTest {
 protected:
  void SetUp() override {
    trace_test::ControllerTest::SetUp();
    Open();
  }
  // The sheet goes first, and deletions Qt has put off are carried out here, since no event loop
  // runs between tests to do it; the base fixture then closes down with the widgets gone.
  void TearDown() override {
    sheet_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trace_test::ControllerTest::TearDown();
  }
  // Hands the page over to the sheet, so it is reached through GetPage(0) from then on; Page() and
  // the helpers below need this call first.
  ui::PropertyPage& OpenSheet(std::unique_ptr<ui::PropertyPage> page) {
    sheet_->AddPage(std::move(page));
    EXPECT_TRUE(sheet_->Create());
    return *sheet_->GetPage(0);
  }
  ui::PropertyPage& Page() { return *sheet_->GetPage(0); }
  // Near the left edge: a radio or check box takes clicks on its mark and text only.
  void Click(int id) {
    QWidget* w = Page().Item(id).Widget();
    // Half the width caps the distance: a control 10 wide is clicked at 5, one 120 wide at 8.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
  }
  // One press of an up-down's upper (+1) or lower (-1) arrow.
  void Step(int upDown, int step) {
    // Relies on the upper arrow being the first tool button child and the lower the second; only
    // the sign of step counts.
    QTest::mouseClick(Page().Item(upDown).Widget()->findChildren<QToolButton*>().value(step > 0 ? 0 : 1),
                      Qt::LeftButton);
  }
  std::string Text(int id) { return Page().Item(id).Text(); }
  bool Enabled(int id) { return Page().Item(id).IsEnabled(); }
  bool Checked(int id) { return Page().Item(id).IsChecked(); }
  void Screenshot(const char* path) {
    QApplication::processEvents();
    EXPECT_TRUE(sheet_->Widget()->grab().save(path));
  }

  std::unique_ptr<ui::PropertySheet> sheet_ = std::make_unique<ui::PropertySheet>("Adjust");
};

// ---- Flesh Tones

class FleshTonesPageTest : public SettingsPagesTest {
 protected:
  // The live, flash and default values differ from each other, so a box wired to the wrong field
  // shows a wrong number. The lock gains of 100 and 140 are what the live offsets are added to
  // when a step is sent.
  void SetUp() override {
    SettingsPagesTest::SetUp();
    settings::SettingsRecord& r = host_.record;
    r.Auto_White = 1;
    r.ChromaLevel = 72;
    r.FlashChromaLevel = 74;
    r.RedPreviewOffset = 5;
    r.BluePreviewOffset = -4;
    r.RedFlashOffset = 2;
    r.BlueFlashOffset = 30;
    r.Red_Lock_Gain = 100;
    r.Blue_Lock_Gain = 140;
    r.PTZSpeed = 1;
    r.Flash_Color_Correction = 1;
    r.DefaultChromaPreviewLevel = 70;
    r.DefaultChromaFlashLevel = 76;
    r.DefaultRedFlashOffset = -1;
    r.DefaultBlueFlashOffset = 8;
    r.FlashDelay = 0;
  }
  void OpenPage() { OpenSheet(std::make_unique<adjust::CPropAdjust>(host_)); }

  FakeColourHost host_;
};

// The box shows a value and its up-down changes it. A box is numbered one above its up-down,
// except live red, where 1123 goes with 1111.
constexpr int kLiveRedBox = 1123, kLiveBlueBox = 1114, kLiveColourBox = 1116;
constexpr int kFlashRedBox = 1118, kFlashBlueBox = 1120, kFlashColourBox = 1122;
constexpr int kLiveRedSpin = 1111, kLiveBlueSpin = 1113, kLiveColourSpin = 1115;
constexpr int kFlashRedSpin = 1117, kFlashBlueSpin = 1119, kFlashColourSpin = 1121;

TEST_F(FleshTonesPageTest, OpeningShowsTheSettingsAndTheirRadios) {
  OpenPage();
  EXPECT_EQ(Page().Title(), "Flesh Tones");
  const struct {
    int box;
    const char* text;
  } boxes[] = {{kLiveRedBox, "5"},  {kLiveBlueBox, "-4"},  {kLiveColourBox, "72"},
               {kFlashRedBox, "2"}, {kFlashBlueBox, "30"}, {kFlashColourBox, "74"}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    EXPECT_EQ(Text(b.box), b.text);
    EXPECT_TRUE(Enabled(b.box));
  }
  // Auto_White reads backwards: 1 selects Manual and 0 selects auto white.
  EXPECT_TRUE(Checked(1209));   // Manual
  EXPECT_FALSE(Checked(1208));
  EXPECT_TRUE(Checked(1197));   // Fluorescent
  EXPECT_TRUE(Checked(1094));   // Med
  EXPECT_FALSE(Enabled(1205));  // Accurate
  EXPECT_FALSE(Checked(1205));
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
  Screenshot(ShotPath("page_106.png").c_str());
}

TEST_F(FleshTonesPageTest, OpeningByCameraTypeAndWhiteBalance) {
  struct Row {
    const char* name;
    int type;
    int autoWhite;
    bool liveOffsets, flashOffsets;
    const char* liveRed;
    const char* flashRed;
  };
  const Row rows[] = {
      {"type 1, auto white: four spins off", 1, 0, false, false, "0", "0"},
      {"type 1, manual: the live ones on", 1, 1, true, false, "5", "0"},
      {"type 5, auto white: live offsets cleared", 5, 0, false, true, "0", "2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host_.cameraType = row.type;
    host_.record.Auto_White = row.autoWhite;
    // Put back for each row, because the first row, opening in auto white, has set it to 0 and the
    // manual row needs the 5.
    host_.record.RedPreviewOffset = 5;
    OpenPage();
    for (int id : {kLiveRedSpin, kLiveBlueSpin, kLiveRedBox}) EXPECT_EQ(Enabled(id), row.liveOffsets) << id;
    for (int id : {kFlashRedSpin, kFlashBlueSpin, kFlashRedBox}) EXPECT_EQ(Enabled(id), row.flashOffsets) << id;
    EXPECT_TRUE(Enabled(kLiveColourSpin));
    EXPECT_TRUE(Enabled(kFlashColourSpin));
    EXPECT_EQ(Text(kLiveRedBox), row.liveRed);
    // For type 1 the box shows 0 but the stored flash offset stays: the last row still finds the 2
    // from SetUp.
    EXPECT_EQ(Text(kFlashRedBox), row.flashRed);
    EXPECT_EQ(host_.record.RedPreviewOffset, row.autoWhite == 0 ? 0 : 5);
    sheet_->DestroyWindow();
  }
}

TEST_F(FleshTonesPageTest, SpinStepsStoreShowAndSendTheLiveValues) {
  host_.record.ChromaLevel = 99;
  OpenPage();
  Step(kLiveColourSpin, +1);
  EXPECT_EQ(host_.record.ChromaLevel, 100);
  Step(kLiveColourSpin, +1);  // at the top: stays, sent again
  EXPECT_EQ(host_.record.ChromaLevel, 100);
  EXPECT_EQ(Text(kLiveColourBox), "100");
  Step(kLiveRedSpin, -1);
  EXPECT_EQ(host_.record.RedPreviewOffset, 4);
  EXPECT_EQ(Text(kLiveRedBox), "4");
  Step(kLiveBlueSpin, +1);
  EXPECT_EQ(host_.record.BluePreviewOffset, -3);
  Step(kFlashBlueSpin, +1);
  Step(kFlashRedSpin, -1);
  Step(kFlashColourSpin, -1);
  EXPECT_EQ(host_.record.BlueFlashOffset, 31);
  EXPECT_EQ(host_.record.RedFlashOffset, 1);
  EXPECT_EQ(host_.record.FlashChromaLevel, 73);
  EXPECT_EQ(Text(kFlashColourBox), "73");
  // Colour goes out as the level itself, twice 100. The live offsets go out added to the lock
  // gains: red 100 + 4 = 104, blue 140 - 3 = 137. The three flash presses are stored and shown but
  // add no step.
  EXPECT_EQ(Steps(), (Trace{"arg 100", "cmd 146", "arg 100", "cmd 146", "arg 104", "cmd 142", "arg2 137",
                            "cmd 143"}))
      << Join(Steps());
}

TEST_F(FleshTonesPageTest, LiveColourFrom72StepsTo73) {
  OpenPage();
  Step(kLiveColourSpin, +1);
  EXPECT_EQ(host_.record.ChromaLevel, 73);
  EXPECT_EQ(Text(kLiveColourBox), "73");
  EXPECT_EQ(Steps(), (Trace{"arg 73", "cmd 146"})) << Join(Steps());
}

TEST_F(FleshTonesPageTest, ManualMeasuresAndAutoWhiteClears) {
  // Answers are prepared before the click that asks for them. Opening in auto white has set the
  // live offsets to 0, so the gains are kept as measured, 130 and 150.
  AnswerCommand(144, 26, 130);
  AnswerCommand(145, 4, 150);
  host_.record.Auto_White = 0;
  OpenPage();
  EXPECT_FALSE(Enabled(kLiveRedSpin));
  Click(1209);
  EXPECT_EQ(host_.record.Auto_White, 1);
  EXPECT_EQ(host_.record.Red_Lock_Gain, 130);
  EXPECT_EQ(host_.record.Blue_Lock_Gain, 150);
  EXPECT_TRUE(Enabled(kLiveRedSpin));
  EXPECT_TRUE(Enabled(kLiveBlueBox));
  EXPECT_TRUE(Checked(1209));
  // Guards the iterators below, which would run off the front of a shorter list; only the last two
  // steps are compared.
  ASSERT_GE(Steps().size(), 2u);
  EXPECT_EQ((Trace{Steps().end() - 2, Steps().end()}), (Trace{"cmd 12", "sleep 50"})) << Join(Steps());

  // A step after Manual sends the held gain plus the new offset.
  ClearSteps();
  Step(kLiveRedSpin, +1);
  EXPECT_EQ(Steps(), (Trace{"arg 131", "cmd 142"})) << Join(Steps());

  ClearSteps();
  host_.record.ChromaLevel = 90;
  Click(1208);
  EXPECT_EQ(Steps(), (Trace{"cmd 7", "sleep 200"})) << Join(Steps());
  EXPECT_EQ(host_.record.Auto_White, 0);
  EXPECT_EQ(host_.record.RedPreviewOffset, 0);
  // 72 is the level the page opened with, neither the 90 put into the record since nor the default
  // of 70.
  EXPECT_EQ(host_.record.ChromaLevel, 72);
  EXPECT_EQ(Text(kLiveRedBox), "0");
  EXPECT_EQ(Text(kLiveColourBox), "72");
  EXPECT_FALSE(Enabled(kLiveRedSpin));
  EXPECT_TRUE(Checked(1208));
  EXPECT_FALSE(Checked(1209));
}

TEST_F(FleshTonesPageTest, ManualTakesTheOffsetShownInTheBox) {
  AnswerCommand(144, 26, 0x0182);  // low byte 130
  OpenPage();
  Page().Item(kLiveRedBox).SetText("5");
  Click(1209);
  // The 5 in the box is taken off the measured 130 to leave 125, so gain plus offset gives 130
  // again.
  EXPECT_EQ(host_.record.Red_Lock_Gain, 125);
}

TEST_F(FleshTonesPageTest, CorrectionAndSpeedRadiosStoreAndSendNothing) {
  OpenPage();
  // Rows build on each other: one click changes one of the two settings, and the other must keep
  // what the row before left, so 1095 gives speed 2 with correction still 0.
  const struct {
    int radio;
    int correction;
    int speed;
  } rows[] = {{1196, 0, 1}, {1095, 0, 2}, {1197, 1, 2}, {1093, 1, 0}, {1094, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.radio);
    Click(row.radio);
    EXPECT_EQ(host_.record.Flash_Color_Correction, row.correction);
    EXPECT_EQ(host_.record.PTZSpeed, row.speed);
    EXPECT_TRUE(Checked(row.radio));
  }
  EXPECT_TRUE(Checked(1197));
  EXPECT_FALSE(Checked(1196));
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(FleshTonesPageTest, PageDefaults) {
  OpenPage();
  Click(1084);
  // The same two steps as a click on 1208, then a pause; the levels and offsets restored below go
  // out under no command of their own.
  EXPECT_EQ(Steps(), (Trace{"cmd 7", "sleep 200", "sleep 100"})) << Join(Steps());
  const settings::SettingsRecord& r = host_.record;
  EXPECT_EQ(r.Auto_White, 0);
  EXPECT_EQ(r.RedPreviewOffset, 0);
  EXPECT_EQ(r.BluePreviewOffset, 0);
  EXPECT_EQ(r.ChromaLevel, 70);
  EXPECT_EQ(r.RedFlashOffset, -1);
  EXPECT_EQ(r.BlueFlashOffset, 8);
  EXPECT_EQ(r.FlashChromaLevel, 76);
  EXPECT_EQ(r.FlashDelay, 500);
  EXPECT_EQ(r.PTZSpeed, 1);
  EXPECT_EQ(r.Flash_Color_Correction, 1);
  EXPECT_TRUE(Checked(1208));
  EXPECT_EQ(Text(kLiveColourBox), "70");
  EXPECT_EQ(Text(kFlashBlueBox), "8");
  EXPECT_FALSE(Enabled(kLiveRedSpin));
  // The up-downs step from the values now shown.
  Step(kFlashBlueSpin, +1);
  // The press starts at the default 8; an up-down still at the old 30 would give 31.
  EXPECT_EQ(r.BlueFlashOffset, 9);
}

TEST_F(FleshTonesPageTest, AMainWindowTooFarLeftMovesRight) {
  ui::Dialog main(*resources::FindTemplate(resources::IDD_ABOUTBOX));
  main.Create();
  host_.mainWindow = &main;
  main.MoveWindow(30, 40);
  OpenPage();
  const int width = Page().Widget()->width();
  // The first opening gives the page's width, and the move is tested only if 30 lies left of its
  // right edge. A page 300 wide puts the window at 302.
  ASSERT_GT(width, 30);
  EXPECT_EQ(main.WindowOrigin(), (ui::Point{width + 2, 40}));
  sheet_->DestroyWindow();

  main.MoveWindow(width + 10, 40);
  OpenPage();
  EXPECT_EQ(main.WindowOrigin(), (ui::Point{width + 10, 40}));
  // main ends with this function, before TearDown drops the sheet, so the window opened beside it
  // is closed first.
  sheet_->DestroyWindow();
}

// ---- Advanced

class AdvancedPageTest : public SettingsPagesTest {
 protected:
  void SetUp() override {
    SettingsPagesTest::SetUp();
    settings::SettingsRecord& r = host_.record;
    r.Sharpness = 2;
    r.Aperature = 4;
    r.AutoFocus = 1;
    r.LiveCapture = 1;
    r.Lock_Zoom = 0;
    r.Lock_Iris = 1;
    r.ColorCorrectionLock = 0;
    r.Interface = 0;
    r.DefaultSharpness = 1;
    r.DefaultAperature = 2;
  }
  void OpenPage() { OpenSheet(std::make_unique<ptz::CPropAdvanced>(host_)); }
  ptz::CPropAdvanced& Advanced() { return static_cast<ptz::CPropAdvanced&>(Page()); }

  FakeAdvancedHost host_;
};

constexpr int kAperatureField = 1200, kSharpnessField = 1202;
constexpr int kAperatureUpDown = 1203, kSharpnessUpDown = 1204;

TEST_F(AdvancedPageTest, OpeningShowsTheSettingsSetsFocusAndReadsTheZoom) {
  // Set before opening, because the page asks for the zoom position while it opens.
  AnswerCommand(155, 26, 2500);
  OpenPage();
  EXPECT_EQ(Page().Title(), "Advanced");
  EXPECT_EQ(Text(kAperatureField), "4");
  EXPECT_EQ(Text(kSharpnessField), "2");
  EXPECT_TRUE(Checked(1094));  // Med
  EXPECT_TRUE(Checked(1129));  // Lock Iris
  EXPECT_FALSE(Checked(1193));
  EXPECT_FALSE(Checked(1205));
  EXPECT_TRUE(Checked(1214));  // Law Enforcement
  EXPECT_EQ(Advanced().FineZoomPosition(), 2500);
  // AutoFocus 1 opens with cmd 9, where 0 gives cmd 10; the zoom is then asked for with cmd 155
  // and read after the sleep of 250.
  EXPECT_EQ(Steps(), (Trace{"cmd 9", "arg 0", "sleep 100", "cmd 155", "sleep 250", "read arg"})) << Join(Steps());
  auto* zoomIn = qobject_cast<QPushButton*>(Page().Item(1004).Widget());
  ASSERT_NE(zoomIn, nullptr);
  EXPECT_FALSE(zoomIn->icon().isNull());
  EXPECT_FALSE(qobject_cast<QPushButton*>(Page().Item(1006).Widget())->icon().isNull());
  Screenshot(ShotPath("page_187.png").c_str());
}

TEST_F(AdvancedPageTest, AperatureZeroOpensAsThreeWithoutSendingIt) {
  host_.record.Aperature = 0;
  host_.record.AutoFocus = 0;
  host_.record.Interface = 1;
  OpenPage();
  EXPECT_EQ(host_.record.Aperature, 3);
  EXPECT_EQ(Text(kAperatureField), "3");
  EXPECT_TRUE(Checked(1215));
  EXPECT_EQ(Steps().front(), "cmd 10");
  // cmd 151 is what a press of the up-down sends, so its absence shows that the 3 is stored and
  // shown but not sent.
  for (const std::string& s : Steps()) EXPECT_NE(s, "cmd 151");
}

TEST_F(AdvancedPageTest, BeforeCaptureStepsSendTheUpDownCodes) {
  host_.record.Aperature = 2;
  OpenPage();
  struct Row {
    int step;
    int aperature;
    const char* code;
    const char* shown;
  };
  // At 4 the up-down stays at its top while Aperature falls back to 3.
  const Row rows[] = {{+1, 3, "arg 147", "3"}, {+1, 4, "arg 145", "4"}, {+1, 3, "arg 147", "4"},
                      {-1, 2, "arg 149", "3"}, {-1, 1, "arg 151", "2"}};
  // Run without reopening, so each row starts where the last one ended. After the third press the
  // record holds 3 and the field 4, and they stay one apart: the next press down gives 2 and 3.
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.step << " to " << row.aperature);
    ClearSteps();
    Step(kAperatureUpDown, row.step);
    EXPECT_EQ(host_.record.Aperature, row.aperature);
    EXPECT_EQ(Text(kAperatureField), row.shown);
    EXPECT_EQ(Steps(), (Trace{row.code, "sleep 20", "cmd 151", "sleep 20"})) << Join(Steps());
  }
}

TEST_F(AdvancedPageTest, AfterCaptureStepsStoreOnly) {
  OpenPage();
  ClearSteps();
  // Sharpness runs from 0 to 3: from 2, the second press up meets the top, and of the four presses
  // down the last one stays at 0.
  Step(kSharpnessUpDown, +1);
  Step(kSharpnessUpDown, +1);
  EXPECT_EQ(host_.record.Sharpness, 3);
  EXPECT_EQ(Text(kSharpnessField), "3");
  for (int i = 0; i < 4; ++i) Step(kSharpnessUpDown, -1);
  EXPECT_EQ(host_.record.Sharpness, 0);
  EXPECT_EQ(Text(kSharpnessField), "0");
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(AdvancedPageTest, LocksLiveCaptureAndInterfaceRadios) {
  OpenPage();
  ClearSteps();
  Click(1193);
  EXPECT_EQ(host_.record.Lock_Zoom, 1);
  Click(1129);
  EXPECT_EQ(host_.record.Lock_Iris, 0);
  Click(1205);
  EXPECT_EQ(host_.record.ColorCorrectionLock, 1);
  // LiveCapture does not follow the order of the ids: 1095 is 0, 1094 is 1 and 1126 is 2.
  Click(1126);
  EXPECT_EQ(host_.record.LiveCapture, 2);
  Click(1095);
  EXPECT_EQ(host_.record.LiveCapture, 0);
  EXPECT_TRUE(Checked(1095));
  EXPECT_FALSE(Checked(1094));
  Click(1215);
  Click(1214);
  EXPECT_EQ(host_.record.Interface, 0);
  EXPECT_EQ(host_.layouts, (std::vector<std::string>{"standard 1", "law 0"}));
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
}

TEST_F(AdvancedPageTest, PresetButtonsStoreTheZoom) {
  OpenPage();
  const struct {
    int button;
    int position;
    int settings::SettingsRecord::*slot;
  } rows[] = {{1211, 1100, &settings::SettingsRecord::ZoomPreset1},
              {1212, 1200, &settings::SettingsRecord::ZoomPreset2},
              {1172, 1300, &settings::SettingsRecord::ZoomPreset3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    ClearSteps();
    // A new answer for each button: a position remembered from opening or from the button before
    // would fail the row.
    AnswerCommand(155, 26, row.position);
    Click(row.button);
    EXPECT_EQ(host_.record.*row.slot, row.position);
    EXPECT_EQ(Steps(), (Trace{"cmd 155", "sleep 250", "read arg"})) << Join(Steps());
  }
}

TEST_F(AdvancedPageTest, FineZoomIgnoresTheZoomLock) {
  host_.record.Lock_Zoom = 1;
  AnswerCommand(155, 26, 1000);
  OpenPage();
  ClearSteps();
  Click(1004);
  EXPECT_EQ(host_.record.ZoomAutoPosition, 1200);
  EXPECT_EQ(Steps(), (Trace{"arg 0", "sleep 100", "cmd 155", "sleep 250", "read arg", "arg 1200", "cmd 157"}))
      << Join(Steps());
  ClearSteps();
  Click(1006);
  // Each press asks the camera first and moves 200 from the answer. The answer is still 1000, so
  // this gives 800; counting from the 1200 just set would give 1000.
  EXPECT_EQ(host_.record.ZoomAutoPosition, 800);
  EXPECT_EQ(Steps().back(), "cmd 157");
}

TEST_F(AdvancedPageTest, PageDefaults) {
  OpenPage();
  ClearSteps();
  Click(1084);
  // Brightness, contrast and Aperature are sent, Sharpness is stored only. Aperature 2 goes out as
  // 150 here, while an up-down press that reaches 2 sends 149.
  EXPECT_EQ(Steps(), (Trace{"arg 124", "cmd 147", "arg 64", "cmd 148", "arg 150", "cmd 151"})) << Join(Steps());
  EXPECT_EQ(host_.record.Brightness, 124);
  EXPECT_EQ(host_.record.Contrast, 64);
  EXPECT_EQ(host_.record.Sharpness, 1);
  EXPECT_EQ(host_.record.Aperature, 2);
  EXPECT_EQ(Text(kSharpnessField), "1");
  EXPECT_EQ(Text(kAperatureField), "2");
  // The up-down steps on from the default shown: 2 up is 3.
  ClearSteps();
  Step(kAperatureUpDown, +1);
  // The field decides here: a press from SetUp's 4 would send arg 147 too, but leave the field at
  // 4.
  EXPECT_EQ(Text(kAperatureField), "3");
  EXPECT_EQ(Steps().front(), "arg 147");
}

}  // namespace
