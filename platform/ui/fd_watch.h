// A call on the user-interface thread whenever a socket has data to read
// (or its peer hung up), for as long as the watch exists.
#ifndef TORVANE_PLATFORM_UI_FD_WATCH_H
#define TORVANE_PLATFORM_UI_FD_WATCH_H

#include <functional>
#include <memory>

class QSocketNotifier;

namespace ui {

class FdWatch {
 public:
  FdWatch(int fd, std::function<void()> onReadable);
  ~FdWatch();
  FdWatch(const FdWatch&) = delete;
  FdWatch& operator=(const FdWatch&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_FD_WATCH_H
