/*
 * Stores a picture as unpadded top-down rows, three bytes per pixel in blue, green, red order.
 * CreateFromDib converts padded bottom-up input to that layout; the row and pixel accessors then
 * compute offsets from width_ alone and refuse positions outside the picture.
 */
#include <cstring>

#include "platform/imaging/imaging.h"

namespace imaging {

bool Bitmap::CreateFromDib(int width, int height, const uint8_t* bottomUpBgr,
                           int32_t xPelsPerMeter, int32_t yPelsPerMeter) {
  // Bad input also drops the picture held before. The limits cap the buffer at 16384 * 16384 * 3 =
  // 805,306,368 bytes.
  if (width < 1 || width > 16384 || height < 1 || height > 16384 || bottomUpBgr == nullptr) {
    Free();
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  // Input rows are padded to a multiple of 4: width 5 gives 15 bytes and a stride of 16.
  const size_t stride = (rowBytes + 3) & ~size_t{3};
  // A picture made again in the same bitmap keeps its buffer.
  pixels_.clear();
  pixels_.resize(rowBytes * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    // With height 3, row 0 is read from 2 * stride, the last input row.
    const uint8_t* from = bottomUpBgr + static_cast<size_t>(height - 1 - row) * stride;
    std::memcpy(pixels_.data() + static_cast<size_t>(row) * rowBytes, from, rowBytes);
  }
  width_ = width;
  height_ = height;
  xPelsPerMeter_ = xPelsPerMeter;
  yPelsPerMeter_ = yPelsPerMeter;
  return true;
}

void Bitmap::Free() {
  width_ = 0;
  height_ = 0;
  xPelsPerMeter_ = 0;
  yPelsPerMeter_ = 0;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

bool Bitmap::GetRow(int row, uint8_t* buffer, size_t bytes) const {
  const size_t rowBytes = static_cast<size_t>(width_) * 3;
  // A shorter count copies only the left part of the row; one longer than the row copies nothing.
  if (Empty() || row < 0 || row >= height_ || buffer == nullptr || bytes > rowBytes) return false;
  std::memcpy(buffer, pixels_.data() + static_cast<size_t>(row) * rowBytes, bytes);
  return true;
}

bool Bitmap::PutRow(int row, const uint8_t* buffer, size_t bytes) {
  const size_t rowBytes = static_cast<size_t>(width_) * 3;
  if (Empty() || row < 0 || row >= height_ || buffer == nullptr || bytes > rowBytes) return false;
  std::memcpy(pixels_.data() + static_cast<size_t>(row) * rowBytes, buffer, bytes);
  return true;
}

uint32_t Bitmap::GetPixel(int row, int column) const {
  // Outside the picture the result is 0, the same as for a black pixel.
  if (row < 0 || row >= height_ || column < 0 || column >= width_) return 0;
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(row) * width_ + column) * 3;
  // Red lands in the low byte: stored bytes 0x10, 0x20, 0x30 give 0x102030.
  return uint32_t{p[2]} | (uint32_t{p[1]} << 8) | (uint32_t{p[0]} << 16);
}

bool Bitmap::SetPixel(int row, int column, uint32_t colour) {
  if (row < 0 || row >= height_ || column < 0 || column >= width_) return false;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(row) * width_ + column) * 3;
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
  return true;
}

}  // namespace imaging
