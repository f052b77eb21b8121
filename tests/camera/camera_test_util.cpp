/*
 * Supplies what the camera tests share: a reference tone table, a reduction of the device log to
 * comparable writes, and a fixture that puts a fake device behind the library. SetUp installs the
 * fake without opening it, which leaves a test free to prepare the device before it calls Open().
 * TearDown closes the link and removes the hooks and the provider, so no state leaks into the next
 * test.
 */
#include "tests/camera/camera_test_util.h"

#include <ostream>

namespace camera_test {

const uint8_t kOpenToneTable[256] = {
    0,   3,   6,   9,   13,  14,  17,  18,  20,  23,  25,  27,  29,  31,  34,  36,
    37,  39,  41,  43,  45,  47,  49,  50,  52,  54,  55,  57,  59,  60,  62,  63,
    65,  66,  68,  69,  70,  72,  73,  74,  76,  77,  78,  80,  81,  82,  83,  84,
    86,  87,  88,  89,  90,  91,  92,  94,  95,  96,  97,  98,  99,  100, 102, 103,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120,
    121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 135,
    136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 148, 149, 150,
    151, 152, 153, 154, 155, 156, 156, 157, 158, 158, 159, 160, 161, 161, 162, 163,
    164, 165, 166, 167, 167, 168, 169, 170, 171, 172, 172, 173, 174, 175, 176, 176,
    177, 178, 179, 180, 180, 181, 182, 183, 184, 184, 185, 186, 187, 188, 188, 189,
    190, 191, 191, 192, 193, 194, 194, 195, 196, 197, 198, 198, 199, 200, 201, 201,
    202, 203, 204, 204, 205, 206, 206, 207, 207, 208, 208, 209, 210, 211, 211, 212,
    213, 214, 214, 215, 216, 216, 217, 218, 219, 219, 220, 221, 221, 222, 223, 223,
    224, 225, 226, 226, 227, 228, 228, 229, 230, 230, 231, 232, 232, 233, 234, 235,
    235, 236, 237, 237, 238, 239, 239, 240, 241, 241, 242, 243, 243, 244, 245, 245,
    246, 247, 247, 248, 249, 249, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255,
};

// Lets gtest print readable entries when lists of writes differ. A negative value marks a table
// write, as set by Writes().
std::ostream& operator<<(std::ostream& os, const Write& w) {
  if (w.value < 0) return os << "table " << w.reg;
  return os << "reg " << w.reg << " = " << w.value;
}

// Keeps the order of the log and skips requests that are neither kind of write. A table's contents
// are not kept, only its register with -1 as the value.
std::vector<Write> Writes(const std::vector<FakeRequest>& log) {
  std::vector<Write> out;
  for (const FakeRequest& r : log) {
    if (r.IsRegisterWrite()) out.push_back({r.Header()->reg, r.Header()->value});
    if (r.IsTableWrite()) out.push_back({r.Header()->reg, -1});
  }
  return out;
}

void CameraTest::SetUp() {
  device_->SetMaxSize(640, 480);
  provider_->Add(u"\\\\?\\usb#vid_0000&pid_0001#cam0", device_);
  platform::SetDeviceProvider(provider_);
}

void CameraTest::TearDown() {
  // Closing comes first, while the fake provider is still installed, so that the handle count
  // below reflects a finished close.
  CamClose();
  cam_internal::SetTestHooks({});
  platform::SetDeviceProvider(nullptr);
  EXPECT_EQ(device_->OpenHandles(), 0) << "the link kept a handle after close";
}

void CameraTest::Open() {
  // A failure here returns from Open() only. When called from a fixture's SetUp, it also makes
  // gtest skip the test body.
  ASSERT_EQ(CamOpen(), CAM_OK);
  device_->ClearLog();
}

int CameraTest::GetInt(int number) {
  int value = -1;
  uint32_t length = 0;
  // The length is checked as well as the result, so a property of another size can't pass as an
  // int.
  EXPECT_EQ(CamGetProperty(number, &value, sizeof value, &length), CAM_OK) << "property " << number;
  EXPECT_EQ(length, sizeof value);
  return value;
}

}  // namespace camera_test
