// Frames of a size other than the station's pictures made into them: an MJPEG
// frame decoded (4:2:2 or 4:2:0), a YUYV one taken as it is, then its centre
// of the picture's shape scaled to the picture's size as packed 4:2:2 (Y0 Cb
// Y1 Cr), which the camera link takes as a raw picture.
#ifndef TORVANE_V4L2_FRAME_CONVERT_H
#define TORVANE_V4L2_FRAME_CONVERT_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct JpegDecoder;

namespace v4l2 {

// The centre of the source of the destination's shape (widths even), scaled
// bilinearly: luma per pixel, chroma per pixel pair. Sizes at least 2 x 1.
void ScaleYuyv(const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination, int width,
               int height);

class FrameConverter {
 public:
  FrameConverter();
  ~FrameConverter();
  FrameConverter(const FrameConverter&) = delete;
  FrameConverter& operator=(const FrameConverter&) = delete;

  // One frame of `pixelFormat` at sourceWidth x sourceHeight into `out`
  // (width x height x 2 bytes). False, `out` untouched, when the frame is not
  // a JPEG of that size the decoder takes, or a YUYV frame of another length.
  bool Convert(uint32_t pixelFormat, const uint8_t* data, size_t size, int sourceWidth, int sourceHeight, int width,
               int height, std::vector<uint8_t>& out);

 private:
  JpegDecoder* decoder_ = nullptr;
  std::vector<uint8_t> decoded_;
};

}  // namespace v4l2

#endif  // TORVANE_V4L2_FRAME_CONVERT_H
