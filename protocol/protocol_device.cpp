/*
 * Decodes driver requests into register reads and writes and passes stream, command and frame work
 * to the camera head. Control checks that the camera is present, lets the head catch up with the
 * clock, then hands the request to Write or ReadRegister. A nonzero write to the stream register
 * starts streaming with the sizes stored by then, so those must be written first; Read delivers
 * frames only while streaming is on. Handles share the device, and its mutex guards the registers
 * and the streaming state.
 */
#include "protocol/protocol_device.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"

namespace protocol {
namespace {

// The request header: little-endian 16-bit words direction, request, value, register.
constexpr uint16_t kDirectionIn = 0, kDirectionOut = 1;
constexpr uint16_t kRequestWrite = 0x60, kRequestRead = 0x61;

// Shared ownership keeps the camera's state alive until the last handle on it is gone.
class Handle : public platform::Device {
 public:
  explicit Handle(std::shared_ptr<ProtocolDevice> device) : device_(std::move(device)) {}
  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned) override {
    return device_->Control(code, in, inSize, out, outSize, returned);
  }
  bool Read(void* buffer, uint32_t size, uint32_t* read) override { return device_->Read(buffer, size, read); }

 private:
  std::shared_ptr<ProtocolDevice> device_;
};

}  // namespace

ProtocolDevice::ProtocolDevice(std::unique_ptr<CameraHead> head, const std::array<uint16_t, 128>& quant)
    : head_(std::move(head)), info_(head_->Info()) {
  // Pads or cuts the head's block to the fixed size, so the copy in Control stays within it.
  info_.resize(kInfoSize, 0);
  // Identity table: each tone maps to itself until the station writes its own.
  for (int i = 0; i < 256; ++i) regs_.tone[i] = static_cast<uint8_t>(i);
  regs_.quant = quant;
  // Limits the size to what a 16-bit register holds: 70000 becomes 65535, where a bare cast would
  // wrap to 4464.
  regs_.words[kRegMaxWidth] = static_cast<uint16_t>(std::clamp(head_->MaxWidth(), 0, 0xFFFF));
  regs_.words[kRegMaxHeight] = static_cast<uint16_t>(std::clamp(head_->MaxHeight(), 0, 0xFFFF));
}

bool ProtocolDevice::Present() {
  std::lock_guard<std::mutex> lock(mutex_);
  return head_->Present(platform::NowMs());
}

bool ProtocolDevice::Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                             uint32_t* returned) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (returned != nullptr) *returned = 0;
  const int64_t now = platform::NowMs();
  if (!head_->Present(now)) {
    // Once the camera was found gone, frames need a new write to the stream register, even if it
    // is present again.
    streaming_ = false;
    return false;
  }
  if (code == kInfoCode) {
    if (out == nullptr || outSize < kInfoSize) return false;
    std::memcpy(out, info_.data(), kInfoSize);
    if (returned != nullptr) *returned = kInfoSize;
    return true;
  }
  if (code != kControlCode || in == nullptr || inSize < 8) return false;
  const auto* bytes = static_cast<const uint8_t*>(in);
  // Builds a word from bytes, low byte first, whatever the alignment of the input: 2C 01 gives
  // 0x012C, which is 300.
  auto word = [bytes](int i) { return static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
  const uint16_t direction = word(0), request = word(1), value = word(2), reg = word(3);
  head_->Advance(now);
  if (direction == kDirectionOut && request == kRequestWrite) {
    return Write(reg, value, bytes + 8, inSize - 8, now);
  }
  // A read request is the bare 8-byte header; extra bytes make it fail.
  if (direction == kDirectionIn && request == kRequestRead && inSize == 8) {
    return ReadRegister(reg, static_cast<uint8_t*>(out), outSize, returned);
  }
  return false;
}

bool ProtocolDevice::Read(void* buffer, uint32_t size, uint32_t* read) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (read != nullptr) *read = 0;
  const int64_t now = platform::NowMs();
  if (!head_->Present(now)) streaming_ = false;
  if (!streaming_ || buffer == nullptr) return false;
  head_->Advance(now);
  if (!head_->ReadFrame(regs_, lock, frame_)) return false;
  // A frame larger than the buffer is cut: 5000 bytes into 4096 return 4096, and the next call
  // asks the head for a frame again instead of continuing this one.
  const uint32_t n = static_cast<uint32_t>(std::min<size_t>(frame_.size(), size));
  std::memcpy(buffer, frame_.data(), n);
  if (read != nullptr) *read = n;
  return true;
}

