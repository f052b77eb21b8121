#include "tests/app/x_display.h"

// Qt before Xlib: Xlib's macros (Status, CursorShape) break Qt's headers.
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

extern char** environ;

namespace x_test {
namespace {

bool OnPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

pid_t Run(std::vector<std::string> args, int stdoutFd) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool XDisplay::ToolsPresent() { return OnPath("Xvfb") && OnPath("xdotool"); }

namespace {

// Whether a client gets through to display `number` within timeoutMs.
bool DisplayTakesClients(const std::string& number, int timeoutMs) {
  const std::string name = ":" + number;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (Display* d = XOpenDisplay(name.c_str())) {
      XCloseDisplay(d);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace

XDisplay::XDisplay() {
  if (!ToolsPresent()) return;
  // A server that reported its display and then does not take clients (it
  // died, or another one took the number meanwhile) is replaced by another.
  for (int attempt = 0; attempt < 3 && number_ < 0; ++attempt) {
    std::string number = Start();
    if (number.empty()) continue;
    if (DisplayTakesClients(number, 10000)) {
      number_ = std::atoi(number.c_str());
      setenv("DISPLAY", (":" + number).c_str(), 1);
    } else {
      Stop();
    }
  }
}

std::string XDisplay::Start() {
  // The server picks a free display and writes its number to the pipe.
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end may itself be descriptor 3: close it before 3 is made the write end.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // -noreset: by default the server resets when its last client leaves, and
  // refuses the station that connects just then (the fixture's own tools come and go).
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) server_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  char c = 0;
  while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (server_ < 0) return {};
  if (number.empty()) Stop();
  return number;
}

void XDisplay::Stop() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    WaitFor(server_);
  }
  server_ = -1;
}

XDisplay::~XDisplay() { Stop(); }

unsigned long XDisplay::FindWindow(const std::string& title, int timeoutMs) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, fds[1]);
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    WaitFor(pid);
    if (!out.empty()) return std::strtoul(out.c_str(), nullptr, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

int XDisplay::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  return WaitFor(Run(all, -1));
}

Screenshot XDisplay::Grab(unsigned long window, int x, int y, int w, int h) const {
  Screenshot shot;
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return shot;
  // Only what the window holds: the server refuses a larger rectangle, and a
  // window resized meanwhile must give an empty shot, not end the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display.get(), window, &attributes)) return shot;
  w = std::min(w, attributes.width - x);
  h = std::min(h, attributes.height - y);
  if (w <= 0 || h <= 0) return shot;
  XImage* image = XGetImage(display.get(), window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.width = w;
  shot.height = h;
  shot.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      uint8_t* out = shot.rgb.data() + (static_cast<size_t>(row) * w + col) * 3;
      out[0] = static_cast<uint8_t>((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
      out[1] = static_cast<uint8_t>((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
      out[2] = static_cast<uint8_t>((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    }
  }
  XDestroyImage(image);
  return shot;
}

bool SavePng(const Screenshot& shot, const std::string& path) {
  if (shot.width <= 0) return false;
  const QImage image(shot.rgb.data(), shot.width, shot.height, shot.width * 3, QImage::Format_RGB888);
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace x_test
