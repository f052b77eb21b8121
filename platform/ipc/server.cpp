/*
 * Owns a window's listening socket and the connections made to it, all driven by callbacks from
 * the event loop. Listen binds the socket and watches it, Accept admits peers of the same user,
 * and Read collects a frame, runs the handler and sends the reply. A connection is unwatched and
 * marked busy while its handler runs, so a nested loop neither reads from it nor closes it to make
 * room. The map entry, the loop's watch and the descriptor are given up together in Drop.
 */
#include "platform/ipc/server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/socket_io.h"

namespace ipc {
namespace {

constexpr int kBacklog = 16;
// Frames handled per wake-up, so one chatty peer cannot starve the loop.
constexpr int kFramesPerWake = 8;

bool Bind(int fd, const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copies the closing null too and checks no length: the path must be shorter than sun_path,
  // which ResolveEndpoint has made sure of for Listen.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
}

}  // namespace

Server::Server(EventLoop& loop, Handler handler) : loop_(loop), handler_(std::move(handler)) {}

Server::~Server() {
  for (const auto& [fd, connection] : connections_) {
    loop_.Unwatch(fd);
    close(fd);
  }
  if (listenFd_ >= 0) {
    loop_.Unwatch(listenFd_);
    close(listenFd_);
    // Remove the socket only if it is still ours, not a later program's.
    struct stat st {};
    // Device and inode number together identify the socket file recorded by Listen; a file made
    // later at the same path differs in them and is left alone.
    if (lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
      unlink(path_.c_str());
    }
  }
}

bool Server::Listen(std::string_view name) {
  const EndpointPath endpoint = ResolveEndpoint(name, true);
  if (endpoint.path.empty()) {
    error_ = endpoint.error;
    return false;
  }
  const int fd = detail::NewSocket();
  if (fd < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  bool bound = Bind(fd, endpoint.path);
  // The address being in use only means that a file exists at the path, so Probe finds out whether
  // a program still answers there. For a live one errno is set again, because the calls made by
  // Probe may have changed it and the message below depends on it.
  if (!bound && errno == EADDRINUSE) {
    const Presence presence = Probe(name);
    if (presence == Presence::kStale && RemoveStale(name)) bound = Bind(fd, endpoint.path);
    else if (presence == Presence::kLive) errno = EADDRINUSE;
  }
  if (!bound) {
    error_ = endpoint.path + (errno == EADDRINUSE ? ": already in use by a running program"
                                                  : std::string(": ") + std::strerror(errno));
    close(fd);
    return false;
  }
  struct stat st {};
  // Owner-only: the folder is private already; the socket says so too.
  if (chmod(endpoint.path.c_str(), 0600) != 0 || lstat(endpoint.path.c_str(), &st) != 0 ||
      listen(fd, kBacklog) != 0) {
    error_ = endpoint.path + ": " + std::strerror(errno);
    unlink(endpoint.path.c_str());
    close(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = endpoint.path;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  // The callback captures this, so the loop must not call it once the server is gone; the
  // destructor unwatches the socket for that reason.
  loop_.Watch(listenFd_, [this] { Accept(); });
  return true;
}

void Server::Accept() {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN, or out of descriptors: the rest wait in the backlog
    }
    if (!detail::PeerIsThisUser(fd)) {
      close(fd);
      ++dropped_;
      continue;
    }
    // Runs before the new entry is added, so the newcomer can never be the one chosen for closing.
    MakeRoom();
    Connection& c = connections_[fd];
    c.lastActive = detail::MonotonicMs();
    loop_.Watch(fd, [this, fd] { Read(fd); });
  }
}

void Server::MakeRoom() {
  while (static_cast<int>(connections_.size()) >= kMaxConnections) {
    auto quietest = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
      // A busy connection has a Read call waiting for its handler further up the stack, which
      // still needs the entry. If all are busy, nothing is closed.
      if (it->second.busy) continue;
      if (quietest == connections_.end() || it->second.lastActive < quietest->second.lastActive) {
        quietest = it;
      }
    }
    if (quietest == connections_.end()) return;
    Drop(quietest->first, false);
  }
}

void Server::Drop(int fd, bool misbehaved) {
  // Unwatched before closing, because the system may give the same descriptor number to the next
  // socket.
  loop_.Unwatch(fd);
  close(fd);
  connections_.erase(fd);
  if (misbehaved) ++dropped_;
}

void Server::Read(int fd) {
  for (int frames = 0; frames < kFramesPerWake; ++frames) {
    auto it = connections_.find(fd);
    if (it == connections_.end() || it->second.busy) return;
    Connection& c = it->second;
    const ssize_t n = recv(fd, c.reader.space(), c.reader.room(), 0);
    if (n == 0) {
      Drop(fd, false);
      return;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) Drop(fd, false);
      return;
    }
    c.lastActive = detail::MonotonicMs();
    const MessageReader::Status status = c.reader.Took(static_cast<size_t>(n));
    if (status == MessageReader::Status::kRefused) {
      Drop(fd, true);
      return;
    }
    // The partial frame stays in the connection's reader, and the next wake-up goes on filling it.
    if (status == MessageReader::Status::kMore) return;
    // A copy: the handler may run a nested loop that drops this connection.
    const Frame message = c.reader.message();
    // The handler may run a nested loop; this socket stays out of it.
    c.busy = true;
    // This removes the callback that is running right now; PollLoop holds a shared pointer to it
    // for the length of the call.
    loop_.Unwatch(fd);
    const int64_t result = handler_(message);
    it = connections_.find(fd);
    if (it == connections_.end()) return;
    it->second.busy = false;
    const FrameBytes reply = EncodeFrame({FrameKind::kReply, message.message, 0, result});
    // The reply must fit at once: a peer that does not read is not waited for.
    const ssize_t sent = send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent != static_cast<ssize_t>(reply.size())) {
      Drop(fd, true);
      return;
    }
    // Watched again only after the reply has gone out, so each message is answered before the next
    // one on this connection is read.
    loop_.Watch(fd, [this, fd] { Read(fd); });
  }
}

}  // namespace ipc
