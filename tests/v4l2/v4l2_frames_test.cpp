// Which format and size a V4L2 camera streams, and the pictures that come of
// it through the camera link: MJPEG 4:2:2 and 4:2:0 (also with restart
// intervals), YUYV only, and cameras with only another size, whose frames
// are cut to 4:3 and scaled.
#include <linux/videodev2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "tests/support/test_pictures.h"
#include "tests/v4l2/fake_frames.h"
#include "v4l2/frame_convert.h"
#include "v4l2/frame_formats.h"
#include "v4l2/v4l2_camera.h"

namespace {

using fake_v4l2::FakeCamera;
using v4l2::FrameOffer;

constexpr uint32_t kMjpeg = V4L2_PIX_FMT_MJPEG;
constexpr uint32_t kYuyv = V4L2_PIX_FMT_YUYV;

TEST(FormatChoice, PreferenceAndNearestSize) {
  struct Row {
    const char* name;
    std::vector<FrameOffer> offers;
    bool mjpegUsable;
    FrameOffer chosen;  // pixel format 0: none
    bool converted;
    const char* reason;
  };
  const Row rows[] = {
      {"MJPEG and YUYV at 640 x 480", {{kYuyv, 640, 480}, {kMjpeg, 640, 480}}, true, {kMjpeg, 640, 480}, false,
       "MJPEG 640 x 480"},
      {"YUYV only", {{kYuyv, 320, 240}, {kYuyv, 640, 480}}, true, {kYuyv, 640, 480}, false,
       "YUYV 640 x 480 (no MJPEG at 640 x 480)"},
      {"MJPEG in a sampling the decoder does not take", {{kMjpeg, 640, 480}, {kYuyv, 640, 480}}, false,
       {kYuyv, 640, 480}, false,
       "YUYV 640 x 480 (its MJPEG at 640 x 480 comes in a sampling the decoder does not take)"},
      {"only 1280 x 720 MJPEG", {{kMjpeg, 1280, 720}}, true, {kMjpeg, 1280, 720}, true,
       "MJPEG 1280 x 720, its centre 960 x 720 scaled to 640 x 480 (no MJPEG or YUYV at 640 x 480)"},
      {"only 320 x 240 YUYV", {{kYuyv, 320, 240}}, true, {kYuyv, 320, 240}, true,
       "YUYV 320 x 240, scaled to 640 x 480 (no MJPEG or YUYV at 640 x 480)"},
      {"the smallest size that covers the picture",
       {{kMjpeg, 1920, 1080}, {kMjpeg, 800, 600}, {kMjpeg, 320, 240}, {kMjpeg, 1280, 720}}, true,
       {kMjpeg, 800, 600}, true, "MJPEG 800 x 600, scaled"},
      {"a wide size covers once cut: 960 x 540 cuts to 720 x 540", {{kMjpeg, 960, 544}, {kMjpeg, 1024, 768}}, true,
       {kMjpeg, 960, 544}, true, "its centre 725 x 544"},
      {"nothing covers: the largest", {{kYuyv, 160, 120}, {kYuyv, 352, 288}, {kYuyv, 320, 240}}, true,
       {kYuyv, 352, 288}, true, "YUYV 352 x 288"},
      {"MJPEG before YUYV at the same size", {{kYuyv, 800, 600}, {kMjpeg, 800, 600}}, true, {kMjpeg, 800, 600}, true,
       "MJPEG 800 x 600"},
      {"MJPEG of a size the decoder cannot cover whole: YUYV", {{kMjpeg, 856, 480}, {kYuyv, 1280, 720}}, true,
       {kYuyv, 1280, 720}, true, "YUYV 1280 x 720"},
      {"no MJPEG when its sampling is refused", {{kMjpeg, 800, 600}, {kYuyv, 1280, 720}}, false, {kYuyv, 1280, 720},
       true, "YUYV 1280 x 720"},
      {"nothing", {}, true, {0, 0, 0}, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto choice = v4l2::ChooseFormat(row.offers, 640, 480, row.mjpegUsable);
    if (row.chosen.pixelFormat == 0) {
      EXPECT_FALSE(choice.has_value());
      continue;
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(v4l2::FormatName(choice->offer.pixelFormat), v4l2::FormatName(row.chosen.pixelFormat));
    EXPECT_EQ(choice->offer.width, row.chosen.width);
    EXPECT_EQ(choice->offer.height, row.chosen.height);
    EXPECT_EQ(choice->converted, row.converted);
    EXPECT_NE(choice->reason.find(row.reason), std::string::npos) << choice->reason;
  }
  // A raw stream takes YUYV first.
  const auto raw = v4l2::ChooseFormat({{kMjpeg, 640, 480}, {kYuyv, 640, 480}}, 640, 480, true, true);
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(raw->offer.pixelFormat, kYuyv);
  EXPECT_EQ(v4l2::FormatsAt({{kMjpeg, 640, 480}, {kMjpeg, 1280, 720}, {kYuyv, 640, 480}}, 640, 480), "MJPEG, YUYV");
  EXPECT_EQ(v4l2::FormatsAt({{kYuyv, 320, 240}}, 640, 480), "none");
}

// The scaler on pictures whose every sample is known: the cut is the centre
// (taken sample for sample where no scaling is left), and a flat picture
// scaled up stays flat.
TEST(FormatChoice, ScalingCutsTheCentreAndKeepsLevels) {
  // 16 x 6, luma 10 x column, Cb 100 + pair, Cr 200 - pair: its 4:3 centre
  // is 8 x 6, columns 4..11, which at 8 x 6 is taken sample for sample.
  const int w = 16, h = 6;
  std::vector<uint8_t> source(static_cast<size_t>(w) * h * 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &source[(static_cast<size_t>(y) * w + x) * 2];
      p[0] = static_cast<uint8_t>(10 * x);
      p[1] = static_cast<uint8_t>(x % 2 == 0 ? 100 + x / 2 : 200 - x / 2);
    }
  }
  std::vector<uint8_t> same(static_cast<size_t>(8) * 6 * 2);
  v4l2::ScaleYuyv(source.data(), w, h, same.data(), 8, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const uint8_t* p = &same[(static_cast<size_t>(y) * 8 + x) * 2];
      EXPECT_EQ(p[0], 10 * (x + 4)) << "the centre, unscaled";
      EXPECT_EQ(p[1], x % 2 == 0 ? 100 + (x + 4) / 2 : 200 - (x + 4) / 2);
    }
  }
  // A wide frame scaled up: the outermost pixels blend in the sample just
  // outside the cut, as a bilinear blend at their centres does (1/8 of it).
  std::vector<uint8_t> wide(static_cast<size_t>(640) * 360 * 2);
  for (size_t i = 0; i < wide.size(); ++i) {
    const size_t x = i % 1280 / 2;
    wide[i] = i % 2 == 1 ? 128 : (x >= 80 && x < 560 ? 200 : 100);
  }
  std::vector<uint8_t> tall(static_cast<size_t>(640) * 480 * 2);
  v4l2::ScaleYuyv(wide.data(), 640, 360, tall.data(), 640, 480);
  for (int y : {0, 240, 479}) {
    SCOPED_TRACE(y);
    const uint8_t* row = &tall[static_cast<size_t>(y) * 1280];
    EXPECT_EQ(row[0], 188);
    EXPECT_EQ(row[2 * 320], 200);
    EXPECT_EQ(row[2 * 639], 188);
    EXPECT_EQ(row[1], 128);
  }
  std::vector<uint8_t> flat(static_cast<size_t>(320) * 240 * 2);
  for (size_t i = 0; i < flat.size(); ++i) flat[i] = i % 2 == 0 ? 77 : (i % 4 == 1 ? 90 : 160);
  std::vector<uint8_t> up(static_cast<size_t>(640) * 480 * 2);
  v4l2::ScaleYuyv(flat.data(), 320, 240, up.data(), 640, 480);
  for (size_t i = 0; i < up.size(); ++i) {
    ASSERT_EQ(up[i], i % 2 == 0 ? 77 : (i % 4 == 1 ? 90 : 160)) << "byte " << i;
  }
}

class V4l2FramesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CamClose();
    platform::SetDeviceProvider(nullptr);
  }
  void Open() {
    v4l2::V4l2Config config;
    config.io = camera_;
    config.log = [this](const std::string& line) { log_.push_back(line); };
    platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
    ASSERT_EQ(CamOpen(), CAM_OK);
    camera_->calls.clear();
  }
  // As the station starts its preview: 640 x 480, 24-bit, compressed, quality 75.
  void StartStream(bool compressed = true) {
    const int steps[][2] = {{PROP_STREAMING, 0},        {PROP_IMAGE_WIDTH, 640},
                            {PROP_IMAGE_HEIGHT, 480},   {PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24},
                            {PROP_COMPRESSED, compressed ? 1 : 0}, {PROP_QUALITY, 75}};
    for (const auto& s : steps) ASSERT_EQ(CamSetProperty(s[0], s[1], 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  }
  int Read() {
    uint32_t bytes = 0;
    return CamReadFrame(frame_.data(), static_cast<uint32_t>(frame_.size()), &bytes);
  }
  int Lines(const std::string& part) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&part](const std::string& line) {
      return line.find(part) != std::string::npos;
    }));
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scoped_{clock_};
  std::shared_ptr<FakeCamera> camera_ = std::make_shared<FakeCamera>();
  std::vector<std::string> log_;
  std::vector<uint8_t> frame_ = std::vector<uint8_t>(640 * 480 * 3);
};

