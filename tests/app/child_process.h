// The station and the host tool as child processes of a test: each test gets
// a private runtime folder, so its stations never meet a station the person
// running the tests has open.
#ifndef TORVANE_TESTS_APP_CHILD_PROCESS_H
#define TORVANE_TESTS_APP_CHILD_PROCESS_H

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_process {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  fs::path out;  // standard output and error of the child
};

// Starts `exe` with `args`, its output going to `out`; pid -1 when it could not start.
Child Spawn(const std::string& exe, const std::vector<std::string>& args, const fs::path& out);

// Exit code (128 + signal when killed), or -1 when the child was still running
// after timeoutMs (it is then killed).
int Wait(const Child& run, int timeoutMs = 60000);

bool Running(const Child& run);
std::string Read(const fs::path& path);
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 60000);

// An environment variable set (or with nullopt removed) for the children while
// the object lives; the earlier value comes back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* earlier = std::getenv(name)) previous_ = earlier;
    Put(value);
  }
  ~ScopedEnv() { Put(previous_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Put(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> previous_;
};

// A 0700 temporary folder set as XDG_RUNTIME_DIR for the children while the
// object lives, and no session bus named; the earlier values come back afterwards.
class PrivateRuntimeDir {
 public:
  PrivateRuntimeDir();
  ~PrivateRuntimeDir();
  PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
  PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  std::optional<std::string> previous_;
  std::optional<std::string> previousBus_;
};

// A session bus of the test's own: dbus-daemon listening at $XDG_RUNTIME_DIR/bus
// (where a station looks for it), named in DBUS_SESSION_BUS_ADDRESS while the
// object lives. Ok() tells whether it came up.
class PrivateSessionBus {
 public:
  explicit PrivateSessionBus(const fs::path& runtimeDir);
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  static bool DaemonPresent();
  bool Ok() const { return ok_; }
  const std::string& address() const { return address_; }

 private:
  Child daemon_;
  std::string address_;
  bool ok_ = false;
};

}  // namespace test_process

#endif
