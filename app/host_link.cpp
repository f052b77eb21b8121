#include "app/host_link.h"

#include <chrono>
#include <thread>

#include "app/main_dialog.h"
#include "platform/ipc/client.h"
#include "platform/ipc/messages.h"
#include "platform/ui/hooks.h"

namespace app {

void UiEventLoop::Watch(int fd, std::function<void()> onReadable) {
  watches_[fd] = std::make_unique<ui::FdWatch>(fd, std::move(onReadable));
}

void UiEventLoop::Unwatch(int fd) { watches_.erase(fd); }

HostLink::HostLink(CKAPLOR09Dlg& dlg)
    : dlg_(dlg), server_(loop_, [this](const ipc::Frame& frame) { return Handle(frame); }) {}

bool HostLink::Listen() { return server_.Listen(ipc::kStationTitle); }

int64_t HostLink::Handle(const ipc::Frame& frame) {
  ui::Message m;
  m.wParam = static_cast<intptr_t>(frame.wParam);
  m.lParam = static_cast<intptr_t>(frame.lParam);
  switch (frame.message) {
    case ipc::WM_SYSCOMMAND:
      // What the window system does for a restore, before any handler.
      if ((frame.wParam & 0xFFF0) == ipc::SC_RESTORE) dlg_.Show();
      return 0;
    case ipc::WM_CLOSE:
      m.msg = ui::Msg::kClose;
      // Handled before the reply, so the sender knows the close sequence has run.
      if (!dlg_.SendMessage(m)) dlg_.EndDialog(ui::IDCANCEL);
      return 0;
    case ipc::kMsgSecondStart:
      return dlg_.KeepForReview() ? 1 : 0;
    case ipc::kMsgRegisterHost:
    case ipc::kMsgShow:
    case ipc::kMsgHide:
      m.msg = ui::Msg::kPrivate;
      m.id = static_cast<int>(frame.message);
      dlg_.SendMessage(m);
      return 0;
    default:
      return 0;
  }
}

int CloseEarlierCopy(std::ostream& log, int timeoutMs) {
  const std::string_view title = ipc::kStationTitle;
  switch (ipc::Probe(title)) {
    case ipc::Presence::kAbsent:
      return 0;
    case ipc::Presence::kStale:
      if (!ipc::RemoveStale(title)) log << "torvane-ptz: cannot remove the stale window socket\n";
      return 0;
    case ipc::Presence::kUnknown:
      return 0;  // the station reports an unusable runtime directory when it listens
    case ipc::Presence::kLive:
      break;
  }
  // The operator's photograph in that copy's review is worth more than this start.
  const ipc::SendResult asked = ipc::SendMessage(title, ipc::kMsgSecondStart, 0, 0, timeoutMs);
  if (asked.status == ipc::SendStatus::kReplied && asked.result == 1) {
    log << "torvane-ptz: the copy already running has a photograph waiting in its review: its window is "
           "raised and stays; save or discard the photograph there, then start again\n";
    return kExitReviewWaiting;
  }
  log << "torvane-ptz: closing the copy already running\n";
  ipc::SendMessage(title, ipc::WM_SYSCOMMAND, ipc::SC_RESTORE, 0, timeoutMs);
  ipc::SendMessage(title, ipc::WM_CLOSE, 0, 0, timeoutMs);
  // The reply comes after its close sequence; the socket goes when the process ends.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const ipc::Presence presence = ipc::Probe(title);
    if (presence == ipc::Presence::kStale) ipc::RemoveStale(title);
    if (presence != ipc::Presence::kLive) return 0;
    if (std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  log << "torvane-ptz: the copy already running did not close within " << timeoutMs / 1000 << " s\n";
  return kExitEarlierCopyRemains;
}

}  // namespace app
