// The registry stand-in against real files in a temporary folder: values in
// and out, what reaches the file and when, and what happens to damaged,
// read-only or contended files.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/registry_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One key in two spellings: kSub is relative to HKEY_CURRENT_USER, as callers pass it to
// RegCreateKeyEx, and kFull is the section name as the file holds it and FindKey looks it up.
// Several file texts below repeat the path literally, so a change here must be made there too.
constexpr std::string_view kSub = "Software\\Torvane PTZ Identity Camera";
constexpr std::string_view kFull = "HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera";

// Gives each test its own temporary folder and points TORVANE_REGISTRY at a file inside it, so the
// real configuration is not touched. Messages are collected in memory, where a test can count and
// search them.
class RegistryFiles : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable string; afterwards
    // tmpl holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // The cfg folder is only named here, not created. The first-write test depends on its absence;
    // tests that need it call WriteFile or create_directories.
    file_ = dir_ / "cfg" / "registry.reg";
    ::setenv("TORVANE_REGISTRY", file_.c_str(), 1);
    // The sink keeps a pointer to this fixture, so it must not outlive the test; TearDown removes
    // it first.
    SetRegistryMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
  }
  void TearDown() override {
    SetRegistryMessageSink(nullptr);
    ::unsetenv("TORVANE_REGISTRY");
    // The error_code overloads keep cleanup from throwing when cfg was never created. Owner rights
    // come back before the delete because a test may have made the folder unwritable, and entries
    // in such a folder cannot be removed.
    std::error_code ec;
    fs::permissions(dir_ / "cfg", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  void WriteFile(const std::string& text) {
    fs::create_directories(file_.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next registry call. Binary mode keeps line endings and zero bytes as given.
    std::ofstream(file_, std::ios::binary) << text;
  }
  std::string ReadFile() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A file that does not parse is recorded as a non-fatal failure with its text, and an empty
  // document is returned, so the caller's own checks still run and fail in a readable way.
  regfile::Document ReadDoc() const {
    std::string text = ReadFile();
    auto doc = regfile::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    EXPECT_TRUE(doc.has_value()) << text;
    return doc.value_or(regfile::Document{});
  }
  // Directory iteration has no fixed order, so the names are sorted; callers compare whole lists
  // or rely on a position.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file_.parent_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool MessageMentions(std::string_view what) const {
    for (const std::string& m : messages_) {
      if (m.find(what) != std::string::npos) return true;
    }
    return false;
  }

  // Passes the number as its four bytes in memory order, so a test that expects 1, 0, 0, 0 for the
  // value 1 assumes a little-endian machine.
  static int SetDword(HKEY key, std::string_view name, uint32_t v) {
    return RegSetValueEx(key, name, REG_DWORD, &v, sizeof v);
  }

  fs::path dir_;
  fs::path file_;
  // Messages in order of arrival; the tests that expect exactly one failure message check its
  // size.
  std::vector<std::string> messages_;
};

TEST_F(RegistryFiles, FirstWriteCreatesFolderAndPrivateFile) {
  HKEY key{};
  uint32_t disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key, &disposition), kRegSuccess);
  // Disposition 1 means the key was new and 2 that it already existed. The second open at the end
  // of this test gets 2 because the first close wrote the key.
  EXPECT_EQ(disposition, 1u);
  EXPECT_FALSE(fs::exists(file_)) << "nothing is written before the key is closed";
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);

  EXPECT_EQ(ReadFile(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
            "\"Interface\"=dword:00000001\n");
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field, leaving only the
  // permissions: owner read and write for the file, owner only for the folder as well.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file_.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The lock file stays behind after the close, so it belongs in the expected listings.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"registry.reg", "registry.reg.lock"}))
      << "no temporary file is left behind";
  EXPECT_TRUE(messages_.empty());

  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key, &disposition), kRegSuccess);
  EXPECT_EQ(disposition, 2u);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
}

