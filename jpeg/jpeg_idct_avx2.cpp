// AVX2 version of the inverse transform, bit-identical to the scalar one.
//
// Each register holds one row of eight 32-bit values, so a pass works on all
// eight columns at once; the block is transposed between the passes and
// before packing. A multiplication by a constant uses vpmaddwd with the
// constant in the low and zero in the high 16 bits of each lane: that
// multiplies exactly the low 16 bits of the variable, as a signed value, which
// is the truncation the scalar arithmetic prescribes. The zero-AC shortcuts
// are computed too and blended in per column (pass 1) and per row (pass 2).
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "jpeg/jpeg_idct_arith.h"
#include "jpeg/jpeg_internal.h"

#define TORVANE_AVX2 __attribute__((target("avx2")))

namespace jpeg_internal {
namespace {

using namespace idct_arith;

TORVANE_AVX2 inline __m256i MulC(__m256i v, int32_t constant) {
  return _mm256_madd_epi16(v, _mm256_set1_epi32(static_cast<int32_t>(constant & 0xFFFF)));
}

TORVANE_AVX2 inline void ButterflyAvx2(const __m256i* in, __m256i* out) {
  const __m256i z1e = MulC(_mm256_add_epi32(in[2], in[6]), FIX_0_541196100);
  const __m256i t2 = _mm256_add_epi32(z1e, MulC(in[6], -FIX_1_847759065));
  const __m256i t3 = _mm256_add_epi32(z1e, MulC(in[2], FIX_0_765366865));
  const __m256i t0 = _mm256_slli_epi32(_mm256_add_epi32(in[0], in[4]), 13);
  const __m256i t1 = _mm256_slli_epi32(_mm256_sub_epi32(in[0], in[4]), 13);
  const __m256i e10 = _mm256_add_epi32(t0, t3), e13 = _mm256_sub_epi32(t0, t3);
  const __m256i e11 = _mm256_add_epi32(t1, t2), e12 = _mm256_sub_epi32(t1, t2);

  __m256i a = in[7], b = in[5], c = in[3], e = in[1];
  __m256i z1 = _mm256_add_epi32(a, e);
  __m256i z2 = _mm256_add_epi32(b, c);
  __m256i z3 = _mm256_add_epi32(a, c);
  __m256i z4 = _mm256_add_epi32(b, e);
  const __m256i z5 = MulC(_mm256_add_epi32(z3, z4), FIX_1_175875602);
  a = MulC(a, FIX_0_298631336);
  b = MulC(b, FIX_2_053119869);
  c = MulC(c, FIX_3_072711026);
  e = MulC(e, FIX_1_501321110);
  z1 = MulC(z1, -FIX_0_899976223);
  z2 = MulC(z2, -FIX_2_562915447);
  z3 = _mm256_add_epi32(MulC(z3, -FIX_1_961570560), z5);
  z4 = _mm256_add_epi32(MulC(z4, -FIX_0_390180644), z5);
  a = _mm256_add_epi32(a, _mm256_add_epi32(z1, z3));
  b = _mm256_add_epi32(b, _mm256_add_epi32(z2, z4));
  c = _mm256_add_epi32(c, _mm256_add_epi32(z2, z3));
  e = _mm256_add_epi32(e, _mm256_add_epi32(z1, z4));

  out[0] = _mm256_add_epi32(e10, e);
  out[7] = _mm256_sub_epi32(e10, e);
  out[1] = _mm256_add_epi32(e11, c);
  out[6] = _mm256_sub_epi32(e11, c);
  out[2] = _mm256_add_epi32(e12, b);
  out[5] = _mm256_sub_epi32(e12, b);
  out[3] = _mm256_add_epi32(e13, a);
  out[4] = _mm256_sub_epi32(e13, a);
}

TORVANE_AVX2 inline void Transpose8x8(__m256i* r) {
  const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]);
  const __m256i t1 = _mm256_unpackhi_epi32(r[0], r[1]);
  const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]);
  const __m256i t3 = _mm256_unpackhi_epi32(r[2], r[3]);
  const __m256i t4 = _mm256_unpacklo_epi32(r[4], r[5]);
  const __m256i t5 = _mm256_unpackhi_epi32(r[4], r[5]);
  const __m256i t6 = _mm256_unpacklo_epi32(r[6], r[7]);
  const __m256i t7 = _mm256_unpackhi_epi32(r[6], r[7]);
  const __m256i u0 = _mm256_unpacklo_epi64(t0, t2);
  const __m256i u1 = _mm256_unpackhi_epi64(t0, t2);
  const __m256i u2 = _mm256_unpacklo_epi64(t1, t3);
  const __m256i u3 = _mm256_unpackhi_epi64(t1, t3);
  const __m256i u4 = _mm256_unpacklo_epi64(t4, t6);
  const __m256i u5 = _mm256_unpackhi_epi64(t4, t6);
  const __m256i u6 = _mm256_unpacklo_epi64(t5, t7);
  const __m256i u7 = _mm256_unpackhi_epi64(t5, t7);
  r[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
  r[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
  r[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
  r[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
  r[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
  r[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
  r[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
  r[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// x modulo 1024 as -512..511, plus 128; the pack instructions then limit it to 0..255.
TORVANE_AVX2 inline __m256i Wrap10PlusCentre(__m256i x) {
  return _mm256_add_epi32(_mm256_srai_epi32(_mm256_slli_epi32(x, 22), 22), _mm256_set1_epi32(128));
}

}  // namespace

TORVANE_AVX2 void InverseTransformAvx2(const int16_t* coefficients, const int16_t* quant, uint8_t* samples) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i d[8];
  __m256i acColumns = zero;
  for (int i = 0; i < 8; ++i) {
    const __m128i c16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * i));
    const __m128i q16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quant + 8 * i));
    const __m256i c = _mm256_cvtepi16_epi32(c16);
    // With the quant value zero-extended, vpmaddwd's high product is 0 and
    // the low one is the full signed 16 x 16 product.
    d[i] = _mm256_madd_epi16(c, _mm256_cvtepu16_epi32(q16));
    if (i > 0) acColumns = _mm256_or_si256(acColumns, c);
  }

  // Pass 1: columns.
  __m256i w[8];
  ButterflyAvx2(d, w);
  const __m256i columnShortcut = _mm256_cmpeq_epi32(acColumns, zero);
  const __m256i dcColumn = _mm256_slli_epi32(d[0], 2);
  const __m256i round1 = _mm256_set1_epi32(1 << 10);
  for (int i = 0; i < 8; ++i) {
    const __m256i full = _mm256_srai_epi32(_mm256_add_epi32(w[i], round1), 11);
    w[i] = _mm256_blendv_epi8(full, dcColumn, columnShortcut);
  }

  // Pass 2: rows. After the transpose lane i holds workspace row i.
  Transpose8x8(w);
  __m256i acRows = w[1];
  for (int i = 2; i < 8; ++i) acRows = _mm256_or_si256(acRows, w[i]);
  const __m256i rowShortcut = _mm256_cmpeq_epi32(acRows, zero);
  const __m256i dcRow = Wrap10PlusCentre(_mm256_srai_epi32(_mm256_add_epi32(w[0], _mm256_set1_epi32(16)), 5));
  __m256i s[8];
  ButterflyAvx2(w, s);
  const __m256i round2 = _mm256_set1_epi32(1 << 17);
  for (int i = 0; i < 8; ++i) {
    const __m256i full = Wrap10PlusCentre(_mm256_srai_epi32(_mm256_add_epi32(s[i], round2), 18));
    s[i] = _mm256_blendv_epi8(full, dcRow, rowShortcut);
  }

  // Back to rows of samples, then pack: values are -384..639, so the signed
  // 16-bit pack is exact and the unsigned 8-bit pack does the limiting.
  Transpose8x8(s);
  const __m256i p01 = _mm256_packs_epi32(s[0], s[1]);
  const __m256i p23 = _mm256_packs_epi32(s[2], s[3]);
  const __m256i p45 = _mm256_packs_epi32(s[4], s[5]);
  const __m256i p67 = _mm256_packs_epi32(s[6], s[7]);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const __m256i rows0to3 = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p23), order);
  const __m256i rows4to7 = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p45, p67), order);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples), rows0to3);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + 32), rows4to7);
}

}  // namespace jpeg_internal

#endif
