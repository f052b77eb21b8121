// The inverse transform's arithmetic, shared by the scalar version and tests.
#ifndef TORVANE_JPEG_JPEG_IDCT_ARITH_H
#define TORVANE_JPEG_JPEG_IDCT_ARITH_H

#include <cstdint>

namespace jpeg_internal::idct_arith {

// Constants scaled by 2^13, named after the values they stand for.
constexpr int32_t FIX_0_298631336 = 2446;
constexpr int32_t FIX_0_390180644 = 3196;
constexpr int32_t FIX_0_541196100 = 4433;
constexpr int32_t FIX_0_765366865 = 6270;
constexpr int32_t FIX_0_899976223 = 7373;
constexpr int32_t FIX_1_175875602 = 9633;
constexpr int32_t FIX_1_501321110 = 12299;
constexpr int32_t FIX_1_847759065 = 15137;
constexpr int32_t FIX_1_961570560 = 16069;
constexpr int32_t FIX_2_053119869 = 16819;
constexpr int32_t FIX_2_562915447 = 20995;
constexpr int32_t FIX_3_072711026 = 25172;

// 32-bit wrap-around arithmetic, defined for every input.
inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Shl(int32_t a, int n) { return static_cast<int32_t>(static_cast<uint32_t>(a) << n); }
// Multiplication by a constant: the variable operand is first cut to 16 bits.
inline int32_t Mul(int32_t var, int32_t constant) {
  return static_cast<int32_t>(static_cast<int16_t>(var)) * constant;
}

// One 1-D transform of in[0..7]; out[i] are the unscaled sums and differences
// (outputs 0..7 before rounding and shifting).
inline void Butterfly(const int32_t* in, int32_t* out) {
  // Even part.
  int32_t z1 = Mul(Add(in[2], in[6]), FIX_0_541196100);
  const int32_t t2 = Add(z1, Mul(in[6], -FIX_1_847759065));
  const int32_t t3 = Add(z1, Mul(in[2], FIX_0_765366865));
  const int32_t t0 = Shl(Add(in[0], in[4]), 13);
  const int32_t t1 = Shl(Sub(in[0], in[4]), 13);
  const int32_t e10 = Add(t0, t3), e13 = Sub(t0, t3);
  const int32_t e11 = Add(t1, t2), e12 = Sub(t1, t2);

  // Odd part.
  int32_t a = in[7], b = in[5], c = in[3], e = in[1];
  z1 = Add(a, e);
  int32_t z2 = Add(b, c);
  int32_t z3 = Add(a, c);
  int32_t z4 = Add(b, e);
  const int32_t z5 = Mul(Add(z3, z4), FIX_1_175875602);
  a = Mul(a, FIX_0_298631336);
  b = Mul(b, FIX_2_053119869);
  c = Mul(c, FIX_3_072711026);
  e = Mul(e, FIX_1_501321110);
  z1 = Mul(z1, -FIX_0_899976223);
  z2 = Mul(z2, -FIX_2_562915447);
  z3 = Add(Mul(z3, -FIX_1_961570560), z5);
  z4 = Add(Mul(z4, -FIX_0_390180644), z5);
  a = Add(a, Add(z1, z3));
  b = Add(b, Add(z2, z4));
  c = Add(c, Add(z2, z3));
  e = Add(e, Add(z1, z4));

  out[0] = Add(e10, e);
  out[7] = Sub(e10, e);
  out[1] = Add(e11, c);
  out[6] = Sub(e11, c);
  out[2] = Add(e12, b);
  out[5] = Sub(e12, b);
  out[3] = Add(e13, a);
  out[4] = Sub(e13, a);
}

}  // namespace jpeg_internal::idct_arith

#endif
