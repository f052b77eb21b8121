// The picture the finder sees is the one the operator sees: marked pixels of
// the frame land where the turned, cropped and shrunk picture shows them.
#include "face/grey_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace face {
namespace {

constexpr int kW = 640, kH = 480;

// A frame of one grey level with BGR pixel (x, y) (top-down) set.
struct Frame {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kW * kH * 3, 10);
  void Set(int x, int y, uint8_t b, uint8_t g, uint8_t r) {
    uint8_t* p = &bytes[(static_cast<size_t>(kH - 1 - y) * kW + x) * 3];
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
};

// Where frame pixel (x, y) shows in the turned frame.
void Turned(int rotation, int x, int y, int* u, int* v) {
  if (rotation == 1) {  // T(u, v) = F(v, 479 - u)
    *u = kH - 1 - y;
    *v = x;
  } else if (rotation == 2) {  // T(u, v) = F(639 - v, u)
    *u = y;
    *v = kW - 1 - x;
  } else {
    *u = x;
    *v = y;
  }
}

TEST(UprightGreyTest, MarkedPixelsLandWhereThePictureShowsThem) {
  struct Row {
    const char* name;
    PictureView view;
  };
  const Row rows[] = {
      {"rotation 0, whole frame", {0, 0, 0, 640, 480}},
      {"rotation 0, odd crop", {0, 37, 21, 333, 251}},
      {"rotation 1, whole frame", {1, 0, 0, 480, 640}},
      {"rotation 1, odd crop", {1, 13, 101, 297, 403}},
      {"rotation 2, whole frame", {2, 0, 0, 480, 640}},
      {"rotation 2, odd crop", {2, 0, 60, 303, 573}},
  };
  // Marks near every corner and inside, each a distinct colour, so a swapped
  // axis, a mirrored one or an off-by-one shows as a wrong value.
  const int marks[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {100, 50}, {333, 222}, {500, 400}, {41, 300}};
  for (const Row& row : rows) {
    for (int shrink = 1; shrink <= 4; ++shrink) {
      SCOPED_TRACE(std::string(row.name) + ", shrink " + std::to_string(shrink));
      Frame frame;
      // Each mark fills the shrink block it falls in, so the box average keeps its value.
      struct Expect {
        int px, py;
        uint8_t grey;
      };
      std::vector<Expect> expects;
      int i = 0;
      for (const auto& m : marks) {
        ++i;
        int u = 0, v = 0;
        Turned(row.view.rotation, m[0], m[1], &u, &v);
        const int cu = u - row.view.cropLeft, cv = v - row.view.cropTop;
        if (cu < 0 || cv < 0 || cu >= row.view.cropWidth || cv >= row.view.cropHeight) continue;
        const int px = cu / shrink, py = cv / shrink;
        if (px >= row.view.cropWidth / shrink || py >= row.view.cropHeight / shrink) continue;
        // Blue, green and red weigh differently, so the channel order is checked too.
        const uint8_t b = static_cast<uint8_t>(20 * i), g = static_cast<uint8_t>(7 * i), r = static_cast<uint8_t>(250 - 25 * i);
        const uint8_t grey = static_cast<uint8_t>((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
        // Paint the whole block in the frame: every frame pixel whose turned position is in it.
        for (int dv = 0; dv < shrink; ++dv) {
          for (int du = 0; du < shrink; ++du) {
            const int tu = row.view.cropLeft + px * shrink + du, tv = row.view.cropTop + py * shrink + dv;
            int fx = tu, fy = tv;
            if (row.view.rotation == 1) {
              fx = tv;
              fy = kH - 1 - tu;
            } else if (row.view.rotation == 2) {
              fx = kW - 1 - tv;
              fy = tu;
            }
            frame.Set(fx, fy, b, g, r);
          }
        }
        expects.push_back({px, py, grey});
      }
      ASSERT_GE(expects.size(), 2u) << "the table must keep marks in view";

      const GreyPicture picture = UprightGrey(frame.bytes.data(), row.view, shrink);
      ASSERT_EQ(picture.width, row.view.cropWidth / shrink);
      ASSERT_EQ(picture.height, row.view.cropHeight / shrink);
      ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(picture.width) * picture.height);
      int marked = 0;
      for (const Expect& e : expects) {
        EXPECT_EQ(picture.At(e.px, e.py), e.grey) << "mark at picture (" << e.px << ", " << e.py << ")";
      }
      for (uint8_t p : picture.pixels) marked += p != 10;
      EXPECT_EQ(marked, static_cast<int>(expects.size())) << "pixels other than the marks changed";
    }
  }
}

TEST(UprightGreyTest, BoxAverageRoundsTheMeanOfEachBlock) {
  Frame frame;
  // A 3 x 3 block at the top-left with grey levels 0..8 (blue = green = red).
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t v = static_cast<uint8_t>(3 * y + x);
      frame.Set(x, y, v, v, v);
    }
  }
  const GreyPicture picture = UprightGrey(frame.bytes.data(), PictureView{}, 3);
  EXPECT_EQ(picture.At(0, 0), 4);  // (0 + ... + 8) / 9
  EXPECT_EQ(picture.At(1, 0), 10);
}

TEST(UprightGreyTest, CropsOutsideTheTurnedFrameAreClamped) {
  struct Row {
    const char* name;
    PictureView view;
    int width, height;
  };
  const Row rows[] = {
      {"running past the right", {0, 600, 0, 100, 480}, 40, 480},
      {"negative origin", {0, -10, -20, 100, 100}, 90, 80},
      {"wider than turned frame", {1, 0, 0, 640, 640}, 480, 640},
      {"wholly outside", {0, 700, 0, 100, 100}, 0, 0},
      {"empty", {2, 10, 10, 0, 50}, 0, 0},
      {"huge sizes", {0, 1, 1, 2147483647, 2147483647}, 639, 479},
  };
  const std::vector<uint8_t> frame(kW * kH * 3, 99);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const GreyPicture picture = UprightGrey(frame.data(), row.view, 1);
    EXPECT_EQ(picture.width, row.width);
    EXPECT_EQ(picture.height, row.height);
    EXPECT_EQ(picture.pixels.size(), static_cast<size_t>(row.width) * row.height);
  }
}

}  // namespace
}  // namespace face

namespace {

// Scaling keeps a ramp a ramp and a mark where it was, and 1 changes nothing.
TEST(ScaledGrey, BilinearBetweenPixelCentres) {
  face::GreyPicture ramp;
  ramp.width = 200;
  ramp.height = 100;
  ramp.pixels.resize(200 * 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) ramp.pixels[static_cast<size_t>(y) * 200 + x] = static_cast<uint8_t>(x);
  }
  EXPECT_EQ(face::Scaled(ramp, 1.0).pixels, ramp.pixels);
  const face::GreyPicture half = face::Scaled(ramp, 0.5);
  ASSERT_EQ(half.width, 100);
  ASSERT_EQ(half.height, 50);
  for (int x : {0, 10, 57, 99}) EXPECT_NEAR(half.At(x, 20), 2 * x + 0.5, 0.51) << "column " << x;
  const face::GreyPicture most = face::Scaled(ramp, 0.8);
  ASSERT_EQ(most.width, 160);
  ASSERT_EQ(most.height, 80);
  for (int x : {0, 40, 159}) EXPECT_NEAR(most.At(x, 10), (x + 0.5) / 0.8 - 0.5, 0.51) << "column " << x;
}

}  // namespace
