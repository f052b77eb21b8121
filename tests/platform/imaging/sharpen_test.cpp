#include <gtest/gtest.h>

#include <algorithm>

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

// The unsharp mask pixel by pixel, as documented: k = amount / 400 times
// (in - blur), the blur 1 2 1 / 2 4 2 / 1 2 1 in sixteenths with the edges
// repeated, rounded half away from zero and clamped.
std::vector<uint8_t> SharpenedByDefinition(const Bitmap& bitmap, int amount) {
  const int width = bitmap.Width(), height = bitmap.Height();
  std::vector<uint8_t> out = Bytes(bitmap);
  const auto value = [&](int row, int column, int channel) {
    row = std::clamp(row, 0, height - 1);
    column = std::clamp(column, 0, width - 1);
    return int{bitmap.Pixels()[(static_cast<size_t>(row) * width + column) * 3 + channel]};
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      for (int channel = 0; channel < 3; ++channel) {
        int blur16 = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            blur16 += (dr == 0 ? 2 : 1) * (dc == 0 ? 2 : 1) * value(row + dr, column + dc, channel);
          }
        }
        const int centre = value(row, column, channel);
        const int scaled = amount * (16 * centre - blur16);  // k * (in - blur) * 6400
        const int delta = scaled >= 0 ? (scaled + 3200) / 6400 : -((3200 - scaled) / 6400);
        out[(static_cast<size_t>(row) * width + column) * 3 + channel] =
            static_cast<uint8_t>(std::clamp(centre + delta, 0, 255));
      }
    }
  }
  return out;
}

TEST(SharpenTest, EveryPixelFollowsTheUnsharpMask) {
  // Widths around the lengths the rows are worked in, busy content with
  // steps large enough to clamp, and heights down to one row.
  uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1, 1}, Case{2, 7}, Case{10, 3}, Case{11, 4}, Case{12, 1}, Case{21, 5},
                       Case{22, 6}, Case{43, 9}, Case{64, 2}, Case{101, 13}, Case{640, 3}}) {
    for (const int amount : kAmounts) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " amount " << amount);
      Bitmap bitmap = MakeBitmap(c.width, c.height, [&](int, int) {
        const uint8_t v = next();
        // Half the pixels black or white, so that many results clamp.
        const auto extreme = [&](uint8_t x) { return v < 64 ? uint8_t{0} : v > 192 ? uint8_t{255} : x; };
        return Bgr{extreme(next()), extreme(next()), extreme(next())};
      });
      const std::vector<uint8_t> want = SharpenedByDefinition(bitmap, amount);
      ASSERT_TRUE(bitmap.Sharpen(amount));
      ASSERT_EQ(Bytes(bitmap), want);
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
