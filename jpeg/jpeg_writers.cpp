// Output writers: one MCU row of transformed blocks into the caller's picture.
//
// A 4:2:2 MCU holds four sample blocks (Y left, Y right, Cb, Cr), 8 rows of 8
// bytes each at the start of its 128-byte slot; chroma sample k of a row
// serves pixels 2k and 2k + 1. A 4:2:0 MCU is two such bands, top and bottom,
// that share the chroma blocks: the top band takes chroma rows 0..3, the
// bottom one rows 4..7, each row serving two sample rows. The writers work on
// bands; kChromaShift 1 makes sample row y take chroma row y / 2.
#include <emmintrin.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>

#include "jpeg/jpeg_internal.h"

namespace jpeg_internal {
namespace {

inline BandSamples Band422(const uint8_t* mcu) {
  return {mcu, mcu + kSlotBytes, mcu + 2 * kSlotBytes, mcu + 3 * kSlotBytes};
}

// Kinds 1 and 2: 16 pixels of one sample row are 32 bytes. The luma row is
// Y left then Y right; the chroma row interleaves Cb and Cr; interleaving the
// two gives Y Cb Y Cr (kind 1) or, the other way round, Cb Y Cr Y (kind 2).
template <bool kChromaFirst, int kChromaShift>
void WritePackedBand(const BandSamples& m, uint8_t* dest, size_t stride) {
  for (int y = 0; y < 8; ++y) {
    const int c = 8 * (y >> kChromaShift);
    const __m128i luma = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y0 + 8 * y)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y1 + 8 * y)));
    const __m128i chroma =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cb + c)),
                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cr + c)));
    const __m128i first = kChromaFirst ? chroma : luma;
    const __m128i second = kChromaFirst ? luma : chroma;
    uint8_t* row = dest + static_cast<size_t>(y) * stride;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_unpacklo_epi8(first, second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 16), _mm_unpackhi_epi8(first, second));
  }
}