// The mean difference of the link's bottom-up BGR picture from the scene as
// the station should show it: the scene's 4:3 centre at 640 x 480 (sampled at
// each pixel's centre), per channel.
double MeanDifference(const std::vector<uint8_t>& bgr, const testing_support::RgbPicture& scene) {
  int cutWidth = scene.width, cutHeight = scene.height;
  if (scene.width * 3 > scene.height * 4) cutWidth = scene.height * 4 / 3;
  else cutHeight = scene.width * 3 / 4;
  const double left = (scene.width - cutWidth) / 2.0, top = (scene.height - cutHeight) / 2.0;
  double total = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int sx = std::clamp(static_cast<int>(left + (x + 0.5) * cutWidth / 640.0), 0, scene.width - 1);
      const int sy = std::clamp(static_cast<int>(top + (y + 0.5) * cutHeight / 480.0), 0, scene.height - 1);
      const uint8_t* want = &scene.rgb[(static_cast<size_t>(sy) * scene.width + sx) * 3];
      const uint8_t* got = &bgr[(static_cast<size_t>(479 - y) * 640 + x) * 3];
      total += std::abs(got[0] - want[2]) + std::abs(got[1] - want[1]) + std::abs(got[2] - want[0]);
    }
  }
  return total / (640.0 * 480 * 3);
}

