/*
 * Checks that a packed blue-green-red picture arrives pixel for pixel, both through the clipboard
 * and painted into a QImage. Picture makes bytes that depend on row and column, and Expected
 * computes the colour for the same place, so a swapped channel, a flipped row or a shifted column
 * shows up. Empty sizes and null bits are to be refused by the copy and ignored by the painting.
 * The clipboard tests need a QGuiApplication before they start.
 */
#include "platform/ui/picture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <vector>

namespace {

// Top-down blue-green-red, no padding: the picture library's layout.
std::vector<uint8_t> Picture(int width, int height) {
  std::vector<uint8_t> bgr;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      bgr.push_back(static_cast<uint8_t>(10 + column));        // blue
      bgr.push_back(static_cast<uint8_t>(100 + row));          // green
      bgr.push_back(static_cast<uint8_t>(200 + row + column)); // red
    }
  }
  return bgr;
}

// qRgb takes red first, the reverse of the byte order in Picture. Row 1, column 2 holds the bytes
// 12, 101, 203 and is expected as qRgb(203, 101, 12).
QRgb Expected(int row, int column) { return qRgb(200 + row + column, 100 + row, 10 + column); }

TEST(PictureTest, CopyPutsAnImageOfThePictureOnTheClipboard) {
  EXPECT_TRUE(ui::ClipboardAvailable());
  struct Case {
    int width, height;
  };
  // Packed rows of 9, 15 and 3 bytes against 12, 16 and 4 in a 24-bit QImage, which aligns rows to
  // four bytes.
  for (const Case c : {Case{3, 2}, Case{5, 1}, Case{1, 4}}) {  // widths with padded QImage rows
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    std::vector<uint8_t> bgr = Picture(c.width, c.height);
    ASSERT_TRUE(ui::CopyPictureToClipboard(c.width, c.height, bgr.data()));
    std::fill(bgr.begin(), bgr.end(), 0);  // the clipboard holds its own copy
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    for (int row = 0; row < c.height; ++row) {
      for (int column = 0; column < c.width; ++column) {
        EXPECT_EQ(image.pixel(column, row), Expected(row, column)) << row << "," << column;
      }
    }
  }
}

TEST(PictureTest, NothingToCopyIsRefused) {
  const std::vector<uint8_t> bgr = Picture(2, 2);
  struct Case {
    int width, height;
    const uint8_t* bits;
  };
  // Each case has one bad argument, so each check is tested alone.
  for (const Case c : {Case{0, 2, bgr.data()}, Case{2, 0, bgr.data()}, Case{-2, 2, bgr.data()},
                       Case{2, 2, nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_FALSE(ui::CopyPictureToClipboard(c.width, c.height, c.bits));
  }
}

TEST(PictureTest, PaintDrawsThePictureOneToOneAtThePoint) {
  const int width = 3, height = 2, x = 4, y = 5;
  const std::vector<uint8_t> bgr = Picture(width, height);
  QImage target(10, 10, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    // The inner block ends the painter before the target's pixels are read.
    QPainter painter(&target);
    ui::PaintContext dc(painter);
    ui::PaintPicture(dc, x, y, width, height, bgr.data());
    ui::PaintPicture(dc, 0, 0, 0, 0, bgr.data());  // nothing to draw
    ui::PaintPicture(dc, 0, 0, 2, 2, nullptr);
  }
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      // The picture covers columns 4 to 6 and rows 5 to 6; elsewhere white must remain, also at
      // the origin where the empty calls point.
      const bool inside = row >= y && row < y + height && column >= x && column < x + width;
      const QRgb want = inside ? Expected(row - y, column - x) : qRgb(255, 255, 255);
      EXPECT_EQ(target.pixel(column, row), want) << row << "," << column;
    }
  }
}

}  // namespace
