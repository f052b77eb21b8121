// The host that registered by its window (the window-message badge program):
// its registration and its show and hide, each of which switches the output
// to the clipboard, and the messages the station sends it.
#ifndef TORVANE_APP_WINDOW_HOST_H
#define TORVANE_APP_WINDOW_HOST_H

#include <cstdint>

#include "app/host_sender.h"
#include "platform/ui/message.h"

namespace app {

class CKAPLOR09Dlg;

class WindowHost {
 public:
  explicit WindowHost(CKAPLOR09Dlg& dlg) : dlg_(dlg) {}

  // The host's own messages to the window; false for any other.
  bool Hand(const ui::Message& message);
  bool Registered() const { return window_ != 0; }
  // Sends message to the registered host and waits for it (bounded); nothing
  // while no host is registered.
  void Notify(uint32_t message);
  void SetSender(HostSender& sender) { sender_ = &sender; }

 private:
  CKAPLOR09Dlg& dlg_;
  uint64_t window_ = 0;  // the registered host's window; 0 while none
  HostSender* sender_ = &WindowMessageSender();
};

}  // namespace app

#endif  // TORVANE_APP_WINDOW_HOST_H
