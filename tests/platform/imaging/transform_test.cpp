/*
 * Turns, resizes and crops pictures and checks where the pixels end up and what colour they take.
 * A picture is built from a function of row and column, so the same function can later give the
 * colour expected at a place, and no reference images are needed. The bitmap is changed in place
 * and then read back through its size and At. For arguments that must be refused, the bytes are
 * copied beforehand and compared afterwards, since a refusal has to leave the picture as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/imaging/imaging.h"
#include "tests/platform/imaging/test_bitmap.h"

namespace {

using imaging::Bitmap;
using imaging_test::At;
using imaging_test::Bgr;
using imaging_test::Bytes;
using imaging_test::Label;
using imaging_test::MakeBitmap;

// The picture as letters, one string a row, from pixels whose blue byte is a letter.
std::vector<std::string> Letters(const Bitmap& bitmap) {
  std::vector<std::string> rows;
  for (int row = 0; row < bitmap.Height(); ++row) {
    std::string line;
    for (int column = 0; column < bitmap.Width(); ++column) {
      line += static_cast<char>(At(bitmap, row, column).b);
    }
    rows.push_back(line);
  }
  return rows;
}

// The inverse of Letters. The first row sets the width, so there must be at least one row and none
// may be shorter than the first. Only blue carries the letter, which is the one channel Letters
// reads.
Bitmap FromLetters(const std::vector<std::string>& rows) {
  return MakeBitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                    [&](int row, int column) {
                      return Bgr{static_cast<uint8_t>(rows[row][column]), 0, 0};
                    });
}

TEST(RotateTest, QuarterTurnsPutTheCornersWhereTheTurnTakesThem) {
  struct Case {
    // In hundredths of a degree, positive for clockwise: 9000 is a quarter turn.
    int angle;
    std::vector<std::string> want;
  };
  // Clockwise, the left column becomes the top row (read bottom up);
  // counter-clockwise, the right column does (read top down).
  for (const Case& c : {Case{9000, {"DA", "EB", "FC"}}, Case{-9000, {"CF", "BE", "AD"}}}) {
    SCOPED_TRACE(c.angle);
    // Three wide and two high, with no letter twice, so a mirrored picture or an unswapped frame
    // cannot pass. Clockwise, the left column read bottom up is D, A, which gives the first row
    // "DA".
    Bitmap bitmap = FromLetters({"ABC", "DEF"});
    ASSERT_TRUE(bitmap.Rotate(c.angle));
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(Letters(bitmap), c.want);
  }
}

TEST(RotateTest, FrameSizeSwapsAndOppositeTurnsUndoEachOther) {
  struct Case {
    int first, second;
  };
  for (const Case c : {Case{9000, -9000}, Case{-9000, 9000}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    // The two resolutions differ so that swapping them along with the width and height would show.
    Bitmap bitmap = MakeBitmap(640, 480, Label, 3782, 2000);
    const std::vector<uint8_t> original = Bytes(bitmap);
    ASSERT_TRUE(bitmap.Rotate(c.first));
    EXPECT_EQ(bitmap.Width(), 480);
    EXPECT_EQ(bitmap.Height(), 640);
    EXPECT_EQ(bitmap.XPelsPerMeter(), 3782) << "the resolution is the output setting's";
    EXPECT_EQ(bitmap.YPelsPerMeter(), 2000);
    ASSERT_TRUE(bitmap.Rotate(c.second));
    EXPECT_EQ(bitmap.Width(), 640);
    EXPECT_EQ(bitmap.Height(), 480);
    EXPECT_EQ(Bytes(bitmap), original);
  }
  Bitmap bitmap = MakeBitmap(5, 3, Label);
  const std::vector<uint8_t> original = Bytes(bitmap);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(bitmap.Rotate(9000));
  EXPECT_EQ(Bytes(bitmap), original) << "four clockwise turns are a full turn";
}

TEST(RotateTest, EveryPixelOfALargerPictureLandsWhereTheTurnTakesIt) {
  // Sizes beyond the tiles the turn works in, and not multiples of them.
  struct Case {
    int width, height;
  };
  // The single column and single row leave a tile only one pixel wide or high to work on.
  for (const Case c : {Case{70, 45}, Case{33, 100}, Case{1, 40}, Case{40, 1}}) {
    for (const int angle : {9000, -9000}) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " angle " << angle);
      Bitmap bitmap = MakeBitmap(c.width, c.height, Label);
      ASSERT_TRUE(bitmap.Rotate(angle));
      // The size must hold before the loop, because At computes an offset from the width and
      // checks no bounds.
      ASSERT_EQ(bitmap.Width(), c.height);
      ASSERT_EQ(bitmap.Height(), c.width);
      for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
          // Maps an output place back to its source. For 70x45 turned clockwise, output (0, 0)
          // comes from source row 44, column 0, the bottom left corner; counter-clockwise it comes
          // from row 0, column 69, the top right one.
          const Bgr want = angle > 0 ? Label(c.height - 1 - column, row)
                                     : Label(column, c.width - 1 - row);
          ASSERT_EQ(At(bitmap, row, column), want) << row << "," << column;
        }
      }
    }
  }
}

TEST(RotateTest, OtherAnglesAreRefusedAndChangeNothing) {
  // 90 shows that plain degrees are not taken, 8999 and 9001 that nothing is rounded to a quarter
  // turn, and 27000 that an equivalent angle is not reduced to one. INT_MIN has no positive
  // counterpart in an int, so code that negates the angle would overflow on it.
  for (const int angle : {0, 1, 90, 4500, 8999, 9001, 18000, -18000, 27000, -27000, 36000, INT_MIN}) {
    SCOPED_TRACE(angle);
    Bitmap bitmap = MakeBitmap(4, 3, Label);
    const std::vector<uint8_t> before = Bytes(bitmap);
    EXPECT_FALSE(bitmap.Rotate(angle));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(Bytes(bitmap), before);
  }
  Bitmap empty;
  EXPECT_FALSE(empty.Rotate(9000));
  EXPECT_TRUE(empty.Empty());
}

TEST(ResizeTest, AFieldOfStripesIsStretchedToFullHeight) {
  // Rows carry their own number in red; columns theirs in blue and green.
  const int width = 640, fieldRows = 239, height = 480;
  // 640 columns do not fit in one byte, so blue holds the low byte and green the high one: column
  // 639 is 127 and 2. The row numbers, up to 238, fit in red alone.
  Bitmap bitmap = MakeBitmap(width, fieldRows, [](int row, int column) {
    return Bgr{static_cast<uint8_t>(column), static_cast<uint8_t>(column >> 8),
               static_cast<uint8_t>(row)};
  });
  ASSERT_TRUE(bitmap.Resize(width, height));
  ASSERT_EQ(bitmap.Width(), width);
  ASSERT_EQ(bitmap.Height(), height);
  EXPECT_EQ(bitmap.XPelsPerMeter(), 3782);
  int previous = 0;
  for (int row = 0; row < height; ++row) {
    // Pixel centres line up: output row y samples source row (y + 0.5) * 239 / 480 - 0.5.
    const double source = std::clamp((row + 0.5) * fieldRows / height - 0.5, 0.0, fieldRows - 1.0);
    // Row 0 works out at about -0.25 and row 479 at about 238.25, both outside the field, so the
    // clamp brings them to 0 and 238. Those are the exact values asked for after the loop.
    const int red = At(bitmap, row, 0).r;
    ASSERT_NEAR(red, source, 1.0) << "row " << row;
    // The tolerance of one would still let red step back between neighbouring rows, so the order
    // is checked apart.
    ASSERT_GE(red, previous) << "row " << row;
    previous = red;
    for (int column = 0; column < width; ++column) {
      const Bgr p = At(bitmap, row, column);
      ASSERT_EQ(p.b | (p.g << 8), column) << "columns keep their place; row " << row;
      ASSERT_EQ(p.r, red) << "a row stays one stripe; row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(At(bitmap, 0, 0).r, 0);
  EXPECT_EQ(At(bitmap, height - 1, 0).r, fieldRows - 1);
}

TEST(ResizeTest, NeighboursAreBlendedByDistance) {
  // Doubling {0, 255} puts output column 1 at 1.5 * 2 / 4 - 0.5 = 0.25, a quarter of the way to
  // 255, so 63.75 becomes 64. Halving four pixels puts column 0 at 0.5, midway between 0 and 100,
  // hence 50.
  struct Case {
    const char* name;
    std::vector<uint8_t> from;
    int to;
    std::vector<uint8_t> want;
  };
  // One row of grey; pixel centres aligned, edges repeated.
  for (const Case& c : {Case{"same size", {0, 100, 200}, 3, {0, 100, 200}},
                        Case{"doubled", {0, 255}, 4, {0, 64, 191, 255}},
                        Case{"halved", {0, 100, 200, 250}, 2, {50, 225}},
                        Case{"one pixel", {40, 80, 120}, 1, {80}},
                        Case{"from one pixel", {77}, 3, {77, 77, 77}}}) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap = MakeBitmap(static_cast<int>(c.from.size()), 1, [&](int, int column) {
      const uint8_t v = c.from[column];
      return Bgr{v, v, v};
    });
    ASSERT_TRUE(bitmap.Resize(c.to, 1));
    std::vector<uint8_t> got;
    for (int column = 0; column < c.to; ++column) {
      const Bgr p = At(bitmap, 0, column);
      EXPECT_TRUE(p.b == p.g && p.g == p.r) << "channels alike";
      got.push_back(p.g);
    }
    EXPECT_EQ(got, c.want);
  }
}

TEST(ResizeTest, KeepingTheWidthBlendsEachColumnDownOnItsOwn) {
  // Widths around the lengths the rows are blended in; the rows taken are
  // (y + 0.5) * from / to - 0.5 with the weight in 1/256, rounded.
  struct Case {
    int width, from, to;
  };
  for (const Case c : {Case{37, 5, 9}, Case{11, 7, 3}, Case{64, 4, 4}, Case{3, 2, 5}}) {
    SCOPED_TRACE(testing::Message() << c.width << ": " << c.from << " -> " << c.to << " rows");
    // The products wrap in the byte casts, so neighbouring rows can differ sharply. The lambda is
    // used again for the expected values, because Resize has replaced the source pixels by then.
    const auto colour = [](int row, int column) {
      return Bgr{static_cast<uint8_t>(row * 61 + column * 7), static_cast<uint8_t>(255 - row * 40),
                 static_cast<uint8_t>((column * 13) ^ (row * 29))};
    };
    Bitmap bitmap = MakeBitmap(c.width, c.from, colour);
    ASSERT_TRUE(bitmap.Resize(c.width, c.to));
    for (int row = 0; row < c.to; ++row) {
      // For 5 rows to 9, output row 1 lies at 1.5 * 5 / 9 - 0.5 = 0.333, between rows 0 and 1 with
      // weight 85. Green is 255 and 215 there, so the blend is (255 * 171 + 215 * 85 + 128) >> 8 =
      // 242.
      const double at = std::clamp((row + 0.5) * c.from / c.to - 0.5, 0.0, c.from - 1.0);
      const int first = static_cast<int>(at);
      // On the last source row there is no next one, so the row is paired with itself.
      const int second = std::min(first + 1, c.from - 1);
      const int weight = static_cast<int>((at - first) * 256.0 + 0.5);
      // The two weights add up to 256 and the 128 rounds to nearest, so equal inputs come out
      // unchanged and the result never leaves a byte. With as many rows out as in, the weight is 0
      // and each row is copied.
      const auto blend = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (256 - weight) + b * weight + 128) >> 8);
      };
      for (int column = 0; column < c.width; ++column) {
        const Bgr upper = colour(first, column), lower = colour(second, column);
        ASSERT_EQ(At(bitmap, row, column),
                  (Bgr{blend(upper.b, lower.b), blend(upper.g, lower.g), blend(upper.r, lower.r)}))
            << row << "," << column;
      }
    }
  }
}

TEST(ResizeTest, SizesOutsideOneTo16384AreRefused) {
  struct Case {
    int width, height;
  };
  // 16385 is one past the limit, tried on each side with the other at 1, so the refusal must come
  // from the side itself and not from the pixel count.
  for (const Case c : {Case{0, 480}, Case{640, 0}, Case{-640, 480}, Case{16385, 1}, Case{1, 16385}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Bitmap bitmap = MakeBitmap(4, 3, Label);
    const std::vector<uint8_t> before = Bytes(bitmap);
    EXPECT_FALSE(bitmap.Resize(c.width, c.height));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(Bytes(bitmap), before);
  }
  EXPECT_FALSE(Bitmap().Resize(640, 480));
}

TEST(CropTest, KeepsTheRectangleWhenItLiesWithinThePicture) {
  const int width = 7, height = 5;
  struct Case {
    int left, top, width, height;
    bool ok;
  };
  // The accepted rectangles include ones that end exactly on the right and bottom edges, such as
  // left 2 plus width 5 in a picture 7 wide; one pixel more is refused. The INT_MAX cases would
  // overflow a bounds check that adds the offset and the length as ints.
  for (const Case c : {Case{0, 0, width, height, true}, Case{1, 1, 2, 3, true},
                       Case{width - 1, height - 1, 1, 1, true}, Case{2, 0, 5, 5, true},
                       Case{-1, 0, 2, 2, false}, Case{0, -1, 2, 2, false}, Case{0, 0, 0, 2, false},
                       Case{0, 0, 2, 0, false}, Case{0, 0, -2, 2, false},
                       Case{width - 1, 0, 2, 1, false}, Case{0, height - 1, 1, 2, false},
                       Case{0, 0, width + 1, height, false}, Case{INT_MAX, 0, 1, 1, false},
                       Case{1, 0, INT_MAX, 1, false}, Case{0, 1, 1, INT_MAX, false}}) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
    Bitmap bitmap = MakeBitmap(width, height, Label);
    const std::vector<uint8_t> before = Bytes(bitmap);
    ASSERT_EQ(bitmap.Crop(c.left, c.top, c.width, c.height), c.ok);
    if (!c.ok) {
      EXPECT_EQ(bitmap.Width(), width);
      EXPECT_EQ(bitmap.Height(), height);
      EXPECT_EQ(Bytes(bitmap), before);
      continue;
    }
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    EXPECT_EQ(bitmap.XPelsPerMeter(), 3782);
    for (int row = 0; row < c.height; ++row) {
      for (int column = 0; column < c.width; ++column) {
        // Label gives the colour a source pixel had, so the cropped pixel must match the one
        // shifted by left and top. At 7x5 no two labels are alike, so a crop that is off by one
        // shows.
        ASSERT_EQ(At(bitmap, row, column), Label(c.top + row, c.left + column)) << row << "," << column;
      }
    }
  }
  EXPECT_FALSE(Bitmap().Crop(0, 0, 1, 1));
}

}  // namespace