TEST_F(RegistryFiles, QueryFollowsTheCallersBuffer) {
  WriteFile("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
            "\"Path\"=\"/p/\"\n\"Interface\"=dword:00000001\n\"Eight\"=hex(b):01,02,03,04,05,06,07,08\n");
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);

  // The 0xEE filling tells an untouched buffer from one that was filled with zeros.
  uint8_t buf[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  uint32_t type = 99;
  // The size goes in as the buffer's capacity and comes out as the value's length: 4 goes in for
  // an 8-byte value, so the call reports more data and leaves 8 behind.
  uint32_t size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "eight", &type, buf, &size), kRegMoreData);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(buf[0], 0xEE) << "a too-small buffer receives nothing";

  // The previous call overwrote size, so it has to be set to the capacity again before the next
  // query.
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "path", &type, buf, &size), kRegSuccess);  // names ignore case
  EXPECT_EQ(type, REG_SZ);
  // A string's size counts its closing zero: "/p/" is three characters, so four bytes. The
  // comparison passes a length of 4 because a plain literal would stop at that zero.
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), std::string("/p/\0", 4));

  // A null buffer asks only for type and length. It succeeds even with size 0, where a real buffer
  // that is too small gets kRegMoreData.
  size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Interface", &type, nullptr, &size), kRegSuccess);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);

  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Missing", &type, buf, &size), kRegNotFound);
  // A buffer without a size pointer is refused, as nothing would say how much may be written to
  // it.
  EXPECT_EQ(RegQueryValueEx(key, "Path", &type, buf, nullptr), kRegInvalidParameter);

  // A value set through the handle is seen at once.
  ASSERT_EQ(RegSetValueEx(key, "Path", REG_BINARY, "\x01", 1), kRegSuccess);
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "Path", &type, buf, &size), kRegSuccess);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
}

TEST_F(RegistryFiles, RefusesBadHandlesNamesAndPaths) {
  HKEY key{};
  // In turn: an empty path, a leading backslash, an empty part in the middle, a trailing backslash
  // and a line break. A line break inside a section name would split the line in the text file.
  for (std::string_view bad : {std::string_view(""), std::string_view("\\Software"), std::string_view("a\\\\b"),
                               std::string_view("a\\"), std::string_view("a\nb")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bad)));
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, bad, &key), kRegInvalidParameter);
  }
  // 12345 is neither the predefined root nor a handle that RegCreateKeyEx gave out.
  EXPECT_EQ(RegCreateKeyEx(HKEY{12345}, "x", &key), kRegInvalidHandle);

  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  // The explicit length 3 keeps the zero byte inside the name; without it the view would end after
  // the "a" and the name would be valid.
  for (std::string_view bad : {std::string_view("a\nb"), std::string_view("a\rb"), std::string_view("a\0b", 3)}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bad)));
    EXPECT_EQ(SetDword(key, bad, 1), kRegInvalidParameter);
  }
  // Null data with a length above zero leaves nothing to copy from, so it is an invalid parameter
  // and not an empty value.
  EXPECT_EQ(RegSetValueEx(key, "x", REG_BINARY, nullptr, 3), kRegInvalidParameter);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);

  // The variable still holds the closed handle's value. Query, set, flush and a second close must
  // each recognise it as stale.
  uint32_t size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "x", nullptr, nullptr, &size), kRegInvalidHandle);
  EXPECT_EQ(SetDword(key, "x", 1), kRegInvalidHandle);
  EXPECT_EQ(RegFlushKey(key), kRegInvalidHandle);
  EXPECT_EQ(RegCloseKey(key), kRegInvalidHandle);
  EXPECT_STREQ(RegResultText(kRegMoreData), "the buffer is too small for the value");
  // An unknown code yields a fixed text and not null, so the result can go straight into a
  // message.
  EXPECT_STREQ(RegResultText(-7), "unknown result");
}

// A name given with an open key is joined to that key's path: "Software" and then "Torvane PTZ"
// end up as one section under HKEY_CURRENT_USER.
TEST_F(RegistryFiles, SubKeyOfAnOpenKey) {
  HKEY parent{}, child{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &parent), kRegSuccess);
  ASSERT_EQ(RegCreateKeyEx(parent, "Torvane PTZ", &child), kRegSuccess);
  ASSERT_EQ(SetDword(child, "Top", 3), kRegSuccess);
  EXPECT_EQ(RegCloseKey(child), kRegSuccess);
  EXPECT_EQ(RegCloseKey(parent), kRegSuccess);
  regfile::Document doc = ReadDoc();
  EXPECT_NE(regfile::FindKey(doc, "HKEY_CURRENT_USER\\Software\\Torvane PTZ"), nullptr);
}

