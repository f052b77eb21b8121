// Writes 4:2:0 camera frames made by libjpeg-turbo, some with restart
// intervals, in jpeg420_fuzz's input layout, as its starting corpus.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/jpeg420_input.h"
#include "tests/fuzz/seed_files.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace {

// The tables and scan data of an encoded frame (8-bit tables, as baseline
// frames at these qualities have).
jpeg420_fuzz::Input Take(const std::vector<uint8_t>& jpeg, int width, int height, int restartInterval) {
  jpeg420_fuzz::Input in;
  in.width = width;
  in.height = height;
  in.restartInterval = restartInterval;
  // Starts past the two bytes of SOI. From here `at` stays on a marker's 0xFF, because a segment's
  // length counts its own two bytes but not the two of the marker.
  size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    const uint8_t marker = jpeg[at + 1];
    const size_t length = static_cast<size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
    if (marker == 0xDB) {
      // One DQT segment may carry several tables, each an id byte and 64 values. A length of 67
      // gives one pass, as p + 65 = at + 69 = at + 2 + 67; a length of 132 gives two.
      for (size_t p = at + 4; p + 65 <= at + 2 + length; p += 65) {
        uint8_t* table = (jpeg[p] & 3) == 0 ? in.luma : in.chroma;
        for (int k = 0; k < 64; ++k) table[k] = jpeg[p + 1 + k];
      }
    }
    if (marker == 0xDA) {
      // The scan has no length of its own, so it is taken up to the closing EOI, which Frame puts
      // back.
      in.scan.assign(jpeg.begin() + static_cast<long>(at + 2 + length), jpeg.end() - 2);
      break;
    }
    at += 2 + length;
  }
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace testing_support;
  // Widths must be multiples of 16, since Put stores width / 16 - 1: 160 is written as 9 and read
  // back as 16 * (9 + 1). Heights are free up to 256, so 40 gives two and a half MCU rows.
  const struct {
    PictureContent content;
    int width, height, quality, restartInterval;
  } frames[] = {
      {PictureContent::kPhotoLike, 64, 48, 75, 0},  {PictureContent::kNoise, 32, 16, 100, 0},
      {PictureContent::kEdges, 48, 40, 50, 0},      {PictureContent::kGradient, 16, 8, 10, 0},
      {PictureContent::kSaturated, 80, 24, 90, 0},  {PictureContent::kPhotoLike, 160, 120, 85, 0},
      {PictureContent::kPhotoLike, 64, 48, 75, 1},  {PictureContent::kNoise, 96, 32, 90, 5},
  };
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& f : frames) {
    CameraJpegOptions options;
    options.quality = f.quality;
    options.sampling420 = true;
    options.restartInterval = f.restartInterval;
    const auto jpeg = EncodeCameraJpeg(MakeTestPicture(f.content, f.width, f.height), options);
    seeds.push_back(jpeg420_fuzz::Put(Take(jpeg, f.width, f.height, f.restartInterval)));
  }
  return fuzz_seeds::WriteAll(argc, argv, seeds, ".bin");
}
