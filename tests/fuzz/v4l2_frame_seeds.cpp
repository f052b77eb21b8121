// Writes the starting corpus of v4l2_frame_fuzz into the folder given: small
// MJPEG and YUYV streams with the buffers a UVC driver hands over in
// practice (good frames, a frame flagged with an error, a 4:2:0 camera, a
// short raw frame, a bytesused past the buffer, buffers out of order, a
// camera pulled out).
#include <string>
#include <vector>

#include "tests/fuzz/seed_files.h"
#include "tests/fuzz/v4l2_frame_input.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace {

using v4l2_fuzz::Handed;
using v4l2_fuzz::Negotiation;

std::vector<uint8_t> Mjpeg(int width, int height, uint32_t seed) {
  using namespace testing_support;
  return EncodeCameraJpeg(MakeTestPicture(PictureContent::kPhotoLike, width, height, seed));
}

// The same frame claiming another luma sampling: 0x22 (4:2:0, taken) or
// 0x11 (4:4:4, refused).
std::vector<uint8_t> Sampled(std::vector<uint8_t> jpeg, uint8_t luma) {
  for (size_t at = 2; at + 11 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 11] = luma;
      break;
    }
  }
  return jpeg;
}

std::vector<uint8_t> Seed(const Negotiation& n, const std::vector<Handed>& buffers) {
  std::vector<uint8_t> out;
  v4l2_fuzz::PutStream(out, n);
  for (const Handed& h : buffers) v4l2_fuzz::PutBuffer(out, h);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Negotiation mjpeg;
  mjpeg.width = 32;
  mjpeg.height = 16;
  Negotiation yuyv = mjpeg;
  yuyv.compressed = false;
  Negotiation otherSize = mjpeg;
  otherSize.answeredWidth = 48;
  otherSize.answeredHeight = 16;
  Negotiation twoShortBuffers = mjpeg;
  twoShortBuffers.buffers = 2;
  twoShortBuffers.bufferLength = 200;

  const std::vector<uint8_t> good = Mjpeg(32, 16, 1);
  std::vector<uint8_t> notJpeg = good;
  notJpeg[1] = 0x00;
  const std::vector<uint8_t> raw(32 * 16 * 2, 0x80);
  const std::vector<std::vector<uint8_t>> seeds = {
      Seed(mjpeg, {{false, {}, {}, {}, false, good},
                   {true, {}, {}, {}, false, Mjpeg(32, 16, 2)},
                   {false, {}, {}, {}, false, notJpeg},
                   {false, {}, {}, {}, false, Sampled(Mjpeg(32, 16, 3), 0x22)},
                   {false, {}, {}, {}, false, Sampled(Mjpeg(32, 16, 6), 0x11)},
                   {false, V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC, {}, 2u, false, Mjpeg(32, 16, 4)}}),
      Seed(mjpeg, {{false, {}, 100000u, {}, false, good}, {false, {}, {}, 5u, false, good},
                   {false, {}, {}, {}, true, good}}),
      Seed(yuyv, {{false, {}, {}, {}, false, raw},
                  {false, {}, {}, {}, false, std::vector<uint8_t>(raw.begin(), raw.begin() + 512)},
                  {false, {}, 0u, {}, false, raw}}),
      Seed(otherSize, {{false, {}, {}, {}, false, good}}),
      Seed(twoShortBuffers, {{false, {}, {}, {}, false, good}, {false, {}, {}, 1u, false, Mjpeg(8, 8, 5)}}),
  };
  return fuzz_seeds::WriteAll(argc, argv, seeds);
}
