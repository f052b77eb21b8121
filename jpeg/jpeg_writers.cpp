// Output writers: one MCU row of transformed blocks into the caller's picture.
//
// An MCU holds four sample blocks (Y left, Y right, Cb, Cr), 8 rows of 8 bytes
// each at the start of its 128-byte slot; chroma sample k of a row serves
// pixels 2k and 2k + 1.
#include <emmintrin.h>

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
      d->blockWriter = WriteColourMcu<false>;
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    case kJpegRgbBottomUp:
      d->blockWriter = WriteColourMcu<true>;
      d->rowWriter = WriteRowBottomUp;
      d->bitsPerPixel = 24;
      break;
    default:
      break;
  }
}

}  // namespace jpeg_internal
