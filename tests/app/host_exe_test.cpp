// The station and its hosts as separate processes: the reference host drives
// a running station; a second start closes the first copy.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/event_loop.h"
#include "platform/ipc/messages.h"
#include "platform/ipc/server.h"
#include "tests/app/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace test_process;
// Section header that the station writes into its registry file. The tests read its presence as
// proof that the settings were saved and its absence as no save so far.
constexpr const char* kSaveKey = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ]";

// Each search restarts one character past the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A host window played by this test process, on a thread of its own.
class TestHost {
 public:
  // The thread starts in the body and not in the initializer list, because thread_ is declared
  // before the atomics its lambda uses. The loop and the server are locals of that thread, so they
  // are built, run and destroyed there. onMessage runs there too, so whatever it shares with the
  // test needs a lock.
  TestHost(uint64_t handle, std::function<void(uint32_t)> onMessage) {
    thread_ = std::thread([this, handle, onMessage] {
      ipc::PollLoop loop;
      ipc::Server server(loop, [&](const ipc::Frame& f) {
        onMessage(f.message);
        return int64_t{0};
      });
      listening_ = server.Listen(ipc::WindowHandleName(handle));
      // Set after listening_, so that once the constructor has seen ready_, listening() gives the
      // final outcome of Listen().
      ready_ = true;
      while (listening_ && !stop_) loop.RunOnce(20);
    });
    WaitUntil([this] { return ready_.load(); });
  }
  ~TestHost() {
    // Has to precede the join: the loop ends on this flag, and the join then waits for the current
    // RunOnce() to return.
    stop_ = true;
    thread_.join();
  }
  bool listening() const { return listening_; }

 private:
  std::thread thread_;
  std::atomic<bool> ready_{false}, stop_{false}, listening_{false};
};

// Runs the real station and host programs against one directory per test, which holds the registry
// file and the captured output. Children that keep running are recorded in children_ so that
// TearDown() can end them; short host commands go through Host(), which waits for them itself.
class HostExeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = std::make_unique<PrivateRuntimeDir>();
    dir_ = runtime_->path();
    registry_ = dir_ / "registry.reg";
  }
  // Matters when an ASSERT has left a test early, before it waited for its children. Those still
  // running are killed and then reaped, so that none outlives its test.
  void TearDown() override {
    for (const Child& c : children_) {
      if (Running(c)) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
      }
    }
    // Comes after the loop, so the directory is not released while a child still uses it.
    runtime_.reset();
  }

  // Stations started in one test share the registry file, so a later copy works on what an earlier
  // one saved. The tag keeps their output files apart.
  Child StartStation(const std::string& tag) {
    Child c = Spawn(TORVANE_STATION_EXE, {"-platform", "offscreen", "--registry", registry_.string()},
                    dir_ / ("station_" + tag));
    children_.push_back(c);
    return c;
  }
  // The station answers once its window loop runs.
  bool StationAnswers() {
    // Only the status is looked at, not the value of the reply, so a station counts as up as soon
    // as it answers at all.
    return WaitUntil([] {
      return ipc::SendMessage(ipc::kStationTitle, 0, 0, 0, 1000).status == ipc::SendStatus::kReplied;
    });
  }
  // Blocks until the host program ends and returns its exit code. The output is read after Wait(),
  // when it is complete.
  int Host(const std::vector<std::string>& args, std::string* out = nullptr) {
    const Child c = Spawn(TORVANE_HOST_EXE, args, dir_ / "host_out");
    const int code = Wait(c);
    if (out) *out = Read(c.out);
    return code;
  }
  // For a host that stays running, such as "watch": it returns at once, so the caller has to wait
  // for the text or the exit it needs.
  Child StartHost(const std::vector<std::string>& args, const std::string& tag) {
    Child c = Spawn(TORVANE_HOST_EXE, args, dir_ / ("host_" + tag));
    children_.push_back(c);
    return c;
  }

  std::unique_ptr<PrivateRuntimeDir> runtime_;
  fs::path dir_;
  fs::path registry_;
  std::vector<Child> children_;
};

