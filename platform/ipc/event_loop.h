// What the server needs of the program's event loop: a call when a socket
// can be read. The station hands it its window loop; tools and tests use
// PollLoop.
#ifndef TORVANE_PLATFORM_IPC_EVENT_LOOP_H
#define TORVANE_PLATFORM_IPC_EVENT_LOOP_H

#include <functional>
#include <map>
#include <memory>

namespace ipc {

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // onReadable runs on the loop's thread while fd has data or a hang-up.
  virtual void Watch(int fd, std::function<void()> onReadable) = 0;
  virtual void Unwatch(int fd) = 0;
};

// A poll(2) loop on the calling thread.
class PollLoop : public EventLoop {
 public:
  void Watch(int fd, std::function<void()> onReadable) override;
  void Unwatch(int fd) override;
  // Waits up to timeoutMs for readable sockets and runs their calls; false
  // when nothing is watched or poll failed.
  bool RunOnce(int timeoutMs);

 private:
  std::map<int, std::shared_ptr<std::function<void()>>> watched_;
};

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_EVENT_LOOP_H