TEST_F(RegistryFiles, UntouchedKeysAndValuesSurviveAWrite) {
  // The sample mixes a foreign key with string, binary, dword and expandable values, so a write
  // that dropped or retyped something it does not use would show up in the comparison.
  const std::string before =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Badge]\n\"Station\"=\"desk 4\"\n\"Blob\"=hex:de,ad\n"
      "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n\"PassWord\"=\"s3cret\"\n"
      "\"Interface\"=dword:00000000\n\"Expand\"=hex(2):25,00,00,00\n";
  WriteFile(before);
  auto original = regfile::Parse({reinterpret_cast<const uint8_t*>(before.data()), before.size()});
  ASSERT_TRUE(original);

  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 5), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);

  // The expectation is the parsed input plus the two edits, which makes the comparison cover the
  // order and type of everything else. keys[1] is the second section and values[1] its
  // "Interface", after "PassWord".
  regfile::Document expected = *original;
  regfile::Key& k = expected.keys[1];
  // A dword is held as four bytes, lowest first, so 1 becomes 1, 0, 0, 0. The changed value keeps
  // its place, while the new "Top" goes to the end.
  k.values[1].data = {1, 0, 0, 0};
  k.values.push_back(regfile::Value{"Top", REG_DWORD, {5, 0, 0, 0}});
  EXPECT_EQ(ReadDoc(), expected);
}

TEST_F(RegistryFiles, ReadingAloneNeverRewritesTheFile) {
  WriteFile("Windows Registry Editor Version 5.00\n\n; kept\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
            "\"Interface\"=dword:1\n");
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  uint32_t v = 0, size = 4;
  ASSERT_EQ(RegQueryValueEx(key, "Interface", nullptr, &v, &size), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);  // same value: nothing to write
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);
  struct stat after {};
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  // Replacing a file by renaming another over it gives the path a new inode. The same inode
  // together with the surviving comment line shows that the close wrote nothing.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_NE(ReadFile().find("; kept"), std::string::npos);
}

TEST_F(RegistryFiles, ReadsAWindowsExport) {
  std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n\"Interface\"=dword:00000000\r\n";
  // FF FE is the byte order mark of little-endian UTF-16. The loop then adds each unit's low byte
  // before its high byte, so "W" (0x0057) becomes 57 00.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  WriteFile(bytes);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  // Starts at 7 so that the 0 checked below can only have come from the file.
  uint32_t v = 7, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "Interface", nullptr, &v, &size), kRegSuccess);
  EXPECT_EQ(v, 0u);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);
  // rfind with position 0 tests for a prefix, so this also rules out a byte order mark in front of
  // the header and a carriage return after it.
  EXPECT_EQ(ReadFile().rfind("Windows Registry Editor Version 5.00\n", 0), 0u) << "our own writes are UTF-8";
  regfile::Document doc = ReadDoc();
  ASSERT_EQ(doc.keys.size(), 1u);
  // "Interface" from the export and the new "Top": converting the encoding must not lose the old
  // value.
  EXPECT_EQ(doc.keys[0].values.size(), 2u);
}

// One unparsable file content. PrintTo makes the test framework show the label and not the raw
// bytes when a case fails.
struct DamagedCase {
  const char* label;
  std::string text;

  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }
};

// RegistryFiles is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegistryDamagedFile : public RegistryFiles, public testing::WithParamInterface<DamagedCase> {};

