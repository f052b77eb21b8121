// A recording fake of the camera's driver for tests (and benchmarks).
//
// FakeDevice is the device behind the port: it logs every request (control
// code, input bytes, output size; frame reads with their size), answers the
// camera's register requests from a register file, returns a configurable
// information block, hands out queued frames, and lets a test script replies
// and failures. FakeDeviceProvider offers one or more FakeDevices by path.
// Handles opened on a FakeDevice share it; it counts the handles still open.
#ifndef TORVANE_TESTS_SUPPORT_FAKE_DEVICE_H
#define TORVANE_TESTS_SUPPORT_FAKE_DEVICE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace testing_support {

// The camera driver's codes and request header, spelled out independently of
// the camera link so tests check its bytes against a second source.
inline constexpr uint32_t kFakeControlCode = 0x22E000;
inline constexpr uint32_t kFakeInfoCode = 0x22E004;

struct ControlHeader {
  uint16_t direction = 0;  // 1 to the camera, 0 from it
  uint16_t request = 0;    // 0x60 write, 0x61 read
  uint16_t value = 0;
  uint16_t reg = 0;
  bool operator==(const ControlHeader&) const = default;
};

// The 8 bytes of a register write / read request as the driver expects them.
std::vector<uint8_t> WriteRequestBytes(uint16_t reg, uint16_t value);
std::vector<uint8_t> ReadRequestBytes(uint16_t reg);
// A 264-byte table write.
std::vector<uint8_t> TableRequestBytes(uint16_t reg, const std::vector<uint8_t>& table);
// The header of a request's input; nullopt when it is shorter than 8 bytes.
std::optional<ControlHeader> ParseHeader(const std::vector<uint8_t>& input);

struct FakeRequest {
  enum Kind { kControl, kRead };
  Kind kind = kControl;
  uint32_t code = 0;           // control code (0 for reads)
  std::vector<uint8_t> input;  // control input bytes
  uint32_t outputSize = 0;     // control output size, or the read's size

  std::optional<ControlHeader> Header() const { return ParseHeader(input); }
  bool IsRegisterWrite() const;  // an 8-byte write request
  bool IsRegisterRead() const;   // an 8-byte read request
  bool IsTableWrite() const;     // a write request with a payload
  std::vector<uint8_t> Payload() const;  // input after the header
};

// What a scripted request answers. `output` is copied up to the caller's
// output size; `returned` is the count reported (defaults to the bytes
// copied) and may lie in either direction.
struct FakeReply {
  bool ok = true;
  std::vector<uint8_t> output;
  std::optional<uint32_t> returned;
};

class FakeDevice : public std::enable_shared_from_this<FakeDevice> {
 public:
  using Script = std::function<std::optional<FakeReply>(const FakeRequest&)>;

  // ---- what the device holds
  void SetRegister(uint16_t reg, uint16_t value) { registers_[reg] = value; }
  uint16_t Register(uint16_t reg) const;  // 0 when never set
  // The last table written to a register (empty when none).
  std::vector<uint8_t> Table(uint16_t reg) const;
  // The block the information request returns (1542 zero bytes by default).
  void SetInfo(std::vector<uint8_t> block) { info_ = std::move(block); }
  // Sets the device's maximum picture size (registers 33 and 34).
  void SetMaxSize(uint16_t width, uint16_t height);

  // ---- frames: each read takes the next queued frame; with repeat the last
  // one stays. No frame queued: the read fails.
  void QueueFrame(std::vector<uint8_t> frame) { frames_.push_back(std::move(frame)); }
  void SetRepeatLastFrame(bool repeat) { repeatLast_ = repeat; }
  // A read reports this many bytes instead of what it copied (a lying driver).
  void SetClaimedReadBytes(std::optional<uint32_t> claimed) { claimedRead_ = claimed; }
  // The next `count` reads fail (-1: all of them).
  void FailReads(int count = -1) { failReads_ = count; }

  // ---- scripted control replies: the first script (in order of adding) that
  // answers wins; otherwise the register-file behaviour answers.
  void AddScript(Script script) { scripts_.push_back(std::move(script)); }
  void ClearScripts() { scripts_.clear(); }
  // Control requests with this code (and, when reg >= 0, this register)
  // fail, `count` times or always (-1).
  void FailControl(uint32_t code, int reg = -1, int count = -1);
  void ClearFailures() { failures_.clear(); }

  // ---- the log
  const std::vector<FakeRequest>& Log() const { return log_; }
  std::vector<FakeRequest> ControlLog() const;  // control requests only
  void ClearLog() { log_.clear(); }
  void SetLogging(bool on) { logging_ = on; }  // off for benchmarks
  int OpenHandles() const { return openHandles_; }

  // A new handle on this device.
  std::unique_ptr<platform::Device> OpenHandle();

  // The handle's operations.
  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned);
  bool Read(void* buffer, uint32_t size, uint32_t* read);

 private:
  friend class FakeHandle;
  struct Failure {
    uint32_t code;
    int reg;
    int count;
  };
  std::optional<FakeReply> Answer(const FakeRequest& request);

  std::map<uint16_t, uint16_t> registers_;
  std::map<uint16_t, std::vector<uint8_t>> tables_;
  std::vector<uint8_t> info_ = std::vector<uint8_t>(1542, 0);
  std::deque<std::vector<uint8_t>> frames_;
  bool repeatLast_ = false;
  std::optional<uint32_t> claimedRead_;
  int failReads_ = 0;
  std::vector<Script> scripts_;
  std::vector<Failure> failures_;
  std::vector<FakeRequest> log_;
  bool logging_ = true;
  int openHandles_ = 0;
};

class FakeDeviceProvider : public platform::DeviceProvider {
 public:
  // Offers `device` at `path` for the given interface class (the camera's by default).
  void Add(std::u16string path, std::shared_ptr<FakeDevice> device);
  void SetInterfaceClass(const platform::Guid& cls) { class_ = cls; }
  // Opening this path fails (as CreateFile would).
  void FailOpen(const std::u16string& path) { failOpen_.push_back(path); }

  std::vector<std::u16string> Interfaces(const platform::Guid& cls) override;
  std::unique_ptr<platform::Device> Open(const std::u16string& path) override;

  int EnumerationCount() const { return enumerations_; }
  const std::vector<std::u16string>& OpenedPaths() const { return opened_; }

 private:
  platform::Guid class_ = {0x84DC854A, 0x0A93, 0x4557, {0xBB, 0x17, 0x71, 0xAB, 0x4B, 0x1A, 0x0C, 0xB9}};
  std::vector<std::pair<std::u16string, std::shared_ptr<FakeDevice>>> devices_;
  std::vector<std::u16string> failOpen_;
  std::vector<std::u16string> opened_;
  int enumerations_ = 0;
};

// Installs a provider for the lifetime of the object; removes it afterwards.
class ScopedDeviceProvider {
 public:
  explicit ScopedDeviceProvider(std::shared_ptr<platform::DeviceProvider> provider) {
    platform::SetDeviceProvider(std::move(provider));
  }
  ~ScopedDeviceProvider() { platform::SetDeviceProvider(nullptr); }
  ScopedDeviceProvider(const ScopedDeviceProvider&) = delete;
  ScopedDeviceProvider& operator=(const ScopedDeviceProvider&) = delete;
};

}  // namespace testing_support

#endif  // TORVANE_TESTS_SUPPORT_FAKE_DEVICE_H
