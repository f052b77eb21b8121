// Where a window test leaves a picture for people to look at: the build's
// own folder, so that two runs side by side never write the same file.
#ifndef TORVANE_TESTS_APP_SHOT_PATH_H
#define TORVANE_TESTS_APP_SHOT_PATH_H

#include <filesystem>
#include <string>

inline std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(TORVANE_SCREENSHOT_DIR);
  return std::string(TORVANE_SCREENSHOT_DIR) + "/" + name;
}

#endif  // TORVANE_TESTS_APP_SHOT_PATH_H
