// Decoding of hand-built frames: DC terms, predictors, scan markers, writers,
// partial bands and the decoder's failure results.
#include <gtest/gtest.h>

#include <algorithm>

#include "jpeg/jpeg_decoder.h"
#include "tests/jpeg/frame_builder.h"

namespace jpeg_test {
namespace {

// A result still at -1, with no pixels, means that the headers were refused and no decoding was
// tried.
struct Decoded {
  int result = -1;
  int width = 0, height = 0;
  Bytes pixels;
};

// Runs one frame through a decoder of its own. The output is filled with a known byte first, so a
// test can tell what the decoder left unwritten.
Decoded Decode(const Bytes& frame, int kind, uint8_t fill = 0xA5) {
  Decoded out;
  JpegDecoder* d = nullptr;
  // EXPECT and not ASSERT, because the fatal checks only work in functions that return nothing.
  EXPECT_EQ(JpegCreateDecoder(&d, kind), 0);
  if (JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), &out.width, &out.height) == 0) {
    out.pixels.assign(JpegOutputSize(d), fill);
    out.result = JpegDecodeFrame(d, out.pixels.data(), static_cast<uint32_t>(out.pixels.size()));
  }
  JpegDestroyDecoder(&d);
  return out;
}

// Sample value of a DC-only block: limit((d0 * 4 + 16) >> 5) with d0 = coefficient x quant.
int FlatSample(int coefficient, int quant) {
  // The shift divides by 8 with rounding and goes down for negative values too. Coefficient 5 with
  // quant 3 gives (60 + 16) >> 5 = 2, so 130; -3 with 16 gives (-192 + 16) >> 5 = -6, so 122.
  return std::clamp(((coefficient * quant * 4 + 16) >> 5) + 128, 0, 255);
}

TEST(FlatBlocks, DcOnlyBlockGivesOneValue) {
  struct Case { int coefficient, quant; } cases[] = {{0, 1}, {1, 8}, {-1, 8}, {5, 3}, {-3, 16}, {200, 2}, {-1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coefficient " << c.coefficient << " quant " << c.quant);
    const Bytes frame = FlatFrame(16, 8, static_cast<uint16_t>(c.quant),
                                  [&](int) { return McuDc{c.coefficient, c.coefficient, 0, 0}; });
    const Decoded out = Decode(frame, kJpegYuyv422);
    ASSERT_EQ(out.result, 0);
    // In this format the even bytes are luma and the odd ones chroma, which stays at the neutral
    // 128.
    for (size_t i = 0; i < out.pixels.size(); i += 2) {
      ASSERT_EQ(out.pixels[i], FlatSample(c.coefficient, c.quant)) << "byte " << i;
      ASSERT_EQ(out.pixels[i + 1], 128) << "byte " << i + 1;
    }
  }
}

TEST(FlatBlocks, AllZeroFrameIsMidGreyInEveryByte) {
  const Decoded out = Decode(FlatFrame(64, 32, 16, [](int) { return McuDc{0, 0, 0, 0}; }), kJpegYuyv422);
  ASSERT_EQ(out.result, 0);
  EXPECT_TRUE(std::all_of(out.pixels.begin(), out.pixels.end(), [](uint8_t b) { return b == 128; }));
}

// Differences of -1 in every luma block: the predictor runs on across MCUs and
// MCU rows, and starts again at 0 with the next frame.
TEST(FlatBlocks, PredictorsRunAcrossMcuRowsAndRestartPerFrame) {
  const int width = 32, height = 16;  // 2 MCUs per row, 2 rows
  // The luma coefficients run -1, -2, -3 up to -8 over the four MCUs. With quant 8 one coefficient
  // step is one sample step, so block n comes out as 128 - n.
  const Bytes frame = FlatFrame(width, height, 8, [](int m) { return McuDc{-(2 * m + 1), -(2 * m + 2), 3, -2}; });
  JpegDecoder* d = nullptr;
  ASSERT_EQ(JpegCreateDecoder(&d, kJpegYuyv422), 0);
  // Both passes use the same decoder. If the luma predictor stayed at -8 after the first, the
  // second would begin at -9 and give 119 instead of 127.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), nullptr, nullptr), 0);
    Bytes pixels(JpegOutputSize(d));
    ASSERT_EQ(JpegDecodeFrame(d, pixels.data(), static_cast<uint32_t>(pixels.size())), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int mcu = (y / 8) * 2 + x / 16;
        // Blocks are counted from 1 in scan order, left before right. Pixel x 20, y 9 lies in MCU
        // 3, left half, so it is block 7 and has the value 121.
        const int block = 2 * mcu + ((x % 16) < 8 ? 1 : 2);
        ASSERT_EQ(pixels[static_cast<size_t>(y * width + x) * 2], 128 - block) << x << "," << y;
      }
    }
    // Bytes 1 and 3 are Cb and Cr of the first pixel pair: 3 * 8 gives 131 and -2 * 8 gives 126.
    EXPECT_EQ(pixels[1], FlatSample(3, 8));
    EXPECT_EQ(pixels[3], FlatSample(-2, 8));
  }
  JpegDestroyDecoder(&d);
}

