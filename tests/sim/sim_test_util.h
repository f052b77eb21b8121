// Shared fixture of the simulated camera's tests: a virtual clock, the
// simulated camera installed as the device provider, and the real camera link
// opened on it the way the station's main window does.
#ifndef TORVANE_TESTS_SIM_SIM_TEST_UTIL_H
#define TORVANE_TESTS_SIM_SIM_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "sim/sim_camera.h"
#include "tests/support/subject_measure.h"

namespace sim_test {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr uint32_t kBgrSize = kWidth * kHeight * 3;

// A frame as the station holds it: bottom-up BGR, 1920-byte rows.
struct BgrFrame {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kBgrSize);
  // Top-down coordinates, as the picture is seen.
  const uint8_t* Pixel(int x, int y) const {
    return bytes.data() + (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
  }
  double MeanLuma() const;
  double RowMean(int y) const;
  // Mean red, green, blue over the whole frame.
  std::array<double, 3> MeanColour() const;
};

// A frame as the station's preview shows it with the setting RotationAngle:
// 0 as it is, 1 turned a quarter clockwise (T(u, v) = F(v, 479 - u), 480 wide
// and 640 tall), 2 counter-clockwise (T(u, v) = F(639 - v, u)). Top-down BGR.
struct ShownPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> bgr;
  uint8_t* Pixel(int x, int y) { return bgr.data() + (static_cast<size_t>(y) * width + x) * 3; }
  const uint8_t* Pixel(int x, int y) const { return bgr.data() + (static_cast<size_t>(y) * width + x) * 3; }
  testing_support::PictureRef Ref() const {
    return {bgr.data(), width, height, width * 3, testing_support::PixelOrder::kBgr};
  }
};
ShownPicture Shown(const BgrFrame& frame, int rotation);

struct Point {
  double x = 0, y = 0;
};
// Centroid of the subject's red badge (strongly red pixels), top-down
// coordinates; nullopt when fewer than a handful are in view.
std::optional<Point> FindBadge(const BgrFrame& frame);
std::optional<Point> FindBadge(const ShownPicture& picture);

class SimTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Installs a camera with this configuration and opens the link on it.
  void Open(const sim::SimCameraConfig& config = {});
  // The main window's stream set-up: 640 x 480, BGR out, JPEG at quality 75.
  void StartStream();
  void Command(int code) { ASSERT_EQ(CamSetProperty(PROP_COMMAND, code, 4), CAM_OK); }
  void SetArg(int value) { ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG, value, 4), CAM_OK); }
  void SetArg2(int value) { ASSERT_EQ(CamSetProperty(PROP_COMMAND_ARG2, value, 4), CAM_OK); }
  int Arg();
  int Arg2();
  // Positions as the station reads them back.
  int Zoom();
  // Pan and tilt decoded as 16-bit two's complement.
  std::pair<int, int> PanTilt();
  void Wait(int ms) { platform::Sleep(ms); }
  BgrFrame ReadFrame();

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(1000);
  std::optional<platform::ScopedClock> scopedClock_;
};

}  // namespace sim_test

#endif
