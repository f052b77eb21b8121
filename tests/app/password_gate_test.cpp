// The password in front of "&Adjust": the prompt, the gate, and
// torvane-ptz --set-password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry.h"
#include "platform/ui/message.h"
#include "settings/password_prompt.h"
#include "settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
using settings::PasswordCheck;

// Stands for a press of OK: a kCommand message carrying IDOK, handed straight to the dialog, so no
// mouse event is needed.
ui::Message Ok() {
  ui::Message m;
  m.msg = ui::Msg::kCommand;
  m.id = ui::IDOK;
  return m;
}

// Each row gets a prompt of its own, so no entry or result carries over from the row before.
TEST(PasswordPrompt, OkComparesTheEntryAndForgetsIt) {
  const std::optional<std::string> hash = settings::HashPassword("Desk 4");
  ASSERT_TRUE(hash);
  struct Row {
    std::string expected;
    const char* typed;
    PasswordCheck result;
  };
  // The first two rows store a hash, the last two the bare password. A match against a bare one
  // has its own result, kRightStoredInClear, which tells the gate to store a hash instead. An
  // empty entry does not match a stored password.
  const Row rows[] = {{*hash, "Desk 4", PasswordCheck::kRight},
                      {*hash, "desk 4", PasswordCheck::kWrong},
                      {"Desk 4", "Desk 4", PasswordCheck::kRightStoredInClear},
                      {"Desk 4", "", PasswordCheck::kWrong}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    settings::CPass prompt(nullptr, r.expected);
    prompt.Create();
    EXPECT_EQ(prompt.Caption(), "Dialog");
    EXPECT_EQ(prompt.Item(1128).Text(), "");
    prompt.Item(1128).SetText(r.typed);
    prompt.SendMessage(Ok());
    EXPECT_TRUE(prompt.Ended());
    // A wrong password ends the dialog with IDOK too, so a caller must look at Result() and not at
    // the end code.
    EXPECT_EQ(prompt.EndCode(), ui::IDOK);
    EXPECT_EQ(prompt.Result(), r.result);
    EXPECT_EQ(prompt.Item(1128).Text(), "");
  }
}

class GateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's file.
    file_ = fs::temp_directory_path() / ("torvane_gate_" + std::to_string(getpid()) + ".reg");
    fs::remove(file_);
    setenv("TORVANE_REGISTRY", file_.c_str(), 1);
    asked_ = 0;
  }
  void TearDown() override {
    unsetenv("TORVANE_REGISTRY");
    fs::remove(file_);
  }
  std::string FileText() {
    std::ifstream in(file_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Static because the gate takes a plain function, which cannot carry the fixture. Both values
  // therefore outlive a test: SetUp() resets asked_, while a test that goes through the gate sets
  // answer_ itself.
  static inline int asked_ = 0;
  static inline PasswordCheck answer_ = PasswordCheck::kWrong;
  static PasswordCheck Ask(ui::Dialog*, const std::string&) {
    ++asked_;
    return answer_;
  }
  fs::path file_;
};

TEST_F(GateTest, AsksOnlyWhenAPasswordIsSetAndEveryTime) {
  struct Row {
    std::string stored;
    PasswordCheck answer;
    bool open;
    int asked;
  };
  const Row rows[] = {
      {"None", PasswordCheck::kWrong, true, 0},
      {"", PasswordCheck::kWrong, true, 0},
      {"none", PasswordCheck::kWrong, false, 1},  // case counts: a password
      {"secret", PasswordCheck::kWrong, false, 1},
      {"secret", PasswordCheck::kRight, true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    // A copy, because the gate may replace the stored text through its argument, as the next test
    // shows.
    std::string stored = r.stored;
    answer_ = r.answer;
    asked_ = 0;
    EXPECT_EQ(settings::PasswordGate(nullptr, stored, &GateTest::Ask), r.open);
    // The same call again: a right answer is not remembered. The "secret" row answered kRight must
    // have asked 2 * 1 = 2 times, the "None" row 2 * 0 = 0 times.
    EXPECT_EQ(settings::PasswordGate(nullptr, stored, &GateTest::Ask), r.open);
    EXPECT_EQ(asked_, 2 * r.asked);
  }
}

TEST_F(GateTest, ARightPlainTextPasswordIsReplacedByItsHash) {
  std::string stored = "Plain Desk 9";
  answer_ = PasswordCheck::kRightStoredInClear;
  EXPECT_TRUE(settings::PasswordGate(nullptr, stored, &GateTest::Ask));
  // The caller's string is changed along with the file, so later checks in the same run already
  // compare against the hash.
  EXPECT_TRUE(settings::IsPasswordHash(stored));
  EXPECT_EQ(settings::CheckPassword(stored, "Plain Desk 9"), PasswordCheck::kRight);
  const std::string file = FileText();
  EXPECT_EQ(file.find("Plain Desk 9"), std::string::npos);
  EXPECT_NE(file.find("$argon2id$"), std::string::npos);
}

// Runs the station executable with `input` on its standard input.
int SetPasswordWith(const std::string& input, const fs::path& registry, std::string& output) {
  const fs::path in = registry.string() + ".in";
  const fs::path out = registry.string() + ".out";
  std::ofstream(in) << input;
  // The quotes keep blanks in a path from splitting it. 2>&1 comes after the output's redirection,
  // so that error text lands in the same file and is searched for the password as well.
  const std::string command = std::string("'") + TORVANE_STATION_EXE + "' --registry '" + registry.string() +
                              "' --set-password < '" + in.string() + "' > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream o(out);
  std::stringstream s;
  s << o.rdbuf();
  output = s.str();
  fs::remove(in);
  fs::remove(out);
  // std::system returns a wait status, not an exit code. -1 stands for a shell that did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GateTest, SetPasswordWritesAHashThePromptAccepts) {
  std::string output;
  ASSERT_EQ(SetPasswordWith("Front Desk 2\n", file_, output), 0) << output;
  EXPECT_EQ(output.find("Front Desk 2"), std::string::npos);
  std::string text = FileText();
  EXPECT_EQ(text.find("Front Desk 2"), std::string::npos);
  const size_t at = text.find("$argon2id$");
  ASSERT_NE(at, std::string::npos);
  // The hash runs from its "$argon2id$" prefix up to the quote that closes the registry value.
  const std::string hash = text.substr(at, text.find('"', at) - at);
  EXPECT_EQ(settings::CheckPassword(hash, "Front Desk 2"), PasswordCheck::kRight);

  // An empty entry removes the password; no input leaves it as it was.
  ASSERT_EQ(SetPasswordWith("\n", file_, output), 0) << output;
  EXPECT_NE(FileText().find("\"PassWord\"=\"None\""), std::string::npos);
  EXPECT_EQ(SetPasswordWith("", file_, output), 1);
  EXPECT_NE(FileText().find("\"PassWord\"=\"None\""), std::string::npos);
}

}  // namespace