TEST(FlatBlocks, MarkersInsideTheScanContributeNothing) {
  // Changing values in all components keep the predictors busy, so a bit lost or added at a marker
  // would spoil everything after it.
  const auto dc = [](int m) { return McuDc{m * 7 - 20, 13 - m, m, -m}; };
  const Bytes scan = FlatScan(8, dc);
  const Bytes head = Concat({{0xFF, 0xD8}, QuantSegment(0, 2), QuantSegment(1, 2), FrameHeader(64, 16), ScanHeader()});
  // The reference has no end marker either, so the frames compared differ only in the inserted
  // bytes.
  const Decoded plain = Decode(Concat({head, scan}), kJpegYuyv422);
  ASSERT_EQ(plain.result, 0);
  for (size_t cut : {size_t{1}, scan.size() / 2, scan.size() - 1}) {
    // A cut behind FF would part it from its stuffed 00 and change the data itself.
    if (scan[cut - 1] == 0xFF) continue;  // only between whole bytes
    SCOPED_TRACE(cut);
    for (const Bytes& marker : {Bytes{0xFF, 0xD9}, Bytes{0xFF, 0xD3}, Bytes{0xFF, 0xFF}}) {
      Bytes withMarker(scan.begin(), scan.begin() + static_cast<long>(cut));
      withMarker.insert(withMarker.end(), marker.begin(), marker.end());
      withMarker.insert(withMarker.end(), scan.begin() + static_cast<long>(cut), scan.end());
      EXPECT_EQ(Decode(Concat({head, withMarker}), kJpegYuyv422).pixels, plain.pixels);
    }
  }
}

TEST(FlatBlocks, StuffedFfByteIsData) {
  // Luma DC difference 2047 is code 111111110 and value bits 11111111111: the
  // first byte of the scan is FF and gets stuffed.
  const Bytes frame = FlatFrame(16, 8, 1, [](int) { return McuDc{2047, 2047, 0, 0}; });
  bool stuffed = false;
  for (size_t i = 0; i + 1 < frame.size(); ++i) stuffed |= frame[i] == 0xFF && frame[i + 1] == 0x00;
  ASSERT_TRUE(stuffed);
  const Decoded out = Decode(frame, kJpegYuyv422);
  // (2047 * 4 + 16) >> 5 is 256, and with 128 added it is held at 255.
  EXPECT_EQ(out.pixels[0], FlatSample(2047, 1));
  EXPECT_EQ(out.pixels[1], 128) << "the chroma after it decodes in step";
}

