// The camera's driver protocol from the device's side: the information
// request, register reads and writes (16-bit registers, the two 256-byte
// tables, extended registers 256..511), streaming on and off, the controller
// behind register 7 with its argument words ARG and ARG2, and frame reads.
//
// A ProtocolDevice keeps the registers and decodes the requests; what a
// camera does with them (motors and a scene, or a V4L2 device) is its
// CameraHead. Every handle on one camera shares one ProtocolDevice; calls are
// serialised by its lock, which a head may release while it waits for a frame.
#ifndef TORVANE_PROTOCOL_PROTOCOL_DEVICE_H
#define TORVANE_PROTOCOL_PROTOCOL_DEVICE_H

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/device.h"

namespace protocol {

// The driver's codes and the camera's interface class.
inline constexpr uint32_t kControlCode = 0x22E000;
inline constexpr uint32_t kInfoCode = 0x22E004;
inline constexpr platform::Guid kCameraGuid = {
    0x84DC854A, 0x0A93, 0x4557, {0xBB, 0x17, 0x71, 0xAB, 0x4B, 0x1A, 0x0C, 0xB9}};
inline constexpr size_t kInfoSize = 1542;
inline constexpr size_t kTableSize = 256;

// Registers with a meaning to the camera.
enum : int {
  kRegArg2 = 4,
  kRegStream = 6,
  kRegCommand = 7,
  kRegCompression = 10,
  kRegTone = 13,
  kRegQuant = 25,
  kRegArg = 26,
  kRegWindowWidth = 27,
  kRegWindowHeight = 28,
  kRegImageWidth = 29,
  kRegImageHeight = 30,
  kRegMaxWidth = 33,
  kRegMaxHeight = 34,
};

// What the camera holds that a head reads and answers through.
struct Registers {
  std::array<uint16_t, 256> words{};
  std::array<uint8_t, 256> tone{};        // register 13
  std::array<uint16_t, 128> quant{};      // register 25: luma then chroma, zig-zag order
  int16_t Arg() const { return static_cast<int16_t>(words[kRegArg]); }
  int16_t Arg2() const { return static_cast<int16_t>(words[kRegArg2]); }
  void SetArg(int value) { words[kRegArg] = static_cast<uint16_t>(value); }
  void SetArg2(int value) { words[kRegArg2] = static_cast<uint16_t>(value); }
};

// The stream as the registers asked for it when streaming was switched on.
struct StreamSetup {
  bool compressed = true;
  int width = 0, height = 0;              // the picture (registers 29, 30)
  int windowWidth = 0, windowHeight = 0;  // the sensor window, within the maximum
};

class CameraHead {
 public:
  virtual ~CameraHead() = default;
  // The 1542-byte information block.
  virtual std::vector<uint8_t> Info() = 0;
  // The sensor's maximum size (registers 33 and 34, fixed).
  virtual int MaxWidth() = 0;
  virtual int MaxHeight() = 0;
  // False once the camera is gone: every request fails from then on.
  virtual bool Present(int64_t nowMs) = 0;
  // Before each request: whatever runs on the clock catches up.
  virtual void Advance(int64_t nowMs) { (void)nowMs; }
  // False: the write of register 6 fails.
  virtual bool StartStreaming(const StreamSetup& setup, Registers& regs, int64_t nowMs) = 0;
  virtual void StopStreaming() = 0;
  virtual void RunCommand(uint16_t command, Registers& regs, int64_t nowMs) = 0;
  // One frame into `frame`; false when none came. `lock` holds the device's
  // lock and may be released while waiting (and must be held on return).
  virtual bool ReadFrame(Registers& regs, std::unique_lock<std::mutex>& lock, std::vector<uint8_t>& frame) = 0;
};

class ProtocolDevice {
 public:
  // `quant` is what register 25 holds until the station writes its own.
  ProtocolDevice(std::unique_ptr<CameraHead> head, const std::array<uint16_t, 128>& quant);

  bool Present();
  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned);
  bool Read(void* buffer, uint32_t size, uint32_t* read);

 private:
  bool Write(uint16_t reg, uint16_t value, const uint8_t* payload, uint32_t payloadSize, int64_t now);
  bool ReadRegister(uint16_t reg, uint8_t* out, uint32_t outSize, uint32_t* returned);

  std::mutex mutex_;
  std::unique_ptr<CameraHead> head_;
  std::vector<uint8_t> info_;
  Registers regs_;
  std::array<std::vector<uint8_t>, 256> extended_{};
  bool streaming_ = false;
  std::vector<uint8_t> frame_;
};

// A handle: Device calls go to the shared ProtocolDevice.
std::unique_ptr<platform::Device> OpenHandle(std::shared_ptr<ProtocolDevice> device);

}  // namespace protocol

#endif  // TORVANE_PROTOCOL_PROTOCOL_DEVICE_H
