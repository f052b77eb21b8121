// Photographs survive a crash: the station, capturing again and again to a
// JPG file without review, is killed (SIGKILL) at random moments, half of
// the kills as a save has just begun. Whatever the moment, the picture's
// name holds a whole picture (TurboJPEG decodes it without a warning), and
// the temporary a killed save leaves is gone once a later save is in.
// A station takes seconds to start, so three stations run side by side, each
// on its own X server with its own folders. The seed of the moments is
// printed; TORVANE_KILL_SEED replays a run.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/imaging/atomic_file.h"
#include "tests/app/child_process.h"
#include "tests/app/x_display.h"

namespace {

namespace fs = std::filesystem;
using namespace test_process;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Torvane PTZ Identity Camera";
constexpr int kStations = 3;
constexpr int kKillsEach = 4;

struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  std::string why;
};

// The whole file through TurboJPEG; a truncated one fails with a warning.
Decoded Decode(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Decoded d;
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  int subsampling = 0, colourspace = 0;
  if (bytes.empty() ||
      tjDecompressHeader3(tj.get(), bytes.data(), bytes.size(), &d.width, &d.height, &subsampling, &colourspace) != 0) {
    d.why = bytes.empty() ? "empty" : tjGetErrorStr2(tj.get());
    return d;
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(d.width) * d.height * 3);
  if (tjDecompress2(tj.get(), bytes.data(), bytes.size(), rgb.data(), d.width, 0, d.height, TJPF_RGB, 0) != 0) {
    d.why = tjGetErrorStr2(tj.get());
    return d;
  }
  d.ok = true;
  return d;
}

