// Shared fixture of the camera link's tests: a recording fake camera behind
// the device port, installed for each test and closed afterwards.
#ifndef TORVANE_TESTS_CAMERA_CAMERA_TEST_UTIL_H
#define TORVANE_TESTS_CAMERA_CAMERA_TEST_UTIL_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_internal.h"
#include "tests/support/fake_device.h"

namespace camera_test {

using testing_support::FakeDevice;
using testing_support::FakeDeviceProvider;
using testing_support::FakeReply;
using testing_support::FakeRequest;

// The camera's start-up tone table (lift 0, curve position 70).
extern const uint8_t kOpenToneTable[256];

// A register write as (register, value), or a table write as (register, -1).
struct Write {
  int reg;
  int value;
  bool operator==(const Write&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Write& w);

// The writes (register and table) in the log, in order.
std::vector<Write> Writes(const std::vector<FakeRequest>& log);

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the link on the fake and forgets the requests of the start-up.
  void Open();
  // A word property read with a 4-byte int, as the station reads them.
  int GetInt(int number);
  uint16_t Word(uint16_t CameraSettings::*field) { return cam_internal::State().settings.*field; }

  std::shared_ptr<FakeDevice> device_ = std::make_shared<FakeDevice>();
  std::shared_ptr<FakeDeviceProvider> provider_ = std::make_shared<FakeDeviceProvider>();
};

}  // namespace camera_test

#endif