// Every kind of camera gives the scene's picture, in the format it was chosen
// for, told once on standard error; so does the next start of streaming (the
// photograph's).
TEST_F(V4l2FramesTest, EachKindOfCameraShowsItsScene) {
  struct Row {
    fake_v4l2::FrameKind kind;
    const char* format;  // as S_FMT logs it
    const char* reason;
  };
  const Row rows[] = {
      {fake_v4l2::FrameKind::kMjpeg422, "S_FMT 640x480 MJPEG", "frames: MJPEG 640 x 480"},
      {fake_v4l2::FrameKind::kMjpeg420, "S_FMT 640x480 MJPEG", "frames: MJPEG 640 x 480"},
      {fake_v4l2::FrameKind::kYuyvOnly, "S_FMT 640x480 YUYV", "frames: YUYV 640 x 480 (no MJPEG at 640 x 480)"},
      {fake_v4l2::FrameKind::kMjpeg720Only, "S_FMT 1280x720 MJPEG",
       "frames: MJPEG 1280 x 720, its centre 960 x 720 scaled to 640 x 480"},
      {fake_v4l2::FrameKind::kYuyv240Only, "S_FMT 320x240 YUYV", "frames: YUYV 320 x 240, scaled to 640 x 480"},
      {fake_v4l2::FrameKind::kMjpeg420Restarts, "S_FMT 640x480 MJPEG", "frames: MJPEG 640 x 480"},
  };
  for (const Row& row : rows) {
    const fake_v4l2::FrameKindInfo& kind = fake_v4l2::FrameKinds()[static_cast<size_t>(row.kind)];
    SCOPED_TRACE(kind.name);
    camera_ = std::make_shared<FakeCamera>();
    log_.clear();
    const auto scene = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, kind.width,
                                                        kind.height, 3);
    fake_v4l2::OfferFrames(*camera_, kind, scene);
    Open();
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "preview" : "photograph");
      StartStream();
      ASSERT_FALSE(camera_->calls.empty());
      EXPECT_NE(std::find(camera_->calls.begin(), camera_->calls.end(), row.format), camera_->calls.end());
      std::fill(frame_.begin(), frame_.end(), uint8_t{0});
      ASSERT_EQ(Read(), CAM_OK);
      EXPECT_LT(MeanDifference(frame_, scene), 4.0);
    }
    EXPECT_EQ(Lines("frames: "), 1) << "the choice once";
    EXPECT_EQ(Lines(row.reason), 1) << (log_.empty() ? "" : log_.front());
    CamClose();
    platform::SetDeviceProvider(nullptr);
  }
}

