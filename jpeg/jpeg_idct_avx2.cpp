// AVX2 version of the inverse transform, bit-identical to the scalar one,
// two blocks at a time in 16-bit lanes: the low 128 bits of every register
// belong to block A, the high 128 bits to block B, and each half holds one
// row (or, after the transpose, one column) of eight 16-bit values.
//
// Why 16 bits are enough, for every input (not only well-formed ones):
//  - Every multiplication by a constant takes its variable cut to 16 bits,
//    and cutting commutes with addition, so the sums fed to it can be formed
//    in wrapping 16-bit lanes; vpmaddwd then gives the exact 32-bit products
//    (no constant is -32768, so the pair sums never overflow) and the
//    remaining sums wrap in 32 bits as the scalar code's do.
//  - Pass 2 uses its inputs only cut to 16 bits, or shifted left by 13 into
//    the 28 low bits that decide a sample (bits 18..27 before the modulo-1024
//    range limit), so it needs the workspace modulo 2^16 only: bits 11..26 of
//    pass 1's rounded sums. These depend on the dequantized inputs modulo
//    2^16 only, which is what the 16-bit multiply of coefficient and
//    quantization value gives.
//  - The zero-AC shortcuts equal the full butterfly on those low bits: with
//    every AC input 0 (modulo 2^16) the butterfly's sums are the DC term
//    shifted by 13, and bits 11..26 of (d0 << 13) + 1024 are those of d0 << 2,
//    bits 18..27 of (w0 << 13) + 2^17 those of (w0 + 16) >> 5. So no shortcut
//    of the scalar code is needed here.
//
// Most blocks of an ordinary frame hold only low frequencies, so a pair with
// nothing outside the top-left 4 x 4 takes a shorter route with the same
// arithmetic minus its terms that are exact zeros (see ButterflyLowHalf).
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "jpeg/jpeg_idct_arith.h"
#include "jpeg/jpeg_internal.h"

#define TORVANE_AVX2 __attribute__((target("avx2")))
// The helpers work on registers; out of line they would pass them through memory.
#define TORVANE_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
// Loops over registers unrolled, so that the arrays stay in registers.
#define TORVANE_UNROLL _Pragma("GCC unroll 8")

namespace jpeg_internal {
namespace {

using namespace idct_arith;

// Weights for vpmaddwd over (x, y) pairs: x * first + y * second.
TORVANE_AVX2_INLINE __m256i Weights(int32_t first, int32_t second) {
  return _mm256_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(second) << 16) |
                                                (static_cast<uint32_t>(first) & 0xFFFF)));
}

// The pair products of x and y, values 0-3 of each half (lo) and 4-7 (hi).
struct Wide {
  __m256i lo, hi;
};
TORVANE_AVX2_INLINE Wide MulPairs(__m256i x, __m256i y, __m256i weights) {
  return {_mm256_madd_epi16(_mm256_unpacklo_epi16(x, y), weights),
          _mm256_madd_epi16(_mm256_unpackhi_epi16(x, y), weights)};
}
TORVANE_AVX2_INLINE Wide Add(Wide a, Wide b) {
  return {_mm256_add_epi32(a.lo, b.lo), _mm256_add_epi32(a.hi, b.hi)};
}
TORVANE_AVX2_INLINE Wide Sub(Wide a, Wide b) {
  return {_mm256_sub_epi32(a.lo, b.lo), _mm256_sub_epi32(a.hi, b.hi)};
}
// x << 13 as 32-bit values (x taken as signed 16-bit), plus `bias`.
TORVANE_AVX2_INLINE Wide Shl13(__m256i x, __m256i bias) {
  const __m256i zero = _mm256_setzero_si256();
  return {_mm256_add_epi32(_mm256_srai_epi32(_mm256_unpacklo_epi16(zero, x), 3), bias),
          _mm256_add_epi32(_mm256_srai_epi32(_mm256_unpackhi_epi16(zero, x), 3), bias)};
}