inline uint8_t Clamp255(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Kinds 3 and 4: ITU-R BT.601 video range in 10-bit fixed point. `dest` is the
// top sample row of the MCU; rows go upwards in memory (bottom-up picture).
template <bool kRgb, int kChromaShift>
void WriteColourBand(const BandSamples& m, uint8_t* dest, size_t stride) {
  for (int y = 0; y < 8; ++y) {
    uint8_t* out = dest - static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(stride);
    const int c = 8 * (y >> kChromaShift);
    for (int pixel = 0; pixel < 16; ++pixel) {
      const int luma = pixel < 8 ? m.y0[8 * y + pixel] : m.y1[8 * y + pixel - 8];
      const int cb = m.cb[c + pixel / 2] - 128;
      const int cr = m.cr[c + pixel / 2] - 128;
      const int yv = 1192 * (luma - 16);
      const uint8_t b = Clamp255((yv + 2066 * cb) >> 10);
      const uint8_t g = Clamp255((yv - 832 * cr - 400 * cb) >> 10);
      const uint8_t r = Clamp255((yv + 1634 * cr) >> 10);
      out[3 * pixel + 0] = kRgb ? r : b;
      out[3 * pixel + 1] = g;
      out[3 * pixel + 2] = kRgb ? b : r;
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Blue, green, red of 16 pixels to 48 interleaved bytes: output byte j of
// block k is channel (16k + j) % 3 of pixel (16k + j) / 3; each channel's
// shuffle picks its bytes and zeroes the others.
struct InterleaveMasks {
  alignas(16) int8_t m[3][3][16];  // [output block][channel][byte]
};
constexpr InterleaveMasks MakeInterleaveMasks() {
  InterleaveMasks t{};
  for (int k = 0; k < 3; ++k) {
    for (int c = 0; c < 3; ++c) {
      for (int j = 0; j < 16; ++j) {
        const int p = 16 * k + j;
        t.m[k][c][j] = static_cast<int8_t>(p % 3 == c ? p / 3 : -128);
      }
    }
  }
  return t;
}
constexpr InterleaveMasks kInterleave = MakeInterleaveMasks();

// The same arithmetic as WriteColourBand, 16 pixels a row at a time: each
// channel is one or two vpmaddwd of (luma - 16, chroma - 128) pairs, the exact
// 32-bit sums of the scalar code, shifted by 10 (a floor, as >> is there). The
// results lie within -300..600, so the signed pack to 16 bits is exact and
// the unsigned pack to 8 bits is the clamp to 0..255.
template <bool kRgb, int kChromaShift>
__attribute__((target("avx2"))) void WriteColourBandAvx2(const BandSamples& m, uint8_t* dest, size_t stride) {
  const __m256i lumaOffset = _mm256_set1_epi16(16);
  const __m256i chromaOffset = _mm256_set1_epi16(128);
  // Weights of the (luma, Cb) pairs for blue and for green's luma and Cb
  // terms; of the (luma, Cr) pairs for red and for green's Cr term.
  const __m256i blueWeights = _mm256_set1_epi32((2066 << 16) | 1192);
  const __m256i greenWeightsCb = _mm256_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(-400) << 16) | 1192u));
  const __m256i redWeights = _mm256_set1_epi32((1634 << 16) | 1192);
  const __m256i greenWeightsCr = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(-832) << 16));
  for (int y = 0; y < 8; ++y) {
    const __m128i luma8 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y0 + 8 * y)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y1 + 8 * y)));
    const int c = 8 * (y >> kChromaShift);
    const __m128i cb8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cb + c));
    const __m128i cr8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cr + c));
    const __m256i luma = _mm256_sub_epi16(_mm256_cvtepu8_epi16(luma8), lumaOffset);
    const __m256i cb = _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(cb8, cb8)), chromaOffset);
    const __m256i cr = _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi8(cr8, cr8)), chromaOffset);
    // Pixels 0-3 and 8-11 in the low halves, 4-7 and 12-15 in the high ones;
    // the signed pack puts them back in order.
    __m256i channel[3];
    for (int half = 0; half < 2; ++half) {
      const __m256i lumaCb = half ? _mm256_unpackhi_epi16(luma, cb) : _mm256_unpacklo_epi16(luma, cb);
      const __m256i lumaCr = half ? _mm256_unpackhi_epi16(luma, cr) : _mm256_unpacklo_epi16(luma, cr);
      const __m256i blue = _mm256_srai_epi32(_mm256_madd_epi16(lumaCb, blueWeights), 10);
      const __m256i green = _mm256_srai_epi32(
          _mm256_add_epi32(_mm256_madd_epi16(lumaCb, greenWeightsCb), _mm256_madd_epi16(lumaCr, greenWeightsCr)), 10);
      const __m256i red = _mm256_srai_epi32(_mm256_madd_epi16(lumaCr, redWeights), 10);
      if (half == 0) {
        channel[0] = blue;
        channel[1] = green;
        channel[2] = red;
      } else {
        channel[0] = _mm256_packs_epi32(channel[0], blue);
        channel[1] = _mm256_packs_epi32(channel[1], green);
        channel[2] = _mm256_packs_epi32(channel[2], red);
      }
    }
    // The packs give quadwords first 0-7, second 0-7, first 8-15, second 8-15;
    // the permute puts each channel's 16 bytes together.
    const __m256i firstTwo = _mm256_permute4x64_epi64(_mm256_packus_epi16(channel[kRgb ? 2 : 0], channel[1]), 0xD8);
    const __m256i third = _mm256_permute4x64_epi64(
        _mm256_packus_epi16(channel[kRgb ? 0 : 2], channel[kRgb ? 0 : 2]), 0xD8);
    const __m128i c0 = _mm256_castsi256_si128(firstTwo);
    const __m128i c1 = _mm256_extracti128_si256(firstTwo, 1);
    const __m128i c2 = _mm256_castsi256_si128(third);
    uint8_t* out = dest - static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(stride);
    for (int k = 0; k < 3; ++k) {
      const __m128i* mask = reinterpret_cast<const __m128i*>(kInterleave.m[k]);
      const __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(c0, _mm_load_si128(mask)),
                                                      _mm_shuffle_epi8(c1, _mm_load_si128(mask + 1))),
                                         _mm_shuffle_epi8(c2, _mm_load_si128(mask + 2)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), bytes);
    }
  }
}
#endif

template <BandWriterFn kBand>
void AsBlockWriter(const uint8_t* mcu, uint8_t* dest, size_t stride) {
  kBand(Band422(mcu), dest, stride);
}

