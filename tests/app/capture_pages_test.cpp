// The Capture Type and Crop pages as the operator uses them: real pages in a
// property sheet, clicked and typed into, with a host standing in for the
// main window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layout.h"
#include "tests/app/shot_path.h"
#include "capture/capture_type_page.h"
#include "capture/crop_page.h"
#include "platform/clock.h"
#include "platform/ui/hooks.h"
#include "platform/ui/property_sheet.h"

namespace {

// Runs each page against one shared settings record and checks both the controls on screen and the
// values left in that record. The host hands the pages a reference to the record, answers the save
// path question from a preset value and logs the calls it gets in order. The fixture builds the
// sheet over that host and collects message box texts instead of showing them. Pages load from the
// record when opened and write to it when closed, so a test must close the sheet before it sets
// new starting values, or the closing can overwrite them.
class FakeMainWindow : public capture::CaptureTypeHost, public capture::CropHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  ui::Dialog* MainWindow() override { return nullptr; }
  // Logs the question before answering, so the extension and the proposed name can be checked even
  // when the answer is a cancel, which is an empty chosen.
  std::optional<std::string> AskSavePath(std::string_view extension, std::string_view proposed) override {
    calls.push_back("ask " + std::string(extension) + " " + std::string(proposed));
    return chosen;
  }
  int CameraType() override { return cameraType; }
  // Only logs: the record's RotationAngle stays as it was, so a new angle found there was stored
  // by the page itself.
  void SetVideoRotation(int choice) override { calls.push_back("rotation " + std::to_string(choice)); }
  // The page has to store size, angle and offsets in the record before it calls this, because the
  // check reads them all from there. A mismatch fails the test but does not stop the function, so
  // the call is still logged.
  void ApplyLayout() override {
    // The page's offsets must be the ones the main window's layout computes.
    const ui::Point offsets = app::CropOffsets(record.CropWidth, record.CropHeight, record.RotationAngle);
    EXPECT_EQ(record.m_CropLeft, offsets.x);
    EXPECT_EQ(record.m_CropTop, offsets.y);
    calls.push_back("layout " + std::to_string(record.CropWidth) + "x" + std::to_string(record.CropHeight));
  }

  settings::SettingsRecord record;
  int cameraType = 4;
  std::optional<std::string> chosen;
  std::vector<std::string> calls;
};

class CapturePagesTest : public testing::Test {
 protected:
  CapturePagesTest() {
    // Answering OK at once keeps a message box from blocking the test. The hook captures this
    // fixture, so the destructor has to put the previous one back.
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view) {
      prompts.emplace_back(text);
      return ui::IDOK;
    });
    host.record.Capture_Type = 1;
    host.record.Compression_Factor = 10;
    host.record.Save_File_Type = 1;
    host.record.Path = "/home/desk/Pictures/";
    host.record.JPG_File_Name = "/home/desk/Pictures/KOV Default.JPG";
    host.record.Interface = 1;
    host.record.CropSelect = 0;
    host.record.CropWidth = 624;
    host.record.CropHeight = 468;
  }
  ~CapturePagesTest() override {
    // The sheet goes first, while the host, the hook and the virtual clock are all still in place.
    // Left to the members' own destruction, it would outlive clock_, which is declared after it.
    sheet_.reset();
    // Objects released with deleteLater normally wait for an event loop, which does not run here,
    // so their deletion is forced before the hook is restored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::SetMessageBoxHook(previousBox_);
  }

  // Opens a fresh sheet with both pages, as each opening of the settings does.
  void Open() {
    Close();
    // Replacing the pointer destroys the previous sheet and its pages, so page references taken
    // before Open must not be used after it.
    sheet_ = std::make_unique<ui::PropertySheet>("Adjust");
    sheet_->AddPage(std::make_unique<capture::CCaptureType>(host));
    sheet_->AddPage(std::make_unique<capture::CPropPageCrop>(host));
    ASSERT_TRUE(sheet_->Create());
  }
  // Closing the sheet writes the pages' values back.
  void Close() {
    // The sheet object stays in sheet_ after its window is gone, so calling this before Open means
    // DestroyWindow runs twice on the same sheet.
    if (sheet_) sheet_->DestroyWindow();
  }
  // The indexes here and in Crop follow the order of the AddPage calls in Open.
  ui::PropertyPage& CaptureType() const { return *sheet_->GetPage(0); }
  ui::PropertyPage& Crop() const { return *sheet_->GetPage(1); }
  void Show(int page) {
    sheet_->SetActivePage(page);
    // Lets the page switch and its pending layout and paint events finish before a test grabs the
    // picture or clicks.
    QApplication::processEvents();
  }
  // A radio takes a click on its indicator or text only, so click as the
  // keyboard does; a disabled button ignores it either way.
  static void Click(ui::Control c) {
    auto* button = qobject_cast<QAbstractButton*>(c.Widget());
    ASSERT_NE(button, nullptr) << "no such button";
    button->click();
  }
  static QLineEdit* Edit(ui::Control c) { return qobject_cast<QLineEdit*>(c.Widget()); }
  static void Type(ui::Control c, const char* text) {
    QLineEdit* edit = Edit(c);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With the old text selected, the first key replaces it in a single change; each later key is
    // a further change. "300" therefore passes through 3, 30 and 300.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // The picture is only written out for people to look at; no test compares it, and a failed save
  // goes unnoticed.
  static void SaveShot(QWidget* w, const char* file) { w->grab().save(file); }

  // Declared before sheet_, so it outlives the pages that were built on it.
  FakeMainWindow host;
  std::vector<std::string> prompts;
  std::unique_ptr<ui::PropertySheet> sheet_;

 private:
  ui::MessageBoxHook previousBox_;
  platform::ScopedClock clock_{std::make_shared<platform::VirtualClock>()};
};

