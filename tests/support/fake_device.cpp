/*
 * Simulates a camera driver in memory: requests are logged, then answered from stored registers,
 * tables and queued frames, or made to fail on demand. FakeDeviceProvider looks a device up by
 * path and returns a FakeHandle, which forwards Control and Read to the FakeDevice; Control gets
 * its reply from Answer and copies it out. Handles on one device share its state, so a register
 * written through one is read back through another.
 */
#include "tests/support/fake_device.h"

#include <algorithm>
#include <cstring>

namespace testing_support {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t Get16(const std::vector<uint8_t>& in, size_t at) {
  return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}

// Fields go out in this order, low byte first: WriteRequestBytes(33, 640) gives 01 00 60 00 80 02
// 21 00.
std::vector<uint8_t> HeaderBytes(uint16_t direction, uint16_t request, uint16_t value, uint16_t reg) {
  std::vector<uint8_t> out;
  Put16(out, direction);
  Put16(out, request);
  Put16(out, value);
  Put16(out, reg);
  return out;
}

}  // namespace

// The shared_ptr keeps the device alive as long as a handle exists. The open count follows the
// handle's lifetime, so a test can spot one left open.
class FakeHandle : public platform::Device {
 public:
  explicit FakeHandle(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {
    ++device_->openHandles_;
  }
  ~FakeHandle() override { --device_->openHandles_; }
  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned) override {
    return device_->Control(code, in, inSize, out, outSize, returned);
  }
  bool Read(void* buffer, uint32_t size, uint32_t* read) override {
    return device_->Read(buffer, size, read);
  }

 private:
  std::shared_ptr<FakeDevice> device_;
};

std::vector<uint8_t> WriteRequestBytes(uint16_t reg, uint16_t value) {
  return HeaderBytes(1, 0x60, value, reg);
}

std::vector<uint8_t> ReadRequestBytes(uint16_t reg) { return HeaderBytes(0, 0x61, 0, reg); }

// An empty table leaves just the 8-byte header, which then counts as a register write of 0.
std::vector<uint8_t> TableRequestBytes(uint16_t reg, const std::vector<uint8_t>& table) {
  std::vector<uint8_t> out = HeaderBytes(1, 0x60, 0, reg);
  out.insert(out.end(), table.begin(), table.end());
  return out;
}

std::optional<ControlHeader> ParseHeader(const std::vector<uint8_t>& input) {
  if (input.size() < 8) return std::nullopt;
  return ControlHeader{Get16(input, 0), Get16(input, 2), Get16(input, 4), Get16(input, 6)};
}

bool FakeRequest::IsRegisterWrite() const {
  auto h = Header();
  return kind == kControl && code == kFakeControlCode && input.size() == 8 && h &&
         h->direction == 1 && h->request == 0x60;
}

bool FakeRequest::IsRegisterRead() const {
  auto h = Header();
  return kind == kControl && code == kFakeControlCode && input.size() == 8 && h &&
         h->direction == 0 && h->request == 0x61;
}

// Has the same header values as a register write; the length alone tells them apart.
bool FakeRequest::IsTableWrite() const {
  auto h = Header();
  return kind == kControl && code == kFakeControlCode && input.size() > 8 && h &&
         h->direction == 1 && h->request == 0x60;
}

std::vector<uint8_t> FakeRequest::Payload() const {
  if (input.size() <= 8) return {};
  return std::vector<uint8_t>(input.begin() + 8, input.end());
}

uint16_t FakeDevice::Register(uint16_t reg) const {
  auto it = registers_.find(reg);
  return it == registers_.end() ? 0 : it->second;
}

std::vector<uint8_t> FakeDevice::Table(uint16_t reg) const {
  auto it = tables_.find(reg);
  return it == tables_.end() ? std::vector<uint8_t>{} : it->second;
}

void FakeDevice::SetMaxSize(uint16_t width, uint16_t height) {
  SetRegister(33, width);
  SetRegister(34, height);
}

// Rules add up rather than replace each other, and Answer uses the first match that has count
// left. A count of 0 never fires.
void FakeDevice::FailControl(uint32_t code, int reg, int count) {
  failures_.push_back({code, reg, count});
}

std::vector<FakeRequest> FakeDevice::ControlLog() const {
  std::vector<FakeRequest> out;
  for (const FakeRequest& r : log_) {
    if (r.kind == FakeRequest::kControl) out.push_back(r);
  }
  return out;
}

// shared_from_this needs a device already owned by a shared_ptr; on any other it throws
// std::bad_weak_ptr.
std::unique_ptr<platform::Device> FakeDevice::OpenHandle() {
  return std::make_unique<FakeHandle>(shared_from_this());
}