// One 1-D transform of in[0..7] (16-bit) into out[0..7] (32-bit sums), the
// arithmetic of idct_arith::Butterfly with `bias` added to every output.
TORVANE_AVX2_INLINE void Butterfly16(const __m256i* in, Wide* out, __m256i bias) {
  // Even part.
  const __m256i z = _mm256_add_epi16(in[2], in[6]);
  const Wide t2 = MulPairs(z, in[6], Weights(FIX_0_541196100, -FIX_1_847759065));
  const Wide t3 = MulPairs(z, in[2], Weights(FIX_0_541196100, FIX_0_765366865));
  const Wide t0 = Shl13(_mm256_add_epi16(in[0], in[4]), bias);
  const Wide t1 = Shl13(_mm256_sub_epi16(in[0], in[4]), bias);
  const Wide e10 = Add(t0, t3), e13 = Sub(t0, t3);
  const Wide e11 = Add(t1, t2), e12 = Sub(t1, t2);

  // Odd part: a, b, c, e are inputs 7, 5, 3, 1.
  const __m256i z1 = _mm256_add_epi16(in[7], in[1]);
  const __m256i z2 = _mm256_add_epi16(in[5], in[3]);
  const __m256i z3 = _mm256_add_epi16(in[7], in[3]);
  const __m256i z4 = _mm256_add_epi16(in[5], in[1]);
  const __m256i z34 = _mm256_add_epi16(z3, z4);
  // z3 * -1.96 + z5 and z4 * -0.39 + z5, with z5 = (z3 + z4) * 1.18.
  const Wide z3w = MulPairs(z3, z34, Weights(-FIX_1_961570560, FIX_1_175875602));
  const Wide z4w = MulPairs(z4, z34, Weights(-FIX_0_390180644, FIX_1_175875602));
  const Wide a = Add(MulPairs(in[7], z1, Weights(FIX_0_298631336, -FIX_0_899976223)), z3w);
  const Wide b = Add(MulPairs(in[5], z2, Weights(FIX_2_053119869, -FIX_2_562915447)), z4w);
  const Wide c = Add(MulPairs(in[3], z2, Weights(FIX_3_072711026, -FIX_2_562915447)), z3w);
  const Wide e = Add(MulPairs(in[1], z1, Weights(FIX_1_501321110, -FIX_0_899976223)), z4w);

  out[0] = Add(e10, e);
  out[7] = Sub(e10, e);
  out[1] = Add(e11, c);
  out[6] = Sub(e11, c);
  out[2] = Add(e12, b);
  out[5] = Sub(e12, b);
  out[3] = Add(e13, a);
  out[4] = Sub(e13, a);
}

// Transposes the 8 x 8 16-bit values of each 128-bit half.
TORVANE_AVX2_INLINE void Transpose8x8(__m256i* r) {
  const __m256i a0 = _mm256_unpacklo_epi16(r[0], r[1]);
  const __m256i a1 = _mm256_unpackhi_epi16(r[0], r[1]);
  const __m256i a2 = _mm256_unpacklo_epi16(r[2], r[3]);
  const __m256i a3 = _mm256_unpackhi_epi16(r[2], r[3]);
  const __m256i a4 = _mm256_unpacklo_epi16(r[4], r[5]);
  const __m256i a5 = _mm256_unpackhi_epi16(r[4], r[5]);
  const __m256i a6 = _mm256_unpacklo_epi16(r[6], r[7]);
  const __m256i a7 = _mm256_unpackhi_epi16(r[6], r[7]);
  const __m256i b0 = _mm256_unpacklo_epi32(a0, a2);
  const __m256i b1 = _mm256_unpackhi_epi32(a0, a2);
  const __m256i b2 = _mm256_unpacklo_epi32(a1, a3);
  const __m256i b3 = _mm256_unpackhi_epi32(a1, a3);
  const __m256i b4 = _mm256_unpacklo_epi32(a4, a6);
  const __m256i b5 = _mm256_unpackhi_epi32(a4, a6);
  const __m256i b6 = _mm256_unpacklo_epi32(a5, a7);
  const __m256i b7 = _mm256_unpackhi_epi32(a5, a7);
  r[0] = _mm256_unpacklo_epi64(b0, b4);
  r[1] = _mm256_unpackhi_epi64(b0, b4);
  r[2] = _mm256_unpacklo_epi64(b1, b5);
  r[3] = _mm256_unpackhi_epi64(b1, b5);
  r[4] = _mm256_unpacklo_epi64(b2, b6);
  r[5] = _mm256_unpackhi_epi64(b2, b6);
  r[6] = _mm256_unpacklo_epi64(b3, b7);
  r[7] = _mm256_unpackhi_epi64(b3, b7);
}