// Checks what opening alone does with stored values, including a factor outside the range the page
// shows.
TEST_F(CapturePagesTest, CaptureTypeOpensWithTheFactorInRangeAndTheClipboardDisabling) {
  struct Row {
    int captureType, factor, saveFileType;
    const char* shown;
    bool selectPath, radios;
  };
  // A stored factor of 2 is shown as 4 and 999 as 255, while 10 stays. The path button needs both
  // a capture type other than 0 and save type 1; the two save type radios need only the former.
  const Row rows[] = {
      {1, 2, 1, "4", true, true},
      {2, 999, 0, "255", false, true},
      {0, 10, 1, "10", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.captureType << " factor " << row.factor);
    // Closes before the row's values are set, so the write-back of the previous row's page cannot
    // replace them.
    Close();
    host.record.Capture_Type = row.captureType;
    host.record.Compression_Factor = row.factor;
    host.record.Save_File_Type = row.saveFileType;
    Open();
    ui::PropertyPage& page = CaptureType();
    EXPECT_EQ(page.Item(1011).Text(), row.shown);
    EXPECT_EQ(page.Item(1204).Text(), host.record.JPG_File_Name);
    // The radio ids run in step with the stored values: capture type 2 is 1212, and save type 1 on
    // the next line is 1203.
    EXPECT_TRUE(page.Item(1210 + row.captureType).IsChecked());
    EXPECT_TRUE(page.Item(1202 + row.saveFileType).IsChecked());
    EXPECT_EQ(page.Item(1213).IsEnabled(), row.selectPath);
    EXPECT_EQ(page.Item(1202).IsEnabled(), row.radios);
    EXPECT_EQ(page.Item(1203).IsEnabled(), row.radios);
    EXPECT_TRUE(Edit(page.Item(1204))->isReadOnly());
  }
  // Factors out of range are corrected on opening without a message.
  EXPECT_TRUE(prompts.empty());
}