TEST_P(RegistryDamagedFile, IsKeptAsideAndANewFileStarted) {
  const std::string damaged = GetParam().text;
  WriteFile(damaged);
  HKEY key{};
  // Opening succeeds although the content is unusable, so a program can still start; the damage is
  // told through the message sink.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  uint32_t v = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "Interface", nullptr, &v, &size), kRegNotFound) << "a damaged file reads as empty";
  EXPECT_TRUE(MessageMentions("cannot be parsed"));
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);

  std::vector<std::string> entries = FolderEntries();
  // Sorted, the names are registry.reg, registry.reg.bad-... and registry.reg.lock, as "b" comes
  // before "l". That is why the kept copy is at index 1.
  ASSERT_EQ(entries.size(), 3u);
  const std::string& bad = entries[1];
  EXPECT_EQ(bad.rfind("registry.reg.bad-", 0), 0u) << bad;
  std::ifstream in(file_.parent_path() / bad, std::ios::binary);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), damaged) << "the damaged file is kept byte for byte";
  EXPECT_TRUE(MessageMentions(bad));

  regfile::Document doc = ReadDoc();
  // Nothing is salvaged from the damaged text. The truncated case holds a complete "Interface"
  // line, yet the new file has just the one value set here.
  ASSERT_EQ(doc.keys.size(), 1u);
  EXPECT_EQ(doc.keys[0].values.size(), 1u);

  // A second damaged file on the same second does not replace the first one kept.
  WriteFile(damaged);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);
  // Four entries are the new file, the lock and two kept copies. Three would mean that the second
  // copy had taken the first one's name.
  EXPECT_EQ(FolderEntries().size(), 4u);
}

// The cases are binary bytes, a proper file cut off inside a quoted string, and readable text in
// another format. The length 10 keeps the zero bytes of the first, and its literal is split
// because the "E" would otherwise be read as part of the hex escape. Labels become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, RegistryDamagedFile,
    testing::Values(DamagedCase{"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
                    DamagedCase{"truncated",
                                "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
                                "\"Interface\"=dword:00000000\n\"Path\"=\"/home/op"},
                    DamagedCase{"other_format", "[settings]\ninterface=0\n"}),
    [](const testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.label); });

TEST_F(RegistryFiles, LeftoversOfACrashedWriterAreRemoved) {
  WriteFile("Windows Registry Editor Version 5.00\n");
  // A half-written temporary file, named after the registry file with ".tmp-" and a suffix. It
  // must be gone after the next completed write, and its content must not be taken for the
  // registry.
  std::ofstream(file_.string() + ".tmp-AbC123") << "Windows Registry Editor Vers";
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST_F(RegistryFiles, SymbolicLinkIsWrittenThrough) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(file_.parent_path());
  std::ofstream(dir_ / "real" / "settings.reg") << "Windows Registry Editor Version 5.00\n";
  // The registry path is now a link into another folder, as when settings are kept elsewhere and
  // linked into place.
  fs::create_symlink(dir_ / "real" / "settings.reg", file_);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(key), kRegSuccess);
  // A rename onto the link's own path would have turned it into a regular file. ReadFile follows
  // the link, so the value found next is in the target.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_NE(ReadFile().find("\"Top\"=dword:00000001"), std::string::npos);
}

