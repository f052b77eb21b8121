// The picture steps on small synthetic frames.
#include "capture/picture_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 640 x 480 frame whose pixel at (row, column) has red = row % 256,
// green = row / 256 * 64 + column % 64 and blue = column / 4, as the
// camera link leaves it (bottom-up BGR).
std::vector<uint8_t> PlaceFrame() {
  std::vector<uint8_t> bits(640 * 480 * 3);
  for (int row = 0; row < 480; ++row) {
    uint8_t* line = bits.data() + static_cast<size_t>(479 - row) * 1920;
    for (int col = 0; col < 640; ++col) {
      line[col * 3] = static_cast<uint8_t>(col / 4);
      line[col * 3 + 1] = static_cast<uint8_t>(row / 256 * 64 + col % 64);
      line[col * 3 + 2] = static_cast<uint8_t>(row % 256);
    }
  }
  return bits;
}

uint32_t Colour(int red, int green, int blue) {
  return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue) << 16;
}

uint32_t PlaceColour(int row, int col) {
  return Colour(row % 256, row / 256 * 64 + col % 64, col / 4);
}

imaging::Bitmap Frame(const std::vector<uint8_t>& bits) {
  imaging::Bitmap b;
  EXPECT_TRUE(b.CreateFromDib(640, 480, bits.data(), 3782, 3782));
  return b;
}

TEST(PictureSteps, RotationAndCentredCrop) {
  const std::vector<uint8_t> bits = PlaceFrame();
  struct Row {
    int rotation;
    int width, height;
    int expectRotation;
    // The frame pixel (row, column) that lands at the result's top-left and bottom-right.
    int topLeftRow, topLeftCol, bottomRightRow, bottomRightCol;
  };
  const Row rows[] = {
      // Unrotated 356 x 475 from (142, 2).
      {0, 356, 475, 0, 2, 142, 476, 497},
      // Turned clockwise: the result's top-left comes from the frame's bottom-left.
      {1, 480, 640, 1, 479, 0, 0, 639},
      {1, 480, 600, 1, 479, 20, 0, 619},
      // Counter-clockwise: from the frame's top-right.
      {2, 480, 600, 2, 0, 619, 479, 20},
      // An unknown rotation is no rotation, and is stored as 0.
      {3, 624, 468, 0, 6, 8, 473, 631},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("rotation " + std::to_string(r.rotation) + " " + std::to_string(r.width) + "x" +
                 std::to_string(r.height));
    imaging::Bitmap picture = Frame(bits);
    int rotation = r.rotation;
    ASSERT_TRUE(capture::RotateAndCrop(picture, rotation, r.width, r.height));
    EXPECT_EQ(rotation, r.expectRotation);
    ASSERT_EQ(picture.Width(), r.width);
    ASSERT_EQ(picture.Height(), r.height);
    EXPECT_EQ(picture.GetPixel(0, 0), PlaceColour(r.topLeftRow, r.topLeftCol));
    EXPECT_EQ(picture.GetPixel(r.height - 1, r.width - 1),
              PlaceColour(r.bottomRightRow, r.bottomRightCol));
  }
  // Sizes that do not fit the (turned) frame are refused.
  for (auto [rotation, w, h] : {std::tuple{0, 641, 480}, {0, 100, 481}, {1, 481, 600}, {2, 480, 641},
                                {0, 0, 100}, {0, 100, -1}}) {
    imaging::Bitmap picture = Frame(bits);
    int angle = rotation;
    EXPECT_FALSE(capture::RotateAndCrop(picture, angle, w, h)) << w << "x" << h;
  }
}