TORVANE_AVX2_INLINE __m256i LoadPair(const int16_t* a, const int16_t* b) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

// Pass 2's sums to samples: (sum + 2^17) >> 18 fits 14 bits, so it packs
// exactly; then modulo 1024 as -512..511, plus 128, and the unsigned pack
// limits it to 0..255. w[j] is output column j of every row.
TORVANE_AVX2_INLINE void StoreSamples(const Wide* w, uint8_t* samplesA, uint8_t* samplesB) {
  __m256i r[8];
  const __m256i centre = _mm256_set1_epi16(128);
  TORVANE_UNROLL
  for (int i = 0; i < 8; ++i) {
    const __m256i s = _mm256_packs_epi32(_mm256_srai_epi32(w[i].lo, 18), _mm256_srai_epi32(w[i].hi, 18));
    r[i] = _mm256_add_epi16(_mm256_srai_epi16(_mm256_slli_epi16(s, 6), 6), centre);
  }
  // Back to rows of samples, two rows a register half.
  Transpose8x8(r);
  TORVANE_UNROLL
  for (int i = 0; i < 8; i += 2) {
    const __m256i bytes = _mm256_packus_epi16(r[i], r[i + 1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samplesA + 8 * i), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samplesB + 8 * i), _mm256_extracti128_si256(bytes, 1));
  }
}

// The butterfly when inputs 4..7 are zero, on 32-bit lanes holding the pairs
// (in0, in2), (in1, in3) and (in1 + in3 cut to 16 bits, 0). It equals
// Butterfly16 exactly: a zero input makes its products and sums exact zeros,
// and the remaining products of one input add up to one product by the sum of
// their constants (all sums are modulo 2^32, and every constant here fits 16
// bits), so each output is two vpmaddwd terms and the shared z5. In pass 1
// the DC term's << 13 is the product by 8192.
TORVANE_AVX2_INLINE void ButterflyLowHalf(__m256i p02, __m256i p13, __m256i pz, __m256i bias, __m256i* out) {
  const __m256i z5 = _mm256_madd_epi16(pz, Weights(FIX_1_175875602, 0));
  const __m256i t3 = Weights(1 << 13, FIX_0_541196100 + FIX_0_765366865);
  const __m256i t2 = Weights(1 << 13, FIX_0_541196100);
  const __m256i t3n = Weights(1 << 13, -(FIX_0_541196100 + FIX_0_765366865));
  const __m256i t2n = Weights(1 << 13, -FIX_0_541196100);
  const __m256i e10 = _mm256_add_epi32(_mm256_madd_epi16(p02, t3), bias);
  const __m256i e13 = _mm256_add_epi32(_mm256_madd_epi16(p02, t3n), bias);
  const __m256i e11 = _mm256_add_epi32(_mm256_madd_epi16(p02, t2), bias);
  const __m256i e12 = _mm256_add_epi32(_mm256_madd_epi16(p02, t2n), bias);
  // Odd part with inputs 7 and 5 zero: z1 = in1, z2 = z3 = in3, z4 = in1.
  const __m256i a = _mm256_add_epi32(
      _mm256_madd_epi16(p13, Weights(-FIX_0_899976223, -FIX_1_961570560)), z5);
  const __m256i b = _mm256_add_epi32(
      _mm256_madd_epi16(p13, Weights(-FIX_0_390180644, -FIX_2_562915447)), z5);
  const __m256i c = _mm256_add_epi32(
      _mm256_madd_epi16(p13, Weights(0, FIX_3_072711026 - FIX_2_562915447 - FIX_1_961570560)), z5);
  const __m256i e = _mm256_add_epi32(
      _mm256_madd_epi16(p13, Weights(FIX_1_501321110 - FIX_0_899976223 - FIX_0_390180644, 0)), z5);
  out[0] = _mm256_add_epi32(e10, e);
  out[7] = _mm256_sub_epi32(e10, e);
  out[1] = _mm256_add_epi32(e11, c);
  out[6] = _mm256_sub_epi32(e11, c);
  out[2] = _mm256_add_epi32(e12, b);
  out[5] = _mm256_sub_epi32(e12, b);
  out[3] = _mm256_add_epi32(e13, a);
  out[4] = _mm256_sub_epi32(e13, a);
}

