/*
 * Wraps non-blocking local sockets in calls that block up to a deadline. SendAll and ReceiveAll
 * try the transfer first and turn to WaitFor only when the socket would block. Deadlines are
 * absolute values of MonotonicMs, so one deadline can cover a connect, a send and a receive in
 * sequence, and changes to the wall clock do not move it.
 */
#include "platform/ipc/socket_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace ipc::detail {

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  // A failed or short answer counts as another user, so the peer is refused when its identity is
  // unknown.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred)) return false;
  return cred.uid == geteuid();
}

int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WaitFor(int fd, short events, int64_t deadlineMs) {
  for (;;) {
    // Worked out anew after each interruption, so signals cannot stretch the wait: with a deadline
    // of 5000, poll gets 200 at 4800 and 50 at 4950.
    const int64_t left = deadlineMs - MonotonicMs();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A hang-up still lets a reader collect what was sent before it.
    return (p.revents & (events | POLLHUP)) != 0 && (p.revents & POLLNVAL) == 0;
  }
}

bool SendAll(int fd, const uint8_t* data, size_t size, int64_t deadlineMs) {
  size_t done = 0;
  while (done < size) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE that
    // could end the process.
    const ssize_t n = send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadlineMs)) return false;
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

bool ReceiveAll(int fd, uint8_t* data, size_t size, int64_t deadlineMs) {
  size_t done = 0;
  while (done < size) {
    // On failure, bytes already received stay in data, but their number is not reported.
    const ssize_t n = recv(fd, data + done, size - done, 0);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0) {
      return false;  // the peer closed
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(fd, POLLIN, deadlineMs)) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool Connect(int fd, const std::string& path, int64_t deadlineMs, int* error) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr.sun_path)) {
    *error = ENAMETOOLONG;
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  for (;;) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) {
      *error = errno;
      return false;
    }
    // The listener's backlog is full (a local socket does not finish a
    // connect later): try again shortly, within the deadline.
    if (MonotonicMs() + 10 >= deadlineMs) {
      *error = ETIMEDOUT;
      return false;
    }
    // With no descriptors, poll is just a 10 ms sleep. The check above gives up when that sleep
    // would reach the deadline: at 995 with a deadline of 1000, it returns ETIMEDOUT at once.
    poll(nullptr, 0, 10);
  }
}

}  // namespace ipc::detail
