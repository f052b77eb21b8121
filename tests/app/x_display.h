// A private X server for a test, with real input through xdotool and the
// window's pixels read back from the server: what an operator's keyboard and
// mouse do and what the screen then shows.
#ifndef TORVANE_TESTS_APP_X_DISPLAY_H
#define TORVANE_TESTS_APP_X_DISPLAY_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace x_test {

// Top-down RGB pixels.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* Pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

class XDisplay {
 public:
  // Starts Xvfb on a free display, once it takes clients sets DISPLAY for
  // this process and its children. Ok() tells whether it came up; a test
  // without Xvfb or xdotool skips.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  static bool ToolsPresent();
  bool Ok() const { return number_ >= 0; }

  // The visible window with exactly this title (0 when none within timeoutMs).
  unsigned long FindWindow(const std::string& title, int timeoutMs) const;
  // xdotool with these arguments; its exit code.
  int Xdotool(const std::vector<std::string>& args) const;
  // The window's client pixels from (x, y), w x h.
  Screenshot Grab(unsigned long window, int x, int y, int w, int h) const;

 private:
  // One server; the number it reported (empty when it did not start).
  std::string Start();
  void Stop();

  int number_ = -1;
  pid_t server_ = -1;
};

// Writes the screenshot as a PNG (for people to look at); false on failure.
bool SavePng(const Screenshot& shot, const std::string& path);

}  // namespace x_test

#endif  // TORVANE_TESTS_APP_X_DISPLAY_H
