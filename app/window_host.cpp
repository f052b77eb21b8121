/*
 * Acts on the host's private messages to the main window and remembers which window to answer.
 */
#include "app/window_host.h"

#include "app/main_dialog.h"
#include "platform/ipc/messages.h"

namespace app {

bool WindowHost::Hand(const ui::Message& message) {
  if (message.msg != ui::Msg::kPrivate) return false;
  switch (static_cast<uint32_t>(message.id)) {
    case ipc::kMsgRegisterHost:
      // A later registration replaces the earlier one, and a wParam of 0 leaves no host
      // registered, which makes Notify do nothing.
      window_ = static_cast<uint64_t>(message.wParam);
      dlg_.m_Settings.Capture_Type = 0;
      return true;
    case ipc::kMsgShow:
      dlg_.m_Settings.Capture_Type = 0;
      dlg_.ShowForHost();
      return true;
    case ipc::kMsgHide:
      dlg_.m_Settings.Capture_Type = 0;
      dlg_.HideForHost();
      return true;
    default:
      return false;
  }
}

void WindowHost::Notify(uint32_t message) {
  if (window_ != 0) sender_->Send(window_, message);
}

}  // namespace app
