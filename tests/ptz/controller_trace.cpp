/*
 * Puts a fake camera and a traced clock under the real camera link. SetUp installs both, Open
 * connects and empties the trace, and from then on a script on the device logs each matching
 * register access in the order it happens.
 */
#include "tests/ptz/controller_trace.h"

#include "camera/camera.h"

namespace trace_test {

using testing_support::FakeReply;
using testing_support::FakeRequest;

void TraceClock::Sleep(int ms) {
  // The pause is logged as requested, even a negative one, but the clock never runs backward.
  trace_->push_back("sleep " + std::to_string(ms));
  now_ += ms < 0 ? 0 : ms;
}

void ControllerTest::SetUp() {
  scopedClock_ = std::make_unique<platform::ScopedClock>(clock_);
  provider_->Add(u"\\\\?\\fake#camera#0", device_);
  platform::SetDeviceProvider(provider_);
  // Logs the controller's words; never answers, so the register file does.
  device_->AddScript([trace = trace_](const FakeRequest& r) -> std::optional<FakeReply> {
    const auto header = r.Header();
    if (!header) return std::nullopt;
    if (r.IsRegisterWrite()) {
      if (header->reg == 7) trace->push_back("cmd " + std::to_string(header->value));
      if (header->reg == 26) trace->push_back("arg " + std::to_string(header->value));
      if (header->reg == 4) trace->push_back("arg2 " + std::to_string(header->value));
    } else if (r.IsRegisterRead()) {
      if (header->reg == 26) trace->push_back("read arg");
      if (header->reg == 4) trace->push_back("read arg2");
    }
    return std::nullopt;
  });
}

void ControllerTest::TearDown() {
  // Closed first, while the fake provider and clock are still installed.
  CamClose();
  platform::SetDeviceProvider(nullptr);
  scopedClock_.reset();
}

void ControllerTest::Open() {
  // A failed ASSERT leaves only this function; the calling test runs on.
  ASSERT_EQ(CamOpen(), 0);
  trace_->clear();
}

void ControllerTest::AnswerCommand(int command, int reg, int value) {
  // Weak because the device keeps the script: a shared pointer inside it would keep the device
  // alive forever.
  std::weak_ptr<testing_support::FakeDevice> weak = device_;
  device_->AddScript([weak, command, reg, value](const FakeRequest& r) -> std::optional<FakeReply> {
    const auto header = r.Header();
    if (header && r.IsRegisterWrite() && header->reg == 7 && header->value == command) {
      if (auto device = weak.lock()) device->SetRegister(static_cast<uint16_t>(reg), static_cast<uint16_t>(value));
    }
    // Passes the write on, so it is still handled as usual.
    return std::nullopt;
  });
}

std::string Join(const Trace& trace) {
  std::string out;
  for (const std::string& s : trace) out += s + "; ";
  return out;
}

}  // namespace trace_test
