// The administrator password: what counts as set, hashes, plain text kept by
// hand, and the hash written into the load key.
#include "settings/password.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry.h"
#include "settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The comparison is exact and case-sensitive: "None" and the empty text mean no password, while
// "none" and "NONE" are passwords like any other. A check that ignored case would fail on the
// third and fourth rows.
TEST(Password, NoneAndEmptyMeanNoPasswordAndCaseCounts) {
  const std::pair<const char*, bool> rows[] = {
      {"None", false}, {"", false}, {"none", true}, {"NONE", true}, {"secret", true}};
  for (auto [stored, set] : rows) EXPECT_EQ(settings::PasswordSet(stored), set) << stored;
}

TEST(Password, HashesAreSaltedAndCheckedAndPlainTextIsComparedExactly) {
  const std::optional<std::string> a = settings::HashPassword("Secret 1");
  const std::optional<std::string> b = settings::HashPassword("Secret 1");
  // Both hashes are dereferenced below, so the test has to stop here if either call returned
  // nothing.
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);  // salted
  EXPECT_TRUE(settings::IsPasswordHash(*a));
  EXPECT_EQ(a->find("Secret"), std::string::npos);
  using settings::PasswordCheck;
  struct Row {
    std::string stored;
    const char* entered;
    PasswordCheck expected;
  };
  // A match against plain text gives its own result, kRightStoredInClear, so a caller can tell it
  // from a match against a hash. "Secret" and "Secret 12" guard against comparing just a common
  // prefix.
  const Row rows[] = {
      {*a, "Secret 1", PasswordCheck::kRight},
      {*a, "secret 1", PasswordCheck::kWrong},
      {*a, "", PasswordCheck::kWrong},
      {"Secret 1", "Secret 1", PasswordCheck::kRightStoredInClear},
      {"Secret 1", "Secret", PasswordCheck::kWrong},
      {"Secret 1", "Secret 12", PasswordCheck::kWrong},
      {"Secret 1", "secret 1", PasswordCheck::kWrong},
      {"Secret 1", "", PasswordCheck::kWrong},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(settings::CheckPassword(r.stored, r.entered), r.expected)
        << (settings::IsPasswordHash(r.stored) ? "hash" : r.stored) << " / " << r.entered;
  }
}

class PasswordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    file_ = fs::temp_directory_path() / ("torvane_password_" + std::to_string(getpid()) + ".reg");
    fs::remove(file_);
    setenv("TORVANE_REGISTRY", file_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TORVANE_REGISTRY");
    fs::remove(file_);
  }
  // Reads the value back through the registry calls. The buffer starts zero-filled, so a value
  // that isn't there comes back as an empty string.
  std::string Stored() {
    platform::HKEY key{};
    EXPECT_EQ(platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, settings::kLoadKey, &key),
              platform::kRegSuccess);
    char buf[255] = {};
    uint32_t size = sizeof buf;
    platform::RegQueryValueEx(key, "PassWord", nullptr, buf, &size);
    platform::RegCloseKey(key);
    return buf;
  }
  std::string FileText() {
    std::ifstream in(file_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path file_;
};

TEST_F(PasswordFile, StoredValueReplacesThePlainText) {
  ASSERT_TRUE(settings::StorePasswordValue("Clear Text 7"));
  EXPECT_EQ(Stored(), "Clear Text 7");
  const std::optional<std::string> hash = settings::HashPassword("Clear Text 7");
  ASSERT_TRUE(hash);
  ASSERT_TRUE(settings::StorePasswordValue(*hash));
  EXPECT_EQ(Stored(), *hash);
  // The whole file is searched, not just the value, so a leftover copy of the plain text anywhere
  // in it fails the test.
  EXPECT_EQ(FileText().find("Clear Text 7"), std::string::npos);
}

}  // namespace
