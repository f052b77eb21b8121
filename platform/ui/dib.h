// Device-independent bitmaps and the two copies the preview paints with.
//
// A DibSection is pixel memory described by a bitmap information header,
// laid out as the camera link writes frames in format 2: rows of
// width * 3 bytes (padded to 4), bottom row first, blue, green, red.
#ifndef TORVANE_PLATFORM_UI_DIB_H
#define TORVANE_PLATFORM_UI_DIB_H

#include <cstdint>
#include <vector>

#include "platform/ui/geometry.h"

class QPainter;

namespace ui {

struct BitmapInfoHeader {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // positive: bottom row first
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 24;
  uint32_t biCompression = 0;  // uncompressed
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

class DibSection {
 public:
  // Allocates zeroed pixel memory for a bottom-up 24-bit header; false (and
  // empty) for any other kind of header or a size beyond 16384 pixels a side.
  bool Create(const BitmapInfoHeader& header);
  void Reset();
  bool Valid() const { return !pixels_.empty(); }
  const BitmapInfoHeader& Header() const { return header_; }
  uint8_t* Bits() { return pixels_.empty() ? nullptr : pixels_.data(); }
  const uint8_t* Bits() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  uint32_t SizeBytes() const { return static_cast<uint32_t>(pixels_.size()); }
  int Stride() const { return stride_; }
  // The pixel at (x, y) counted from the top-left, as 0xRRGGBB.
  uint32_t PixelAt(int x, int y) const;

 private:
  BitmapInfoHeader header_;
  std::vector<uint8_t> pixels_;
  int stride_ = 0;
};

// Where a paint handler draws: the window's client area.
class PaintContext {
 public:
  explicit PaintContext(QPainter& painter) : painter_(painter) {}
  QPainter& Painter() { return painter_; }

 private:
  QPainter& painter_;
};

// Copies the source rectangle (top-left origin) of the bitmap one-to-one to
// (x, y) of the window. Parts outside the bitmap are clipped away.
void BlockCopy(PaintContext& dc, int x, int y, int width, int height, const DibSection& src,
               int srcX, int srcY);

// Maps the source rectangle onto the parallelogram whose upper-left,
// upper-right and lower-left corners land at points[0..2] of the window.
void ParallelogramCopy(PaintContext& dc, const Point points[3], const DibSection& src, int srcX,
                       int srcY, int width, int height);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_DIB_H
