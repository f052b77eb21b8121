/*
 * A Qt read notifier runs the stored callback on each activation; destroying the watch deletes it.
 */
#include "platform/ui/fd_watch.h"

#include <QSocketNotifier>

namespace ui {

FdWatch::FdWatch(int fd, std::function<void()> onReadable)
    : notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)) {
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [call = std::move(onReadable)] { call(); });
}

FdWatch::~FdWatch() = default;

}  // namespace ui