// Follows one open page through a chain of changes, each step starting from the state the previous
// one left.
TEST_F(CapturePagesTest, CaptureTypeRadiosBoxAndSelectPathWorkOnTheSettings) {
  host.record.Capture_Type = 0;
  Open();
  Show(0);
  ui::PropertyPage& page = CaptureType();
  SaveShot(sheet_->Widget(), ShotPath("page_202.png").c_str());

  Click(page.Item(1211));
  EXPECT_EQ(host.record.Capture_Type, 1);
  EXPECT_TRUE(page.Item(1213).IsEnabled());
  EXPECT_TRUE(page.Item(1202).IsEnabled());
  Click(page.Item(1202));
  EXPECT_EQ(host.record.Save_File_Type, 0);
  EXPECT_FALSE(page.Item(1213).IsEnabled());
  Click(page.Item(1203));
  EXPECT_EQ(host.record.Save_File_Type, 1);
  EXPECT_TRUE(page.Item(1213).IsEnabled());

  // Each keystroke is a change of the box.
  Type(page.Item(1011), "300");
  EXPECT_EQ(host.record.Compression_Factor, 30) << "the last valid value stays";
  EXPECT_EQ(prompts, std::vector<std::string>{"Please enter an integer between 0 and 255."});
  prompts.clear();
  Type(page.Item(1011), "x");
  EXPECT_EQ(prompts, std::vector<std::string>{"Please enter an integer."});
  EXPECT_EQ(host.record.Compression_Factor, 30);
  prompts.clear();
  Type(page.Item(1011), "2");
  // While typing, 2 is accepted, since the message allows 0 to 255; it is raised to 4 only when
  // the sheet closes.
  EXPECT_EQ(host.record.Compression_Factor, 2);

  host.chosen = "D:\\Badges\\x.jpg";
  Click(page.Item(1213));
  EXPECT_EQ(host.calls, std::vector<std::string>{"ask JPG KOV Default.JPG"});
  // Only the folder is kept, up to and including the last separator, and both backslash and slash
  // count as one.
  EXPECT_EQ(host.record.Path, "D:\\Badges\\");
  Click(page.Item(1212));
  host.chosen = "/home/x/Badges/x.jpg";
  Click(page.Item(1213));
  // The proposed name keeps its stem and takes the extension of the capture type now chosen, so
  // KOV Default.JPG is offered as KOV Default.BMP.
  EXPECT_EQ(host.calls.back(), "ask BMP KOV Default.BMP");
  EXPECT_EQ(host.record.Path, "/home/x/Badges/");
  host.chosen.reset();
  Click(page.Item(1213));
  EXPECT_EQ(host.record.Path, "/home/x/Badges/") << "cancelled";

  Click(page.Item(1210));
  EXPECT_EQ(host.record.Capture_Type, 0);
  EXPECT_FALSE(page.Item(1213).IsEnabled());
  EXPECT_FALSE(page.Item(1202).IsEnabled());
  EXPECT_FALSE(page.Item(1203).IsEnabled());
  EXPECT_TRUE(prompts.empty());

  // Closing brings the factor into range and writes the file name back.
  host.record.JPG_File_Name = "changed elsewhere";
  sheet_->DestroyWindow();
  EXPECT_EQ(host.record.Compression_Factor, 4);
  // The page writes back the name it loaded on opening, so the change made in the record meanwhile
  // is lost, and choosing another folder has not altered the name.
  EXPECT_EQ(host.record.JPG_File_Name, "/home/desk/Pictures/KOV Default.JPG");
}

TEST_F(CapturePagesTest, CropRadiosCustomResizeAndReopening) {
  host.cameraType = 1;
  Open();
  Show(1);
  ui::PropertyPage& page = Crop();
  SaveShot(sheet_->Widget(), ShotPath("page_189.png").c_str());
  EXPECT_EQ(page.Item(1131).Text(), "Pantilt Mk1");
  EXPECT_TRUE(page.Item(1103).IsChecked());
  EXPECT_TRUE(page.Item(1193).IsChecked());
  EXPECT_TRUE(Edit(page.Item(1109))->isReadOnly());

  struct Row {
    int radio;
    const char* width;
    const char* height;
    int left, top;
  };
  // The offsets centre the crop in a 640x480 frame, rounding down: for 356x475, (640 - 356) / 2 is
  // 142 and (480 - 475) / 2 is 2. 1103 is already checked on opening, so placing it last makes its
  // click a real change.
  const Row rows[] = {
      {1105, "356", "475", 142, 2}, {1104, "376", "468", 132, 6}, {1106, "312", "468", 164, 6},
      {1216, "468", "468", 86, 6},  {1103, "624", "468", 8, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.radio);
    Click(page.Item(row.radio));
    EXPECT_TRUE(page.Item(row.radio).IsChecked());
    EXPECT_EQ(page.Item(1109).Text(), row.width);
    EXPECT_EQ(page.Item(1108).Text(), row.height);
    EXPECT_TRUE(Edit(page.Item(1109))->isReadOnly());
    EXPECT_TRUE(Edit(page.Item(1108))->isReadOnly());
    EXPECT_EQ(std::to_string(host.record.CropWidth), row.width);
    EXPECT_EQ(std::to_string(host.record.CropHeight), row.height);
    EXPECT_EQ(host.record.m_CropLeft, row.left);
    EXPECT_EQ(host.record.m_CropTop, row.top);
  }

  host.calls.clear();
  Click(page.Item(1107));
  EXPECT_EQ(host.record.CropSelect, 5);
  EXPECT_FALSE(Edit(page.Item(1109))->isReadOnly());
  EXPECT_FALSE(Edit(page.Item(1108))->isReadOnly());
  // Choosing the custom size only unlocks the boxes; the layout is applied when 1110 is clicked.
  EXPECT_TRUE(host.calls.empty());
  Type(page.Item(1109), "700");
  Type(page.Item(1108), "400");
  Click(page.Item(1110));
  // The width of 700 is cut to the frame's 640, which leaves a left offset of 0, and the height of
  // 400 leaves (480 - 400) / 2 = 40 above.
  EXPECT_EQ(host.record.CropWidth, 640);
  EXPECT_EQ(host.record.CropHeight, 400);
  EXPECT_EQ(host.record.m_CropLeft, 0);
  EXPECT_EQ(host.record.m_CropTop, 40);
  EXPECT_EQ(page.Item(1109).Text(), "640");
  EXPECT_EQ(host.calls, std::vector<std::string>{"layout 640x400"});

  // Beyond the frame or no number at all: never outside the frame.
  Type(page.Item(1109), "abc");
  Type(page.Item(1108), "900");
  Click(page.Item(1110));
  // Text that is no number ends as a width of 100, and 900 is cut to the frame height of 480. The
  // boxes are rewritten to match the record.
  EXPECT_EQ(host.record.CropWidth, 100);
  EXPECT_EQ(host.record.CropHeight, 480);
  EXPECT_EQ(page.Item(1109).Text(), "100");
  EXPECT_EQ(page.Item(1108).Text(), "480");

  // No starting values are set here, so the new page must find the custom choice and its size in
  // the record.
  Open();
  ui::PropertyPage& again = Crop();
  EXPECT_TRUE(again.Item(1107).IsChecked());
  EXPECT_FALSE(Edit(again.Item(1109))->isReadOnly());
  EXPECT_EQ(again.Item(1109).Text(), "100");

  // The rotation has not changed since the page opened with 1193 checked, yet clicking it still
  // drops the custom size and returns to 1103 with locked boxes.
  Click(again.Item(1193));
  EXPECT_TRUE(again.Item(1103).IsChecked());
  EXPECT_FALSE(again.Item(1107).IsChecked());
  EXPECT_EQ(again.Item(1109).Text(), "624");
  EXPECT_EQ(again.Item(1108).Text(), "468");
  EXPECT_TRUE(Edit(again.Item(1109))->isReadOnly());
  EXPECT_TRUE(Edit(again.Item(1108))->isReadOnly());
  EXPECT_EQ(host.record.CropSelect, 0);
  EXPECT_EQ(host.record.CropWidth, 624);
}

