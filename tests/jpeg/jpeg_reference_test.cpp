// Frames made by libjpeg-turbo decode to exactly the samples TurboJPEG gives
// (planar, no upsampling, accurate integer transform), at every quality and
// for several kinds of content, in 4:2:2 and in 4:2:0; the colour kinds
// follow from those samples.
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

// Checks the decoder against TurboJPEG sample by sample. A test picture is encoded once with
// Huffman tables; TurboJPEG decodes that stream to planes, and the decoder under test gets the
// same stream with the tables stripped. The planes are compared directly with the packed 4:2:2
// output, and with the bottom-up RGB and BGR output through a fixed-point colour conversion
// repeated here. Later tests add 4:2:0 and restart intervals through a shared comparison, and the
// last one compares the decoder with itself, a damaged stream against the undamaged one.
struct Planes {
  int width = 0, height = 0;
  std::vector<uint8_t> y, cb, cr;  // cb and cr are width / 2 wide (and height / 2 high for 4:2:0)
};

// Decodes into tightly packed planes sized from the header and the expected sampling. The luma
// plane is taken as width x height without padding, which holds for the even sizes used here;
// TurboJPEG rounds an odd width up to a whole chroma sample. Failures are recorded with EXPECT
// because ASSERT cannot be used in a function that returns a value.
Planes TurboPlanes(const std::vector<uint8_t>& jpeg, int sampling = TJSAMP_422) {
  Planes p;
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  int subsampling = 0, colourspace = 0;
  EXPECT_EQ(tjDecompressHeader3(tj.get(), jpeg.data(), jpeg.size(), &p.width, &p.height, &subsampling,
                                &colourspace), 0);
  EXPECT_EQ(subsampling, sampling);
  const int chromaWidth = tjPlaneWidth(1, p.width, sampling);
  const int chromaHeight = tjPlaneHeight(1, p.height, sampling);
  p.y.resize(static_cast<size_t>(p.width) * p.height);
  p.cb.resize(static_cast<size_t>(chromaWidth) * chromaHeight);
  p.cr.resize(p.cb.size());
  unsigned char* planes[3] = {p.y.data(), p.cb.data(), p.cr.data()};
  int strides[3] = {p.width, chromaWidth, chromaWidth};
  // Exact equality depends on the accurate transform: a faster one may round differently and move
  // samples by one.
  EXPECT_EQ(tjDecompressToYUVPlanes(tj.get(), jpeg.data(), jpeg.size(), planes, p.width, strides, p.height,
                                    TJFLAG_ACCURATEDCT), 0) << tjGetErrorStr2(tj.get());
  return p;
}

// Fills the output before a decode, so that rows the decoder leaves alone can be recognised
// afterwards.
constexpr uint8_t kUntouched = 0xA5;