ino_t Inode(const fs::path& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// One station in its own folder, runtime folder and X server, started,
// captured with and killed again and again.
class Lane {
 public:
  Lane(int number, const fs::path& root, const std::string& display, unsigned seed)
      : name_("station " + std::to_string(number)), dir_(root / std::to_string(number)), display_(display),
        random_(seed) {
    fs::create_directories(dir_ / "pictures");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    picture_ = dir_ / "pictures" / "badge.jpg";
    // A JPG under a fixed name, at once, without review or flash.
    std::ofstream reg(dir_ / "registry.reg");
    reg << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
        << "\"JPG File Name\"=\"" << picture_.string() << "\"\r\n"
        << "\"Capture Type\"=dword:00000001\r\n"
        << "\"Save File Type\"=dword:00000000\r\n"
        << "\"PreviewCapture\"=dword:00000000\r\n"
        << "\"FlashCapture\"=dword:00000000\r\n";
  }
  ~Lane() {
    if (station_.pid > 0 && Running(station_)) {
      kill(station_.pid, SIGKILL);
      Wait(station_, 10000);
    }
  }

  // Kills the station kKillsEach times, then starts it once more and saves:
  // every temporary must be gone by then.
  void Run() {
    for (int round = 0; round <= kKillsEach; ++round) {
      const std::string where = name_ + ", round " + std::to_string(round) + ": ";
      if (!Launch(where)) return;
      const ino_t started = Inode(picture_);
      const bool last = round == kKillsEach;
      if (last && !CaptureOnce()) {
        ADD_FAILURE() << where << "no picture saved\n" << Read(dir_ / "station.log");
        return;
      }
      // Even rounds: as a save has just made its temporary; odd ones: at a
      // random moment of captures following each other.
      if (!last) {
        if (round % 2 == 0) {
          WaitForASave();
        } else {
          CaptureUntilARandomMoment();
        }
        Kill(where);
      }
      // A save that went through removed every temporary before it.
      if (Inode(picture_) != started && Inode(picture_) != 0) {
        for (const std::string& t : leftover_) {
          EXPECT_FALSE(fs::exists(dir_ / "pictures" / t)) << where << t << " outlived a later save";
        }
        leftover_.clear();
      }
      if (last) {
        EXPECT_TRUE(leftover_.empty()) << where << "temporaries left";
        // Only the kills matter here: an orderly close could meet a capture a
        // retried key press started.
        Kill(where);
      }
      bool madeOne = false;
      for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "pictures")) {
        const std::string file = e.path().filename();
        if (imaging::IsTemporaryName(file)) {
          leftover_.insert(file);
          madeOne = seen_.insert(file).second || madeOne;
        } else {
          EXPECT_EQ(file, "badge.jpg") << where << "only the picture and temporaries belong here";
        }
      }
      midSave_ += madeOne;
      if (fs::exists(picture_)) {
        const Decoded d = Decode(picture_);
        EXPECT_TRUE(d.ok) << where << d.why;
        if (!size_) size_ = {d.width, d.height};
        EXPECT_EQ(std::pair(d.width, d.height), *size_) << where;
      }
    }
  }
  int MidSave() const { return midSave_; }

 private:
  // env sets what this station and its tools see, leaving the test's own environment alone.
  Child Start(std::vector<std::string> args, const fs::path& out) {
    args.insert(args.begin(), {"DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + (dir_ / "run").string()});
    return Spawn("/usr/bin/env", args, out);
  }
  int Xdotool(std::vector<std::string> args, int timeoutMs = 10000) {
    args.insert(args.begin(), "xdotool");
    return Wait(Start(args, dir_ / "xdotool.out"), timeoutMs);
  }
  // The station started, its window focused, its first frame read (a
  // capture before that is told there is no picture).
  bool Launch(const std::string& where) {
    const fs::path trace = dir_ / "trace";
    fs::remove(trace);
    station_ = Start({TORVANE_STATION_EXE, "--registry", (dir_ / "registry.reg").string(), "--camera-trace", trace},
                     dir_ / "station.log");
    if (station_.pid <= 0) {
      ADD_FAILURE() << where << "the station did not start";
      return false;
    }
    if (Xdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kTitle + "$", "windowfocus",
                 "--sync"},
                30000) != 0) {
      ADD_FAILURE() << where << "no window\n" << Read(dir_ / "station.log");
      return false;
    }
    const std::regex frameRead("\n[0-9]+ frame [0-9]+ 0\n");
    if (!WaitUntil([&] { return std::regex_search("\n" + Read(trace), frameRead); }, 30000)) {
      ADD_FAILURE() << where << "no frame read\n" << Read(dir_ / "station.log");
      return false;
    }
    return true;
  }
  void Capture() { Xdotool({"key", "alt+c"}); }
  // Captures until a save has put a new file under the picture's name.
  bool CaptureOnce() {
    const ino_t before = Inode(picture_);
    for (int attempt = 0; attempt < 5; ++attempt) {
      Capture();
      if (WaitUntil([&] { return Inode(picture_) != before && Inode(picture_) != 0; }, 5000)) return true;
    }
    return false;
  }
  void Kill(const std::string& where) {
    kill(station_.pid, SIGKILL);
    EXPECT_EQ(Wait(station_, 10000), 128 + SIGKILL) << where;
  }
  // Waits until a save makes its temporary, then lets it run on for a
  // random handful of microseconds.
  void WaitForASave() {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, (dir_ / "pictures").c_str(), IN_CREATE) < 0) {
      ADD_FAILURE() << name_ << ": inotify: " << std::strerror(errno);
      return;
    }
    bool seen = false;
    for (int attempt = 0; attempt < 5 && !seen; ++attempt) {
      Capture();
      const auto end = Clock::now() + std::chrono::seconds(5);
      while (!seen && Clock::now() < end) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
          const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
          if (e->len > 0 && imaging::IsTemporaryName(e->name)) seen = true;
          at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
      }
    }
    close(watch);
    EXPECT_TRUE(seen) << name_ << ": no save started";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random_)));
  }
  // Captures every 50 to 150 ms until a random moment within the first
  // capture and the ones after it.
  void CaptureUntilARandomMoment() {
    const auto killAt = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 4000)(random_));
    while (Clock::now() < killAt) {
      Capture();
      const auto pause = std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 150)(random_));
      std::this_thread::sleep_for(std::min<Clock::duration>(pause, killAt - Clock::now()));
    }
  }

  std::string name_;
  fs::path dir_, picture_;
  std::string display_;
  std::mt19937 random_;
  Child station_;
  std::set<std::string> leftover_;  // temporaries of killed saves, no save since
  std::set<std::string> seen_;      // every temporary found
  int midSave_ = 0;
  std::optional<std::pair<int, int>> size_;
};

TEST(SaveKillTest, AKilledSaveLeavesAWholePictureAndALaterSaveTakesItsTemporary) {
  if (!x_test::XDisplay::ToolsPresent()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const char* fixed = std::getenv("TORVANE_KILL_SEED");
  const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : 20261215u;
  std::printf("kill moments: seed %u (TORVANE_KILL_SEED replays them)\n", seed);
  const fs::path root = fs::temp_directory_path() / ("torvane_save_kill_" + std::to_string(getpid()));
  fs::remove_all(root);
  std::vector<std::unique_ptr<x_test::XDisplay>> displays;
  std::vector<std::unique_ptr<Lane>> lanes;
  for (int i = 0; i < kStations; ++i) {
    displays.push_back(std::make_unique<x_test::XDisplay>());
    ASSERT_TRUE(displays.back()->Ok()) << "Xvfb did not start";
    lanes.push_back(std::make_unique<Lane>(i, root, std::getenv("DISPLAY"), seed + static_cast<unsigned>(i)));
  }
  std::vector<std::thread> threads;
  for (auto& lane : lanes) threads.emplace_back([&lane] { lane->Run(); });
  for (std::thread& t : threads) t.join();
  int midSave = 0;
  for (const auto& lane : lanes) midSave += lane->MidSave();
  std::printf("%d kills, %d of them left a save's temporary behind\n", kStations * (kKillsEach + 1), midSave);
  lanes.clear();
  if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

}  // namespace
