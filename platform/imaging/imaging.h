// The picture library: one 24-bit picture from capture to output, with the
// operations the capture and the output need (rows and pixels, quarter
// turns, resize, crop, sharpen, JPG and BMP files).
//
// A Bitmap owns its pixels. Rows and columns count from the top left, from 0.
// A colour value is 32 bits: red in the low byte, then green, then blue.
// Operations on an empty bitmap, or with arguments outside the picture,
// return false and change nothing.
#ifndef TORVANE_PLATFORM_IMAGING_IMAGING_H
#define TORVANE_PLATFORM_IMAGING_IMAGING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

class Bitmap {
 public:
  Bitmap() = default;

  // Copies a device-independent bitmap: `height` rows of `width` pixels,
  // bottom row first, blue-green-red bytes, rows padded to 4 bytes; the
  // resolution in pixels per metre travels with the picture. False (and
  // empty) for sizes outside 1..16384 or no pixels.
  bool CreateFromDib(int width, int height, const uint8_t* bottomUpBgr, int32_t xPelsPerMeter,
                     int32_t yPelsPerMeter);
  void Free();
  bool Empty() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int32_t XPelsPerMeter() const { return xPelsPerMeter_; }
  int32_t YPelsPerMeter() const { return yPelsPerMeter_; }

  // Row `row` as width * 3 blue-green-red bytes; `bytes` may be shorter
  // (only that much is copied) but not longer than the row.
  bool GetRow(int row, uint8_t* buffer, size_t bytes) const;
  bool PutRow(int row, const uint8_t* buffer, size_t bytes);
  // 0 outside the picture.
  uint32_t GetPixel(int row, int column) const;
  bool SetPixel(int row, int column, uint32_t colour);

  // A quarter turn: +9000 hundredths of a degree clockwise, -9000
  // counter-clockwise (as the preview shows rotations 1 and 2); width and
  // height change places; the resolution stays (it is the output's setting,
  // not the sensor's). Other angles: false.
  bool Rotate(int hundredthsOfDegree);
  // Stretched (bilinear) to the new size.
  bool Resize(int width, int height);
  // Keeps the rectangle; it must lie within the picture.
  bool Crop(int left, int top, int width, int height);
  // Unsharp mask of strength amount / 400 (200, 250, 600, 900 are the ones
  // in use), held in sixteenths: amount counts to the nearest 25, from 25
  // up to 6375. amount <= 0 does nothing and returns false.
  bool Sharpen(int amount);

  // Top row first, width * 3 blue-green-red bytes a row, no padding.
  const uint8_t* Pixels() const { return pixels_.data(); }
  // Row `row` (0 to Height() - 1, not checked) in place, for whole-row work.
  uint8_t* Row(int row) { return pixels_.data() + static_cast<size_t>(row) * width_ * 3; }
  const uint8_t* Row(int row) const {
    return pixels_.data() + static_cast<size_t>(row) * width_ * 3;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  int32_t xPelsPerMeter_ = 0;
  int32_t yPelsPerMeter_ = 0;
  std::vector<uint8_t> pixels_;
};

// Writes the picture as a baseline JPG (JFIF, density in dots per inch, or
// only a 1:1 aspect ratio when the picture has no resolution) or a 24-bit
// BMP with the picture's resolution. The file is written to a temporary file
// in the same folder and renamed over `path` only when complete, so a failed
// write leaves an earlier file of that name untouched and no partial file.
// Returns 1 when written, below 1 when not (0 for a write failure, -1 for an
// empty picture).
//
// The JPG quality factor counts like the camera's: 2 is the finest, 255 the
// coarsest; it becomes the encoder's quality max(1, min(100, 102 - factor)).
//
// `why`, when given, gets the file and the system's reason of a failure.
// With `replace` false an existing file of that name is left alone and the
// save fails ("File exists").
int SaveJpeg(const Bitmap& bitmap, const std::string& path, int qualityFactor, std::string* why = nullptr,
             bool replace = true);
// The same JPG into memory (replacing `bytes`); false for an empty picture
// or an encoder failure.
bool EncodeJpeg(const Bitmap& bitmap, int qualityFactor, std::vector<uint8_t>& bytes);
int SaveBmp(const Bitmap& bitmap, const std::string& path, std::string* why = nullptr, bool replace = true);

}  // namespace imaging

#endif  // TORVANE_PLATFORM_IMAGING_IMAGING_H
