// Camera-shaped JPEG frames for tests, benchmarks and fuzz seeds, made by
// libjpeg-turbo: baseline, 4:2:2 (2x1, 1x1, 1x1) or 4:2:0 (2x2, 1x1, 1x1),
// standard Huffman tables with the DHT segments removed, no restart
// intervals unless asked for, as cameras send.
#ifndef TORVANE_TESTS_SUPPORT_CAMERA_JPEG_H
#define TORVANE_TESTS_SUPPORT_CAMERA_JPEG_H

#include <cstdint>
#include <vector>

namespace testing_support {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes per pixel
};

struct CameraJpegOptions {
  int quality = 75;           // libjpeg quality scale 1..100 (baseline tables)
  bool jfifHeader = true;     // write an APP0 JFIF segment
  bool stripHuffman = true;   // remove the DHT segments
  bool sampling420 = false;   // luma 2x2 (4:2:0) instead of 2x1 (4:2:2)
  int restartInterval = 0;    // MCUs between restart markers (a DRI segment); 0 none
  // Optional explicit quantization tables in natural order (luma, chroma);
  // when set, `quality` is ignored.
  const uint16_t* lumaTable = nullptr;
  const uint16_t* chromaTable = nullptr;
};

// Encodes `picture` as a camera frame. Aborts the test process on encoder failure.
std::vector<uint8_t> EncodeCameraJpeg(const RgbPicture& picture,
                                      const CameraJpegOptions& options = {});

// Removes every DHT (FF C4) segment before the start of scan.
std::vector<uint8_t> StripHuffmanSegments(const std::vector<uint8_t>& jpeg);

}  // namespace testing_support

#endif
