/*
 * Measures frames, finds the red badge in them and drives the camera link for the tests. Open
 * comes first, then StartStream, and only then ReadFrame; TearDown closes the link and takes the
 * device provider away. An ASSERT that fails in Open, StartStream or a setter leaves only that
 * helper, so the test itself runs on. Position queries answer through the same two argument
 * properties that the setters write, so the answer must be read before the next setter.
 */
#include "tests/sim/sim_test_util.h"

namespace sim_test {

double BgrFrame::MeanLuma() const {
  double sum = 0;
  for (size_t i = 0; i < bytes.size(); i += 3) sum += 0.114 * bytes[i] + 0.587 * bytes[i + 1] + 0.299 * bytes[i + 2];
  return sum / (kWidth * kHeight);
}

double BgrFrame::RowMean(int y) const {
  double sum = 0;
  for (int x = 0; x < kWidth; ++x) {
    const uint8_t* p = Pixel(x, y);
    sum += p[0] + p[1] + p[2];
  }
  return sum / (kWidth * 3);
}

std::array<double, 3> BgrFrame::MeanColour() const {
  std::array<double, 3> sum{};
  for (size_t i = 0; i < bytes.size(); i += 3) {
    sum[0] += bytes[i + 2];
    sum[1] += bytes[i + 1];
    sum[2] += bytes[i];
  }
  for (double& s : sum) s /= kWidth * kHeight;
  return sum;
}

ShownPicture Shown(const BgrFrame& frame, int rotation) {
  ShownPicture shown;
  shown.width = rotation == 0 ? kWidth : kHeight;
  shown.height = rotation == 0 ? kHeight : kWidth;
  shown.bgr.resize(kBgrSize);
  for (int v = 0; v < shown.height; ++v) {
    for (int u = 0; u < shown.width; ++u) {
      // With rotation 1 the shown top-left pixel comes from the frame's bottom-left (0, 479), with
      // 2 from its top-right (639, 0). Rotation must be 0, 1 or 2.
      const uint8_t* from = rotation == 1   ? frame.Pixel(v, kHeight - 1 - u)
                            : rotation == 2 ? frame.Pixel(kWidth - 1 - v, u)
                                            : frame.Pixel(u, v);
      std::copy(from, from + 3, shown.Pixel(u, v));
    }
  }
  return shown;
}

namespace {
template <typename PixelAt>
std::optional<Point> RedCentroid(int width, int height, PixelAt pixel) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = pixel(x, y);
      if (p[2] > 150 && p[1] < 90 && p[0] < 90) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  // Stray red pixels don't make a badge, and the division below never meets n = 0.
  if (n < 8) return std::nullopt;
  return Point{sx / n, sy / n};
}
}  // namespace

std::optional<Point> FindBadge(const BgrFrame& frame) {
  return RedCentroid(kWidth, kHeight, [&](int x, int y) { return frame.Pixel(x, y); });
}

std::optional<Point> FindBadge(const ShownPicture& picture) {
  return RedCentroid(picture.width, picture.height, [&](int x, int y) { return picture.Pixel(x, y); });
}

void SimTest::TearDown() {
  CamClose();
  platform::SetDeviceProvider(nullptr);
}

void SimTest::Open(const sim::SimCameraConfig& config) {
  // The clock goes in before the camera is made, so the camera's time starts on the virtual clock.
  scopedClock_.emplace(clock_);
  platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
  ASSERT_EQ(CamOpen(), CAM_OK);
}

void SimTest::StartStream() {
  ASSERT_EQ(CamSetProperty(PROP_REG23, 1, 4), CAM_OK);
  // Streaming comes last, once size and format are set.
  const int steps[][2] = {{PROP_IMAGE_WIDTH, 640}, {PROP_IMAGE_HEIGHT, 480}, {PROP_WINDOW_WIDTH, 640},
                          {PROP_WINDOW_HEIGHT, 480}, {PROP_REG31, 0}, {PROP_REG32, 0},
                          {PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24}, {PROP_COMPRESSED, 1},
                          {PROP_QUALITY, 75}, {PROP_STREAMING, 1}};
  for (const auto& [property, value] : steps) {
    ASSERT_EQ(CamSetProperty(property, value, 4), CAM_OK) << "property " << property;
  }
}

int SimTest::Arg() {
  int value = 0;
  uint32_t length = 0;
  EXPECT_EQ(CamGetProperty(PROP_COMMAND_ARG, &value, 4, &length), CAM_OK);
  return value;
}

int SimTest::Arg2() {
  int value = 0;
  uint32_t length = 0;
  EXPECT_EQ(CamGetProperty(PROP_COMMAND_ARG2, &value, 4, &length), CAM_OK);
  return value;
}

int SimTest::Zoom() {
  // Cleared so that an earlier argument can't pass for the answer.
  SetArg(0);
  Command(155);
  return Arg();
}

std::pair<int, int> SimTest::PanTilt() {
  Command(156);
  // The cast restores the sign: 65476 reads as -60.
  return {static_cast<int16_t>(Arg()), static_cast<int16_t>(Arg2())};
}

BgrFrame SimTest::ReadFrame() {
  BgrFrame frame;
  uint32_t bytes = 0;
  EXPECT_EQ(CamReadFrame(frame.bytes.data(), kBgrSize, &bytes), CAM_OK);
  EXPECT_EQ(bytes, kBgrSize);
  return frame;
}

}  // namespace sim_test
