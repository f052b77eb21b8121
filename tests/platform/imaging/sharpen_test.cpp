#include <gtest/gtest.h>

#include "platform/imaging/imaging.h"
#include "tests/platform/imaging/test_bitmap.h"

namespace {

using imaging::Bitmap;
using imaging_test::At;
using imaging_test::Bgr;
using imaging_test::Bytes;
using imaging_test::Label;
using imaging_test::MakeBitmap;

constexpr int kAmounts[] = {200, 250, 600, 900};

TEST(SharpenTest, AFlatPictureIsLeftAsItIs) {
  for (const Bgr colour : {Bgr{128, 128, 128}, Bgr{10, 200, 90}, Bgr{0, 0, 0}, Bgr{255, 255, 255}}) {
    for (const int amount : kAmounts) {
      SCOPED_TRACE(testing::Message() << int{colour.b} << "/" << int{colour.g} << "/"
                                      << int{colour.r} << " amount " << amount);
      Bitmap bitmap = MakeBitmap(6, 5, [&](int, int) { return colour; });
      const std::vector<uint8_t> before = Bytes(bitmap);
      EXPECT_TRUE(bitmap.Sharpen(amount));
      EXPECT_EQ(Bytes(bitmap), before) << "edges of the picture must not darken or brighten";
    }
  }
}

TEST(SharpenTest, AnEdgeGainsContrastGrowingWithTheAmount) {
  // Columns 0..3 at 100, 4..7 at 150: the two columns beside the edge see a
  // blur of 112.5 and 137.5, so they move by k * 12.5, k = amount / 400.
  struct Case {
    int amount;
    int dark, bright;
  };
  int previousContrast = 50;
  for (const Case c : {Case{200, 94, 156}, Case{250, 92, 158}, Case{600, 81, 169}, Case{900, 72, 178}}) {
    SCOPED_TRACE(c.amount);
    Bitmap bitmap = MakeBitmap(8, 4, [](int, int column) {
      const uint8_t v = column < 4 ? 100 : 150;
      return Bgr{v, v, v};
    });
    ASSERT_TRUE(bitmap.Sharpen(c.amount));
    for (int row = 0; row < 4; ++row) {  // the top and bottom rows too
      SCOPED_TRACE(testing::Message() << "row " << row);
      EXPECT_EQ(At(bitmap, row, 3), (Bgr{uint8_t(c.dark), uint8_t(c.dark), uint8_t(c.dark)}));
      EXPECT_EQ(At(bitmap, row, 4), (Bgr{uint8_t(c.bright), uint8_t(c.bright), uint8_t(c.bright)}));
      EXPECT_EQ(At(bitmap, row, 0).g, 100) << "away from the edge nothing changes";
      EXPECT_EQ(At(bitmap, row, 2).g, 100);
      EXPECT_EQ(At(bitmap, row, 5).g, 150);
      EXPECT_EQ(At(bitmap, row, 7).g, 150);
    }
    const int contrast = c.bright - c.dark;
    EXPECT_GT(contrast, previousContrast);
    previousContrast = contrast;
  }
}

TEST(SharpenTest, ChannelsAreSharpenedApartAndClamped) {
  // A black-to-white step in red only, on the picture's first row and column.
  Bitmap bitmap = MakeBitmap(4, 4, [](int row, int column) {
    return Bgr{60, 60, static_cast<uint8_t>(row == 0 || column == 0 ? 255 : 0)};
  });
  ASSERT_TRUE(bitmap.Sharpen(900));
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(testing::Message() << row << "," << column);
      const Bgr p = At(bitmap, row, column);
      EXPECT_EQ(p.b, 60);
      EXPECT_EQ(p.g, 60);
      EXPECT_EQ(p.r, row == 0 || column == 0 ? 255 : 0);
    }
  }
}

TEST(SharpenTest, ANonPositiveAmountDoesNothing) {
  for (const int amount : {0, -1, -200, -900}) {
    SCOPED_TRACE(amount);
    Bitmap bitmap = MakeBitmap(5, 4, Label);
    const std::vector<uint8_t> before = Bytes(bitmap);
    EXPECT_FALSE(bitmap.Sharpen(amount));
    EXPECT_EQ(Bytes(bitmap), before);
  }
  EXPECT_FALSE(Bitmap().Sharpen(200));
}

TEST(SharpenTest, TinyPicturesHaveOnlyEdges) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 1}, Case{1, 3}, Case{3, 1}, Case{2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Bitmap flat = MakeBitmap(c.width, c.height, [](int, int) { return Bgr{9, 99, 199}; });
    EXPECT_TRUE(flat.Sharpen(900));
    EXPECT_EQ(At(flat, c.height - 1, c.width - 1), (Bgr{9, 99, 199}));
    // A bright pixel in a corner brightens further; alone it is a flat picture.
    Bitmap spot = MakeBitmap(c.width, c.height, [](int row, int column) {
      const uint8_t v = row == 0 && column == 0 ? 200 : 100;
      return Bgr{v, v, v};
    });
    ASSERT_TRUE(spot.Sharpen(900));
    if (c.width * c.height == 1) {
      EXPECT_EQ(At(spot, 0, 0).g, 200);
    } else {
      EXPECT_GT(At(spot, 0, 0).g, 200);
    }
  }
}

}  // namespace
