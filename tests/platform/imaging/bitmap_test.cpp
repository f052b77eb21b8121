/*
 * Checks how a Bitmap takes in, hands out and changes pixels. Pictures are built from a function
 * of row and column, so each expected value can be computed again and compared with what the
 * class's calls or its raw bytes give. Inside, rows run top down without padding, three bytes a
 * pixel, which the tests rely on when they compute offsets. Refused calls are checked for their
 * side effects as well as their result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/imaging/imaging.h"
#include "tests/platform/imaging/test_bitmap.h"

namespace {

using imaging::Bitmap;
using imaging_test::At;
using imaging_test::Bgr;
using imaging_test::Bytes;
using imaging_test::Label;
using imaging_test::MakeBitmap;
using imaging_test::MakeDib;

TEST(BitmapTest, CreateFromDibTurnsBottomUpPaddedRowsIntoTopDownRows) {
  struct Case {
    int width, height;
  };
  // Widths 1, 2, 3, 5, 7 leave 1..3 padding bytes a row; 4 leaves none.
  for (const Case c : {Case{1, 1}, Case{2, 3}, Case{3, 2}, Case{4, 4}, Case{5, 3}, Case{7, 1},
                       Case{640, 480}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const std::vector<uint8_t> dib = MakeDib(c.width, c.height, Label);
    Bitmap bitmap;
    // The two resolutions differ so that swapping them would show.
    ASSERT_TRUE(bitmap.CreateFromDib(c.width, c.height, dib.data(), 3782, 11811));
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
    EXPECT_EQ(bitmap.XPelsPerMeter(), 3782);
    EXPECT_EQ(bitmap.YPelsPerMeter(), 11811);
    // The top row of the picture is the last row of the DIB.
    const size_t stride = (static_cast<size_t>(c.width) * 3 + 3) & ~size_t{3};
    // For 5 x 3 the stride is (15 + 3) & ~3 = 16, so the top row starts at byte 2 x 16 = 32 of the
    // DIB.
    EXPECT_EQ(std::memcmp(bitmap.Pixels(), dib.data() + (c.height - 1) * stride, c.width * 3), 0);
    for (int row = 0; row < c.height; ++row) {
      for (int column = 0; column < c.width; ++column) {
        ASSERT_EQ(At(bitmap, row, column), Label(row, column)) << row << "," << column;
      }
    }
  }
}

TEST(BitmapTest, CreateFromDibRefusesBadSizesAndLeavesTheBitmapEmpty) {
  const std::vector<uint8_t> pixels(16 * 16 * 3, 7);
  struct Case {
    const char* name;
    int width, height;
    const uint8_t* bits;
  };
  // The two oversized cases claim far more than the 768 bytes given (16385 x 1 needs 49155), so
  // the refusal must come before any pixel is read.
  for (const Case c : {Case{"zero width", 0, 4, pixels.data()}, Case{"zero height", 4, 0, pixels.data()},
                       Case{"negative width", -4, 4, pixels.data()},
                       Case{"negative height", 4, -4, pixels.data()},
                       Case{"too wide", 16385, 1, pixels.data()}, Case{"too tall", 1, 16385, pixels.data()},
                       Case{"no pixels", 4, 4, nullptr}}) {
    SCOPED_TRACE(c.name);
    // Starts from a filled bitmap: a refused call must drop the earlier picture rather than keep
    // it.
    Bitmap bitmap = MakeBitmap(3, 3, Label);
    ASSERT_FALSE(bitmap.Empty());
    EXPECT_FALSE(bitmap.CreateFromDib(c.width, c.height, c.bits, 3782, 3782));
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
  }
}

TEST(BitmapTest, FreeEmptiesThePicture) {
  Bitmap bitmap = MakeBitmap(4, 2, Label);
  bitmap.Free();
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_EQ(bitmap.XPelsPerMeter(), 0);
  // With no rows left, even (0, 0) lies outside and reads as zero.
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
}

TEST(BitmapTest, PixelsAreRedInTheLowByteThenGreenThenBlue) {
  Bitmap bitmap = MakeBitmap(2, 2, [](int, int) { return Bgr{0x11, 0x22, 0x33}; });
  // Blue 0x11 sits in bits 16 to 23, green 0x22 in bits 8 to 15 and red 0x33 in the low byte.
  EXPECT_EQ(bitmap.GetPixel(1, 1), 0x00112233u);

  struct Case {
    uint32_t colour;
    Bgr stored;
  };
  for (const Case c : {Case{0x00AABBCC, {0xAA, 0xBB, 0xCC}}, Case{0xFF010203, {0x01, 0x02, 0x03}},
                       Case{0x000000FF, {0x00, 0x00, 0xFF}}, Case{0x00FF0000, {0xFF, 0x00, 0x00}}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour);
    ASSERT_TRUE(bitmap.SetPixel(0, 1, c.colour));
    EXPECT_EQ(At(bitmap, 0, 1), c.stored);
    // 0xFF010203 stores 01 02 03 and reads back as 0x00010203.
    EXPECT_EQ(bitmap.GetPixel(0, 1), c.colour & 0x00FFFFFFu) << "the top byte is not stored";
    EXPECT_EQ(At(bitmap, 1, 1), (Bgr{0x11, 0x22, 0x33})) << "only the one pixel changes";
  }
}

TEST(BitmapTest, PixelsOutsideThePictureReadAsZeroAndAreNotWritten) {
  const int width = 5, height = 3;
  struct Case {
    int row, column;
  };
  // The extreme values would overflow an int offset computed before the range check.
  for (const Case c : {Case{-1, 0}, Case{0, -1}, Case{height, 0}, Case{0, width}, Case{INT_MIN, 0},
                       Case{0, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    Bitmap bitmap = MakeBitmap(width, height, Label);
    const std::vector<uint8_t> before = Bytes(bitmap);
    EXPECT_EQ(bitmap.GetPixel(c.row, c.column), 0u);
    EXPECT_FALSE(bitmap.SetPixel(c.row, c.column, 0x123456));
    EXPECT_EQ(Bytes(bitmap), before);
  }
  Bitmap empty;
  EXPECT_EQ(empty.GetPixel(0, 0), 0u);
  EXPECT_FALSE(empty.SetPixel(0, 0, 1));
}

TEST(BitmapTest, GetRowCopiesAsManyBytesAsAskedWithinTheRow) {
  const int width = 5, height = 3;  // rows of 15 bytes
  const Bitmap bitmap = MakeBitmap(width, height, Label);
  struct Case {
    const char* name;
    int row;
    size_t bytes;
    bool ok;
  };
  for (const Case c : {Case{"whole top row", 0, 15, true}, Case{"whole bottom row", 2, 15, true},
                       Case{"part of a row", 1, 4, true}, Case{"nothing", 1, 0, true},
                       Case{"longer than the row", 1, 16, false}, Case{"row above", -1, 15, false},
                       Case{"row below", 3, 15, false}}) {
    SCOPED_TRACE(c.name);
    // Five bytes more than a row, filled with a marker, so both an overrun and a partial copy by a
    // refused call show.
    std::vector<uint8_t> buffer(20, 0xA5);
    EXPECT_EQ(bitmap.GetRow(c.row, buffer.data(), c.bytes), c.ok);
    for (size_t i = 0; i < buffer.size(); ++i) {
      const bool copied = c.ok && i < c.bytes;
      // Pixels is indexed when a copy was expected, so rows -1 and 3 are not looked up.
      const uint8_t want = copied ? bitmap.Pixels()[c.row * width * 3 + i] : uint8_t{0xA5};
      ASSERT_EQ(buffer[i], want) << "byte " << i;
    }
  }
  uint8_t buffer[15];
  EXPECT_FALSE(bitmap.GetRow(0, nullptr, 15));
  // An empty bitmap has no row 0, so even zero bytes are refused, unlike the zero-byte case above.
  EXPECT_FALSE(Bitmap().GetRow(0, buffer, 0));
}

TEST(BitmapTest, PutRowReplacesAsManyBytesAsGivenAndNothingElse) {
  const int width = 5, height = 3;
  struct Case {
    const char* name;
    int row;
    size_t bytes;
    bool ok;
  };
  for (const Case c : {Case{"whole top row", 0, 15, true}, Case{"whole bottom row", 2, 15, true},
                       Case{"start of a row", 1, 7, true}, Case{"longer than the row", 1, 16, false},
                       Case{"row above", -1, 15, false}, Case{"row below", 3, 15, false}}) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap = MakeBitmap(width, height, Label);
    std::vector<uint8_t> want = Bytes(bitmap);
    // Sixteen bytes, so the source covers the request that is one longer than the row.
    const std::vector<uint8_t> row(16, 0x5A);
    EXPECT_EQ(bitmap.PutRow(c.row, row.data(), c.bytes), c.ok);
    // Row 1 with 7 bytes changes bytes 15 to 21; after a refused call the old picture is still
    // what is wanted.
    if (c.ok) std::fill_n(want.begin() + c.row * width * 3, c.bytes, 0x5A);
    EXPECT_EQ(Bytes(bitmap), want);
  }
  Bitmap bitmap = MakeBitmap(width, height, Label);
  EXPECT_FALSE(bitmap.PutRow(0, nullptr, 15));
  const uint8_t row[15] = {};
  EXPECT_FALSE(Bitmap().PutRow(0, row, 15));
}

}  // namespace
