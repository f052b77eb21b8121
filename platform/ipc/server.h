// The receiving side: a window's socket. Each connection carries message
// frames; each is handed to the handler on the loop's thread and answered
// with a reply frame carrying the handler's result. A peer that sends
// something other than our frames, another user's peer, or one that does not
// take its reply at once is dropped; the server goes on.
#ifndef TORVANE_PLATFORM_IPC_SERVER_H
#define TORVANE_PLATFORM_IPC_SERVER_H

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ipc/event_loop.h"
#include "platform/ipc/frame.h"

namespace ipc {

class Server {
 public:
  using Handler = std::function<int64_t(const Frame&)>;

  // At most this many connections stay open; a new one closes the one that
  // has been quiet the longest.
  static constexpr int kMaxConnections = 16;

  Server(EventLoop& loop, Handler handler);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens as the window called name (socket mode 0600). A stale socket left
  // by an ended program is replaced; a live one is not: false, with error().
  bool Listen(std::string_view name);
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  int connections() const { return static_cast<int>(connections_.size()); }
  // Connections dropped for misbehaving since the start.
  int dropped() const { return dropped_; }

 private:
  struct Connection {
    MessageReader reader;
    int64_t lastActive = 0;
    bool busy = false;  // its message is being handled
  };
  void Accept();
  void Read(int fd);
  void Drop(int fd, bool misbehaved);
  void MakeRoom();

  EventLoop& loop_;
  Handler handler_;
  int listenFd_ = -1;
  std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string error_;
  std::map<int, Connection> connections_;
  int dropped_ = 0;
};

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_SERVER_H
