// Cameras that send their frames in different forms, for the fake V4L2
// camera: MJPEG 4:2:2 or 4:2:0 (also with restart intervals) at 640 x 480,
// YUYV only, and only another size (1280 x 720 MJPEG, 320 x 240 YUYV). Each
// sends one scene over and over.
#ifndef TORVANE_TESTS_V4L2_FAKE_FRAMES_H
#define TORVANE_TESTS_V4L2_FAKE_FRAMES_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/camera_jpeg.h"
#include "tests/v4l2/fake_v4l2.h"

namespace fake_v4l2 {

enum class FrameKind { kMjpeg422, kMjpeg420, kYuyvOnly, kMjpeg720Only, kYuyv240Only, kMjpeg420Restarts };

struct FrameKindInfo {
  FrameKind kind;
  const char* name;  // as a command line names it: "mjpeg422", "mjpeg420", ...
  uint32_t pixelFormat;
  int width, height;  // of the frames it sends
  bool sampling420;   // of its MJPEG frames
  int restartInterval = 0;  // of its MJPEG frames, in MCUs
};
const std::vector<FrameKindInfo>& FrameKinds();
const FrameKindInfo* FindFrameKind(const std::string& name);

// The packed 4:2:2 form of an RGB picture (even width), with the inverse of
// the camera link's conversion so that it converts back to about the picture.
std::vector<uint8_t> YuyvOf(const testing_support::RgbPicture& picture);

// One frame of `scene` (of the kind's size) as the kind sends it.
std::vector<uint8_t> FrameOf(const FrameKindInfo& kind, const testing_support::RgbPicture& scene);

// A photo-like scene of width x height with a red square at the top left,
// green at the top right, blue at the bottom left and white at the bottom
// right (inside the 4:3 centre of a wider one), so that a picture's way
// round and its colours can be seen.
testing_support::RgbPicture MarkedScene(int width, int height);

// Makes `camera` offer only the kind's format and size and send `scene`
// (which must be of the kind's size) whenever no other frame is queued.
void OfferFrames(FakeCamera& camera, const FrameKindInfo& kind, const testing_support::RgbPicture& scene);

}  // namespace fake_v4l2

#endif  // TORVANE_TESTS_V4L2_FAKE_FRAMES_H
