// The Capture Type page's rules over plain values: opening, the radios'
// enabling, the factor box and its prompts, Select Path and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/capture_type_page.h"
#include "platform/ui/hooks.h"

namespace {

using capture::CaptureTypeLogic;

// Gives the page's logic a settings record and a ready answer for the save dialog, so the rules
// run without any window.
class FakeHost : public capture::CaptureTypeHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  ui::Dialog* MainWindow() override { return nullptr; }
  std::optional<std::string> AskSavePath(std::string_view extension, std::string_view proposed) override {
    // Each question is kept as the extension, a space and the proposed name, such as "JPG KOV
    // Default.JPG".
    asked.push_back(std::string(extension) + " " + std::string(proposed));
    return chosen;
  }

  settings::SettingsRecord record;
  // Empty stands for a cancelled dialog.
  std::optional<std::string> chosen;
  std::vector<std::string> asked;
};

// Message boxes are caught by a hook for the life of the fixture, so prompts can be counted and no
// box waits for a click. The hook points at this object, so the destructor must put the previous
// one back.
class CaptureTypeLogicTest : public testing::Test {
 protected:
  CaptureTypeLogicTest() {
    previous_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view) {
      prompts.emplace_back(text);
      return ui::IDOK;
    });
    // A valid starting point: the JPG type, a factor inside the range and file type 1, the value
    // that enables Select Path on opening.
    host.record.Capture_Type = 1;
    host.record.Compression_Factor = 10;
    host.record.Save_File_Type = 1;
    host.record.Path = "/home/desk/Pictures/";
    host.record.JPG_File_Name = "/home/desk/Pictures/KOV Default.JPG";
  }
  ~CaptureTypeLogicTest() override { ui::SetMessageBoxHook(previous_); }

  FakeHost host;
  std::vector<std::string> prompts;

 private:
  ui::MessageBoxHook previous_;
};

TEST_F(CaptureTypeLogicTest, OpeningBringsTheFactorIntoRangeAndSetsTheEnabling) {
  struct Row {
    int captureType, factor, saveFileType;
    std::string shown;
    bool selectPath, fileNameRadios;
  };
  // The factor is held to 4 to 255. On opening, Select Path needs both a type other than 0 and
  // file type 1, while the file-name radios need just a type other than 0.
  const Row rows[] = {
      {1, 2, 0, "4", false, true},        // stored 2 shows 4, and is 4 from then on
      {2, 300, 1, "255", true, true},
      {1, 4, 1, "4", true, true},
      {2, 255, 0, "255", false, true},
      {1, -7, 0, "4", false, true},
      {0, 10, 1, "10", false, false},     // clipboard: no path, no file-name radios
      {0, 10, 0, "10", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.captureType << " factor " << row.factor
                                    << " file type " << row.saveFileType);
    host.record.Capture_Type = row.captureType;
    host.record.Compression_Factor = row.factor;
    host.record.Save_File_Type = row.saveFileType;
    CaptureTypeLogic logic(host);
    logic.Open();
    EXPECT_EQ(logic.form.factor, row.shown);
    // Opening corrects the stored setting as well as the box: a stored 300 reads 255 in both.
    EXPECT_EQ(host.record.Compression_Factor, std::stoi(row.shown));
    EXPECT_EQ(logic.form.captureType, row.captureType);
    EXPECT_EQ(logic.form.saveFileType, row.saveFileType);
    EXPECT_EQ(logic.form.selectPathEnabled, row.selectPath);
    EXPECT_EQ(logic.form.fileNameRadiosEnabled, row.fileNameRadios);
    EXPECT_EQ(logic.form.fileName, host.record.JPG_File_Name);
    EXPECT_EQ(logic.form.path, host.record.Path);
  }
  // Bringing a stored factor into range is silent; prompts are for what the user types.
  EXPECT_TRUE(prompts.empty());
}

TEST_F(CaptureTypeLogicTest, RadiosSetTheSettingsAndTheEnabling) {
  struct Step {
    enum { kType, kFileType } what;
    int value;
    int captureType, saveFileType;
    bool selectPath, fileNameRadios;
  };
  host.record.Save_File_Type = 0;
  CaptureTypeLogic logic(host);
  logic.Open();
  // One logic object runs all the steps, so each row starts from the state the row before left.
  // Choosing type 0 disables the controls but keeps the file type, as the fifth row shows with its
  // 1.
  const Step steps[] = {
      {Step::kType, 0, 0, 0, false, false},
      // JPG and BMP enable Select Path even with fixed names.
      {Step::kType, 2, 2, 0, true, true},
      {Step::kFileType, 0, 2, 0, false, true},
      {Step::kFileType, 1, 2, 1, true, true},
      {Step::kType, 0, 0, 1, false, false},
      {Step::kType, 1, 1, 1, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << (step.what == Step::kType ? "capture type " : "file type ")
                                    << step.value);
    if (step.what == Step::kType) logic.ChooseCaptureType(step.value);
    else logic.ChooseSaveFileType(step.value);
    EXPECT_EQ(host.record.Capture_Type, step.captureType);
    EXPECT_EQ(host.record.Save_File_Type, step.saveFileType);
    EXPECT_EQ(logic.form.selectPathEnabled, step.selectPath);
    EXPECT_EQ(logic.form.fileNameRadiosEnabled, step.fileNameRadios);
  }
}