TEST_F(RegistryFiles, ReadOnlyFileIsLeftAloneAndTheFailureTold) {
  const std::string text =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
      "\"Interface\"=dword:00000000\n";
  WriteFile(text);
  // A rename over a read-only file succeeds on POSIX as long as the folder is writable, so the
  // refusal expected below cannot come from the rename itself.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  // Setting a value succeeds even now, because it changes only what is held in memory; the failure
  // appears when the flush tries to write.
  ASSERT_EQ(SetDword(key, "Interface", 1), kRegSuccess);
  EXPECT_EQ(RegFlushKey(key), kRegAccessDenied);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(file_.string()), std::string::npos) << messages_[0];
  EXPECT_NE(messages_[0].find("read-only"), std::string::npos) << messages_[0];

  // The change stays pending: once the file is writable again, the close delivers it.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(RegCloseKey(key), kRegSuccess);
  EXPECT_NE(ReadFile().find("dword:00000001"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  // 0640 differs from the 0600 that a newly created file gets, so it shows that the old file's
  // mode was carried over.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
}

TEST_F(RegistryFiles, ReadOnlyFileFailureStillClosesTheHandle) {
  WriteFile("Windows Registry Editor Version 5.00\n");
  fs::permissions(file_, fs::perms::owner_read);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  // Close reports the failed write but gives up the handle all the same, as the second close
  // proves. A caller that wants to try again must use RegFlushKey first, since that keeps the
  // handle and the pending change.
  EXPECT_EQ(RegCloseKey(key), kRegAccessDenied);
  EXPECT_EQ(RegCloseKey(key), kRegInvalidHandle);
  EXPECT_EQ(ReadFile(), "Windows Registry Editor Version 5.00\n");
}

TEST_F(RegistryFiles, UnwritableFolderFailsWithAMessage) {
  // Permission bits do not stop root, so the write would succeed and the test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::create_directories(file_.parent_path());
  // Read and search rights without write: the folder can be looked into, but no lock or temporary
  // file can be created there. The open still succeeds, as a missing file counts as an empty
  // registry.
  fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  EXPECT_NE(RegCloseKey(key), kRegSuccess);
  ASSERT_FALSE(messages_.empty());
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(RegistryFiles, FolderThatCannotBeCreatedFailsWithAMessage) {
  // Nobody, not even root, can make folders in /proc.
  ::setenv("TORVANE_REGISTRY", "/proc/torvane-no-such-folder/registry.reg", 1);
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegSuccess);
  ASSERT_EQ(SetDword(key, "Top", 1), kRegSuccess);
  // A missing folder is no error on opening, only when the close has to create it. The single
  // message must name the folder, not just the file.
  EXPECT_EQ(RegCloseKey(key), kRegWriteFailed);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("cannot create the folder /proc/torvane-no-such-folder"), std::string::npos)
      << messages_[0];
}

TEST_F(RegistryFiles, PathThroughARegularFileCannotBeOpened) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "blocker") << "x";
  // Using a regular file as a folder gives a different system error from a missing file, so this
  // path is refused on opening and not treated as an empty registry.
  fs::path file = dir_ / "blocker" / "registry.reg";
  ::setenv("TORVANE_REGISTRY", file.c_str(), 1);
  HKEY key{};
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegAccessDenied);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(file.string()), std::string::npos) << messages_[0];
}

TEST_F(RegistryFiles, UnreadableFileCannotBeOpened) {
  // A folder cannot be read as a file by anyone, root included, so this case needs no skip as a
  // permission-based one would.
  fs::create_directories(file_);  // a folder where the file should be
  HKEY key{};
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegAccessDenied);
  EXPECT_TRUE(MessageMentions(file_.string()));
}

TEST_F(RegistryFiles, DefaultMessagesGoToStandardError) {
  // A null sink brings back the default output on standard error. Capturing has to begin before
  // the open, which is the call that reports.
  SetRegistryMessageSink(nullptr);
  fs::create_directories(file_);
  testing::internal::CaptureStderr();
  HKEY key{};
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &key), kRegAccessDenied);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("registry: cannot read " + file_.string()), std::string::npos) << err;
}

// Both handles are open before either has written. The first handle closes last, so if it stored
// only what it saw on opening, the key written by the second would disappear.
TEST_F(RegistryFiles, TwoHandlesDoNotLoseEachOthersValues) {
  HKEY first{}, second{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSub, &first), kRegSuccess);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Torvane PTZ", &second), kRegSuccess);
  ASSERT_EQ(SetDword(second, "Left", 2), kRegSuccess);
  ASSERT_EQ(SetDword(first, "Top", 1), kRegSuccess);
  ASSERT_EQ(RegCloseKey(second), kRegSuccess);
  ASSERT_EQ(RegCloseKey(first), kRegSuccess);
  regfile::Document doc = ReadDoc();
  ASSERT_NE(regfile::FindKey(doc, kFull), nullptr);
  EXPECT_NE(regfile::FindValue(*regfile::FindKey(doc, kFull), "Top"), nullptr);
  ASSERT_NE(regfile::FindKey(doc, "HKEY_CURRENT_USER\\Software\\Torvane PTZ"), nullptr);
}

