// The accurate integer inverse DCT (the Loeffler-Ligtenberg-Moschytz
// butterfly of the Independent JPEG Group's library), 13 fraction bits and 2
// extra bits carried between the passes.
//
// Pass 1 runs down the 8 columns of dequantized coefficients into a 32-bit
// workspace scaled by 4; pass 2 runs along the workspace rows, removes the
// scaling and range-limits the samples. Each pass splits the 1-D transform in
// an even part (inputs 0, 2, 4, 6) and an odd part (inputs 1, 3, 5, 7),
// then adds and subtracts them for outputs 0..7 and 7..0.
//
// The arithmetic is fixed bit for bit: every multiplication by a constant
// first truncates its variable operand to a signed 16-bit value, everything
// else is 32-bit with wrap-around, and a column or row whose AC inputs are all
// zero takes the shortcut (which differs from the full path only when the
// full path would wrap). The vector version must match this exactly.
#include "jpeg/jpeg_idct_arith.h"
#include "jpeg/jpeg_internal.h"

namespace jpeg_internal {

void InverseTransformScalar(const int16_t* coefficients, const int16_t* quant, uint8_t* samples) {
  using namespace idct_arith;
  int32_t workspace[64];

  for (int column = 0; column < 8; ++column) {
    const int16_t* c = coefficients + column;
    const int16_t* q = quant + column;
    int32_t* w = workspace + column;
    int32_t d[8];
    for (int i = 0; i < 8; ++i) d[i] = static_cast<int32_t>(c[8 * i]) * q[8 * i];
    if ((c[8] | c[16] | c[24] | c[32] | c[40] | c[48] | c[56]) == 0) {
      const int32_t dc = Shl(d[0], 2);
      for (int i = 0; i < 8; ++i) w[8 * i] = dc;
      continue;
    }
    int32_t out[8];
    Butterfly(d, out);
    for (int i = 0; i < 8; ++i) w[8 * i] = Add(out[i], 1 << 10) >> 11;
  }

  for (int row = 0; row < 8; ++row) {
    const int32_t* w = workspace + 8 * row;
    uint8_t* s = samples + 8 * row;
    if ((w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) == 0) {
      const uint8_t dc = RangeLimit(Add(w[0], 1 << 4) >> 5);
      for (int i = 0; i < 8; ++i) s[i] = dc;
      continue;
    }
    int32_t out[8];
    Butterfly(w, out);
    for (int i = 0; i < 8; ++i) s[i] = RangeLimit(Add(out[i], 1 << 17) >> 18);
  }
}

void InverseTransformPairScalar(const int16_t* coefficientsA, const int16_t* quantA, uint8_t* samplesA,
                                const int16_t* coefficientsB, const int16_t* quantB, uint8_t* samplesB) {
  InverseTransformScalar(coefficientsA, quantA, samplesA);
  InverseTransformScalar(coefficientsB, quantB, samplesB);
}

BlockPairTransformFn SelectInverseTransform() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx2")) return InverseTransformPairAvx2;
#endif
  return InverseTransformPairScalar;
}

}  // namespace jpeg_internal
