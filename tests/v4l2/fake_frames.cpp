/*
 * Turns an RGB picture into the bytes a fake camera sends as its frame. A row of the kinds table
 * fixes the pixel format, size and JPEG layout; FrameOf encodes a scene by that row, and
 * OfferFrames hands the camera the result with the matching offer. Nothing here scales, so the
 * scene must already have the row's width and height.
 */
#include "tests/v4l2/fake_frames.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cmath>

#include "tests/support/test_pictures.h"

namespace fake_v4l2 {

const std::vector<FrameKindInfo>& FrameKinds() {
  // Built once and kept until exit, so pointers from FindFrameKind stay valid. Rows without a last
  // value get restart interval 0.
  static const std::vector<FrameKindInfo> kinds = {
      {FrameKind::kMjpeg422, "mjpeg422", V4L2_PIX_FMT_MJPEG, 640, 480, false},
      {FrameKind::kMjpeg420, "mjpeg420", V4L2_PIX_FMT_MJPEG, 640, 480, true},
      {FrameKind::kYuyvOnly, "yuyv", V4L2_PIX_FMT_YUYV, 640, 480, false},
      {FrameKind::kMjpeg720Only, "mjpeg720", V4L2_PIX_FMT_MJPEG, 1280, 720, true},
      {FrameKind::kYuyv240Only, "yuyv240", V4L2_PIX_FMT_YUYV, 320, 240, false},
      {FrameKind::kMjpeg420Restarts, "mjpeg420dri", V4L2_PIX_FMT_MJPEG, 640, 480, true, 8},
  };
  return kinds;
}

const FrameKindInfo* FindFrameKind(const std::string& name) {
  for (const FrameKindInfo& k : FrameKinds()) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

std::vector<uint8_t> YuyvOf(const testing_support::RgbPicture& picture) {
  std::vector<uint8_t> out(static_cast<size_t>(picture.width) * picture.height * 2);
  // Clamped before the cast, as 259 would otherwise wrap to 3.
  const auto level = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
  for (int y = 0; y < picture.height; ++y) {
    // Two pixels share one Cb and one Cr; with an odd width the last column would stay zero.
    for (int x = 0; x + 1 < picture.width; x += 2) {
      double cb = 0, cr = 0;
      uint8_t* o = &out[(static_cast<size_t>(y) * picture.width + x) * 2];
      for (int i = 0; i < 2; ++i) {
        const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x + i) * 3];
        // Each pixel adds half its chroma, giving the pair's mean. Two pure red pixels (255, 0, 0)
        // have luma 76.2 and become 76, 84, 76, 255, the Cr clamped from 259.
        const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        // The camera link: B = Y + 1774/1024 (Cb - 128), R = Y + 1398/1024 (Cr - 128).
        cb += (p[2] - luma) * 1024.0 / 1774.0 / 2;
        cr += (p[0] - luma) * 1024.0 / 1398.0 / 2;
        o[2 * i] = level(luma);
      }
      o[1] = level(128 + cb);
      o[3] = level(128 + cr);
    }
  }
  return out;
}

std::vector<uint8_t> FrameOf(const FrameKindInfo& kind, const testing_support::RgbPicture& scene) {
  if (kind.pixelFormat == V4L2_PIX_FMT_YUYV) return YuyvOf(scene);
  testing_support::CameraJpegOptions options;
  options.quality = 85;
  options.sampling420 = kind.sampling420;
  options.restartInterval = kind.restartInterval;
  return testing_support::EncodeCameraJpeg(scene, options);
}

testing_support::RgbPicture MarkedScene(int width, int height) {
  testing_support::RgbPicture scene =
      testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, width, height, 7);
  const int side = height / 5;
  const struct {
    int left, top;
    uint8_t r, g, b;
  } squares[] = {{0, 0, 230, 20, 20}, {width - side, 0, 20, 200, 20}, {0, height - side, 20, 40, 230},
                 {width - side, height - side, 250, 250, 250}};
  // A wider camera's picture is cut to 4:3 about the centre: the squares sit inside that cut.
  const int inset = width * 3 > height * 4 ? (width - height * 4 / 3) / 2 : 0;
  // At 1280 x 720 the inset is (1280 - 960) / 2 = 160 and a side 144, so the right squares span
  // 976 to 1120, the cut's edge.
  for (const auto& s : squares) {
    const int left = s.left == 0 ? inset : s.left - inset;
    for (int y = s.top; y < s.top + side; ++y) {
      for (int x = left; x < left + side; ++x) {
        uint8_t* p = &scene.rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = s.r;
        p[1] = s.g;
        p[2] = s.b;
      }
    }
  }
  return scene;
}

void OfferFrames(FakeCamera& camera, const FrameKindInfo& kind, const testing_support::RgbPicture& scene) {
  camera.offers = {{kind.pixelFormat, static_cast<uint32_t>(kind.width), static_cast<uint32_t>(kind.height)}};
  camera.endless = FrameOf(kind, scene);
  // Needs endless set first: a JPEG larger than two bytes per pixel must still fit the buffer.
  camera.bufferLength = std::max<size_t>(static_cast<size_t>(kind.width) * kind.height * 2, camera.endless.size());
}

}  // namespace fake_v4l2