// Each call creates its own decoder, so no tables or geometry pass from one output kind to the
// next. After a failed parse it records a failure and returns an empty vector.
std::vector<uint8_t> DecodeAs(const std::vector<uint8_t>& frame, int kind) {
  JpegDecoder* d = nullptr;
  EXPECT_EQ(JpegCreateDecoder(&d, kind), 0);
  std::vector<uint8_t> out;
  if (JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), nullptr, nullptr) == 0) {
    out.resize(JpegOutputSize(d), kUntouched);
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

// Googletest takes only letters, digits and underscores in a parameter name and wants each name
// unique, so content, quality and size all go in: quality 0 at 160 x 64 ends in _unit_160x64.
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
  // The tables stay in because TurboJPEG gets this stream. They are cut from a copy below, so both
  // decoders read the same coefficients.
  options.stripHuffman = false;
  uint16_t unitTable[64];
  std::fill(std::begin(unitTable), std::end(unitTable), uint16_t{1});
  if (c.quality == 0) options.lumaTable = options.chromaTable = unitTable;
  const std::vector<uint8_t> withTables = testing_support::EncodeCameraJpeg(picture, options);
  const std::vector<uint8_t> frame = testing_support::StripHuffmanSegments(withTables);
  const Planes ref = TurboPlanes(withTables);
  const int chromaStride = tjPlaneWidth(1, c.width, TJSAMP_422);

  // Only whole bands of 8 rows are compared: a height of 484 is checked up to row 479, and one of
  // 44 up to row 39.
  const int rows = c.height / 8 * 8, columns = c.width / 16 * 16;
  const std::vector<uint8_t> yuyv = DecodeAs(frame, kJpegYuyv422);
  ASSERT_EQ(yuyv.size(), static_cast<size_t>(c.width) * c.height * 2);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const uint8_t* px = &yuyv[(static_cast<size_t>(y) * c.width + x) * 2];
      // 4:2:2 halves chroma across but not down: pixels 6 and 7 share sample 3, and each row has
      // its own samples.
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
      // The conversion works in fixed point with 10 fraction bits: 1192 / 1024 is about 1.164,
      // which stretches luma from 16-235 to the full range. With neutral chroma, Y = 235 gives
      // 1192 * 219 >> 10 = 254, and Y = 255 gives 278, clamped to 255. The shift comes once, after
      // the sum; shifting each term by itself could change a result by one and break the exact
      // comparison.
      const int yv = 1192 * (ref.y[static_cast<size_t>(y) * c.width + x] - 16);
      const int cb = ref.cb[chroma] - 128, cr = ref.cr[chroma] - 128;
      const uint8_t b = Clamp((yv + 2066 * cb) >> 10);
      const uint8_t g = Clamp((yv - 832 * cr - 400 * cb) >> 10);
      const uint8_t r = Clamp((yv + 1634 * cr) >> 10);
      // These kinds store the bottom row first. With a height of 44, picture row 0 goes to output
      // row 43 and row 39 to output row 4.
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
  // Steps of 3 from 1 end exactly on 100, so both extremes are among these 34 qualities.
  for (int quality = 1; quality <= 100; quality += 3) cases.push_back({PictureContent::kPhotoLike, quality, 64, 32});
  cases.push_back({PictureContent::kPhotoLike, 75, 640, 480});
  cases.push_back({PictureContent::kNoise, 100, 640, 480});
  // 484 is 60 bands of 8 rows with 4 rows over, a partial band at the full camera width.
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

// Compares one decode of a frame with TurboJPEG's planes: every pixel of
// whole 8-row bands (with 4:2:0, sample row y takes chroma row y / 2), the
// rest untouched. Returns false at the first difference, with the place in
// `where`.
bool MatchesPlanes(const ReferenceCase& c, bool sampling420, const std::vector<uint8_t>& frame, const Planes& ref,
                   std::string* where) {
  const int chromaStride = tjPlaneWidth(1, c.width, sampling420 ? TJSAMP_420 : TJSAMP_422);
  // Bands are 8 rows for 4:2:0 too, although its MCU is 16 rows high. A height of 40 is therefore
  // compared in full, its last 8 rows coming from the top half of an MCU row.
  const int rows = c.height / 8 * 8;
  const std::vector<uint8_t> yuyv = DecodeAs(frame, kJpegYuyv422);
  const std::vector<uint8_t> uyvy = DecodeAs(frame, kJpegUyvy422);
  const std::vector<uint8_t> bgr = DecodeAs(frame, kJpegBgrBottomUp);
  const std::vector<uint8_t> rgb = DecodeAs(frame, kJpegRgbBottomUp);
  const size_t pixels = static_cast<size_t>(c.width) * c.height;
  // A failed parse gives an empty vector, so this check has to come before the loop indexes the
  // outputs.
  if (yuyv.size() != pixels * 2 || uyvy.size() != pixels * 2 || bgr.size() != pixels * 3 || rgb.size() != pixels * 3) {
    *where = "output size";
    return false;
  }
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const size_t at = static_cast<size_t>(y) * c.width + x;
      const size_t bottomUp = (static_cast<size_t>(c.height - 1 - y) * c.width + x) * 3;
      *where = "pixel " + std::to_string(x) + "," + std::to_string(y);
      if (y >= rows) {
        // The first byte of each pixel, in one packed and one bottom-up kind, stands for the whole
        // untouched band. With a height of 44 these are picture rows 40 to 43, which are output
        // rows 3 to 0 in BGR.
        if (yuyv[at * 2] != kUntouched || bgr[bottomUp] != kUntouched) return false;
        continue;
      }
      // In 4:2:0 one chroma row serves two sample rows without any blending, so rows 16 and 17
      // both take chroma row 8.
      const size_t chroma = static_cast<size_t>(sampling420 ? y / 2 : y) * chromaStride + x / 2;
      const uint8_t luma = ref.y[at], cb = ref.cb[chroma], cr = ref.cr[chroma];
      if (yuyv[at * 2] != luma || yuyv[at * 2 + 1] != (x % 2 == 0 ? cb : cr)) return false;
      // UYVY holds the same bytes as YUYV with each pair swapped.
      if (uyvy[at * 2 + 1] != luma || uyvy[at * 2] != (x % 2 == 0 ? cb : cr)) return false;
      const int yv = 1192 * (luma - 16), u = cb - 128, v = cr - 128;
      const uint8_t b = Clamp((yv + 2066 * u) >> 10);
      const uint8_t g = Clamp((yv - 832 * v - 400 * u) >> 10);
      const uint8_t r = Clamp((yv + 1634 * v) >> 10);
      if (bgr[bottomUp] != b || bgr[bottomUp + 1] != g || bgr[bottomUp + 2] != r) return false;
      if (rgb[bottomUp] != r || rgb[bottomUp + 1] != g || rgb[bottomUp + 2] != b) return false;
    }
  }
  return true;
}

