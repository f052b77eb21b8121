// Writes a few valid camera frames (4:2:2 and 4:2:0, some with restart
// intervals) as the starting corpus of jpeg_fuzz.
#include <cstdio>
#include <string>

#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

int main(int argc, char** argv) {
  // The folder is checked for by count alone, before any encoding; it must already exist, because
  // fopen creates no folders.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-dir>\n", argv[0]);
    return 2;
  }
  using namespace testing_support;
  // The intervals fall differently on the MCU rows, an MCU being 16 pixels wide in both samplings:
  // 48 pixels at interval 3 restart once per row, 64 pixels at interval 2 twice per row.
  const struct { PictureContent content; int width, height, quality; bool sampling420; int restartInterval; } seeds[] = {
      {PictureContent::kPhotoLike, 64, 48, 75, false, 0}, {PictureContent::kNoise, 32, 16, 100, false, 0},
      {PictureContent::kEdges, 48, 32, 50, false, 0},     {PictureContent::kGradient, 16, 8, 10, false, 0},
      {PictureContent::kSaturated, 80, 24, 90, false, 0}, {PictureContent::kPhotoLike, 64, 48, 75, true, 0},
      {PictureContent::kNoise, 48, 32, 90, false, 3},     {PictureContent::kEdges, 64, 32, 80, true, 2},
  };
  int n = 0;
  for (const auto& s : seeds) {
    CameraJpegOptions options;
    options.quality = s.quality;
    options.sampling420 = s.sampling420;
    options.restartInterval = s.restartInterval;
    const auto bytes = EncodeCameraJpeg(MakeTestPicture(s.content, s.width, s.height), options);
    const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".jpg";
    FILE* f = std::fopen(path.c_str(), "wb");
    // The close is part of the test because stdio buffers: a full disk may show only when fclose
    // flushes the last bytes.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
