#include "platform/ipc/event_loop.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace ipc {

void PollLoop::Watch(int fd, std::function<void()> onReadable) {
  watched_[fd] = std::make_shared<std::function<void()>>(std::move(onReadable));
}

void PollLoop::Unwatch(int fd) { watched_.erase(fd); }

bool PollLoop::RunOnce(int timeoutMs) {
  if (watched_.empty()) return false;
  std::vector<pollfd> fds;
  for (const auto& [fd, call] : watched_) fds.push_back({fd, POLLIN, 0});
  const int n = poll(fds.data(), fds.size(), timeoutMs);
  if (n < 0) return errno == EINTR;
  for (const pollfd& p : fds) {
    if (p.revents == 0) continue;
    // A call may unwatch (or close and reuse) other sockets: look each one up again.
    const auto it = watched_.find(p.fd);
    if (it == watched_.end()) continue;
    const std::shared_ptr<std::function<void()>> call = it->second;
    (*call)();
  }
  return true;
}

}  // namespace ipc