// A frame encoded by libjpeg-turbo, with its Huffman tables (for TurboJPEG)
// and without (as cameras send it).
struct Encoded {
  std::vector<uint8_t> withTables, camera;
};
// Encodes once and strips a copy, so both streams carry identical coefficients. The static unit
// table is refilled with the same ones on each call, so calls do not affect each other.
// restartInterval counts MCUs.
Encoded Encode(const ReferenceCase& c, bool sampling420, int restartInterval = 0) {
  static uint16_t unitTable[64];
  std::fill(std::begin(unitTable), std::end(unitTable), uint16_t{1});
  const auto picture =
      testing_support::MakeTestPicture(c.content, c.width, c.height, static_cast<uint32_t>(c.quality));
  CameraJpegOptions options;
  options.quality = c.quality;
  options.stripHuffman = false;
  options.sampling420 = sampling420;
  options.restartInterval = restartInterval;
  if (c.quality == 0) options.lumaTable = options.chromaTable = unitTable;
  Encoded e;
  e.withTables = testing_support::EncodeCameraJpeg(picture, options);
  e.camera = testing_support::StripHuffmanSegments(e.withTables);
  return e;
}

// 4:2:0 frames without Huffman tables, as most cameras send them, over
// qualities, contents and sizes: the camera's 640 x 480, the sizes a camera
// offers beside it, a height ending in half an MCU row (whose top band is
// decoded) and one ending in a partial band (left untouched).
TEST(MatchesTurboJpeg420, SamplesAndEveryKind) {
  std::vector<ReferenceCase> cases;
  const PictureContent contents[] = {PictureContent::kGradient, PictureContent::kNoise, PictureContent::kEdges,
                                     PictureContent::kSaturated, PictureContent::kFlatGrey,
                                     PictureContent::kPhotoLike};
  for (PictureContent content : contents) {
    for (int quality : {1, 5, 10, 25, 50, 75, 90, 95, 100}) cases.push_back({content, quality, 96, 64});
  }
  for (int quality = 1; quality <= 100; quality += 3) cases.push_back({PictureContent::kPhotoLike, quality, 64, 32});
  for (PictureContent content : {PictureContent::kNoise, PictureContent::kEdges, PictureContent::kSaturated}) {
    cases.push_back({content, 0, 160, 64});
  }
  cases.push_back({PictureContent::kPhotoLike, 75, 640, 480});
  cases.push_back({PictureContent::kNoise, 100, 640, 480});
  cases.push_back({PictureContent::kPhotoLike, 85, 1280, 720});
  cases.push_back({PictureContent::kPhotoLike, 75, 320, 240});
  cases.push_back({PictureContent::kEdges, 70, 640, 360});
  // 40 is two MCU rows of 16 plus 8 rows, the half MCU row. The 44 below leaves 4 more rows, which
  // have to stay untouched.
  cases.push_back({PictureContent::kGradient, 50, 96, 40});
  cases.push_back({PictureContent::kEdges, 60, 96, 44});
  cases.push_back({PictureContent::kPhotoLike, 80, 640, 484});
  for (const ReferenceCase& c : cases) {
    // CaseName reads only the parameter, so the index 0 is a filler. The trace names the failing
    // case, which a plain loop would not show.
    SCOPED_TRACE(CaseName(::testing::TestParamInfo<ReferenceCase>(c, 0)));
    const Encoded e = Encode(c, true);
    std::string where;
    EXPECT_TRUE(MatchesPlanes(c, true, e.camera, TurboPlanes(e.withTables, TJSAMP_420), &where)) << where;
  }
}