TEST(FlatBlocks, TruncatedScanContinuesWithZeroBits) {
  const Bytes full = FlatFrame(64, 16, 4, [](int m) { return McuDc{m * 10, m * 10, 0, 0}; });
  // Two of the 12 bytes are the end marker, so the scan loses ten of its 25. The 15 that remain
  // are 120 bits: 20 for the first MCU and 25 for each of the next four, so the data stops right
  // before the sixth.
  const Bytes cut(full.begin(), full.end() - 12);
  const Decoded out = Decode(cut, kJpegBgrBottomUp);
  EXPECT_EQ(out.result, 0);
  EXPECT_TRUE(std::none_of(out.pixels.begin(), out.pixels.end(), [](uint8_t b) { return b == 0xA5; }))
      << "the whole picture is written";
}

TEST(FlatBlocks, PartialBandAndColumnAreLeftUntouched) {
  // 40 x 20: two whole MCUs across (32 pixels), two whole bands (16 rows).
  const Decoded out = Decode(FlatFrame(40, 20, 1, [](int) { return McuDc{0, 0, 0, 0}; }), kJpegYuyv422, 0xA5);
  ASSERT_EQ(out.result, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      // The output keeps the full 40 x 20 size, so the last 8 columns and 4 rows exist in the
      // buffer but still hold the fill byte.
      const bool decoded = y < 16 && x < 32;
      ASSERT_EQ(out.pixels[static_cast<size_t>(y * 40 + x) * 2], decoded ? 128 : 0xA5) << x << "," << y;
    }
  }
}

TEST(FlatBlocks, Frame640x484DecodesSixtyBands) {
  const Decoded out = Decode(FlatFrame(640, 484, 1, [](int) { return McuDc{-400, -400, 0, 0}; }), kJpegYuyv422);
  ASSERT_EQ(out.result, 0);
  const size_t stride = 640 * 2;
  // 484 / 8 leaves 60 whole bands, or 480 rows, so row 479 is the last one decoded and has the
  // value 78. Row 480 starts the part that is not written.
  EXPECT_EQ(out.pixels[479 * stride], FlatSample(-400, 1));
  EXPECT_EQ(out.pixels[480 * stride], 0xA5);
  EXPECT_EQ(out.pixels.back(), 0xA5);
}

// The colour writers, with the video-range formula's own reference points.
TEST(Writers, ColourKindsBottomUp) {
  // Y coefficients follow from the sample wanted: -896 gives (-3584 + 16) >> 5 = -112, so Y 16.
  // The largest step from the dark band, -1016 to 896, is 1912 and stays within the 2047 the
  // builder can code.
  struct Case { int yCoefficient, cbCoefficient, crCoefficient; uint8_t b, g, r; } cases[] = {
      {-896, 0, 0, 0, 0, 0},         // Y 16, neutral chroma: black
      {856, 0, 0, 254, 254, 254},    // Y 235
      {896, 0, 0, 255, 255, 255},    // Y 240
      {0, 0, 0, 130, 130, 130},      // Y 128
      {0, 400, -400, 231, 151, 50},  // Y 128, Cb 178, Cr 78
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Y coefficient " << c.yCoefficient);
    // Top band dark (Y coefficient -1016 gives 1), bottom band the case: the
    // first bytes of a bottom-up picture are then the case's colour.
    const Bytes frame = FlatFrame(16, 16, 1, [&](int m) {
      return m == 0 ? McuDc{-1016, -1016, 0, 0} : McuDc{c.yCoefficient, c.yCoefficient, c.cbCoefficient, c.crCoefficient};
    });
    const Decoded bgr = Decode(frame, kJpegBgrBottomUp);
    const Decoded rgb = Decode(frame, kJpegRgbBottomUp);
    ASSERT_EQ(bgr.result, 0);
    EXPECT_EQ(bgr.pixels[0], c.b);
    EXPECT_EQ(bgr.pixels[1], c.g);
    EXPECT_EQ(bgr.pixels[2], c.r);
    EXPECT_EQ(rgb.pixels[0], c.r);
    EXPECT_EQ(rgb.pixels[2], c.b);
    // Three bytes from the end is the last pixel. Its Y of 1 lies below the video black of 16, so
    // the colour is held at 0.
    EXPECT_EQ(bgr.pixels[bgr.pixels.size() - 3], 0) << "top band at the end of the buffer";
  }
}