bool ProtocolDevice::Write(uint16_t reg, uint16_t value, const uint8_t* payload, uint32_t payloadSize,
                           int64_t now) {
  if (reg >= 256 && reg <= 511) {
    std::vector<uint8_t>& stored = extended_[reg - 256];
    // Without a payload the value itself is stored, low byte first: 0x1234 becomes 34 12. A
    // payload is stored whole and the value is ignored.
    if (payloadSize == 0) {
      stored = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    } else {
      stored.assign(payload, payload + payloadSize);
    }
    return true;
  }
  if (reg >= 256) return false;
  if (reg == kRegTone || reg == kRegQuant) {
    // A table must come complete. It goes into its own array and leaves the register's word alone,
    // so ReadRegister does not return it.
    if (payloadSize != kTableSize) return false;
    if (reg == kRegTone) {
      std::memcpy(regs_.tone.data(), payload, kTableSize);
    } else {
      for (int i = 0; i < 128; ++i) {
        regs_.quant[i] = static_cast<uint16_t>(payload[2 * i] | payload[2 * i + 1] << 8);
      }
    }
    return true;
  }
  if (payloadSize != 0) return false;
  if (reg == kRegMaxWidth || reg == kRegMaxHeight) return false;  // fixed by the sensor
  const uint16_t before = regs_.words[reg];
  // Stored before the head is called, because StartStreaming and RunCommand are given the
  // registers and may look at them.
  regs_.words[reg] = value;
  if (reg == kRegStream) {
    if (value == 0) {
      if (streaming_) head_->StopStreaming();
      streaming_ = false;
      return true;
    }
    StreamSetup setup;
    setup.compressed = regs_.words[kRegCompression] != 0;
    setup.width = regs_.words[kRegImageWidth];
    setup.height = regs_.words[kRegImageHeight];
    // A window size of 0 means the picture's size, and the result is then capped at the sensor's
    // maximum. With picture width 640 and maximum 1280, a window width of 0 gives 640 and one of
    // 2000 gives 1280.
    setup.windowWidth = regs_.words[kRegWindowWidth] != 0 ? regs_.words[kRegWindowWidth] : setup.width;
    setup.windowHeight = regs_.words[kRegWindowHeight] != 0 ? regs_.words[kRegWindowHeight] : setup.height;
    setup.windowWidth = std::min<int>(setup.windowWidth, regs_.words[kRegMaxWidth]);
    setup.windowHeight = std::min<int>(setup.windowHeight, regs_.words[kRegMaxHeight]);
    // A start while streaming is a restart: the old stream ends first, so the head does not get
    // two starts in a row.
    if (streaming_) head_->StopStreaming();
    streaming_ = head_->StartStreaming(setup, regs_, now);
    if (!streaming_) regs_.words[reg] = before;
    return streaming_;
  }
  // The head has no result to return here, so the write succeeds whatever the command does;
  // answers come back through the registers.
  if (reg == kRegCommand) head_->RunCommand(value, regs_, now);
  return true;
}

bool ProtocolDevice::ReadRegister(uint16_t reg, uint8_t* out, uint32_t outSize, uint32_t* returned) {
  if (out == nullptr) return false;
  if (reg >= 256 && reg <= 511) {
    const std::vector<uint8_t>& stored = extended_[reg - 256];
    // An extended register that holds nothing reads as two zero bytes.
    const std::vector<uint8_t> zero(2, 0);
    const std::vector<uint8_t>& v = stored.empty() ? zero : stored;
    // A short buffer gets the leading bytes and the count copied, whereas a plain register below
    // fails unless two bytes fit.
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(v.size(), outSize));
    std::memcpy(out, v.data(), n);
    if (returned != nullptr) *returned = n;
    return true;
  }
  if (reg >= 256 || outSize < 2) return false;
  out[0] = static_cast<uint8_t>(regs_.words[reg]);
  out[1] = static_cast<uint8_t>(regs_.words[reg] >> 8);
  if (returned != nullptr) *returned = 2;
  return true;
}

std::unique_ptr<platform::Device> OpenHandle(std::shared_ptr<ProtocolDevice> device) {
  return std::make_unique<Handle>(std::move(device));
}

}  // namespace protocol
