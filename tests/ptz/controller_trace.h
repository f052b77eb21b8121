// A recording fake camera and a clock that write one trace: the controller's
// words as they are sent (commands, ARG, ARG2), the reads of ARG and ARG2,
// and every pause, in order. Other register traffic is left out.
#ifndef TORVANE_TESTS_PTZ_CONTROLLER_TRACE_H
#define TORVANE_TESTS_PTZ_CONTROLLER_TRACE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/fake_device.h"

namespace trace_test {

// "cmd 137", "arg 5", "arg2 5", "read arg", "read arg2", "sleep 100".
using Trace = std::vector<std::string>;

class TraceClock : public platform::Clock {
 public:
  explicit TraceClock(std::shared_ptr<Trace> trace) : trace_(std::move(trace)) {}
  void Sleep(int ms) override;
  int64_t NowMs() override { return now_; }
  // Time passing without a pause of the code under test (not traced).
  void Advance(int64_t ms) { now_ += ms; }

 private:
  std::shared_ptr<Trace> trace_;
  int64_t now_ = 0;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the camera link on the fake and clears the trace.
  void Open();
  // When `command` is written, the fake sets register `reg` to `value`
  // (26 is ARG, 4 is ARG2).
  void AnswerCommand(int command, int reg, int value);
  const Trace& Steps() const { return *trace_; }
  void ClearSteps() { trace_->clear(); }
  TraceClock& Clock() { return *clock_; }

  std::shared_ptr<Trace> trace_ = std::make_shared<Trace>();
  std::shared_ptr<testing_support::FakeDevice> device_ = std::make_shared<testing_support::FakeDevice>();
  std::shared_ptr<testing_support::FakeDeviceProvider> provider_ =
      std::make_shared<testing_support::FakeDeviceProvider>();

 private:
  std::shared_ptr<TraceClock> clock_ = std::make_shared<TraceClock>(trace_);
  std::unique_ptr<platform::ScopedClock> scopedClock_;
};

// Joins a trace for readable failure messages.
std::string Join(const Trace& trace);

}  // namespace trace_test

#endif  // TORVANE_TESTS_PTZ_CONTROLLER_TRACE_H
