// How the main window reaches its host's window: a message sent and waited
// for, at most kHostReplyTimeoutMs. A host that is gone or does not answer
// costs no more than that; the station goes on either way.
#ifndef TORVANE_APP_HOST_SENDER_H
#define TORVANE_APP_HOST_SENDER_H

#include <cstdint>

namespace app {

inline constexpr int kHostReplyTimeoutMs = 2000;

class HostSender {
 public:
  virtual ~HostSender() = default;
  virtual void Send(uint64_t hostWindow, uint32_t message) = 0;
};

// Sends over the per-user window sockets, both parameters 0.
HostSender& WindowMessageSender();

}  // namespace app

#endif  // TORVANE_APP_HOST_SENDER_H