// Bits 11..26 of the 32-bit lanes of x and y, interleaved as 16-bit values
// (x0, y0, x1, y1, ...): pass 1's rounding shift and the first step of a
// transpose in one.
TORVANE_AVX2_INLINE __m256i InterleaveBits11To26(__m256i x, __m256i y) {
  return _mm256_blend_epi16(_mm256_srli_epi32(x, 11), _mm256_slli_epi32(y, 5), 0xAA);
}

TORVANE_AVX2_INLINE __m256i Load256(const int16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// True when both blocks are zero outside their top-left 4 x 4 coefficients:
// rows 4..7 whole, and rows 0..3 in columns 4..7 (the high 8 bytes of each).
TORVANE_AVX2_INLINE bool OnlyTopLeft4x4(const int16_t* a, const int16_t* b) {
  const __m256i rows0To3 =
      _mm256_or_si256(_mm256_or_si256(Load256(a), Load256(a + 16)), _mm256_or_si256(Load256(b), Load256(b + 16)));
  const __m256i rows4To7 = _mm256_or_si256(_mm256_or_si256(Load256(a + 32), Load256(a + 48)),
                                           _mm256_or_si256(Load256(b + 32), Load256(b + 48)));
  const __m256i columns4To7 = _mm256_set_epi64x(-1, 0, -1, 0);
  const __m256i outside = _mm256_or_si256(_mm256_and_si256(rows0To3, columns4To7), rows4To7);
  return _mm256_testz_si256(outside, outside) != 0;
}

}  // namespace

TORVANE_AVX2 void InverseTransformPairFullAvx2(const int16_t* coefficientsA, const int16_t* quantA,
                                               uint8_t* samplesA, const int16_t* coefficientsB,
                                               const int16_t* quantB, uint8_t* samplesB) {
  // Dequantized inputs modulo 2^16, row i of each block.
  __m256i r[8];
  TORVANE_UNROLL
  for (int i = 0; i < 8; ++i) {
    r[i] = _mm256_mullo_epi16(LoadPair(coefficientsA + 8 * i, coefficientsB + 8 * i),
                              LoadPair(quantA + 8 * i, quantB + 8 * i));
  }

  // Pass 1 down the columns: bits 11..26 of each rounded sum, sign-extended
  // from bit 26 so that the signed pack is exact.
  Wide w[8];
  Butterfly16(r, w, _mm256_set1_epi32(1 << 10));
  TORVANE_UNROLL
  for (int i = 0; i < 8; ++i) {
    r[i] = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(w[i].lo, 5), 16),
                              _mm256_srai_epi32(_mm256_slli_epi32(w[i].hi, 5), 16));
  }

  // Pass 2 along the rows.
  Transpose8x8(r);
  Butterfly16(r, w, _mm256_set1_epi32(1 << 17));
  StoreSamples(w, samplesA, samplesB);
}

