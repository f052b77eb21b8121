/*
 * Keeps two process-wide values, the published abilities and the preferred camera's name, behind
 * one mutex. Setters copy in and getters copy out under the lock, so callers never hold a
 * reference to the shared state.
 */
#include "platform/camera_abilities.h"

#include <mutex>

namespace platform {
namespace {

std::mutex& AbilitiesMutex() {
  static std::mutex m;
  return m;
}
CameraAbilities& Published() {
  static CameraAbilities a;
  return a;
}

}  // namespace

void PublishCameraAbilities(const CameraAbilities& abilities) {
  std::lock_guard<std::mutex> lock(AbilitiesMutex());
  Published() = abilities;
}

// A default-constructed value has pan, tilt and zoom true and an empty path.
void ClearCameraAbilities() { PublishCameraAbilities({}); }

CameraAbilities PublishedCameraAbilities() {
  std::lock_guard<std::mutex> lock(AbilitiesMutex());
  return Published();
}

namespace {
std::string& Preferred() {
  static std::string p;
  return p;
}
}  // namespace

void SetPreferredCamera(const std::string& stablePath) {
  std::lock_guard<std::mutex> lock(AbilitiesMutex());
  Preferred() = stablePath;
}

std::string PreferredCamera() {
  std::lock_guard<std::mutex> lock(AbilitiesMutex());
  return Preferred();
}

}  // namespace platform
