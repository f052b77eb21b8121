// The sending side: one message to a window, waiting for its reply.
#ifndef TORVANE_PLATFORM_IPC_CLIENT_H
#define TORVANE_PLATFORM_IPC_CLIENT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace ipc {

enum class SendStatus {
  kReplied,      // the window handled the message; result holds its answer
  kNoWindow,     // nothing listens under that name (never started, or gone)
  kTimeout,      // no reply before the timeout
  kBroken,       // the connection failed or the reply was not a reply frame
  kRefused,      // the listener does not run as this user
  kNoRuntimeDir, // no private runtime directory; error says why
};

struct SendResult {
  SendStatus status = SendStatus::kNoWindow;
  int64_t result = 0;
  std::string error;  // for kNoRuntimeDir
};

// Sends message (wParam, lParam) to the window called name and waits at most
// timeoutMs in all for its reply.
SendResult SendMessage(std::string_view name, uint32_t message, uint64_t wParam, int64_t lParam,
                       int timeoutMs);

enum class Presence { kLive, kAbsent, kStale, kUnknown };

// Whether a window called name listens: kStale when its socket file is left
// over from a program that ended without removing it. kUnknown when the
// runtime directory is unusable or the listener is not this user's.
Presence Probe(std::string_view name);

// Removes a stale socket file left under name; true when none is left.
bool RemoveStale(std::string_view name);

const char* StatusName(SendStatus status);

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_CLIENT_H
