/*
 * Runs the station as a child process and gives a test the means to drive and observe it. SetUp
 * provides the display and the folders, and Launch fills station_ and window_, on which clicks,
 * grabs and log searches then depend. Stop clears both, so a test can launch again with other
 * settings on the same display. TearDown ends a station that is still running.
 */
#include "tests/app/station_on_x.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <thread>

namespace x_test {

namespace fs = std::filesystem;

constexpr char kTitle[] = "Torvane PTZ Identity Camera";

void StationOnX::SetUp() {
  // A skip leaves SetUp here, but TearDown still runs, so it has to cope with a null display and
  // an empty dir_.
  if (!XDisplay::ToolsPresent()) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_ = std::make_unique<XDisplay>();
  ASSERT_TRUE(display_->Ok()) << "Xvfb did not start";
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  dir_ = fs::temp_directory_path() /
         ("torvane_x_" + std::to_string(getpid()) + "_" + std::regex_replace(name, std::regex("[^A-Za-z0-9_]"), "_"));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  runtime_ = std::make_unique<test_process::PrivateRuntimeDir>();
}

void StationOnX::TearDown() {
  // The process has to end before its runtime folder and display are taken away.
  if (station_.pid > 0 && test_process::Running(station_)) {
    kill(station_.pid, SIGTERM);
    test_process::Wait(station_, 10000);
  }
  runtime_.reset();
  display_.reset();
  // After a failure the folder stays, with the station's log and registry file for inspection.
  if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
}

void StationOnX::Launch(int rotation, int interface, Stored stored, const std::vector<std::string>& args) {
  // These overwrite entries of the same name in stored; the arguments win.
  stored["RotationAngle"] = rotation;
  stored["Interface"] = interface;
  {
    // The surrounding block closes the stream, so the file is complete before the station starts.
    std::ofstream reg(dir_ / "registry.reg");
    reg << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
    for (const auto& [name, value] : stored) {
      if (const int* number = std::get_if<int>(&value)) {
        char line[96];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", name.c_str(), static_cast<unsigned>(*number));
        reg << line;
      } else {
        // Test paths hold no quotes; backslashes are the format's escape.
        reg << '"' << name << "\"=\"" << std::regex_replace(std::get<std::string>(value), std::regex(R"(\\)"), R"(\\)")
            << "\"\r\n";
      }
    }
  }
  setenv("TORVANE_REGISTRY", (dir_ / "registry.reg").c_str(), 1);
  station_ = test_process::Spawn(TORVANE_STATION_EXE, args, dir_ / "station.log");
  ASSERT_GT(station_.pid, 0);
  window_ = display_->FindWindow(kTitle, 30000);
  // A fatal assertion leaves only Launch, not the test that called it; window_ is then 0.
  ASSERT_NE(window_, 0u) << test_process::Read(dir_ / "station.log");
  display_->Xdotool({"windowfocus", "--sync", std::to_string(window_)});
  turned_ = rotation != 0;
  interface_ = interface;
  std::this_thread::sleep_for(std::chrono::seconds(2));
}

void StationOnX::Stop() {
  if (station_.pid > 0 && test_process::Running(station_)) {
    kill(station_.pid, SIGTERM);
    test_process::Wait(station_, 10000);
  }
  // Forgetting the process keeps TearDown from signalling a pid that has already been waited for.
  station_ = {};
  window_ = 0;
  // The counter is shared by the whole test process, so numbering goes on from one test to the
  // next. A failed rename is ignored.
  static int stopped = 0;
  std::error_code ignored;
  fs::rename(dir_ / "station.log", dir_ / ("station-" + std::to_string(++stopped) + ".log"), ignored);
}

void StationOnX::Click(int x, int y) {
  display_->Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  display_->Xdotool({"click", "1"});
}

void StationOnX::Key(const std::string& key) { display_->Xdotool({"key", key}); }

void StationOnX::Shoot(const std::string& name, const Screenshot& shot) const {
  fs::create_directories(TORVANE_SCREENSHOT_DIR);
  SavePng(shot, std::string(TORVANE_SCREENSHOT_DIR) + "/" + name + ".png");
}

std::string StationOnX::LogMatch(const std::string& pattern, int timeoutMs) const {
  const std::regex re(pattern);
  std::string line;
  test_process::WaitUntil(
      [&] {
        std::smatch found;
        // The whole log is read again at each poll, so a line written before the call matches too.
        // A pattern without a group gives "", just like a timeout.
        const std::string log = test_process::Read(dir_ / "station.log");
        if (!std::regex_search(log, found, re)) return false;
        line = found[1];
        return true;
      },
      timeoutMs);
  return line;
}

}  // namespace x_test
