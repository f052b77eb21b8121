/*
 * Keeps each camera's optics in its own registry key, whose path both loading and saving get from
 * CameraOpticsKey. Loading starts from the struct's defaults and overwrites a field when its
 * stored value has the right type and range. The calibration travels as one text value, written by
 * FormatCalibration and read back by ParseCalibration.
 */
#include "settings/camera_optics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/registry.h"

namespace settings {
namespace {

constexpr char kCamerasKey[] = "Software\\Torvane PTZ\\Cameras\\";

bool ReadDword(platform::HKEY key, const char* name, int* out) {
  uint8_t b[4] = {};
  uint32_t size = sizeof b;
  uint32_t type = 0;
  // The type is tested too, so a text value of up to four bytes is not taken for a number.
  if (platform::RegQueryValueEx(key, name, &type, b, &size) != platform::kRegSuccess || type != platform::REG_DWORD) {
    return false;
  }
  *out = static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

}  // namespace

std::string CameraOpticsKey(const std::string& identity) {
  std::string name = identity.empty() ? "unknown" : identity;
  for (char& c : name) {
    // A backslash would split the name into a deeper key. The cast keeps bytes from 0x80 up,
    // negative where char is signed, from counting as control characters.
    if (c == '\\' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  return kCamerasKey + name;
}

std::string FormatCalibration(const std::vector<std::pair<int, double>>& points) {
  std::string out;
  for (const auto& [zoom, factor] : points) {
    char item[64];
    // Four decimals are kept: (0, 97.5) and (5000, 40.25) give "0:97.5000;5000:40.2500".
    std::snprintf(item, sizeof item, "%s%d:%.4f", out.empty() ? "" : ";", zoom, factor);
    out += item;
  }
  return out;
}

std::vector<std::pair<int, double>> ParseCalibration(const std::string& text) {
  std::vector<std::pair<int, double>> points;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    int zoom = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + colon, zoom);
    // The number must end exactly at the colon, so "12x:3" is skipped.
    if (ec != std::errc() || end != item.data() + colon) continue;
    char* stop = nullptr;
    const std::string value = item.substr(colon + 1);
    const double factor = std::strtod(value.c_str(), &stop);
    // An empty value needs its own test, as strtod stops at its terminator just as after a full
    // parse.
    if (value.empty() || *stop != '\0' || !std::isfinite(factor) || factor <= 0) continue;
    points.emplace_back(zoom, factor);
  }
  // Orders by zoom, then by factor; duplicate zooms stay.
  std::sort(points.begin(), points.end());
  return points;
}

CameraOptics LoadCameraOptics(const std::string& identity) {
  CameraOptics optics;
  platform::HKEY key{};
  if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, CameraOpticsKey(identity), &key) != platform::kRegSuccess) {
    return optics;
  }
  int value = 0;
  if (ReadDword(key, "HorizontalFieldOfView", &value) && value > 0 && value < 180) optics.horizontalFovDegrees = value;
  if (ReadDword(key, "MaxMagnification", &value) && value >= 1 && value <= 100) optics.maxMagnification = value;
  char text[1024] = {};
  // One byte less than the zero-filled buffer, so a terminator remains.
  uint32_t size = sizeof text - 1;
  uint32_t type = 0;
  if (platform::RegQueryValueEx(key, "PanTiltCalibration", &type, text, &size) == platform::kRegSuccess &&
      type == platform::REG_SZ) {
    optics.calibration = ParseCalibration(std::string(text, ::strnlen(text, size)));
  }
  platform::RegCloseKey(key);
  return optics;
}

bool SaveCameraCalibration(const std::string& identity, const std::vector<std::pair<int, double>>& points) {
  platform::HKEY key{};
  if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, CameraOpticsKey(identity), &key) != platform::kRegSuccess) {
    return false;
  }
  const std::string text = FormatCalibration(points);
  const bool set = platform::RegSetValueEx(key, "PanTiltCalibration", platform::REG_SZ, text.c_str(),
                                           static_cast<uint32_t>(text.size() + 1)) == platform::kRegSuccess;
  // The close result counts as well: a failed close makes the save fail.
  const bool written = platform::RegCloseKey(key) == platform::kRegSuccess;
  return set && written;
}

}  // namespace settings
