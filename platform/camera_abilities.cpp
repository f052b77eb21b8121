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

void ClearCameraAbilities() { PublishCameraAbilities({}); }

CameraAbilities PublishedCameraAbilities() {
  std::lock_guard<std::mutex> lock(AbilitiesMutex());
  return Published();
}

}  // namespace platform