// Both blocks zero outside their top-left 4 x 4: the same arithmetic as the
// full transform with the zero terms left out. Pass 1 has inputs 4..7 zero
// (rows 4..7) and only columns 0..3 to do, since a zero column gives sums of
// 1024 and so workspace values of exactly 0; pass 2 then has inputs 4..7
// zero as well (those workspace columns).
TORVANE_AVX2 void InverseTransformPair4x4Avx2(const int16_t* coefficientsA, const int16_t* quantA,
                                              uint8_t* samplesA, const int16_t* coefficientsB,
                                              const int16_t* quantB, uint8_t* samplesB) {
  // Rows 0..3 dequantized modulo 2^16; only values 0..3 of each half count.
  __m256i r[4];
  TORVANE_UNROLL
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_mullo_epi16(LoadPair(coefficientsA + 8 * i, coefficientsB + 8 * i),
                              LoadPair(quantA + 8 * i, quantB + 8 * i));
  }
  const __m256i zero = _mm256_setzero_si256();
  __m256i out[8];
  ButterflyLowHalf(_mm256_unpacklo_epi16(r[0], r[2]), _mm256_unpacklo_epi16(r[1], r[3]),
                   _mm256_unpacklo_epi16(_mm256_add_epi16(r[1], r[3]), zero), _mm256_set1_epi32(1 << 10), out);

  // out[i] holds workspace row i, columns 0..3, as 32-bit sums. Into columns
  // of 16-bit values (rows 0..7): pairs of rows interleaved, then 32-bit and
  // 64-bit interleaves.
  const __m256i q01 = InterleaveBits11To26(out[0], out[1]);
  const __m256i q23 = InterleaveBits11To26(out[2], out[3]);
  const __m256i q45 = InterleaveBits11To26(out[4], out[5]);
  const __m256i q67 = InterleaveBits11To26(out[6], out[7]);
  const __m256i c01Top = _mm256_unpacklo_epi32(q01, q23), c23Top = _mm256_unpackhi_epi32(q01, q23);
  const __m256i c01Bottom = _mm256_unpacklo_epi32(q45, q67), c23Bottom = _mm256_unpackhi_epi32(q45, q67);
  const __m256i column0 = _mm256_unpacklo_epi64(c01Top, c01Bottom);
  const __m256i column1 = _mm256_unpackhi_epi64(c01Top, c01Bottom);
  const __m256i column2 = _mm256_unpacklo_epi64(c23Top, c23Bottom);
  const __m256i column3 = _mm256_unpackhi_epi64(c23Top, c23Bottom);

  // Pass 2 along the rows, rows 0..3 (lo) and 4..7 (hi) of each column.
  const __m256i bias = _mm256_set1_epi32(1 << 17);
  const __m256i z34 = _mm256_add_epi16(column1, column3);
  __m256i lo[8], hi[8];
  ButterflyLowHalf(_mm256_unpacklo_epi16(column0, column2), _mm256_unpacklo_epi16(column1, column3),
                   _mm256_unpacklo_epi16(z34, zero), bias, lo);
  ButterflyLowHalf(_mm256_unpackhi_epi16(column0, column2), _mm256_unpackhi_epi16(column1, column3),
                   _mm256_unpackhi_epi16(z34, zero), bias, hi);
  Wide w[8];
  TORVANE_UNROLL
  for (int j = 0; j < 8; ++j) w[j] = {lo[j], hi[j]};
  StoreSamples(w, samplesA, samplesB);
}

TORVANE_AVX2 void InverseTransformPairAvx2(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                           const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB) {
  if (OnlyTopLeft4x4(coefficientsA, coefficientsB)) {
    InverseTransformPair4x4Avx2(coefficientsA, quantA, samplesA, coefficientsB, quantB, samplesB);
  } else {
    InverseTransformPairFullAvx2(coefficientsA, quantA, samplesA, coefficientsB, quantB, samplesB);
  }
}

}  // namespace jpeg_internal

#endif