// Hands each MCU's bands to the band writer. `top` is where the MCU row's
// first sample row goes and `rowStep` the signed distance of one output row
// in picture order; `bands` of the MCU's (1 or 2) are written.
void WriteMcus(const JpegDecoder* d, uint8_t* top, ptrdiff_t rowStep, int bands) {
  const size_t mcuOutputBytes = 16 * static_cast<size_t>(d->bitsPerPixel) / 8;
  const size_t mcuBytes = static_cast<size_t>(d->blocksPerMcu) * kSlotBytes;
  const uint8_t* mcu = d->mcuRowBuffer;
  for (int m = 0; m < d->mcusPerRow; ++m, mcu += mcuBytes) {
    uint8_t* dest = top + m * mcuOutputBytes;
    if (d->lumaRows == 1) {
      d->bandWriter(Band422(mcu), dest, d->outputStride);
      continue;
    }
    const uint8_t* cb = mcu + 4 * kSlotBytes;
    const uint8_t* cr = mcu + 5 * kSlotBytes;
    d->bandWriter({mcu, mcu + kSlotBytes, cb, cr}, dest, d->outputStride);
    if (bands > 1) {
      d->bandWriter({mcu + 2 * kSlotBytes, mcu + 3 * kSlotBytes, cb + 32, cr + 32}, dest + 8 * rowStep,
                    d->outputStride);
    }
  }
}

// Whole 8-row bands only: a last band of fewer rows is left untouched.
int BandsInPicture(const JpegDecoder* d, int mcuRow) {
  const int rowsLeft = d->height - mcuRow * 8 * d->lumaRows;
  return std::min(d->lumaRows, rowsLeft / 8);
}

void WriteRowTopDown(const JpegDecoder* d, uint8_t* output, int mcuRow) {
  const int bands = BandsInPicture(d, mcuRow);
  if (bands <= 0) return;
  const auto step = static_cast<ptrdiff_t>(d->outputStride);
  WriteMcus(d, output + static_cast<size_t>(mcuRow) * 8 * d->lumaRows * d->outputStride, step, bands);
}

void WriteRowBottomUp(const JpegDecoder* d, uint8_t* output, int mcuRow) {
  const int bands = BandsInPicture(d, mcuRow);
  if (bands <= 0) return;
  // The band's first picture row, counted from the end of the buffer.
  const size_t topRow = static_cast<size_t>(d->height) - 1 - static_cast<size_t>(mcuRow) * 8 * d->lumaRows;
  WriteMcus(d, output + topRow * d->outputStride, -static_cast<ptrdiff_t>(d->outputStride), bands);
}

template <int kShift>
BandWriterFn ColourBandScalar(bool rgb) {
  return rgb ? WriteColourBand<true, kShift> : WriteColourBand<false, kShift>;
}

#if defined(__x86_64__) || defined(__i386__)
template <int kShift>
BandWriterFn ColourBandAvx2(bool rgb) {
  return rgb ? WriteColourBandAvx2<true, kShift> : WriteColourBandAvx2<false, kShift>;
}
#endif

}  // namespace

BlockWriterFn ColourWriterScalar(bool rgb) {
  return rgb ? AsBlockWriter<WriteColourBand<true, 0>> : AsBlockWriter<WriteColourBand<false, 0>>;
}

BandWriterFn ColourBandWriterScalar(bool rgb, bool halfChroma) {
  return halfChroma ? ColourBandScalar<1>(rgb) : ColourBandScalar<0>(rgb);
}

#if defined(__x86_64__) || defined(__i386__)
BlockWriterFn ColourWriterAvx2(bool rgb) {
  return rgb ? AsBlockWriter<WriteColourBandAvx2<true, 0>> : AsBlockWriter<WriteColourBandAvx2<false, 0>>;
}

BandWriterFn ColourBandWriterAvx2(bool rgb, bool halfChroma) {
  return halfChroma ? ColourBandAvx2<1>(rgb) : ColourBandAvx2<0>(rgb);
}
#endif

namespace {

BandWriterFn SelectColourWriter(bool rgb, bool halfChroma) {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx2")) return ColourBandWriterAvx2(rgb, halfChroma);
#endif
  return ColourBandWriterScalar(rgb, halfChroma);
}

}  // namespace

void SelectWriters(JpegDecoder* d) {
  const bool half = d->lumaRows == 2;
  switch (d->kind) {
    case kJpegYuyv422:
      d->bandWriter = half ? WritePackedBand<false, 1> : WritePackedBand<false, 0>;
      d->rowWriter = WriteRowTopDown;
      d->bitsPerPixel = 16;
      break;
    case kJpegUyvy422:
      d->bandWriter = half ? WritePackedBand<true, 1> : WritePackedBand<true, 0>;
      d->rowWriter = WriteRowTopDown;
      d->bitsPerPixel = 16;
      break;
    case kJpegBgrBottomUp:
      d->bandWriter = SelectColourWriter(false, half);
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    case kJpegRgbBottomUp:
      d->bandWriter = SelectColourWriter(true, half);
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    default:
      break;
  }
}

}  // namespace jpeg_internal
