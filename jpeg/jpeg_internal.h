// Internals of the frame decoder, shared by its source files and white-box tests.
#ifndef TORVANE_JPEG_JPEG_INTERNAL_H
#define TORVANE_JPEG_JPEG_INTERNAL_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "jpeg/jpeg_decoder.h"

namespace jpeg_internal {

// A 4:2:2 MCU is 16 x 8 pixels: four 8x8 blocks (Y left, Y right, Cb, Cr).
// A 4:2:0 MCU is 16 x 16 pixels: six blocks (Y top left, top right, bottom
// left, bottom right, Cb, Cr), each chroma row serving two pixel rows. The
// inverse transform writes each block's 64 samples into the first 64 bytes of
// its 128-byte slot; an MCU's slots follow one another in scan order.
constexpr int kBlocksPerMcu = 4;      // 4:2:2
constexpr int kMaxBlocksPerMcu = 6;   // 4:2:0
constexpr size_t kSlotBytes = 128;
constexpr size_t kMcuBytes = kBlocksPerMcu * kSlotBytes;

struct Component {
  int horizontalFactor;
  int verticalFactor;
  int quantTable;  // 0..3
  int tableSet;    // 0 luminance tables, 1 chrominance tables
};

// The samples of one 16 x 8 band of an MCU: two luma blocks and the chroma
// blocks' rows that serve it (with 4:2:0, chroma row y / 2 for sample row y).
struct BandSamples {
  const uint8_t* y0;
  const uint8_t* y1;
  const uint8_t* cb;
  const uint8_t* cr;
};

// Coefficients in natural order and their quantization table in; 64 samples,
// row by row, out. The pair version does two independent blocks A and B.
using BlockTransformFn = void (*)(const int16_t* coefficients, const int16_t* quant, uint8_t* samples);
using BlockPairTransformFn = void (*)(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                      const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB);
// A 4:2:2 MCU (four slots) into 16 x 8 output pixels.
using BlockWriterFn = void (*)(const uint8_t* mcu, uint8_t* dest, size_t stride);
// One band into 16 x 8 output pixels, its chroma rows per sample row as the
// writer was made for (one each, or one per two).
using BandWriterFn = void (*)(const BandSamples& band, uint8_t* dest, size_t stride);
using RowWriterFn = void (*)(const JpegDecoder* d, uint8_t* output, int mcuRow);

// The scan's bytes unstuffed, a window at a time (see jpeg_huffman.cpp).
constexpr uint32_t kWindowBytes = 4096;
constexpr uint32_t kWindowSlack = 16;  // an 8-byte copy or read may run past the end

struct EntropyState {
  const uint8_t* position;   // next scan byte not yet in the window
  const uint8_t* end;        // end of the scan data
  const uint8_t* next;       // next window byte not yet in the buffer
  const uint8_t* windowEnd;  // end of the window's filled bytes
  uint64_t buffer;           // next bit is the top bit, then the window's bits
  int bits;                  // valid bits in buffer
  int16_t dcPredictor[3];
  uint32_t restartInterval;  // MCUs between restart markers; 0 none
  uint32_t mcusToRestart;    // MCUs left before the next restart
  bool atRestartMarker;      // the window stopped at a restart marker
};

// Shared tables, one copy per process, built at compile time so that decoders
// on different threads never write shared memory.

// Range limit, 1408 bytes: 256 zeros, 0..255, 384 x 255, 384 zeros, 0..127.
constexpr std::array<uint8_t, 1408> MakeRangeLimitTable() {
  std::array<uint8_t, 1408> t{};
  size_t i = 256;
  for (int v = 0; v < 256; ++v) t[i++] = static_cast<uint8_t>(v);
  for (int n = 0; n < 384; ++n) t[i++] = 255;
  i += 384;
  for (int v = 0; v < 128; ++v) t[i++] = static_cast<uint8_t>(v);
  return t;
}
inline constexpr std::array<uint8_t, 1408> kRangeLimit = MakeRangeLimitTable();

// The standard zigzag sequence followed by 16 entries of 63, so that a
// coefficient run overshooting position 63 lands on 63.
inline constexpr uint8_t kZigzagToNatural[80] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
    40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
    29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
    47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

// Range limit of the inverse transform: x modulo 1024 taken as -512..511, plus
// 128, limited to 0..255.
inline uint8_t RangeLimit(int32_t x) { return kRangeLimit[384 + (x & 1023)]; }

}  // namespace jpeg_internal

