/*
 * Owns the Qt application object and answers questions about the screen, the platform and the
 * focus. A termination signal goes as one byte from the C handler into a process-wide pipe, wakes
 * a socket notifier in the event loop and ends in the stored callback. The first
 * OnTerminationSignal call sets this path up, and the destructor takes it down ahead of Qt.
 */
#include "platform/ui/application.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/ui/qt_text.h"
#include "platform/ui/x11_keyboard.h"

namespace ui {

namespace {
// Read end, then write end; -1 stands for no pipe.
int g_signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
extern "C" void OnSignal(int signal) {
  const unsigned char byte = static_cast<unsigned char>(signal);
  if (g_signalPipe[1] >= 0) {
    [[maybe_unused]] ssize_t n = write(g_signalPipe[1], &byte, 1);
  }
}
}  // namespace

struct Application::SignalWatch {
  std::unique_ptr<QSocketNotifier> notifier;
  std::function<void()> onSignal;
  ~SignalWatch() {
    // Default actions come back before the pipe closes, so no later signal writes to a closed
    // descriptor.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, SIG_DFL);
    for (int& fd : g_signalPipe) {
      if (fd >= 0) close(fd);
      fd = -1;
    }
  }
};

Application::Application(int& argc, char** argv) : app_(std::make_unique<QApplication>(argc, argv)) {
  UseDetectableAutoRepeat();
}

Application::~Application() {
  // The notifier is a Qt object and has to go while the QApplication still exists.
  signals_.reset();
  app_.reset();
}

void Application::OnTerminationSignal(std::function<void()> onSignal) {
  if (!signals_) {
    // Non-blocking, so the handler never waits on a full pipe and the drain loop stops at an empty
    // one.
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signals_ = std::make_unique<SignalWatch>();
    signals_->notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signals_->notifier.get(), &QSocketNotifier::activated, [this] {
      unsigned char byte;
      // Draining everything turns several waiting signals into one call.
      while (read(g_signalPipe[0], &byte, 1) == 1) {
      }
      if (signals_->onSignal) signals_->onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
  }
  // A later call replaces just the callback.
  signals_->onSignal = std::move(onSignal);
}

void SetDesktopIdentity(std::string_view windowClass, std::string_view desktopEntry) {
  QCoreApplication::setApplicationName(ToQ(windowClass));
  QGuiApplication::setDesktopFileName(ToQ(desktopEntry));
}

Size ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize s = screen->size();
  return {s.width(), s.height()};
}

bool WindowPlacementKnown() {
  // The prefix also matches variants such as "wayland-egl".
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool TextFieldHasFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return !line->isReadOnly();
  if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) return !text->isReadOnly();
  return false;
}

}  // namespace ui