// Frames with restart intervals, both samplings: intervals of one MCU, of a
// few (not dividing a row), of exactly a row, of more than a row, and of more
// than the frame.
TEST(MatchesTurboJpegWithRestarts, SamplesAndEveryKind) {
  // The widths give 6, 10, 4 and 40 MCUs a row, so the same interval falls differently in each
  // picture: 40 is exactly one row at 640 pixels, while 41 shifts by one MCU with every row.
  const ReferenceCase sizes[] = {{PictureContent::kPhotoLike, 75, 96, 64},
                                 {PictureContent::kNoise, 90, 160, 48},
                                 {PictureContent::kEdges, 0, 64, 32},
                                 {PictureContent::kPhotoLike, 80, 640, 480}};
  for (const bool sampling420 : {false, true}) {
    for (const ReferenceCase& c : sizes) {
      // An interval of 1 on 96 x 64 in 4:2:2 cuts 48 MCUs with 47 markers, so the marker number,
      // which runs from 0 to 7, wraps around several times. The largest picture has 2400 MCUs in
      // 4:2:2 and 1200 in 4:2:0, both below 5000.
      for (const int interval : {1, 2, 3, 7, 40, 41, 5000}) {
        SCOPED_TRACE(std::string(sampling420 ? "4:2:0 " : "4:2:2 ") +
                     CaseName(::testing::TestParamInfo<ReferenceCase>(c, 0)) + " restart every " +
                     std::to_string(interval));
        const Encoded e = Encode(c, sampling420, interval);
        std::string where;
        EXPECT_TRUE(MatchesPlanes(c, sampling420, e.camera,
                                  TurboPlanes(e.withTables, sampling420 ? TJSAMP_420 : TJSAMP_422), &where))
            << where;
      }
    }
  }
}

// Damage inside one restart interval stays in it: the intervals after it
// decode exactly as from the undamaged frame. A lost marker costs the
// interval after it, and nothing is read or written out of bounds.
TEST(MatchesTurboJpegWithRestarts, DamageStaysInItsInterval) {
  for (const bool sampling420 : {false, true}) {
    SCOPED_TRACE(sampling420 ? "4:2:0" : "4:2:2");
    const ReferenceCase c{PictureContent::kPhotoLike, 75, 640, 480};
    const Encoded e = Encode(c, sampling420, 40);  // one MCU row an interval
    const std::vector<uint8_t> clean = DecodeAs(e.camera, kJpegYuyv422);
    std::vector<uint8_t> damaged = e.camera;
    // Restart markers count up from 0xFF 0xD0, so 0xD2 is the third and closes the third interval.
    // Within coded data a 0xFF is followed by a stuffed 0x00, so this pair can only be a marker
    // there.
    static constexpr uint8_t kThirdMarker[] = {0xFF, 0xD2}, kSecondMarker[] = {0xFF, 0xD1};
    const auto marker = std::search(damaged.begin(), damaged.end(), std::begin(kThirdMarker), std::end(kThirdMarker));
    ASSERT_NE(marker, damaged.end());
    // 0x55 cannot form a marker and the length stays the same, so the markers keep their places.
    // The interval has to be longer than 40 bytes, or the fill would run into the marker before
    // it.
    std::fill(marker - 40, marker, uint8_t{0x55});  // the end of the third interval
    const std::vector<uint8_t> out = DecodeAs(damaged, kJpegYuyv422);
    ASSERT_EQ(out.size(), clean.size());
    // This makes 10240 bytes in 4:2:2 and 20480 in 4:2:0. One interval fills exactly that much, so
    // interval n maps to one range of bytes.
    const size_t rowBytes = 640 * 2 * (sampling420 ? 16 : 8);  // one MCU row of output
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * rowBytes, clean.begin())) << "the intervals before";
    // Shows that the damage reached the decoded samples; without this, a fill that changed nothing
    // would pass the checks around it.
    EXPECT_FALSE(std::equal(out.begin() + 2 * rowBytes, out.begin() + 3 * rowBytes, clean.begin() + 2 * rowBytes))
        << "the damaged interval";
    EXPECT_TRUE(std::equal(out.begin() + 3 * rowBytes, out.end(), clean.begin() + 3 * rowBytes))
        << "the intervals after";

    std::vector<uint8_t> lost = e.camera;
    const auto first = std::search(lost.begin(), lost.end(), std::begin(kSecondMarker), std::end(kSecondMarker));
    ASSERT_NE(first, lost.end());
    // Without its marker the second interval runs straight into the third. The decoder takes 40
    // MCUs for the second and resumes at the next marker, 0xFF 0xD2, so the data of the third is
    // passed over.
    lost.erase(first, first + 2);
    const std::vector<uint8_t> skipped = DecodeAs(lost, kJpegYuyv422);
    ASSERT_EQ(skipped.size(), clean.size());
    EXPECT_TRUE(std::equal(skipped.begin(), skipped.begin() + 2 * rowBytes, clean.begin()));
    // Output MCU row 2 now equals row 3 of the undamaged picture, and so on down. No interval is
    // left for the last output row, so it stays out of the comparison.
    EXPECT_TRUE(std::equal(skipped.begin() + 2 * rowBytes, skipped.end() - rowBytes, clean.begin() + 3 * rowBytes))
        << "the rest a row early";
  }
}

}  // namespace
}  // namespace jpeg_test
