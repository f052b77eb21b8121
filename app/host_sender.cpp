#include "app/host_sender.h"

#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"

namespace app {
namespace {

class IpcSender : public HostSender {
 public:
  void Send(uint64_t hostWindow, uint32_t message) override {
    // A host that went away is not an error of ours.
    ipc::SendMessage(ipc::WindowHandleName(hostWindow), message, 0, 0, kHostReplyTimeoutMs);
  }
};

}  // namespace

HostSender& WindowMessageSender() {
  static IpcSender sender;
  return sender;
}

}  // namespace app
