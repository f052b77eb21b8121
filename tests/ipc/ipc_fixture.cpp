/*
 * Gives IPC tests a private runtime folder, a server running on its own thread, and plain socket
 * access to it. The folder is set through XDG_RUNTIME_DIR, so it has to be in place before a
 * window listens or a raw connection resolves its endpoint. Frames and counters pass from the
 * server thread to the test through the window's members.
 */
#include "tests/ipc/ipc_fixture.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>

#include "platform/ipc/endpoint.h"
#include "platform/ipc/event_loop.h"
#include "platform/ipc/server.h"

namespace ipc_test {

namespace fs = std::filesystem;

void RuntimeDirTest::SetUp() {
  if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  std::string pattern = (fs::temp_directory_path() / "torvane_ipc_XXXXXX").string();
  // mkdtemp fills in the X's in place, so the pattern is the folder's name only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);  // mode 0700
  runtime_ = pattern;
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
}

void RuntimeDirTest::TearDown() {
  // The flag tells a variable that was unset from one that was empty.
  if (hadPrevious_) setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  fs::remove_all(runtime_, ec);
}

ServedWindow::ServedWindow(std::string name, Handler handler) {
  std::promise<void> ready;
  std::future<void> isReady = ready.get_future();
  thread_ = std::thread([this, name, handler, &ready] {
    ipc::PollLoop loop;
    ipc::Server server(loop, [this, &handler](const ipc::Frame& f) {
      {
        // The lock ends before the handler runs, so a slow handler does not block Received().
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(f);
      }
      return handler ? handler(f) : 0;
    });
    listening_ = server.Listen(name);
    error_ = server.error();
    ready.set_value();
    // The loop and server live on this thread, so their counters are copied out each round. A
    // failed Listen skips the loop, leaving error_ to read.
    while (listening_ && !stop_) {
      loop.RunOnce(20);
      dropped_ = server.dropped();
      connections_ = server.connections();
    }
  });
  // `ready` is a local the thread uses by reference, and after this wait listening_ and error_ are
  // set.
  isReady.wait();
}

ServedWindow::~ServedWindow() {
  stop_ = true;
  thread_.join();
}

std::vector<ipc::Frame> ServedWindow::Received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

// The caller owns the returned descriptor and must close it; -1 means no endpoint or no
// connection.
int RawConnect(const std::string& name) {
  const ipc::EndpointPath endpoint = ipc::ResolveEndpoint(name, true);
  if (endpoint.path.empty()) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, endpoint.path.c_str(), endpoint.path.size() + 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace ipc_test
