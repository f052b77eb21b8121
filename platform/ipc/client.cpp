/*
 * Delivers one message over a local socket and waits for the answer, and can also tell whether a
 * name has a listener or clear a leftover socket file. Each operation first resolves the name to a
 * path and gives up if there is none. Sending then connects, checks the peer's user, writes one
 * frame and reads one back, and each failure maps to a status.
 */
#include "platform/ipc/client.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ipc/endpoint.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/socket_io.h"

namespace ipc {
namespace {

// Owns one descriptor, so each early return closes it. Copying is deleted because two owners would
// close the same number twice; a negative value is held but not closed.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// ENOENT means no socket file, ECONNREFUSED a file with nobody listening behind it.
bool IsGone(int error) { return error == ENOENT || error == ECONNREFUSED; }

}  // namespace

SendResult SendMessage(std::string_view name, uint32_t message, uint64_t wParam, int64_t lParam,
                       int timeoutMs) {
  SendResult out;
  const EndpointPath endpoint = ResolveEndpoint(name, true);
  if (endpoint.path.empty()) {
    out.status = SendStatus::kNoRuntimeDir;
    out.error = endpoint.error;
    return out;
  }
  // One deadline covers connecting, sending and receiving: with a timeout of 500, a connect that
  // takes 200 leaves 300 for the rest.
  const int64_t deadline = detail::MonotonicMs() + timeoutMs;
  Fd fd(detail::NewSocket());
  if (fd.get() < 0) {
    out.status = SendStatus::kBroken;
    return out;
  }
  int error = 0;
  if (!detail::Connect(fd.get(), endpoint.path, deadline, &error)) {
    out.status = IsGone(error) ? SendStatus::kNoWindow
                 : error == ETIMEDOUT ? SendStatus::kTimeout
                                      : SendStatus::kBroken;
    return out;
  }
  // Checked before the request is sent, so another user's listener does not get the message.
  if (!detail::PeerIsThisUser(fd.get())) {
    out.status = SendStatus::kRefused;
    return out;
  }
  const FrameBytes request = EncodeFrame({FrameKind::kMessage, message, wParam, lParam});
  if (!detail::SendAll(fd.get(), request.data(), request.size(), deadline)) {
    // SendAll returns only success or failure, so the clock decides which status is reported.
    out.status = detail::MonotonicMs() >= deadline ? SendStatus::kTimeout : SendStatus::kBroken;
    return out;
  }
  FrameBytes reply{};
  if (!detail::ReceiveAll(fd.get(), reply.data(), reply.size(), deadline)) {
    out.status = detail::MonotonicMs() >= deadline ? SendStatus::kTimeout : SendStatus::kBroken;
    return out;
  }
  const auto frame = DecodeFrame(reply);
  // The reply must repeat the request's message number; its answer travels in lParam.
  if (!frame || frame->kind != FrameKind::kReply || frame->message != message) {
    out.status = SendStatus::kBroken;
    return out;
  }
  out.status = SendStatus::kReplied;
  out.result = frame->lParam;
  return out;
}

Presence Probe(std::string_view name) {
  const EndpointPath endpoint = ResolveEndpoint(name, true);
  if (endpoint.path.empty()) return Presence::kUnknown;
  Fd fd(detail::NewSocket());
  if (fd.get() < 0) return Presence::kUnknown;
  int error = 0;
  if (detail::Connect(fd.get(), endpoint.path, detail::MonotonicMs() + 1000, &error)) {
    return detail::PeerIsThisUser(fd.get()) ? Presence::kLive : Presence::kUnknown;
  }
  if (error == ENOENT) return Presence::kAbsent;
  if (error == ECONNREFUSED) return Presence::kStale;
  // A connect that times out was neither missing nor refused, so it counts as live rather than
  // stale.
  return error == ETIMEDOUT ? Presence::kLive : Presence::kUnknown;
}

bool RemoveStale(std::string_view name) {
  const EndpointPath endpoint = ResolveEndpoint(name, true);
  if (endpoint.path.empty()) return false;
  struct stat st {};
  // lstat does not follow a symbolic link, so a link fails the socket test below instead of being
  // judged by its target.
  if (lstat(endpoint.path.c_str(), &st) != 0) return errno == ENOENT;
  // Only a socket: anything else in our folder was not put there by us.
  if (!S_ISSOCK(st.st_mode)) return false;
  // ENOENT here means the file vanished after the lstat, which still leaves none.
  return unlink(endpoint.path.c_str()) == 0 || errno == ENOENT;
}

const char* StatusName(SendStatus status) {
  switch (status) {
    case SendStatus::kReplied: return "replied";
    case SendStatus::kNoWindow: return "no such window";
    case SendStatus::kTimeout: return "no reply in time";
    case SendStatus::kBroken: return "connection failed";
    case SendStatus::kRefused: return "listener belongs to another user";
    case SendStatus::kNoRuntimeDir: return "no private runtime directory";
  }
  return "?";
}

}  // namespace ipc