TEST_F(RegistryFiles, ConcurrentWritersInSeparateProcessesLoseNothing) {
  // Four processes with 25 rounds each make 100 cycles of open, set and close. Even-numbered
  // writers share one key and odd-numbered ones have their own, so both merging within a key and
  // adding keys are put under contention.
  constexpr int kWriters = 4;
  constexpr int kRounds = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // A failed check in the child would not reach the parent's test result, so failures are
    // counted and passed on as the exit status. Leaving through _exit keeps the child from running
    // TearDown, which would delete the folder under the others.
    if (pid == 0) {
      int failures = 0;
      for (int r = 0; r < kRounds; ++r) {
        HKEY key{};
        std::string sub = w % 2 == 0 ? std::string(kSub) : "Software\\Writer" + std::to_string(w);
        if (RegCreateKeyEx(HKEY_CURRENT_USER, sub, &key) != kRegSuccess) ++failures;
        std::string name = "w" + std::to_string(w) + "r" + std::to_string(r);
        uint32_t v = static_cast<uint32_t>(w * 1000 + r);
        RegSetValueEx(key, name, REG_DWORD, &v, sizeof v);
        if (RegCloseKey(key) != kRegSuccess) ++failures;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  // All children must have ended before the file is read. WIFEXITED also catches a child killed by
  // a signal, which has no exit status of its own.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  regfile::Document doc = ReadDoc();
  for (int w = 0; w < kWriters; ++w) {
    std::string path = w % 2 == 0 ? std::string(kFull) : "HKEY_CURRENT_USER\\Software\\Writer" + std::to_string(w);
    const regfile::Key* key = regfile::FindKey(doc, path);
    ASSERT_NE(key, nullptr) << path;
    for (int r = 0; r < kRounds; ++r) {
      std::string name = "w" + std::to_string(w) + "r" + std::to_string(r);
      const regfile::Value* v = regfile::FindValue(*key, name);
      ASSERT_NE(v, nullptr) << name;
      // The largest value is 3 * 1000 + 24 = 3024, stored as 208, 11, 0, 0. Two bytes are enough
      // for every value, so the upper two are expected to be zero.
      uint32_t expected = static_cast<uint32_t>(w * 1000 + r);
      EXPECT_EQ(v->data, (std::vector<uint8_t>{static_cast<uint8_t>(expected), static_cast<uint8_t>(expected >> 8),
                                               0, 0}));
    }
  }
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

// One setting of the three variables and the path it must lead to. An empty string means set but
// empty, which is not the same as unset.
struct PathCase {
  const char* label;
  const char* registry;  // nullptr: unset
  const char* xdg;
  const char* home;
  std::string expected;

  friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }
};

// These tests change variables that the whole process shares, so the old values are saved first
// and put back afterwards. RegistryLocation works out paths only and needs no folder.
class RegistryLocation : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"TORVANE_REGISTRY", "XDG_CONFIG_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // The value is copied because setenv may invalidate the pointer from getenv. The optional
      // keeps unset apart from empty, so TearDown can restore either.
      saved_.emplace_back(name, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(RegistryLocation, FollowsTheEnvironment) {
  const PathCase& c = GetParam();
  // All three are set or cleared for each case, so nothing from the surrounding environment can
  // decide the result.
  Set("TORVANE_REGISTRY", c.registry);
  Set("XDG_CONFIG_HOME", c.xdg);
  Set("HOME", c.home);
  EXPECT_EQ(RegistryFilePath(), c.expected);
}

// The explicit path wins, then XDG_CONFIG_HOME, then .config under HOME. An empty explicit path
// and a relative XDG folder are passed over: "rel" with home "/h" gives
// /h/.config/torvane-ptz/registry.reg.
INSTANTIATE_TEST_SUITE_P(
    Env, RegistryLocation,
    testing::Values(PathCase{"explicit", "/srv/t.reg", "/x", "/h", "/srv/t.reg"},
                    PathCase{"empty_explicit_ignored", "", "/x", "/h", "/x/torvane-ptz/registry.reg"},
                    PathCase{"xdg", nullptr, "/x", "/h", "/x/torvane-ptz/registry.reg"},
                    PathCase{"relative_xdg_ignored", nullptr, "rel", "/h", "/h/.config/torvane-ptz/registry.reg"},
                    PathCase{"home", nullptr, nullptr, "/h", "/h/.config/torvane-ptz/registry.reg"}),
    [](const testing::TestParamInfo<PathCase>& i) { return std::string(i.param.label); });

}  // namespace
}  // namespace platform
