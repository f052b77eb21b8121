// The station executable on a private X server, driven as an operator drives
// it: stored settings written to its registry file, then real clicks and key
// presses through xdotool, and the window's pixels read back from the server.
#ifndef TORVANE_TESTS_APP_STATION_ON_X_H
#define TORVANE_TESTS_APP_STATION_ON_X_H

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/x_display.h"

namespace x_test {

// A stored value: a number (dword) or a text.
using Stored = std::map<std::string, std::variant<int, std::string>>;

class StationOnX : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The station started with these stored settings and options, its window
  // found and focused. `rotation` and `interface` are also written as stored
  // values; they decide the preview's size and the column's layout.
  void Launch(int rotation, int interface, Stored stored, const std::vector<std::string>& args);
  // The station asked to quit and waited for, so that the next Launch starts
  // afresh on the same X server; its log is kept as station-N.log.
  void Stop();

  int Width() const { return turned_ ? 480 : 624; }
  int Height() const { return turned_ ? 600 : 468; }
  // "Home", at the top of the column in either layout.
  std::pair<int, int> HomeButton() const {
    return interface_ == 0 ? std::pair{Width() + 57, 17} : std::pair{Width() + 53, 141};
  }

  void Click(int x, int y);
  void Key(const std::string& key);

  Screenshot Preview() const { return display_->Grab(window_, 0, 0, Width(), Height()); }
  Screenshot Grab(int w, int h) const { return display_->Grab(window_, 0, 0, w, h); }
  Screenshot Window() const { return Grab(Width() + 130, Height() + 60); }
  void Shoot(const std::string& name, const Screenshot& shot) const;

  // The first match of `pattern`'s group 1 in the station's output ("" when
  // none within timeoutMs).
  std::string LogMatch(const std::string& pattern, int timeoutMs) const;
  // The outcome line the station writes when a framing ends.
  std::string Outcome(int timeoutMs) const { return LogMatch("framing: ([^\\n]*)", timeoutMs); }

  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<test_process::PrivateRuntimeDir> runtime_;
  std::filesystem::path dir_;
  test_process::Child station_;
  unsigned long window_ = 0;
  bool turned_ = false;
  int interface_ = 1;
};

}  // namespace x_test

#endif  // TORVANE_TESTS_APP_STATION_ON_X_H
