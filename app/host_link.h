// The station's side of its hosts: the window socket named after the title,
// the routing of host messages into the main window, and the start-up step
// that closes an earlier copy (the last started copy wins).
#ifndef TORVANE_APP_HOST_LINK_H
#define TORVANE_APP_HOST_LINK_H

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/ipc/event_loop.h"
#include "platform/ipc/server.h"
#include "platform/ui/fd_watch.h"

namespace app {

class CKAPLOR09Dlg;

inline constexpr int kExitEarlierCopyRemains = 3;
inline constexpr int kExitReviewWaiting = 5;
inline constexpr int kEarlierCopyCloseTimeoutMs = 15000;

// ipc's event loop on the user-interface thread.
class UiEventLoop : public ipc::EventLoop {
 public:
  void Watch(int fd, std::function<void()> onReadable) override;
  void Unwatch(int fd) override;

 private:
  std::map<int, std::unique_ptr<ui::FdWatch>> watches_;
};

class HostLink {
 public:
  explicit HostLink(CKAPLOR09Dlg& dlg);
  // Starts listening; false (with the reason in error()) leaves the station
  // without hosts but otherwise working.
  bool Listen();
  const std::string& error() const { return server_.error(); }

 private:
  int64_t Handle(const ipc::Frame& frame);
  CKAPLOR09Dlg& dlg_;
  UiEventLoop loop_;
  ipc::Server server_;
};

// Restores and closes a running copy of the station, waiting for it to run
// its close sequence and go away; removes a socket left by a crashed copy.
// 0 to go on, kExitEarlierCopyRemains when a copy did not go away in time,
// kExitReviewWaiting when it keeps running for a photograph in its review.
int CloseEarlierCopy(std::ostream& log, int timeoutMs = kEarlierCopyCloseTimeoutMs);

}  // namespace app

#endif  // TORVANE_APP_HOST_LINK_H
