// Frames made by libjpeg-turbo decode to exactly the samples TurboJPEG gives
// (planar, no upsampling, accurate integer transform), at every quality and
// for several kinds of content; the colour kinds follow from those samples.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "jpeg/jpeg_decoder.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace jpeg_test {
namespace {

using testing_support::CameraJpegOptions;
using testing_support::PictureContent;

struct Planes {
  int width = 0, height = 0;
  std::vector<uint8_t> y, cb, cr;  // cb and cr are width / 2 wide
};

Planes TurboPlanes(const std::vector<uint8_t>& jpeg) {
  Planes p;
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  int subsampling = 0, colourspace = 0;
  EXPECT_EQ(tjDecompressHeader3(tj.get(), jpeg.data(), jpeg.size(), &p.width, &p.height, &subsampling,
                                &colourspace), 0);
  EXPECT_EQ(subsampling, TJSAMP_422);
  const int chromaWidth = tjPlaneWidth(1, p.width, TJSAMP_422);
  p.y.resize(static_cast<size_t>(p.width) * p.height);
  p.cb.resize(static_cast<size_t>(chromaWidth) * p.height);
  p.cr.resize(p.cb.size());
  unsigned char* planes[3] = {p.y.data(), p.cb.data(), p.cr.data()};
  int strides[3] = {p.width, chromaWidth, chromaWidth};
  EXPECT_EQ(tjDecompressToYUVPlanes(tj.get(), jpeg.data(), jpeg.size(), planes, p.width, strides, p.height,
                                    TJFLAG_ACCURATEDCT), 0) << tjGetErrorStr2(tj.get());
  return p;
}

std::vector<uint8_t> DecodeAs(const std::vector<uint8_t>& frame, int kind) {
  JpegDecoder* d = nullptr;
  EXPECT_EQ(JpegCreateDecoder(&d, kind), 0);
  std::vector<uint8_t> out;
  if (JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), nullptr, nullptr) == 0) {
    out.resize(JpegOutputSize(d));
    EXPECT_EQ(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())), 0);
  } else {
    ADD_FAILURE() << "parse failed";
  }
  JpegDestroyDecoder(&d);
  return out;
}

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

struct ReferenceCase {
  PictureContent content;
  int quality;  // 0: every quantization value 1, so that the values take their largest sizes
  int width, height;
};

std::string CaseName(const ::testing::TestParamInfo<ReferenceCase>& info) {
  const std::string quality = info.param.quality == 0 ? "unit" : "q" + std::to_string(info.param.quality);
  return std::string(testing_support::ContentName(info.param.content)) + "_" + quality + "_" +
         std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class MatchesTurboJpeg : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(MatchesTurboJpeg, SamplesAndColourKinds) {
  const ReferenceCase& c = GetParam();
  const auto picture = testing_support::MakeTestPicture(c.content, c.width, c.height, static_cast<uint32_t>(c.quality));
  CameraJpegOptions options;
  options.quality = c.quality;
  options.stripHuffman = false;
  uint16_t unitTable[64];
  std::fill(std::begin(unitTable), std::end(unitTable), uint16_t{1});
  if (c.quality == 0) options.lumaTable = options.chromaTable = unitTable;
  const std::vector<uint8_t> withTables = testing_support::EncodeCameraJpeg(picture, options);
  const std::vector<uint8_t> frame = testing_support::StripHuffmanSegments(withTables);
  const Planes ref = TurboPlanes(withTables);
  const int chromaStride = tjPlaneWidth(1, c.width, TJSAMP_422);

  const int rows = c.height / 8 * 8, columns = c.width / 16 * 16;
  const std::vector<uint8_t> yuyv = DecodeAs(frame, kJpegYuyv422);
  ASSERT_EQ(yuyv.size(), static_cast<size_t>(c.width) * c.height * 2);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const uint8_t* px = &yuyv[(static_cast<size_t>(y) * c.width + x) * 2];
      const size_t chroma = static_cast<size_t>(y) * chromaStride + x / 2;
      ASSERT_EQ(px[0], ref.y[static_cast<size_t>(y) * c.width + x]) << "Y at " << x << "," << y;
      ASSERT_EQ(px[1], (x % 2 == 0 ? ref.cb : ref.cr)[chroma]) << "chroma at " << x << "," << y;
    }
  }

  const std::vector<uint8_t> bgr = DecodeAs(frame, kJpegBgrBottomUp);
  const std::vector<uint8_t> rgb = DecodeAs(frame, kJpegRgbBottomUp);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const size_t chroma = static_cast<size_t>(y) * chromaStride + x / 2;
      const int yv = 1192 * (ref.y[static_cast<size_t>(y) * c.width + x] - 16);
      const int cb = ref.cb[chroma] - 128, cr = ref.cr[chroma] - 128;
      const uint8_t b = Clamp((yv + 2066 * cb) >> 10);
      const uint8_t g = Clamp((yv - 832 * cr - 400 * cb) >> 10);
      const uint8_t r = Clamp((yv + 1634 * cr) >> 10);
      const size_t at = (static_cast<size_t>(c.height - 1 - y) * c.width + x) * 3;
      ASSERT_EQ(bgr[at], b) << x << "," << y;
      ASSERT_EQ(bgr[at + 1], g) << x << "," << y;
      ASSERT_EQ(bgr[at + 2], r) << x << "," << y;
      ASSERT_EQ(rgb[at], r) << x << "," << y;
      ASSERT_EQ(rgb[at + 2], b) << x << "," << y;
    }
  }
}

std::vector<ReferenceCase> AllCases() {
  std::vector<ReferenceCase> cases;
  const PictureContent contents[] = {PictureContent::kGradient, PictureContent::kNoise, PictureContent::kEdges,
                                     PictureContent::kSaturated, PictureContent::kFlatGrey,
                                     PictureContent::kPhotoLike};
  for (PictureContent content : contents) {
    for (int quality : {1, 5, 10, 25, 50, 75, 90, 95, 100}) cases.push_back({content, quality, 96, 64});
  }
  for (int quality = 1; quality <= 100; quality += 3) cases.push_back({PictureContent::kPhotoLike, quality, 64, 32});
  cases.push_back({PictureContent::kPhotoLike, 75, 640, 480});
  cases.push_back({PictureContent::kNoise, 100, 640, 480});
  cases.push_back({PictureContent::kPhotoLike, 80, 640, 484});
  cases.push_back({PictureContent::kEdges, 60, 96, 44});  // partial band
  // Long codes, large values and long zero runs: the Huffman decoder's general
  // route beside its fast one.
  for (PictureContent content : {PictureContent::kNoise, PictureContent::kEdges, PictureContent::kSaturated}) {
    cases.push_back({content, 0, 160, 64});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Frames, MatchesTurboJpeg, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace jpeg_test
