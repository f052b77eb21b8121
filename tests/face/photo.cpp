/*
 * Turns a photograph on disk into the camera frame a test feeds to the face code, and carries its
 * hand-read landmarks along. LoadPhoto decodes to tightly packed RGB, one Place draws that on a
 * grey canvas, and FrameShowing writes the canvas into a bottom-up BGR frame as the given view
 * would show it. The other Place moves the landmarks by the same scale, shift and mirror, so the
 * two must change together or every expected position is off. A width of 0 means the photograph
 * could not be read.
 */
#include "tests/face/photo.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace face_test {

// Truth read off each photograph magnified 4 to 8 times: the crown at the top
// of the hair, the eye line through the middle of both pupils, the chin at
// its lowest edge, the centre on the bridge of the nose.
const Photo kAstronaut = {"astronaut", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png",
                          {15, 102, 177, 225, 90}};
// The cap hides the crown.
const Photo kGraceHopper = {"grace hopper", "/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg",
                            {-1, 188, 328, 268, 210}};

namespace {

Rgb LoadJpeg(const std::string& path) {
  Rgb out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  jpeg_decompress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_stdio_src(&c, f);
  jpeg_read_header(&c, TRUE);
  // Set between the two calls: reading the header fills in the defaults, and starting the
  // decompression fixes the output format.
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  out.width = static_cast<int>(c.output_width);
  out.height = static_cast<int>(c.output_height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 3);
  // libjpeg advances output_scanline itself as rows are read, so it serves as both the loop
  // counter and the row index.
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = out.pixels.data() + static_cast<size_t>(c.output_scanline) * out.width * 3;
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  std::fclose(f);
  return out;
}

Rgb LoadPng(const std::string& path) {
  Rgb out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // The format must be chosen before PNG_IMAGE_SIZE, which works out the buffer from it. The row
  // stride of 0 below asks for rows without padding.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return out;
  // The size is filled in only after the pixels are decoded, so a failure at either step leaves
  // the width at 0.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return out;
}

}  // namespace

Rgb LoadPhoto(const std::string& path) {
  // The length check keeps size() - 4 from wrapping round on a short path. Names without a
  // lower-case .jpg ending go to the PNG reader.
  const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  Rgb out = jpeg ? LoadJpeg(path) : LoadPng(path);
  if (out.width == 0) ADD_FAILURE() << "cannot read " << path << " (scripts/bootstrap installs it)";
  return out;
}

Rgb Place(const Rgb& photo, const Placement& p, int width, int height) {
  Rgb out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 128)};
  if (photo.width == 0) return out;
  // Bilinear sampling of the photograph at each picture pixel's centre.
  for (int y = 0; y < height; ++y) {
    // Runs the placement backwards, from picture pixel to photograph: at scale 2 and shift -20,
    // row 0 samples (0.5 + 20) / 2 - 0.5 = 9.75.
    const double sy = (y + 0.5 - p.dy) / p.scale - 0.5;
    if (sy < -0.5 || sy > photo.height - 0.5) continue;
    for (int x = 0; x < width; ++x) {
      double sx = (x + 0.5 - p.dx) / p.scale - 0.5;
      if (sx < -0.5 || sx > photo.width - 0.5) continue;
      // Mirroring after the bounds check is sound because the accepted range is symmetric about
      // the photograph's middle.
      if (p.mirror) sx = photo.width - 1 - sx;
      const double cx = std::clamp(sx, 0.0, photo.width - 1.0), cy = std::clamp(sy, 0.0, photo.height - 1.0);
      // Stopping at the last pixel but one keeps x0 + 1 and y0 + 1 inside; in the last column fx
      // is then 1 and the neighbour takes all the weight. The photograph must be at least 2 by 2.
      const int x0 = std::min(static_cast<int>(cx), photo.width - 2), y0 = std::min(static_cast<int>(cy), photo.height - 2);
      const double fx = cx - x0, fy = cy - y0;
      for (int ch = 0; ch < 3; ++ch) {
        auto at = [&](int xx, int yy) { return photo.pixels[(static_cast<size_t>(yy) * photo.width + xx) * 3 + ch]; };
        const double v = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
        out.pixels[(static_cast<size_t>(y) * width + x) * 3 + ch] = static_cast<uint8_t>(std::lround(v));
      }
    }
  }
  return out;
}

HeadTruth Place(const HeadTruth& t, int photoWidth, const Placement& p) {
  HeadTruth out;
  // Pixel indices: pixel v's centre lands at (v + 0.5) * scale - 0.5 + offset.
  auto y = [&](double v) { return (v + 0.5) * p.scale - 0.5 + p.dy; };
  // A negative crown marks one that can't be seen, so it is passed on unscaled for callers to
  // test.
  out.crown = t.crown < 0 ? -1 : y(t.crown);
  out.eyeLine = y(t.eyeLine);
  out.chin = y(t.chin);
  out.centreX = ((p.mirror ? photoWidth - 1 - t.centreX : t.centreX) + 0.5) * p.scale - 0.5 + p.dx;
  out.faceWidth = t.faceWidth * p.scale;
  return out;
}

// Pixels no part of the picture covers stay black, and those that would fall outside the frame are
// dropped.
std::vector<uint8_t> FrameShowing(const Rgb& upright, const face::PictureView& view) {
  constexpr int kW = 640, kH = 480;
  std::vector<uint8_t> frame(kW * kH * 3, 0);
  for (int v = 0; v < upright.height; ++v) {
    for (int u = 0; u < upright.width; ++u) {
      // (tu, tv) in the turned frame, then (x, y) in the frame, top-down.
      const int tu = view.cropLeft + u, tv = view.cropTop + v;
      int x = tu, y = tv;
      // Rotation 1 puts the picture's top row in the frame's left column, with its left end at the
      // bottom; rotation 2 puts it in the right column, with its left end at the top.
      if (view.rotation == 1) {
        x = tv;
        y = kH - 1 - tu;
      } else if (view.rotation == 2) {
        x = kW - 1 - tv;
        y = tu;
      }
      if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
      const uint8_t* s = &upright.pixels[(static_cast<size_t>(v) * upright.width + u) * 3];
      // Rows are stored bottom first, so y = 479 starts at byte 0.
      uint8_t* d = &frame[(static_cast<size_t>(kH - 1 - y) * kW + x) * 3];
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  }
  return frame;
}

}  // namespace face_test
