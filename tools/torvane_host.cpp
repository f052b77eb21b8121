// torvane-host: a reference host for the station. It finds the station by its
// window title, sends it one message, or registers and reports what the
// station tells it until the station closes.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/event_loop.h"
#include "platform/ipc/messages.h"
#include "platform/ipc/server.h"

namespace {

enum Exit {
  kDone = 0,
  kNotRunning = 1,    // no station found
  kNoAnswer = 2,      // found, but it did not answer in time
  kNoRuntimeDir = 3,  // no private runtime directory, or a foreign listener
  kVanished = 4,      // watch: the station ended without saying it closes
  kUsage = 64,
};

constexpr const char* kUsageText =
    "usage: torvane-host [--timeout MS] [--handle N] COMMAND\n"
    "\n"
    "Drives a running station (window \"Torvane PTZ Identity Camera\") the way a badge\n"
    "program does.\n"
    "\n"
    "commands:\n"
    "  register   register window N (--handle, default this process id) as the host (0x4C8)\n"
    "  show       show the station and start its preview (0x4FA)\n"
    "  hide       stop the preview, hide the station and save its settings (0x4D2)\n"
    "  close      close the station the orderly way (WM_CLOSE)\n"
    "  watch      register this process as the host and print each notification\n"
    "             (\"0x52C photo delivered\", \"0x52D station closed\") until the station closes\n"
    "\n"
    "options:\n"
    "  --timeout MS  how long to wait for the station's reply (default 5000)\n"
    "  --handle N    the window handle to register (register only)\n"
    "\n"
    "exit codes: 0 done, 1 station not running, 2 no reply in time, 3 no private runtime\n"
    "directory ($XDG_RUNTIME_DIR, mode 0700), 4 the station ended without closing (watch),\n"
    "64 usage error\n";

int Report(const ipc::SendResult& r) {
  switch (r.status) {
    case ipc::SendStatus::kReplied: return kDone;
    case ipc::SendStatus::kNoWindow:
      std::cerr << "torvane-host: the station is not running\n";
      return kNotRunning;
    case ipc::SendStatus::kNoRuntimeDir:
      std::cerr << "torvane-host: " << r.error << "\n";
      return kNoRuntimeDir;
    case ipc::SendStatus::kRefused:
      std::cerr << "torvane-host: the station's socket belongs to another user\n";
      return kNoRuntimeDir;
    default:
      std::cerr << "torvane-host: the station did not answer: " << ipc::StatusName(r.status) << "\n";
      return kNoAnswer;
  }
}

int Send(uint32_t message, uint64_t wParam, int timeoutMs) {
  return Report(ipc::SendMessage(ipc::kStationTitle, message, wParam, 0, timeoutMs));
}

const char* Meaning(uint32_t message) {
  switch (message) {
    case ipc::kMsgPhotoDelivered: return "photo delivered";
    case ipc::kMsgStationClosed: return "station closed";
    default: return "unknown message";
  }
}

int Watch(int timeoutMs) {
  const uint64_t handle = static_cast<uint64_t>(getpid());
  ipc::PollLoop loop;
  bool closed = false;
  ipc::Server window(loop, [&closed](const ipc::Frame& f) {
    std::printf("0x%X %s\n", f.message, Meaning(f.message));
    std::fflush(stdout);
    if (f.message == ipc::kMsgStationClosed) closed = true;
    return int64_t{0};
  });
  if (!window.Listen(ipc::WindowHandleName(handle))) {
    std::cerr << "torvane-host: cannot open a window socket: " << window.error() << "\n";
    return kNoRuntimeDir;
  }
  if (const int code = Send(ipc::kMsgRegisterHost, handle, timeoutMs); code != kDone) return code;
  std::printf("registered as window %llu\n", static_cast<unsigned long long>(handle));
  std::fflush(stdout);
  int quietRounds = 0;
  while (!closed) {
    loop.RunOnce(100);
    // Now and then make sure the station is still there; a crash sends nothing.
    if (!closed && ++quietRounds % 5 == 0 && ipc::Probe(ipc::kStationTitle) != ipc::Presence::kLive) {
      // It may have closed between our look and its message: one more round.
      loop.RunOnce(0);
      if (closed) break;
      std::cerr << "torvane-host: the station ended without closing\n";
      return kVanished;
    }
  }
  return kDone;
}

bool ParseNumber(const std::string& text, unsigned long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int timeoutMs = 5000;
  unsigned long long handle = static_cast<unsigned long long>(getpid());
  std::string command;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    unsigned long long n = 0;
    if (a == "--help" || a == "-h") {
      std::cout << kUsageText;
      return kDone;
    } else if (a == "--timeout" || a == "--handle") {
      if (i + 1 >= args.size() || !ParseNumber(args[i + 1], n) ||
          (a == "--timeout" && (n < 1 || n > 600000)) || (a == "--handle" && n == 0)) {
        std::cerr << "torvane-host: " << a << " needs a positive number\n\n" << kUsageText;
        return kUsage;
      }
      ++i;
      if (a == "--timeout") timeoutMs = static_cast<int>(n);
      else handle = n;
    } else if (command.empty() && a.rfind("-", 0) != 0) {
      command = a;
    } else {
      std::cerr << "torvane-host: unexpected '" << a << "'\n\n" << kUsageText;
      return kUsage;
    }
  }
  if (command == "register") return Send(ipc::kMsgRegisterHost, handle, timeoutMs);
  if (command == "show") return Send(ipc::kMsgShow, 0, timeoutMs);
  if (command == "hide") return Send(ipc::kMsgHide, 0, timeoutMs);
  if (command == "close") return Send(ipc::WM_CLOSE, 0, timeoutMs);
  if (command == "watch") return Watch(timeoutMs);
  std::cerr << "torvane-host: " << (command.empty() ? "no command" : "unknown command '" + command + "'")
            << "\n\n" << kUsageText;
  return kUsage;
}