// An edit is stored at once if it is a whole number from 0 to 255, and otherwise prompts and
// leaves the setting alone. The lower limit of 4 is applied on closing, so that typing "50" is not
// disturbed after its first digit or two.
TEST_F(CaptureTypeLogicTest, FactorBoxTakesIntegersUpTo255AndPromptsOtherwise) {
  const std::string notInteger = "Please enter an integer.";
  const std::string outOfRange = "Please enter an integer between 0 and 255.";
  struct Row {
    const char* text;
    int setting;         // after the edit; 10 is the last valid value
    std::string prompt;  // empty: none
    int afterClose;
  };
  // Spaces around a number are accepted but not inside it. A number too long for an int is still
  // an integer, so it gets the range prompt and not the other one.
  const Row rows[] = {
      {"50", 50, "", 50},
      {" 7 ", 7, "", 7},
      {"0", 0, "", 4},  // taken as typed; brought into range when the page goes
      {"-0", 0, "", 4},
      {"255", 255, "", 255},
      {"256", 10, outOfRange, 10},
      {"-1", 10, outOfRange, 10},
      {"99999999999999999999999", 10, outOfRange, 10},
      {"", 10, notInteger, 10},
      {"abc", 10, notInteger, 10},
      {"12x", 10, notInteger, 10},
      {"1 2", 10, notInteger, 10},
      {"-", 10, notInteger, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    host.record.Compression_Factor = 10;
    prompts.clear();
    CaptureTypeLogic logic(host);
    logic.Open();
    // The form field stands for the text in the box; changing it does nothing until FactorEdited
    // is called.
    logic.form.factor = row.text;
    logic.FactorEdited();
    EXPECT_EQ(host.record.Compression_Factor, row.setting);
    if (row.prompt.empty()) EXPECT_TRUE(prompts.empty());
    else EXPECT_EQ(prompts, std::vector<std::string>{row.prompt});
    logic.Close();
    // Closing works from the last valid setting, not from the text: "256" leaves 10, while the
    // accepted "0" becomes 4.
    EXPECT_EQ(host.record.Compression_Factor, row.afterClose);
    EXPECT_EQ(prompts.size(), row.prompt.empty() ? 0u : 1u) << "closing prompts nothing";
  }
}

TEST_F(CaptureTypeLogicTest, SelectPathKeepsOnlyTheFolderOfTheChosenFile) {
  struct Row {
    int captureType;
    std::optional<std::string> chosen;
    std::string asked;
    std::string path;  // afterwards
  };
  const std::string before = "/home/desk/Pictures/";
  // The proposed name is the stored file name without its folder and with the ending of the chosen
  // type, so type 2 turns "KOV Default.JPG" into "KOV Default.BMP". A dot in a folder name must
  // not confuse the cut.
  const Row rows[] = {
      {1, "D:\\Badges\\x.jpg", "JPG KOV Default.JPG", "D:\\Badges\\"},
      {2, "/home/x/Badges/x.jpg", "BMP KOV Default.BMP", "/home/x/Badges/"},
      {1, "/home/x/My.Badges/photo.second.jpg", "JPG KOV Default.JPG", "/home/x/My.Badges/"},
      {1, "/x.jpg", "JPG KOV Default.JPG", "/"},
      {2, std::nullopt, "BMP KOV Default.BMP", before},  // cancelled: unchanged
      {1, "x.jpg", "JPG KOV Default.JPG", before},        // no folder at all: unchanged
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.captureType << " " << row.chosen.value_or("(cancel)"));
    host.record.Path = before;
    host.record.Capture_Type = row.captureType;
    host.chosen = row.chosen;
    host.asked.clear();
    CaptureTypeLogic logic(host);
    logic.Open();
    // FactorEdited is not called, so the 77 can reach the settings through SelectPath alone.
    logic.form.factor = "77";
    logic.SelectPath();
    EXPECT_EQ(host.asked, std::vector<std::string>{row.asked});
    EXPECT_EQ(host.record.Path, row.path);
    // The path shown on the page must follow the stored one, also when a cancel leaves both
    // unchanged.
    EXPECT_EQ(logic.form.path, row.path);
    EXPECT_EQ(host.record.Compression_Factor, 77) << "the box's value is taken too";
  }
  EXPECT_TRUE(prompts.empty());
}

TEST_F(CaptureTypeLogicTest, ClosingWritesTheFactorAndTheFileNameBack) {
  CaptureTypeLogic logic(host);
  logic.Open();
  logic.form.factor = "300";  // typed, prompted, not taken
  logic.FactorEdited();
  // The file name has no edit call of its own here; it is taken from the form on closing.
  logic.form.fileName = "/srv/badges/fixed.JPG";
  logic.Close();
  EXPECT_EQ(host.record.Compression_Factor, 10) << "the last valid value";
  EXPECT_EQ(host.record.JPG_File_Name, "/srv/badges/fixed.JPG");

  // The same object goes on working after a close. The 3 is stored as typed and raised to 4 by the
  // second close.
  logic.form.factor = "3";
  logic.FactorEdited();
  EXPECT_EQ(host.record.Compression_Factor, 3);
  logic.Close();
  EXPECT_EQ(host.record.Compression_Factor, 4);
}

TEST(CaptureTypeFolder, CutsAfterTheLastSeparatorOfEitherKind) {
  // Both kinds of slash count on any platform, and the later one wins, so the mixed path is cut
  // after "mixed/". Without a separator the result is empty, the case in which Select Path keeps
  // the old folder.
  const std::pair<const char*, const char*> rows[] = {
      {"D:\\Badges\\x.jpg", "D:\\Badges\\"},
      {"/home/x/Badges/x.jpg", "/home/x/Badges/"},
      {"/home/x\\mixed/x.jpg", "/home/x\\mixed/"},
      {"C:\\x.jpg", "C:\\"},
      {"x.jpg", ""},
      {"", ""},
  };
  for (auto [in, out] : rows) EXPECT_EQ(capture::FolderOf(in), out) << in;
}

}  // namespace
