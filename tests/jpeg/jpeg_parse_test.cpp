// Accept/reject rules of the header parser.
#include <gtest/gtest.h>

#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_internal.h"
#include "tests/jpeg/frame_builder.h"

namespace jpeg_test {
namespace {

// Feeds hand-built JPEG byte sequences to the header parser and checks which ones it accepts and
// what state it leaves in the decoder. The table-driven cases each run on a fresh decoder: a
// result of 0 must come with the expected size, a result of 1 with nothing to decode. Several of
// the ParseState tests parse frames in a row on one decoder, because geometry, quantization
// tables, table selectors and the row buffer carry over from one parse to the next. Many frames
// stop right after the scan header, since the parser needs no entropy-coded data.
const Bytes kSoi = {0xFF, 0xD8};
const Bytes kEoi = {0xFF, 0xD9};
const Bytes kScanData = {0x00, 0x00, 0x00, 0x00};

Bytes App(uint8_t marker) { return Segment(marker, {'J', 'F', 'I', 'F', 0}); }

// Owns one decoder for the length of a test and destroys it at scope exit, also when an ASSERT
// returns early. Parse passes null for a size the test does not ask for.
struct Decoder {
  JpegDecoder* d = nullptr;
  explicit Decoder(int kind = kJpegYuyv422) { EXPECT_EQ(JpegCreateDecoder(&d, kind), 0); }
  ~Decoder() { JpegDestroyDecoder(&d); }
  int Parse(const Bytes& frame, int* w = nullptr, int* h = nullptr) {
    return JpegParseHeaders(d, frame.data(), static_cast<uint32_t>(frame.size()), w, h);
  }
};

// Rejected cases leave width and height at 0 and the test does not look at them. Two accepted
// cases also expect 0 x 0, because their frame header is ignored.
struct ParseCase {
  const char* name;
  Bytes frame;
  int result;
  int width = 0, height = 0;
};

class ParseRules : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRules, ResultAndSize) {
  const ParseCase& c = GetParam();
  Decoder dec;
  // Starting at -1 tells a size the parser wrote as 0 from one it never wrote.
  int w = -1, h = -1;
  EXPECT_EQ(dec.Parse(c.frame, &w, &h), c.result);
  if (c.result == 0) {
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  } else {
    EXPECT_EQ(JpegOutputSize(dec.d), 0u);
    Bytes out(64);
    EXPECT_EQ(JpegDecodeFrame(dec.d, out.data(), 64), 1) << "a failed parse leaves nothing to decode";
  }
}

const Bytes kQuant = QuantSegment(0, 1);
const Bytes kFrame32x16 = FrameHeader(32, 16);

// Numbers behind some cases: the 40-byte quantization segment spends one byte on the table header
// 0x01 and has 39 left for 64 entries. A length of 0x1000 claims 4096 bytes where five remain, and
// a length of 1 cannot cover its own two bytes. 65535 x 65535 pixels at two bytes make 8589672450,
// past the 32-bit limit of 4294967295. A sampling byte holds the horizontal factor in its high
// half and the vertical one in its low half, so 0x21 over 0x11 chroma is 4:2:2. Byte 4 of the
// frame segment is the precision, after marker and length.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParseRules,
    ::testing::Values(
        ParseCase{"app0_then_tables_frame_scan",
                  Concat({kSoi, App(0xE0), kQuant, kFrame32x16, ScanHeader(), kScanData, kEoi}), 0, 32, 16},
        ParseCase{"app1_and_comment_skipped",
                  Concat({kSoi, App(0xE1), Segment(0xFE, {'h', 'i'}), kQuant, kFrame32x16, ScanHeader(), kEoi}),
                  0, 32, 16},
        ParseCase{"scan_header_at_the_very_end", Concat({kSoi, kQuant, kFrame32x16, ScanHeader()}), 0, 32, 16},
        ParseCase{"no_start_of_image", Concat({{0xFF, 0xD9}, kQuant, kFrame32x16, ScanHeader()}), 1},
        ParseCase{"too_short", {0xFF, 0xD8, 0xFF}, 1},
        ParseCase{"empty", {}, 1},
        ParseCase{"huffman_table_segment",
                  Concat({kSoi, Segment(0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}),
                          kQuant, kFrame32x16, ScanHeader()}), 1},
        ParseCase{"restart_interval", Concat({kSoi, Segment(0xDD, {0, 4}), kFrame32x16, ScanHeader()}), 0, 32, 16},
        ParseCase{"restart_interval_of_another_length",
                  Concat({kSoi, Segment(0xDD, {0, 4, 0}), kFrame32x16, ScanHeader()}), 1},
        ParseCase{"progressive_frame", Concat({kSoi, Segment(0xC2, {8, 0, 16, 0, 32, 3}), ScanHeader()}), 1},
        ParseCase{"app2_segment", Concat({kSoi, App(0xE2), kFrame32x16, ScanHeader()}), 1},
        ParseCase{"end_of_image_before_scan", Concat({kSoi, kFrame32x16, kEoi, ScanHeader()}), 1},
        ParseCase{"ends_before_scan", Concat({kSoi, kQuant, kFrame32x16}), 1},
        ParseCase{"fill_byte_between_segments", Concat({kSoi, kFrame32x16, {0xFF}, ScanHeader()}), 1},
        ParseCase{"not_a_marker", Concat({kSoi, {0x12, 0x34, 0x00, 0x04}, ScanHeader()}), 1},
        ParseCase{"segment_length_past_data", Concat({kSoi, {0xFF, 0xE0, 0x10, 0x00, 1, 2, 3}}), 1},
        ParseCase{"segment_length_below_two", Concat({kSoi, {0xFF, 0xE0, 0x00, 0x01}, ScanHeader()}), 1},
        ParseCase{"length_field_cut_off", Concat({kSoi, {0xFF, 0xE0, 0x00}}), 1},
        ParseCase{"scan_header_cut_off", Concat({kSoi, kFrame32x16, {0xFF, 0xDA, 0x00, 0x0C, 3, 1}}), 1},
        ParseCase{"sampling_420", Concat({kSoi, FrameHeader(32, 16, {0x22, 0x11, 0x11}), ScanHeader()}), 0, 32, 16},
        ParseCase{"sampling_444", Concat({kSoi, FrameHeader(32, 16, {0x11, 0x11, 0x11}), ScanHeader()}), 1},
        ParseCase{"sampling_411", Concat({kSoi, FrameHeader(32, 16, {0x41, 0x11, 0x11}), ScanHeader()}), 1},
        ParseCase{"sampling_440", Concat({kSoi, FrameHeader(32, 16, {0x12, 0x11, 0x11}), ScanHeader()}), 1},
        ParseCase{"sampling_420_subsampled_chroma",
                  Concat({kSoi, FrameHeader(32, 16, {0x22, 0x21, 0x11}), ScanHeader()}), 1},
        ParseCase{"quant_table_number_above_3",
                  Concat({kSoi, FrameHeader(32, 16, {0x21, 0x11, 0x11}, {0, 4, 1}), ScanHeader()}), 1},
        ParseCase{"quant_table_running_past_segment",
                  Concat({kSoi, Segment(0xDB, Bytes(40, 1)), kFrame32x16, ScanHeader()}), 1},
        ParseCase{"output_beyond_32_bits", Concat({kSoi, FrameHeader(65535, 65535), ScanHeader()}), 1},
        ParseCase{"two_components_ignored_on_fresh_decoder",
                  Concat({kSoi, FrameHeader(32, 16, {0x21, 0x11, 0}, {0, 1, 0}, 2), ScanHeader()}), 0, 0, 0},
        ParseCase{"precision_12_ignored",
                  Concat({kSoi, [] { Bytes f = FrameHeader(32, 16); f[4] = 12; return f; }(), ScanHeader()}),
                  0, 0, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(ParseState, IgnoredFrameHeaderKeepsEarlierGeometry) {
  Decoder dec;
  int w = 0, h = 0;
  ASSERT_EQ(dec.Parse(Concat({kSoi, kQuant, FrameHeader(48, 24), ScanHeader()}), &w, &h), 0);
  const Bytes twoComponents = FrameHeader(320, 240, {0x21, 0x11, 0}, {0, 1, 0}, 2);
  // The parse succeeds although the two-component header is skipped, so w and h come back as the
  // stored 48 x 24 and not as 320 x 240.
  ASSERT_EQ(dec.Parse(Concat({kSoi, twoComponents, ScanHeader()}), &w, &h), 0);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 24);
  EXPECT_EQ(JpegOutputSize(dec.d), 48u * 24u * 2u);
}

TEST(ParseState, QuantTablesNaturalOrderEightAndSixteenBit) {
  Decoder dec;
  // One segment carries three tables back to back. Each starts with a byte whose high half gives
  // the entry width and whose low half gives the table number, so 0x00 and 0x01 open the 8-bit
  // tables 0 and 1.
  Bytes body = {0x00};
  for (int k = 0; k < 64; ++k) body.push_back(static_cast<uint8_t>(k + 1));
  body.push_back(0x01);
  for (int k = 0; k < 64; ++k) body.push_back(static_cast<uint8_t>(100 + k));
  body.push_back(0x12);  // 16-bit entries, table 2
  for (int k = 0; k < 64; ++k) {
    // 16-bit entries go high byte first: 1000 is 0x03E8, sent as 0x03 and 0xE8.
    body.push_back(static_cast<uint8_t>((1000 + k) >> 8));
    body.push_back(static_cast<uint8_t>(1000 + k));
  }
  ASSERT_EQ(dec.Parse(Concat({kSoi, Segment(0xDB, body), kFrame32x16, ScanHeader()})), 0);
  for (int k = 0; k < 64; ++k) {
    // The segment lists entries in zigzag order while the decoder stores them row by row, so entry
    // k is looked up at its natural position: k = 2 lands at 8, the start of the second row.
    const int natural = jpeg_internal::kZigzagToNatural[k];
    EXPECT_EQ(dec.d->quantTables[0][natural], k + 1);
    EXPECT_EQ(dec.d->quantTables[1][natural], 100 + k);
    EXPECT_EQ(dec.d->quantTables[2][natural], 1000 + k);
  }
}

TEST(ParseState, FrameWithoutQuantSegmentKeepsEarlierTables) {
  Decoder dec;
  ASSERT_EQ(dec.Parse(Concat({kSoi, QuantSegment(0, 9), kFrame32x16, ScanHeader()})), 0);
  // This frame brings no tables, so the 9s of the first one must survive; the first and last
  // entries stand for the whole table.
  ASSERT_EQ(dec.Parse(Concat({kSoi, kFrame32x16, ScanHeader()})), 0);
  EXPECT_EQ(dec.d->quantTables[0][0], 9);
  EXPECT_EQ(dec.d->quantTables[0][63], 9);
}

TEST(ParseState, OddScanHeaderKeepsEarlierSelectors) {
  Decoder dec;
  ASSERT_EQ(dec.Parse(Concat({kSoi, kFrame32x16, ScanHeader()})), 0);
  EXPECT_EQ(dec.d->components[0].tableSet, 0);
  EXPECT_EQ(dec.d->components[1].tableSet, 1);
  EXPECT_EQ(dec.d->components[2].tableSet, 1);
  // Component 2 asks for the luminance tables: the header stops being read there.
  const Bytes odd = Segment(0xDA, {3, 1, 0x11, 2, 0x00, 3, 0x00, 0, 63, 0});
  // The parse still returns 0. Scan component 2 is components[1], whose table set stays 1 from the
  // first frame although this header names 0x00.
  ASSERT_EQ(dec.Parse(Concat({kSoi, kFrame32x16, odd})), 0);
  EXPECT_EQ(dec.d->components[1].tableSet, 1);
}

TEST(ParseState, McuRowBufferGrowsOnlyForWiderFrames) {
  Decoder dec;
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(640, 480), ScanHeader()})), 0);
  const uint8_t* buffer = dec.d->mcuRowBuffer;
  // A 4:2:2 MCU is 16 x 8 pixels in four blocks of 64 values. At two bytes a value that is 512
  // bytes for 16 columns, or 32 a column.
  EXPECT_EQ(dec.d->mcuRowBufferSize, 640u * 32u);
  EXPECT_EQ(dec.d->mcusPerRow, 40);
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(320, 240), ScanHeader()})), 0);
  EXPECT_EQ(dec.d->mcuRowBuffer, buffer);
  EXPECT_EQ(dec.d->mcuRowBufferSize, 640u * 32u);
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(1280, 960), ScanHeader()})), 0);
  EXPECT_EQ(dec.d->mcuRowBufferSize, 1280u * 32u);
  // A 4:2:0 MCU of 16 x 16 pixels holds six blocks: 48 bytes per pixel column.
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(640, 480, {0x22, 0x11, 0x11}), ScanHeader()})), 0);
  // 640 * 48 = 30720 bytes fit into the 1280 * 32 = 40960 already held.
  EXPECT_EQ(dec.d->mcuRowBufferSize, 1280u * 32u) << "big enough already";
  EXPECT_EQ(dec.d->blocksPerMcu, 6);
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(1280, 720, {0x22, 0x11, 0x11}), ScanHeader()})), 0);
  // 1280 * 48 = 61440 exceeds 40960, so the sampling alone makes the buffer grow at an unchanged
  // largest width.
  EXPECT_EQ(dec.d->mcuRowBufferSize, 1280u * 48u);
  ASSERT_EQ(dec.Parse(Concat({kSoi, FrameHeader(640, 480), ScanHeader()})), 0);
  EXPECT_EQ(dec.d->blocksPerMcu, 4) << "the next frame's sampling holds";
}

TEST(ParseState, OutputSizeByKind) {
  const Bytes frame = Concat({kSoi, FrameHeader(640, 480), ScanHeader()});
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    Decoder dec(kind);
    ASSERT_EQ(dec.Parse(frame), 0);
    // Kinds 1 and 2 take two bytes a pixel, 640 * 480 * 2 = 614400; kinds 3 and 4 take three,
    // which makes 921600.
    EXPECT_EQ(JpegOutputSize(dec.d), kind <= 2 ? 614400u : 921600u);
  }
}

TEST(ParseState, NoDecoderOrNoData) {
  int w = 0, h = 0;
  const Bytes frame = Concat({kSoi, kFrame32x16, ScanHeader()});
  EXPECT_EQ(JpegParseHeaders(nullptr, frame.data(), static_cast<uint32_t>(frame.size()), &w, &h), 1);
  Decoder dec;
  // A length of 100 beside null data makes the pointer itself the reason for the refusal, not a
  // short frame.
  EXPECT_EQ(JpegParseHeaders(dec.d, nullptr, 100, &w, &h), 1);
}

}  // namespace
}  // namespace jpeg_test
