// The "Enter file Name" dialog: what it shows, and OK with names good and bad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/file_name_dialog.h"
#include "platform/ui/hooks.h"
#include "platform/ui/message.h"

namespace {

// Built by hand and given to SendMessage, this drives OK and Cancel without a click or an event
// loop.
ui::Message Command(int id) {
  ui::Message m;
  m.msg = ui::Msg::kCommand;
  m.id = id;
  return m;
}

TEST(FileNameDialog, ShowsFolderAndTypeAndStartsEmpty) {
  // The 7 covers a type outside the named ones, which must still give a text.
  const std::pair<int, const char*> types[] = {
      {0, "Clipboard"}, {1, "JPG"}, {2, "BMP"}, {7, "Undefined"}};
  for (auto [type, text] : types) {
    capture::CDialogEnterFileName dlg(nullptr, "/home/desk/Badges/", type);
    ASSERT_TRUE(dlg.Create() || !dlg.Ended());
    EXPECT_EQ(dlg.Item(1217).Text(), text);
    EXPECT_EQ(dlg.Item(1215).Text(), "/home/desk/Badges/");
    EXPECT_EQ(dlg.Item(1214).Text(), "");
  }
}

// OK ends the dialog only with a name that can be a file's, saying why not
// otherwise; an existing file is replaced only after "Yes".
TEST(FileNameDialog, OkNeedsANameThatCanBeAFileAndAsksBeforeReplacing) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvane_name_dialog_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // dialog looks for it. The upper case .JPG matters where file names are case-sensitive.
  std::ofstream(dir / "E-1042.JPG") << "the earlier person";
  const std::string folder = dir.string() + "/";
  std::vector<std::string> boxes, questions;
  bool replace = false;
  // Both hooks hold references to locals of this test, so the earlier hooks must be put back
  // before it returns.
  const ui::MessageBoxHook previousBox = ui::SetMessageBoxHook([&](std::string_view text, std::string_view) {
    boxes.emplace_back(text);
    return ui::IDOK;
  });
  const ui::QuestionHook previousQuestion = ui::SetQuestionHook([&](std::string_view text, std::string_view) {
    questions.emplace_back(text);
    // Read when the question comes up, so each row sets its own answer beforehand.
    return replace;
  });
  struct Row {
    std::string typed;
    bool yes;      // the answer to a question
    bool ends;
    const char* name;
    const char* box;       // the start of the reason shown; nullptr: none
    const char* question;  // the question asked; nullptr: none
  };
  // The last extension typed is dropped and the type's own is used for the lookup: "E-1042.jpg"
  // becomes "E-1042", E-1042.JPG is found, the question is asked, and "Yes" ends the dialog with
  // "E-1042". Only that last part goes, so "photo.second.jpg" keeps "photo.second". "../escape"
  // breaks two rules and must be answered with the one about "/". In rows that do not end the
  // dialog the name is not compared.
  const Row rows[] = {
      {"", false, false, "", "Enter the name", nullptr},
      {"Smith", false, true, "Smith", nullptr, nullptr},
      {"photo.second.jpg", false, true, "photo.second", nullptr, nullptr},
      {"a/b", false, false, "", "A file name cannot contain \"/\"", nullptr},
      {"../escape", false, false, "", "A file name cannot contain \"/\"", nullptr},
      {"..escape", false, false, "", "A file name cannot start with \".\"", nullptr},
      {std::string(300, 'x'), false, false, "", "The name is too long", nullptr},
      {"E-1042", false, false, "", nullptr, "E-1042.JPG already exists. Replace it?"},
      {"E-1042.jpg", true, true, "E-1042", nullptr, "E-1042.JPG already exists. Replace it?"},
  };
  for (const Row& r : rows) {
    const std::string& typed = r.typed;
    // Cut to 20 characters so the 300-character name does not flood a failure message.
    SCOPED_TRACE(typed.substr(0, 20));
    boxes.clear();
    questions.clear();
    replace = r.yes;
    capture::CDialogEnterFileName dlg(nullptr, folder, 1);
    dlg.Create();
    dlg.Item(1214).SetText(typed);
    dlg.SendMessage(Command(ui::IDOK));
    EXPECT_EQ(dlg.Ended(), r.ends);
    if (r.ends) {
      EXPECT_EQ(dlg.EndCode(), ui::IDOK);
      EXPECT_EQ(dlg.FileName(), r.name);
    }
    if (r.box) {
      ASSERT_EQ(boxes.size(), 1u);
      // rfind from position 0 can match only at the start, so this is a prefix test and the rest
      // of the message may be worded freely.
      EXPECT_EQ(boxes[0].rfind(r.box, 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    }
    // Comparing whole lists also catches a question asked twice or one not expected.
    EXPECT_EQ(questions, r.question ? std::vector<std::string>{r.question} : std::vector<std::string>{});
  }
  ui::SetMessageBoxHook(previousBox);
  ui::SetQuestionHook(previousQuestion);
  std::filesystem::remove_all(dir);

  capture::CDialogEnterFileName cancelled(nullptr, "/tmp/", 1);
  cancelled.Create();
  // A valid name is typed first, so the result comes from Cancel and not from an empty field.
  cancelled.Item(1214).SetText("Smith");
  cancelled.SendMessage(Command(ui::IDCANCEL));
  EXPECT_TRUE(cancelled.Ended());
  EXPECT_EQ(cancelled.EndCode(), ui::IDCANCEL);
}

}  // namespace
