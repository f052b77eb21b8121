/*
 * Keeps a bottom-up 24-bit frame in memory and paints parts of it through Qt. Create() checks the
 * header and sizes the buffer; until it succeeds, pixel reads give 0 and both copies draw nothing.
 * The copies share Crop(), which clips the requested rectangle, turns its rows top-down in a
 * temporary image and moves the caller's coordinates to the clipped part, so each copy first saves
 * what it needs of the old ones.
 */
#include "platform/ui/dib.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstring>

namespace ui {

bool DibSection::Create(const BitmapInfoHeader& header) {
  Reset();
  // The side limit also keeps the byte count, at most 49152 * 16384, within the 32 bits of
  // SizeBytes().
  if (header.biSize != 40 || header.biPlanes != 1 || header.biBitCount != 24 ||
      header.biCompression != 0 || header.biWidth <= 0 || header.biHeight <= 0 ||
      header.biWidth > 16384 || header.biHeight > 16384) {
    return false;
  }
  header_ = header;
  // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  stride_ = (header.biWidth * 3 + 3) & ~3;
  pixels_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(header.biHeight), 0);
  return true;
}

void DibSection::Reset() {
  header_ = {};
  pixels_.clear();
  pixels_.shrink_to_fit();
  stride_ = 0;
}

uint32_t DibSection::PixelAt(int x, int y) const {
  if (!Valid() || x < 0 || y < 0 || x >= header_.biWidth || y >= header_.biHeight) return 0;
  const uint8_t* p = pixels_.data() + static_cast<size_t>(header_.biHeight - 1 - y) * stride_ + x * 3;
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

namespace {

// The source rectangle (top-left origin), clipped to the bitmap, as an image
// that does not outlive the call; empty when nothing is left.
QImage Crop(const DibSection& src, int& x, int& y, int& width, int& height) {
  const int bw = src.Header().biWidth;
  const int bh = src.Header().biHeight;
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + width, bw);
  const int y1 = std::min(y + height, bh);
  if (!src.Valid() || x1 <= x0 || y1 <= y0) return {};
  QImage image(x1 - x0, y1 - y0, QImage::Format_BGR888);
  for (int row = y0; row < y1; ++row) {
    const uint8_t* from = src.Bits() + static_cast<size_t>(bh - 1 - row) * src.Stride() + x0 * 3;
    std::memcpy(image.scanLine(row - y0), from, static_cast<size_t>(x1 - x0) * 3);
  }
  x = x0;
  y = y0;
  width = x1 - x0;
  height = y1 - y0;
  return image;
}

}  // namespace

void BlockCopy(PaintContext& dc, int x, int y, int width, int height, const DibSection& src,
               int srcX, int srcY) {
  // Taken before Crop() changes srcX: with x = 10 and srcX = -4, dx is 14, so bitmap column 0
  // lands at 14.
  const int dx = x - srcX;
  const int dy = y - srcY;
  const QImage image = Crop(src, srcX, srcY, width, height);
  if (image.isNull()) return;
  dc.Painter().drawImage(QPoint(srcX + dx, srcY + dy), image);
}

void ParallelogramCopy(PaintContext& dc, const Point points[3], const DibSection& src, int srcX,
                       int srcY, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const double w = width;
  const double h = height;
  // Maps (0,0), (w,0), (0,h) of the source rectangle onto the three points.
  const QTransform map((points[1].x - points[0].x) / w, (points[1].y - points[0].y) / w,
                       (points[2].x - points[0].x) / h, (points[2].y - points[0].y) / h,
                       points[0].x, points[0].y);
  const int wantX = srcX;
  const int wantY = srcY;
  const QImage image = Crop(src, srcX, srcY, width, height);
  if (image.isNull()) return;
  QPainter& p = dc.Painter();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setTransform(map, true);
  // Starts at the clipped part's offset within the requested rectangle, so clipping neither shifts
  // nor stretches the picture.
  p.drawImage(QPointF(srcX - wantX, srcY - wantY), image);
  p.restore();
}

}  // namespace ui
