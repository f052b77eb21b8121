// The atomic writer's temporaries: named after the writing process, and a
// dead writer's removed by the next save into the folder, while a live
// writer's and every other file stay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/imaging/atomic_file.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended (and been reaped).
pid_t DeadPid() {
  // The child leaves through _exit, so it runs none of the test program's exit handlers and
  // flushes no copied buffers. Until waitpid reaps it the child stays a zombie that still holds
  // its id, so the id counts as dead after that call.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "atomic_file_test.XXXXXX";
    // mkdtemp writes the chosen letters over the X's in place, so the pattern must be a writable
    // string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  void Write(const std::string& name, const std::string& text, bool old = false) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    if (old) Age(name);
  }
  // Last written two minutes ago.
  void Age(const std::string& name) const {
    // Both times go back 120 seconds. Without AT_SYMLINK_NOFOLLOW, ageing a link would age the
    // picture it points to and leave the link itself fresh.
    const timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST_F(AtomicFileTest, OnlyTemporariesNobodyWritesAreRemoved) {
  const std::string dead = std::to_string(DeadPid());
  // The parent is running and is not this process, so its id stands for a save elsewhere.
  const std::string live = std::to_string(getppid());
  const std::string own = std::to_string(getpid());
  enum Kind { kFile, kFolder, kLink };
  struct Row {
    const char* why;
    std::string name;
    Kind kind;
    bool old;
    bool removed;
  };
  // A dead writer's file goes whether fresh or old, a live one's after it has been quiet. The
  // malformed names are all old, so their age cannot be what keeps them.
  const Row rows[] = {
      {"a killed save's temporary", "badge.jpg.torvane-" + dead + "-Ab12Cd", kFile, false, true},
      {"a killed save's temporary, long ago", "badge.BMP.torvane-" + dead + "-zzzzzz", kFile, true, true},
      {"a save running in another process", "badge.jpg.torvane-" + live + "-Ab12Cd", kFile, false, false},
      {"quiet a minute: its process id belongs to another program now", "b.jpg.torvane-" + live + "-Xy34Zw", kFile,
       true, true},
      {"a save running in this process", "badge.jpg.torvane-" + own + "-Qq11Qq", kFile, false, false},
      {"the picture itself", "badge.jpg", kFile, true, false},
      {"five random letters", "badge.jpg.torvane-" + dead + "-Ab12C", kFile, true, false},
      {"seven random letters", "badge.jpg.torvane-" + dead + "-Ab12Cd7", kFile, true, false},
      {"a letter outside the set", "badge.jpg.torvane-" + dead + "-Ab_2Cd", kFile, true, false},
      {"no process id", "badge.jpg.torvane--Ab12Cd", kFile, true, false},
      {"a process id with a letter", "badge.jpg.torvane-12x4-Ab12Cd", kFile, true, false},
      {"no name before the mark", ".torvane-" + dead + "-Ab12Cd", kFile, true, false},
      {"another program's temporary", "badge.jpg.Ab12Cd", kFile, true, false},
      {"a folder named like one", "f.jpg.torvane-" + dead + "-Ab12Cd", kFolder, true, false},
      {"a link named like one", "l.jpg.torvane-" + dead + "-Ab12Cd", kLink, true, false},
  };
  int expected = 0;
  for (const Row& row : rows) {
    if (row.kind == kFile) Write(row.name, "part of a picture");
    if (row.kind == kFolder) fs::create_directory(Path(row.name));
    if (row.kind == kLink) fs::create_symlink(Path("badge.jpg"), Path(row.name));
    if (row.old) Age(row.name);
    // A bool adds 0 or 1; the three removable rows make 3, the count the call must return.
    expected += row.removed;
  }
  EXPECT_EQ(imaging::RemoveStaleTemporaries(folder_), expected);
  for (const Row& row : rows) {
    // symlink_status examines the link itself, where a plain exists would answer for its target.
    EXPECT_EQ(fs::exists(fs::symlink_status(Path(row.name))), !row.removed) << row.why << ": " << row.name;
  }
  EXPECT_EQ(imaging::RemoveStaleTemporaries(folder_ + "/missing"), 0);
}

// A save names its temporary after its own process, beside the picture; the
// name shows when a write fails (the file-size limit stands in for a full disk).
TEST_F(AtomicFileTest, TheTemporaryCarriesTheWritersProcessId) {
  const std::vector<uint8_t> bytes(64 * 1024, 0x5A);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Lowering the soft limit alone lets the test raise it again without privileges. The 65536 bytes
  // then run into the 4096 limit partway.
  const rlimit small{4096, limit.rlim_max};
  // SIGXFSZ ends the process by default; with it ignored, the write past the limit returns an
  // error instead.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  const bool saved = imaging::ReplaceFile(Path("badge.jpg"), bytes.data(), bytes.size(), &why);
  // Limit and handler go back before the save is judged, since a failed assertion returns early
  // and would leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_FALSE(saved);
  const std::string prefix = "cannot write " + folder_ + "/";
  ASSERT_EQ(why.rfind(prefix, 0), 0u) << why;
  // The message reads folder, slash, temporary's name, colon, so the name is what lies between the
  // prefix and the first colon.
  const std::string name = why.substr(prefix.size(), why.find(':') - prefix.size());
  long pid = 0;
  EXPECT_TRUE(imaging::IsTemporaryName(name, &pid)) << name;
  EXPECT_EQ(pid, getpid()) << name;
  EXPECT_EQ(name.rfind("badge.jpg.", 0), 0u) << name;
  EXPECT_TRUE(Entries().empty());
}

// A writer killed while writing leaves its temporary; the next save into the
// folder, of any name, takes it away, and leaves a live writer's alone.
TEST_F(AtomicFileTest, TheNextSaveRemovesAKilledWritersTemporary) {
  const std::string live = "other.jpg.torvane-" + std::to_string(getppid()) + "-Live00";
  Write(live, "being written");
  const pid_t child = fork();
  if (child == 0) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the child waits to be killed.
    std::ofstream(Path("badge.jpg.torvane-" + std::to_string(getpid()) + "-Kill00")) << "half a pict";
    pause();
    _exit(1);
  }
  const std::string killed = "badge.jpg.torvane-" + std::to_string(child) + "-Kill00";
  // Waits up to 500 x 2 ms, about a second, for the child's file.
  for (int i = 0; i < 500 && !fs::exists(Path(killed)); ++i) usleep(2000);
  ASSERT_TRUE(fs::exists(Path(killed)));
  // SIGKILL cannot be caught, so the child gets no chance to clean up; reaping it then frees its
  // id, which would otherwise still name a zombie.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string text = "a whole picture";
  ASSERT_TRUE(imaging::ReplaceFile(Path("portrait.jpg"), reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(Entries(), (std::vector<std::string>{live, "portrait.jpg"}));
}

}  // namespace
