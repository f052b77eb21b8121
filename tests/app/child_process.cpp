/*
 * Runs programs for tests, waits for them with a deadline, and changes this process's environment
 * so that they find a private runtime folder and bus. Spawn passes on the environment as it is at
 * that moment, so the folder and the bus must be set up before any child meant to see them. The
 * bus object must also go before the folder object: its destructor clears the bus address, and the
 * folder's destructor then puts the earlier one back.
 */
#include "tests/app/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace test_process {

Child Spawn(const std::string& exe, const std::vector<std::string>& args, const fs::path& out) {
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must not change or go away before the
  // spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Order matters: descriptor 1 is opened on the file first, then 2 is made a copy of it. Swapped,
  // errors would go to the test's own output.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  Child run;
  run.out = out;
  if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

int Wait(const Child& run, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (waitpid(run.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(run.pid, SIGKILL);
      // Collects the killed child, so that no zombie is left behind.
      waitpid(run.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child ended by SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child that has ended is reaped by this call and its exit code is then gone; use Wait where the
// code matters.
bool Running(const Child& run) { return waitpid(run.pid, nullptr, WNOHANG) == 0; }

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tried before the clock, so it runs at least once even with a timeout of 0.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

PrivateRuntimeDir::PrivateRuntimeDir() {
  std::string pattern = (fs::temp_directory_path() / "torvane_runtime_XXXXXX").string();
  // mkdtemp writes the final name over the X's in `pattern`, so the path is taken only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a runtime folder");
  path_ = pattern;
  if (const char* earlier = std::getenv("XDG_RUNTIME_DIR")) previous_ = earlier;
  setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  // Nor the bus of the person running the tests.
  if (const char* earlier = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previousBus_ = earlier;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

PrivateRuntimeDir::~PrivateRuntimeDir() {
  if (previous_) {
    setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  if (previousBus_) setenv("DBUS_SESSION_BUS_ADDRESS", previousBus_->c_str(), 1);
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

namespace {
std::string DaemonPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / "dbus-daemon";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}
}  // namespace

bool PrivateSessionBus::DaemonPresent() { return !DaemonPath().empty(); }

PrivateSessionBus::PrivateSessionBus(const fs::path& runtimeDir) {
  const fs::path socket = runtimeDir / "bus";
  address_ = "unix:path=" + socket.string();
  // With --nofork the daemon stays the process that was spawned, so daemon_.pid is the right one
  // to signal and wait for.
  daemon_ = Spawn(DaemonPath(), {"--session", "--nofork", "--nopidfile", "--address=" + address_},
                  runtimeDir / "dbus-daemon.log");
  if (daemon_.pid <= 0) return;
  // The socket's appearance is the sign that the daemon is up; without it the variable stays unset
  // and Ok() is false.
  ok_ = WaitUntil([&] { return fs::exists(socket); }, 10000);
  if (ok_) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (daemon_.pid > 0 && Running(daemon_)) {
    kill(daemon_.pid, SIGTERM);
    Wait(daemon_, 5000);
  }
}

}  // namespace test_process
