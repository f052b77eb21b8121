// A private runtime directory per test, and a window served on a thread of
// its own so the test's thread can play the peer.
#ifndef TORVANE_TESTS_IPC_IPC_FIXTURE_H
#define TORVANE_TESTS_IPC_IPC_FIXTURE_H

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/frame.h"

namespace ipc_test {

class RuntimeDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path runtime_;

 private:
  std::string previous_;
  bool hadPrevious_ = false;
};

// Serves the window `name` until destroyed; the handler runs on the server's thread.
class ServedWindow {
 public:
  using Handler = std::function<int64_t(const ipc::Frame&)>;
  ServedWindow(std::string name, Handler handler);
  ~ServedWindow();
  bool listening() const { return listening_; }
  const std::string& error() const { return error_; }
  std::vector<ipc::Frame> Received();
  int Dropped() const { return dropped_; }
  int Connections() const { return connections_; }

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> dropped_{0};
  std::atomic<int> connections_{0};
  bool listening_ = false;
  std::string error_;
  std::mutex mutex_;
  std::vector<ipc::Frame> received_;
};

// A raw connection to the window `name` for playing a bad peer; -1 on failure.
int RawConnect(const std::string& name);

// Waits until pred holds, up to timeoutMs; false on timeout.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

}  // namespace ipc_test

#endif  // TORVANE_TESTS_IPC_IPC_FIXTURE_H