TEST(Writers, PackedKindsOrderBytes) {
  // With quant 1 a coefficient of 8 moves a sample by one, so the four values differ and a swapped
  // byte shows.
  const Bytes frame = FlatFrame(16, 8, 1, [](int) { return McuDc{8, 16, 24, 32}; });  // Y 129/130, Cb 131, Cr 132
  const Decoded yuyv = Decode(frame, kJpegYuyv422);
  const Decoded uyvy = Decode(frame, kJpegUyvy422);
  EXPECT_EQ(Bytes(yuyv.pixels.begin(), yuyv.pixels.begin() + 4), (Bytes{129, 131, 129, 132}));
  // Byte 16 is pixel 8, where the right luma block begins. The chroma stays the same, since one Cb
  // and one Cr block span all 16 pixels.
  EXPECT_EQ(Bytes(yuyv.pixels.begin() + 16, yuyv.pixels.begin() + 20), (Bytes{130, 131, 130, 132}));
  EXPECT_EQ(Bytes(uyvy.pixels.begin(), uyvy.pixels.begin() + 4), (Bytes{131, 129, 132, 129}));
}

TEST(Lifecycle, CreateRejectsUnknownKinds) {
  for (int kind : {0, 5, -1, 100}) {
    SCOPED_TRACE(kind);
    // Starts as a non-null value, so the null afterwards proves that the failed call wrote to the
    // handle. The pointer itself is never followed.
    JpegDecoder* d = reinterpret_cast<JpegDecoder*>(0x1);
    EXPECT_EQ(JpegCreateDecoder(&d, kind), 2);
    EXPECT_EQ(d, nullptr);
  }
  // A null handle address has its own result, 1, apart from the 2 for an unknown kind.
  EXPECT_EQ(JpegCreateDecoder(nullptr, 1), 1);
}

TEST(Lifecycle, DestroyEmptiesTheHandleOnce) {
  JpegDecoder* d = nullptr;
  ASSERT_EQ(JpegCreateDecoder(&d, kJpegBgrBottomUp), 0);
  ASSERT_NE(d, nullptr);
  // Destroy takes the handle's address so that it can clear it. A second call then finds null and
  // returns 1 instead of freeing the decoder twice.
  EXPECT_EQ(JpegDestroyDecoder(&d), 0);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(JpegDestroyDecoder(&d), 1);
  EXPECT_EQ(JpegDestroyDecoder(nullptr), 1);
}

TEST(Lifecycle, DecodeFailures) {
  Bytes out(16 * 8 * 2, 0xA5);
  EXPECT_EQ(JpegDecodeFrame(nullptr, out.data(), static_cast<uint32_t>(out.size())), 1);
  EXPECT_EQ(JpegOutputSize(nullptr), 0u);

  JpegDecoder* d = nullptr;
  ASSERT_EQ(JpegCreateDecoder(&d, kJpegYuyv422), 0);
  // A decoder without parsed headers gives the same result as no decoder at all.
  EXPECT_EQ(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())), 1) << "nothing parsed yet";

  const Bytes frame = FlatFrame(16, 8, 1, [](int) { return McuDc{50, 50, 0, 0}; });
  ASSERT_EQ(JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), nullptr, nullptr), 0);
  ASSERT_EQ(JpegOutputSize(d), out.size());
  // One byte short is refused with 5 before anything is written, which the fill bytes confirm
  // below.
  EXPECT_EQ(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size() - 1)), 5);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xA5; })) << "nothing written";
  EXPECT_EQ(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())), 0);
  EXPECT_EQ(out[0], FlatSample(50, 1));
  // Decoding does not use the frame up: a second call works without parsing the headers again.
  EXPECT_EQ(JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())), 0) << "the same frame again";
  JpegDestroyDecoder(&d);
}

}  // namespace
}  // namespace jpeg_test
