// Output writers: one MCU row of transformed blocks into the caller's picture.
//
// An MCU holds four sample blocks (Y left, Y right, Cb, Cr), 8 rows of 8 bytes
// each at the start of its 128-byte slot; chroma sample k of a row serves
// pixels 2k and 2k + 1.
#include <emmintrin.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>

#include "jpeg/jpeg_internal.h"

namespace jpeg_internal {
namespace {

struct McuSamples {
  const uint8_t* y0;
  const uint8_t* y1;
  const uint8_t* cb;
  const uint8_t* cr;
  explicit McuSamples(const uint8_t* mcu)
      : y0(mcu), y1(mcu + kSlotBytes), cb(mcu + 2 * kSlotBytes), cr(mcu + 3 * kSlotBytes) {}
};

// Kinds 1 and 2: 16 pixels of one sample row are 32 bytes. The luma row is
// Y left then Y right; the chroma row interleaves Cb and Cr; interleaving the
// two gives Y Cb Y Cr (kind 1) or, the other way round, Cb Y Cr Y (kind 2).
template <bool kChromaFirst>
void WritePackedMcu(const uint8_t* mcu, uint8_t* dest, size_t stride) {
  const McuSamples m(mcu);
  for (int y = 0; y < 8; ++y) {
    const __m128i luma = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y0 + 8 * y)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.y1 + 8 * y)));
    const __m128i chroma =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cb + 8 * y)),
                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cr + 8 * y)));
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
template <bool kRgb>
void WriteColourMcu(const uint8_t* mcu, uint8_t* dest, size_t stride) {
  const McuSamples m(mcu);
  for (int y = 0; y < 8; ++y) {
    uint8_t* out = dest - static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(stride);
    for (int pixel = 0; pixel < 16; ++pixel) {
      const int luma = pixel < 8 ? m.y0[8 * y + pixel] : m.y1[8 * y + pixel - 8];
      const int cb = m.cb[8 * y + pixel / 2] - 128;
      const int cr = m.cr[8 * y + pixel / 2] - 128;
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

// The same arithmetic as WriteColourMcu, 16 pixels a row at a time: each
// channel is one or two vpmaddwd of (luma - 16, chroma - 128) pairs, the exact
// 32-bit sums of the scalar code, shifted by 10 (a floor, as >> is there). The
// results lie within -300..600, so the signed pack to 16 bits is exact and
// the unsigned pack to 8 bits is the clamp to 0..255.
template <bool kRgb>
__attribute__((target("avx2"))) void WriteColourMcuAvx2(const uint8_t* mcu, uint8_t* dest, size_t stride) {
  const McuSamples m(mcu);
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
    const __m128i cb8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cb + 8 * y));
    const __m128i cr8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m.cr + 8 * y));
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

// Hands each MCU of the row to the block writer; `top` is where the band's
// first sample row goes.
void WriteMcus(const JpegDecoder* d, uint8_t* top) {
  const size_t mcuOutputBytes = 16 * static_cast<size_t>(d->bitsPerPixel) / 8;
  for (int m = 0; m < d->mcusPerRow; ++m) {
    d->blockWriter(d->mcuRowBuffer + static_cast<size_t>(m) * kMcuBytes, top + m * mcuOutputBytes,
                   d->outputStride);
  }
}

void WriteRowTopDown(const JpegDecoder* d, uint8_t* output, int mcuRow) {
  WriteMcus(d, output + static_cast<size_t>(mcuRow) * 8 * d->outputStride);
}

void WriteRowBottomUp(const JpegDecoder* d, uint8_t* output, int mcuRow) {
  // The band's first picture row, counted from the end of the buffer.
  const size_t topRow = static_cast<size_t>(d->height) - 1 - static_cast<size_t>(mcuRow) * 8;
  WriteMcus(d, output + topRow * d->outputStride);
}

}  // namespace

BlockWriterFn ColourWriterScalar(bool rgb) { return rgb ? WriteColourMcu<true> : WriteColourMcu<false>; }

#if defined(__x86_64__) || defined(__i386__)
BlockWriterFn ColourWriterAvx2(bool rgb) { return rgb ? WriteColourMcuAvx2<true> : WriteColourMcuAvx2<false>; }
#endif

BlockWriterFn SelectColourWriter(bool rgb) {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx2")) return ColourWriterAvx2(rgb);
#endif
  return ColourWriterScalar(rgb);
}

void SelectWriters(JpegDecoder* d) {
  switch (d->kind) {
    case kJpegYuyv422:
      d->blockWriter = WritePackedMcu<false>;
      d->rowWriter = WriteRowTopDown;
      d->bitsPerPixel = 16;
      break;
    case kJpegUyvy422:
      d->blockWriter = WritePackedMcu<true>;
      d->rowWriter = WriteRowTopDown;
      d->bitsPerPixel = 16;
      break;
    case kJpegBgrBottomUp:
      d->blockWriter = SelectColourWriter(false);
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    case kJpegRgbBottomUp:
      d->blockWriter = SelectColourWriter(true);
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    default:
      break;
  }
}

}  // namespace jpeg_internal