TEST_F(HostExeTest, WatchSeesTheCloseExactlyOnce) {
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  const Child watch = StartHost({"watch"}, "watch");
  // Without this wait the close could overtake the registration, and the watch would have nothing
  // to report.
  ASSERT_TRUE(WaitUntil([&] { return Read(watch.out).find("registered") != std::string::npos; }))
      << Read(watch.out);
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(watch), 0) << Read(watch.out);
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
  // Counted after both processes have ended, so a second notification arriving late would still
  // show up here.
  EXPECT_EQ(Count(Read(watch.out), "0x52D station closed"), 1u) << Read(watch.out);
  EXPECT_EQ(Count(Read(watch.out), "0x52C"), 0u);
}

TEST_F(HostExeTest, CloseTellsARegisteredHostAfterTheSaveAndNobodyOtherwise) {
  const struct {
    const char* name;
    bool registerHost;
    size_t expected;
  } cases[] = {{"registered", true, 1}, {"never registered", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the file saved in the previous round; otherwise its key would make a notification sent
    // too early look like "after save".
    fs::remove(registry_);
    const Child station = StartStation(c.name);
    ASSERT_TRUE(StationAnswers()) << Read(station.out);
    std::mutex mutex;
    std::vector<std::string> seen;  // "message saved?" per notification
    // Declared after the mutex and the vector, so it is destroyed before them and its thread is
    // joined while both still exist.
    TestHost host(4242, [&](uint32_t message) {
      std::lock_guard<std::mutex> lock(mutex);
      // The file is read at the moment the message arrives. A station that told the host first and
      // saved afterwards would leave "before save" in the list.
      const bool saved = Read(registry_).find(kSaveKey) != std::string::npos;
      seen.push_back(std::to_string(message) + (saved ? " after save" : " before save"));
    });
    ASSERT_TRUE(host.listening());
    // In the second round the host listens on the same handle but is never registered, so an empty
    // list means that the station did not send, not that nobody could receive.
    if (c.registerHost) {
      ASSERT_EQ(Host({"register", "--handle", "4242"}), 0);
    }
    EXPECT_EQ(Host({"close"}), 0);
    EXPECT_EQ(Wait(station), 0) << Read(station.out);
    // Released before host is destroyed, since it is declared later. A callback still waiting for
    // the mutex can therefore finish, and the join does not deadlock.
    std::lock_guard<std::mutex> lock(mutex);
    if (c.expected == 1) {
      EXPECT_EQ(seen, std::vector<std::string>{std::to_string(ipc::kMsgStationClosed) + " after save"});
    } else {
      EXPECT_TRUE(seen.empty());
    }
  }
}

TEST_F(HostExeTest, HideSavesTheSettingsWhileTheStationRuns) {
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  // Start-up alone must not write the key, or the check after the hide would prove nothing.
  EXPECT_EQ(Read(registry_).find(kSaveKey), std::string::npos);
  EXPECT_EQ(Host({"hide"}), 0);
  // Read right after the host program ends, so the save has to be finished by the time "hide"
  // returns.
  EXPECT_NE(Read(registry_).find(kSaveKey), std::string::npos);
  EXPECT_TRUE(Running(station));
  EXPECT_EQ(Host({"show"}), 0);
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
}

TEST_F(HostExeTest, AHostThatHangsCostsTheCloseNoMoreThanTheTimeout) {
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  // Listens but never accepts: the station's 0x52D gets no reply.
  const std::string path = ipc::ResolveEndpoint(ipc::WindowHandleName(77), true).path;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The extra byte copies the terminating zero. The path and that zero must fit into sun_path,
  // which is a small fixed array.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
  // With a backlog and no accept(), the kernel can complete the station's connect, so the station
  // is left waiting for a reply and not refused at once.
  ASSERT_EQ(listen(fd, 1), 0);
  ASSERT_EQ(Host({"register", "--handle", "77"}), 0);
  const auto start = std::chrono::steady_clock::now();
  // The limit given to the host lies above the ten seconds checked below, so a pass shows that the
  // station stopped waiting by itself and not that the host program gave up first.
  EXPECT_EQ(Host({"--timeout", "20000", "close"}), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
  // Kept open until the station has ended; closing it earlier would turn the hanging host into a
  // dead one, which is the next test's case.
  close(fd);
}

TEST_F(HostExeTest, ADeadHostDoesNotHoldTheCloseUp) {
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  ASSERT_EQ(Host({"register", "--handle", "99"}), 0);  // nobody serves window 99
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
}

TEST_F(HostExeTest, ASecondStartClosesTheFirstCopy) {
  const Child first = StartStation("first");
  ASSERT_TRUE(StationAnswers()) << Read(first.out);
  const Child watch = StartHost({"watch"}, "watch");
  ASSERT_TRUE(WaitUntil([&] { return Read(watch.out).find("registered") != std::string::npos; }));
  // Uses the same title and registry file as the first copy, which is what makes the two meet.
  const Child second = StartStation("second");
  // The first copy runs its close sequence (its host is told) and ends.
  EXPECT_EQ(Wait(first), 0) << Read(first.out);
  EXPECT_EQ(Wait(watch), 0) << Read(watch.out);
  EXPECT_EQ(Count(Read(watch.out), "0x52D station closed"), 1u);
  EXPECT_NE(Read(registry_).find(kSaveKey), std::string::npos);
  // The second copy opened the camera and serves the title now.
  ASSERT_TRUE(StationAnswers()) << Read(second.out);
  EXPECT_TRUE(Running(second));
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(second), 0) << Read(second.out);
}

TEST_F(HostExeTest, ASocketLeftByACrashedCopyIsReplaced) {
  const std::string path = ipc::ResolveEndpoint(ipc::kStationTitle, true).path;
  {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // bind() creates the socket file and close() does not remove it. What remains is a path with
    // no listener, as after a crash.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
    close(fd);
  }
  std::string out;
  EXPECT_EQ(Host({"show"}, &out), 1) << out;  // found nothing alive
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
}

TEST_F(HostExeTest, BadPeersLeaveTheStationAnswering) {
  const Child station = StartStation("a");
  ASSERT_TRUE(StationAnswers()) << Read(station.out);
  const std::string path = ipc::ResolveEndpoint(ipc::kStationTitle, true).path;
  auto connectRaw = [&] {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to return
    // the descriptor.
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
    return fd;
  };
  const std::vector<uint8_t> garbage(256, 0xAB);
  const std::vector<uint8_t> huge = {0x54, 0x56, 0x50, 0x4D, 0xFF, 0xFF, 0xFF, 0x7F};
  // Holds the three bad connections open while the host commands run, so the station has to serve
  // others beside them.
  std::vector<int> open;
  for (const auto* bytes : {&garbage, &huge}) {
    const int fd = connectRaw();
    EXPECT_EQ(write(fd, bytes->data(), bytes->size()), static_cast<ssize_t>(bytes->size()));
    open.push_back(fd);
  }
  open.push_back(connectRaw());  // connects and never sends or reads
  EXPECT_EQ(Host({"show"}), 0);
  EXPECT_EQ(Host({"hide"}), 0);
  EXPECT_EQ(Host({"show"}), 0);
  EXPECT_TRUE(Running(station));
  for (int fd : open) close(fd);
  EXPECT_EQ(Host({"close"}), 0);
  EXPECT_EQ(Wait(station), 0) << Read(station.out);
}

// No station runs in this test. The codes are 0 for help, 1 for no station found, 64 for a wrong
// command line and 3 for a missing runtime directory.
TEST_F(HostExeTest, ExitCodesSayWhetherTheStationWasFound) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"no station", {"show"}, 1},
      {"watch without a station", {"watch"}, 1},
      {"unknown command", {"dance"}, 64},
      {"no command", {}, 64},
      {"bad timeout", {"--timeout", "x", "show"}, 64},
      {"help", {"--help"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_EQ(Host(c.args, &out), c.code) << out;
  }
  // Comes after the rows because it changes the environment of the test process: "show" gives 1 in
  // the first row but 3 from here on.
  unsetenv("XDG_RUNTIME_DIR");
  std::string out;
  EXPECT_EQ(Host({"show"}, &out), 3) << out;
  EXPECT_NE(out.find("XDG_RUNTIME_DIR"), std::string::npos) << out;
}

}  // namespace
