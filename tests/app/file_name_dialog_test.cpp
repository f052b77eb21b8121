// The "Enter file Name" dialog: what it shows, and OK with and without a name.
#include <gtest/gtest.h>

#include "capture/file_name_dialog.h"
#include "platform/ui/message.h"

namespace {

ui::Message Command(int id) {
  ui::Message m;
  m.msg = ui::Msg::kCommand;
  m.id = id;
  return m;
}

TEST(FileNameDialog, ShowsFolderAndTypeAndStartsEmpty) {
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

TEST(FileNameDialog, OkNeedsANameAndCutsItsExtension) {
  struct Row {
    const char* typed;
    bool ends;
    const char* name;
  };
  const Row rows[] = {{"", false, ""}, {"Smith", true, "Smith"}, {"photo.second.jpg", true, "photo.second"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    capture::CDialogEnterFileName dlg(nullptr, "/tmp/", 1);
    dlg.Create();
    dlg.Item(1214).SetText(r.typed);
    dlg.SendMessage(Command(ui::IDOK));
    EXPECT_EQ(dlg.Ended(), r.ends);
    if (r.ends) {
      EXPECT_EQ(dlg.EndCode(), ui::IDOK);
      EXPECT_EQ(dlg.FileName(), r.name);
    }
  }
  capture::CDialogEnterFileName cancelled(nullptr, "/tmp/", 1);
  cancelled.Create();
  cancelled.Item(1214).SetText("Smith");
  cancelled.SendMessage(Command(ui::IDCANCEL));
  EXPECT_TRUE(cancelled.Ended());
  EXPECT_EQ(cancelled.EndCode(), ui::IDCANCEL);
}

}  // namespace