TEST(PictureSteps, FlashFieldKeepsTheBrighterFieldStretched) {
  struct Row {
    const char* name;
    int sum100, sum101;  // brightness of rows 100 and 101 at column 320
    int firstSourceRow;  // frame row that becomes the picture's row 0
  };
  const Row rows[] = {
      {"odd rows brighter", 30, 60, 1},
      {"even rows brighter", 60, 30, 0},
      {"equal: even rows", 45, 45, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<uint8_t> bits = PlaceFrame();
    // Row 100 and 101 at column 320 (bottom-up rows 379 and 378).
    auto set = [&](int row, int sum) {
      uint8_t* p = bits.data() + static_cast<size_t>(479 - row) * 1920 + 320 * 3;
      p[0] = 0;
      p[1] = 0;
      p[2] = static_cast<uint8_t>(sum);
    };
    set(100, r.sum100);
    set(101, r.sum101);
    imaging::Bitmap picture = Frame(bits);
    int rotation = 0;
    ASSERT_TRUE(capture::ExtractFlashField(picture, rotation, 640, 480));
    ASSERT_EQ(picture.Width(), 640);
    ASSERT_EQ(picture.Height(), 480);
    EXPECT_EQ(picture.GetPixel(0, 10), PlaceColour(r.firstSourceRow, 10));
    // The last kept field row (477 or 476) is stretched to the bottom.
    const int lastSourceRow = r.firstSourceRow == 1 ? 477 : 476;
    EXPECT_EQ(picture.GetPixel(479, 10), PlaceColour(lastSourceRow, 10));
    // Halfway down the picture lies halfway down the field.
    const int middleRed = static_cast<int>(picture.GetPixel(240, 10) & 0xFF);
    const int expected = (r.firstSourceRow + 2 * 119) % 256;
    EXPECT_NEAR(middleRed, expected, 3);
  }
}

TEST(PictureSteps, CorrectionClampsRedAndBlueAndLeavesGreen) {
  std::vector<uint8_t> bits(4 * 1 * 3);
  imaging::Bitmap picture;
  ASSERT_TRUE(picture.CreateFromDib(4, 1, bits.data(), 0, 0));
  const std::vector<uint32_t> pixels = {Colour(250, 17, 5), Colour(0, 255, 255), Colour(100, 0, 100),
                                        Colour(5, 250, 250)};
  struct Row {
    int red, blue;
    std::vector<uint32_t> expected;
  };
  const Row rows[] = {
      {10, -10, {Colour(255, 17, 0), Colour(10, 255, 245), Colour(110, 0, 90), Colour(15, 250, 240)}},
      {-10, 10, {Colour(240, 17, 15), Colour(0, 255, 255), Colour(90, 0, 110), Colour(0, 250, 255)}},
      {0, 0, pixels},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("red " + std::to_string(r.red) + " blue " + std::to_string(r.blue));
    // Always from the untouched values, not from the last correction.
    capture::ApplyCorrection(picture, pixels, r.red, r.blue);
    EXPECT_EQ(capture::CopyPixels(picture), r.expected);
  }
}

TEST(PictureSteps, PixelsAreCopiedAndCorrectedAcrossWholeRows) {
  // Widths around the lengths the rows are worked in, and the full frame.
  for (int width : {1, 15, 16, 17, 37, 640}) {
    SCOPED_TRACE("width " + std::to_string(width));
    const int height = 3;
    std::vector<uint8_t> bits(static_cast<size_t>((width * 3 + 3) & ~3) * height);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 37 + i / 7);
    imaging::Bitmap picture;
    ASSERT_TRUE(picture.CreateFromDib(width, height, bits.data(), 0, 0));
    std::vector<uint32_t> expected;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) expected.push_back(picture.GetPixel(row, col));
    }
    const std::vector<uint32_t> pixels = capture::CopyPixels(picture);
    ASSERT_EQ(pixels, expected);
    for (auto [red, blue] : {std::pair{0, 0}, {30, -30}, {-7, 200}, {300, -300}, {-255, 255}}) {
      SCOPED_TRACE("red " + std::to_string(red) + " blue " + std::to_string(blue));
      capture::ApplyCorrection(picture, pixels, red, blue);
      for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
          const uint32_t v = pixels[static_cast<size_t>(row) * width + col];
          const int r = std::clamp(static_cast<int>(v & 0xFF) + red, 0, 255);
          const int b = std::clamp(static_cast<int>(v >> 16 & 0xFF) + blue, 0, 255);
          ASSERT_EQ(picture.GetPixel(row, col), Colour(r, static_cast<int>(v >> 8 & 0xFF), b))
              << row << "," << col;
        }
      }
    }
  }
}

TEST(PictureSteps, SharpeningAmounts) {
  for (auto [sharpness, amount] : {std::pair{0, 200}, {1, 250}, {2, 600}, {3, 900}, {4, 0}, {-1, 0}}) {
    EXPECT_EQ(capture::SharpenAmount(sharpness), amount) << "Sharpness " << sharpness;
  }
  // Sharpness outside 0..3 leaves the picture as it was.
  const std::vector<uint8_t> bits = PlaceFrame();
  for (int sharpness : {4, -1}) {
    imaging::Bitmap picture = Frame(bits);
    const std::vector<uint32_t> before = capture::CopyPixels(picture);
    capture::SharpenCapture(picture, sharpness);
    EXPECT_EQ(capture::CopyPixels(picture), before) << "Sharpness " << sharpness;
  }
}

}  // namespace
