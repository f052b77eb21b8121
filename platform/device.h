// The driver port: how the station finds and talks to a camera.
//
// A DeviceProvider stands in for device-interface enumeration and for opening
// a path; a Device is one open handle with the two operations the camera
// driver offers (device control and a synchronous frame read). Closing a
// handle is destroying its Device. The station installs the simulated camera
// as the provider; tests install recording fakes.
#ifndef TORVANE_PLATFORM_DEVICE_H
#define TORVANE_PLATFORM_DEVICE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Guid {
  uint32_t data1;
  uint16_t data2, data3;
  uint8_t data4[8];
};

constexpr bool operator==(const Guid& a, const Guid& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.data4[i] != b.data4[i]) return false;
  }
  return true;
}

// A device-control code built the way the driver's codes are: device type,
// access, function and transfer method packed into one word.
constexpr uint32_t CtlCode(uint32_t deviceType, uint32_t function, uint32_t method,
                           uint32_t access) {
  return (deviceType << 16) | (access << 14) | (function << 2) | method;
}
inline constexpr uint32_t kMethodBuffered = 0;
inline constexpr uint32_t kFileReadWriteAccess = 3;

class Device {  // one open handle
 public:
  virtual ~Device() = default;
  // DeviceIoControl: false = request failed; *returned = output bytes written.
  // An implementation writes at most outSize bytes to out; callers still treat
  // *returned as a claim and never read past outSize on its word.
  virtual bool Control(uint32_t code, const void* in, uint32_t inSize, void* out,
                       uint32_t outSize, uint32_t* returned) = 0;
  // ReadFile: one call returns one frame; false = read failed. Writes at most
  // `size` bytes; *read is again only a claim.
  virtual bool Read(void* buffer, uint32_t size, uint32_t* read) = 0;
};

class DeviceProvider {  // what enumeration finds and opens
 public:
  virtual ~DeviceProvider() = default;
  virtual std::vector<std::u16string> Interfaces(const Guid& cls) = 0;  // present ones, in order
  virtual std::unique_ptr<Device> Open(const std::u16string& path) = 0;  // nullptr = CreateFile failed
};

// Process-wide provider. The station installs the simulated camera by default;
// tests install their own (a recording fake, a scripted failure). nullptr
// removes it: enumeration then finds nothing. Handles already open keep
// working; they do not depend on the provider that opened them.
void SetDeviceProvider(std::shared_ptr<DeviceProvider> provider);

// The installed provider, or nullptr when none is installed.
std::shared_ptr<DeviceProvider> GetDeviceProvider();

}  // namespace platform

#endif  // TORVANE_PLATFORM_DEVICE_H