struct JpegDecoder {
  jpeg_internal::BlockPairTransformFn pairTransform;
  jpeg_internal::BandWriterFn bandWriter;
  jpeg_internal::RowWriterFn rowWriter;
  int kind;
  int bitsPerPixel;
  uint32_t outputSize;
  uint32_t outputStride;
  const uint8_t* data;
  uint32_t length;
  uint32_t scanHeaderOffset;
  uint32_t scanDataOffset;
  int height;
  int width;
  int frameHeaderSeen;
  int ready;  // 1 after a successful parse; the decode refuses otherwise
  int sumHorizontalFactors;
  int mcusPerRow;
  int lumaRows;      // luma blocks per MCU column: 1 for 4:2:2, 2 for 4:2:0
  int blocksPerMcu;  // 4 or 6
  uint32_t restartInterval;  // from the frame's DRI segment; 0 none
  uint8_t* mcuRowBuffer;
  size_t mcuRowBufferSize;
  jpeg_internal::Component components[3];
  int16_t quantTables[4][64];
  jpeg_internal::EntropyState entropy;
  uint8_t window[jpeg_internal::kWindowBytes + jpeg_internal::kWindowSlack];
};

namespace jpeg_internal {

// Scan decoding: the entropy state restarts at the scan data with every frame;
// DecodeMcuRow decodes and transforms the next MCU row into the (zeroed)
// MCU-row buffer.
void ResetEntropy(JpegDecoder* d);
void DecodeMcuRow(JpegDecoder* d);

// The accurate integer inverse transform: the scalar reference, the same for
// two blocks, the AVX2 version of that (bit-identical), and the dispatcher
// that picks the fastest one for this processor.
void InverseTransformScalar(const int16_t* coefficients, const int16_t* quant, uint8_t* samples);
void InverseTransformPairScalar(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB);
#if defined(__x86_64__) || defined(__i386__)
void InverseTransformPairAvx2(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                              const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB);
// The two routes InverseTransformPairAvx2 chooses between: every block, and
// (faster, the same samples) blocks with nothing outside their top-left 4 x 4
// coefficients, which it must only be given.
void InverseTransformPairFullAvx2(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                  const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB);
void InverseTransformPair4x4Avx2(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                 const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB);
#endif
BlockPairTransformFn SelectInverseTransform();

// Output writers by kind and by the sampling of the frame parsed last.
void SelectWriters(JpegDecoder* d);

// The colour writers of kinds 3 (rgb false) and 4 (rgb true) for 4:2:2 MCUs:
// the plain one, the AVX2 one that must equal it bit for bit.
BlockWriterFn ColourWriterScalar(bool rgb);
#if defined(__x86_64__) || defined(__i386__)
BlockWriterFn ColourWriterAvx2(bool rgb);
#endif
// The same as band writers; halfChroma: one chroma row per two sample rows (4:2:0).
BandWriterFn ColourBandWriterScalar(bool rgb, bool halfChroma);
#if defined(__x86_64__) || defined(__i386__)
BandWriterFn ColourBandWriterAvx2(bool rgb, bool halfChroma);
#endif

// Header parser step 7 and friends live in jpeg_headers.cpp.
int ParseHeaders(JpegDecoder* d, const uint8_t* data, uint32_t length, int* outWidth, int* outHeight);

}  // namespace jpeg_internal

#endif  // TORVANE_JPEG_JPEG_INTERNAL_H
