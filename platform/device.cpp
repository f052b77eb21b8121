#include "platform/device.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

// The provider may be swapped by a test thread while another holds a copy, so
// it is handed out by value under a lock.
std::mutex& ProviderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<DeviceProvider>& ProviderSlot() {
  static std::shared_ptr<DeviceProvider> provider;
  return provider;
}

}  // namespace

void SetDeviceProvider(std::shared_ptr<DeviceProvider> provider) {
  std::shared_ptr<DeviceProvider> old;
  {
    std::lock_guard<std::mutex> lock(ProviderMutex());
    old = std::exchange(ProviderSlot(), std::move(provider));
  }
  // `old` is released outside the lock: its destructor may do anything.
}

std::shared_ptr<DeviceProvider> GetDeviceProvider() {
  std::lock_guard<std::mutex> lock(ProviderMutex());
  return ProviderSlot();
}

}  // namespace platform
