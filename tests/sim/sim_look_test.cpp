// The person's looks: the default picture as it always was, the turned head
// against its own projected truth, the ten skin tones, blinks, red eyes and
// glasses, all seen on the camera's frames.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// ---- The default look --------------------------------------------------------------

struct PictureRow {
  const char* name;
  sim::SimMount mount = sim::SimMount::kUpright;
  sim::SimSubject subject = sim::SimSubject::kOne;
  sim::SimLight light = sim::SimLight::kEven;
  int zoom = 0, pan = 0, tilt = 0;
  bool flash = false;
  uint64_t hash;
};

// The frames as the subject was drawn before it could turn, change its skin
// or its features (every setting of the look at its default).
const PictureRow kPictures[] = {
    {"wide", {}, {}, {}, 0, 0, 0, false, 0x4caa1bff499fe691ull},
    {"face close up", {}, {}, {}, 9000, 0, 70, false, 0x8a5d99668c0d321cull},
    {"two people", {}, sim::SimSubject::kTwo, {}, 0, 100, 0, false, 0x59a952677805d0ddull},
    {"side light", {}, {}, sim::SimLight::kSide, 4000, 0, 60, false, 0xfa84623ce7369064ull},
    {"on its right side", sim::SimMount::kRight, {}, {}, 4000, -60, 0, false, 0xcfc64eb9404c6b3full},
    {"on its left side", sim::SimMount::kLeft, {}, {}, 4000, 60, 0, false, 0xc8706bb589d5b721ull},
    {"flash", {}, {}, {}, 4000, 0, 60, true, 0x71888f01d25f5021ull},
};

TEST_F(SimTest, DefaultLookDrawsTheSamePictureAsBefore) {
  for (const PictureRow& row : kPictures) {
    SCOPED_TRACE(row.name);
    sim::SimCameraConfig config;
    config.mount = row.mount;
    config.subject = row.subject;
    config.light = row.light;
    Open(config);
    StartStream();
    SetArg(row.zoom);
    Command(157);
    SetArg(row.pan);
    SetArg2(row.tilt);
    Command(160);
    Wait(6000);
    if (row.flash) {
      ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
      Command(140);
      Wait(300);
      ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    }
    const BgrFrame frame = ReadFrame();
    EXPECT_EQ(Fnv1a(frame.bytes), row.hash);
    TearDown();
  }
}

}  // namespace
}  // namespace sim_test