// MJPEG frames in a sampling the decoder does not take (4:4:4 here): one line
// saying so, then the stream goes over to YUYV, whose pictures are shown.
TEST_F(V4l2FramesTest, MjpegInAnotherSamplingGoesOverToYuyv) {
  const auto scene = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 640, 480, 4);
  std::vector<uint8_t> jpeg = testing_support::EncodeCameraJpeg(scene);
  for (size_t at = 2; at + 20 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 11] = 0x11;  // the first component's sampling: 1 x 1
      break;
    }
  }
  camera_->frames.push_back({jpeg});
  camera_->endless = fake_v4l2::YuyvOf(scene);
  Open();
  StartStream();
  EXPECT_EQ(Read(), CAM_FAILED);
  EXPECT_EQ(Lines("1x1,1x1,1x1"), 1);
  EXPECT_EQ(Lines("frames: YUYV 640 x 480 (its MJPEG at 640 x 480 comes in a sampling the decoder does not take)"),
            1);
  EXPECT_NE(std::find(camera_->calls.begin(), camera_->calls.end(), "S_FMT 640x480 YUYV"), camera_->calls.end());
  ASSERT_EQ(Read(), CAM_OK);
  EXPECT_LT(MeanDifference(frame_, scene), 4.0);
  StartStream();
  ASSERT_EQ(Read(), CAM_OK) << "the next start stays with YUYV";
  EXPECT_EQ(camera_->calls.back(), "STREAMON");
}

// A YUYV picture whose first bytes read like a JPEG's start and scan header
// (a white pixel pair of strong blue difference) is still shown as the
// picture it is, not decoded as a frame.
TEST_F(V4l2FramesTest, APackedPictureThatStartsLikeAJpegIsShown) {
  const auto scene = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 640, 480, 5);
  fake_v4l2::OfferFrames(*camera_, fake_v4l2::FrameKinds()[static_cast<size_t>(fake_v4l2::FrameKind::kYuyvOnly)],
                         scene);
  const uint8_t start[] = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0, 63, 0};
  std::copy(std::begin(start), std::end(start), camera_->endless.begin());
  Open();
  StartStream();
  ASSERT_EQ(Read(), CAM_OK);
  EXPECT_LT(MeanDifference(frame_, scene), 4.0);
  // The first pixel pair, white with Cb 0xD8: blue clamps to 255, its luma one level down.
  const uint8_t* first = &frame_[479 * 640 * 3];
  EXPECT_EQ(first[0], 255);
  EXPECT_EQ(first[3], 255);
}

// A camera with neither MJPEG nor YUYV is not one the station can show.
TEST_F(V4l2FramesTest, ACameraWithoutMjpegOrYuyvIsNotFound) {
  camera_->offers = {{V4L2_PIX_FMT_NV12, 640, 480}};
  EXPECT_FALSE(v4l2::FindCamera(*camera_, ""));
  camera_->offers = {{V4L2_PIX_FMT_NV12, 640, 480}, {kYuyv, 320, 240}};
  EXPECT_TRUE(v4l2::FindCamera(*camera_, ""));
}

}  // namespace