TEST_F(CapturePagesTest, CropRotationTurnsThePreviewAndLimitsTheRatios) {
  struct Row {
    int interfaceMode, rotationRadio;
    std::vector<std::string> calls;
    bool ratios, square;
  };
  // The rows share one record, so the last one turns back from angle 2 left by the row before. The
  // call lists pin the exact order and repeats: turning sends rotation and layout twice, turning
  // back starts with a layout.
  const Row rows[] = {
      {0, 1194, {"rotation 1", "layout 480x600", "rotation 1", "layout 480x600"}, false, true},
      {1, 1195, {"rotation 2", "layout 480x600", "rotation 2", "layout 480x600"}, false, true},
      {0, 1193, {"layout 624x468", "rotation 0", "layout 624x468"}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rotationRadio);
    Close();
    host.record.Interface = row.interfaceMode;
    Open();
    ui::PropertyPage& page = Crop();
    // Drops whatever opening the page logged, so the list holds only the calls made by the click.
    host.calls.clear();
    Click(page.Item(row.rotationRadio));
    EXPECT_EQ(host.calls, row.calls);
    // The rotation radios are consecutive, so 1195 stands for a stored angle of 2.
    EXPECT_EQ(host.record.RotationAngle, row.rotationRadio - 1193);
    EXPECT_TRUE(page.Item(1103).IsChecked());
    EXPECT_EQ(page.Item(1104).IsEnabled(), row.ratios);
    EXPECT_EQ(page.Item(1105).IsEnabled(), row.ratios);
    EXPECT_EQ(page.Item(1106).IsEnabled(), row.ratios);
    EXPECT_EQ(page.Item(1216).IsEnabled(), row.square);
  }
  // Turned with law enforcement: the page opens with no ratios at all.
  Close();
  host.record.Interface = 0;
  host.record.RotationAngle = 1;
  host.record.CropWidth = 468;
  host.record.CropHeight = 624;
  Open();
  EXPECT_TRUE(Crop().Item(1194).IsChecked());
  EXPECT_FALSE(Crop().Item(1105).IsEnabled());
  // Unlike after a click on 1194 with the same Interface value, where the square choice 1216 stays
  // enabled, a page opened already turned has it disabled too.
  EXPECT_FALSE(Crop().Item(1216).IsEnabled());
  EXPECT_EQ(Crop().Item(1109).Text(), "468");
  EXPECT_EQ(Crop().Item(1108).Text(), "624");
}

}  // namespace