// Scripts come first, then failure rules, the information block and last the registers. A script
// that replies therefore hides a matching failure and leaves its count untouched.
std::optional<FakeReply> FakeDevice::Answer(const FakeRequest& request) {
  for (const Script& script : scripts_) {
    if (std::optional<FakeReply> reply = script(request)) return reply;
  }
  auto header = request.Header();
  for (Failure& f : failures_) {
    // Spent rules stay in the list at 0. After FailControl(code, 33, 2), two requests for register
    // 33 fail, taking the count from 2 to 0, and the third passes on; -1 is never decremented.
    if (f.count == 0 || f.code != request.code) continue;
    if (f.reg >= 0 && (!header || header->reg != f.reg)) continue;
    if (f.count > 0) --f.count;
    return FakeReply{false, {}, 0};
  }
  if (request.code == kFakeInfoCode) return FakeReply{true, info_, std::nullopt};
  if (request.code != kFakeControlCode || !header) return FakeReply{false, {}, 0};
  if (header->direction == 1 && header->request == 0x60) {
    if (request.input.size() > 8) {
      tables_[header->reg] = request.Payload();
    } else {
      registers_[header->reg] = header->value;
    }
    return FakeReply{};
  }
  if (header->direction == 0 && header->request == 0x61) {
    std::vector<uint8_t> value;
    Put16(value, Register(header->reg));
    // Pads with zeros to the size asked for: a register holding 640, read with outputSize 4, gives
    // 80 02 00 00. For a size below 2 both bytes stay, and Control cuts the copy.
    value.resize(std::max<size_t>(value.size(), request.outputSize), 0);
    return FakeReply{true, value, std::nullopt};
  }
  return FakeReply{false, {}, 0};
}

bool FakeDevice::Control(uint32_t code, const void* in, uint32_t inSize, void* out,
                         uint32_t outSize, uint32_t* returned) {
  FakeRequest request;
  request.kind = FakeRequest::kControl;
  request.code = code;
  if (in && inSize) {
    const auto* bytes = static_cast<const uint8_t*>(in);
    request.input.assign(bytes, bytes + inSize);
  }
  request.outputSize = outSize;
  // Logged before it is answered, so failed requests are recorded too and a script can already
  // find its own request in the log.
  if (logging_) log_.push_back(request);

  std::optional<FakeReply> reply = Answer(request);
  if (!reply || !reply->ok) {
    if (returned) *returned = 0;
    return false;
  }
  const uint32_t copied = static_cast<uint32_t>(std::min<size_t>(reply->output.size(), outSize));
  if (copied && out) std::memcpy(out, reply->output.data(), copied);
  if (returned) *returned = reply->returned.value_or(copied);
  return true;
}

bool FakeDevice::Read(void* buffer, uint32_t size, uint32_t* read) {
  if (logging_) log_.push_back(FakeRequest{FakeRequest::kRead, 0, {}, size});
  if (read) *read = 0;
  // A forced failure leaves the queue alone, so the waiting frame goes to the next read that
  // succeeds.
  if (failReads_ != 0) {
    if (failReads_ > 0) --failReads_;
    return false;
  }
  if (frames_.empty()) return false;
  const std::vector<uint8_t>& frame = frames_.front();
  const uint32_t copied = static_cast<uint32_t>(std::min<size_t>(frame.size(), size));
  if (copied && buffer) std::memcpy(buffer, frame.data(), copied);
  if (read) *read = claimedRead_.value_or(copied);
  // Must follow the copy, since frame refers to the front of the queue. When a short buffer took
  // only the start of a frame, popping drops the rest; the next read does not continue it.
  if (!(repeatLast_ && frames_.size() == 1)) frames_.pop_front();
  return true;
}

void FakeDeviceProvider::Add(std::u16string path, std::shared_ptr<FakeDevice> device) {
  devices_.emplace_back(std::move(path), std::move(device));
}

std::vector<std::u16string> FakeDeviceProvider::Interfaces(const platform::Guid& cls) {
  // Counted before the class check, so enumerations that find nothing show up as well.
  ++enumerations_;
  std::vector<std::u16string> out;
  if (!(cls == class_)) return out;
  for (const auto& [path, device] : devices_) out.push_back(path);
  return out;
}

std::unique_ptr<platform::Device> FakeDeviceProvider::Open(const std::u16string& path) {
  // Recorded before the outcome is known, so OpenedPaths also holds failed attempts.
  opened_.push_back(path);
  if (std::find(failOpen_.begin(), failOpen_.end(), path) != failOpen_.end()) return nullptr;
  // If a path was added twice, the device added first is opened, though Interfaces lists the path
  // both times.
  for (const auto& [p, device] : devices_) {
    if (p == path) return device->OpenHandle();
  }
  return nullptr;
}

}  // namespace testing_support
