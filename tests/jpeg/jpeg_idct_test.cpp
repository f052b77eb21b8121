// The vector inverse transform against the scalar one, bit for bit, including
// inputs that make the 32-bit arithmetic wrap and the extreme coefficients and
// quantization values a frame can carry.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "jpeg/jpeg_internal.h"

namespace jpeg_test {
namespace {

using jpeg_internal::kSlotBytes;

struct Block {
  int16_t coefficients[64];
  int16_t quant[64];
};

// Both blocks through the scalar transform and as one pair through the vector one.
void ExpectSameSamples(const Block& a, const Block& b, const std::string& what) {
  alignas(16) uint8_t scalar[2][kSlotBytes];
  alignas(16) uint8_t vector[2][kSlotBytes];
  jpeg_internal::InverseTransformScalar(a.coefficients, a.quant, scalar[0]);
  jpeg_internal::InverseTransformScalar(b.coefficients, b.quant, scalar[1]);
  jpeg_internal::InverseTransformPairAvx2(a.coefficients, a.quant, vector[0], b.coefficients, b.quant, vector[1]);
  ASSERT_EQ(0, std::memcmp(scalar[0], vector[0], 64)) << what << ", block A";
  ASSERT_EQ(0, std::memcmp(scalar[1], vector[1], 64)) << what << ", block B";
}

TEST(InverseTransform, VectorMatchesScalar) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(1234);
  // Each profile: how likely a coefficient is nonzero, its range, the quant range.
  struct Profile { const char* name; double density; int coefficientRange; int quantRange; } profiles[] = {
      {"typical", 0.2, 64, 16},        {"dense", 1.0, 1023, 8},
      {"dc_and_column", 0.05, 2047, 255}, {"hostile_full_range", 0.7, 32767, 32767},
      {"sparse_hostile", 0.03, 32767, 32767},
  };
  for (const Profile& p : profiles) {
    std::uniform_real_distribution<double> coin(0, 1);
    std::uniform_int_distribution<int> coefficient(-p.coefficientRange, p.coefficientRange);
    std::uniform_int_distribution<int> quant(1, p.quantRange);
    std::uniform_int_distribution<int> negativeQuant(-32768, 32767);
    Block previous{};
    for (int trial = 0; trial < 20000; ++trial) {
      Block b{};
      for (int k = 0; k < 64; ++k) {
        b.coefficients[k] = static_cast<int16_t>(k == 0 || coin(rng) < p.density ? coefficient(rng) : 0);
        b.quant[k] = static_cast<int16_t>(p.quantRange == 32767 && trial % 3 == 0 ? negativeQuant(rng)
                                                                                   : quant(rng));
      }
      ExpectSameSamples(b, previous, p.name);
      if (HasFatalFailure()) return;
      previous = b;
    }
  }
}

// The extremes a frame can carry: a DC term wraps anywhere in 16 bits, an AC
// value reaches +-32767 (15 value bits), and 16-bit quantization tables hold
// 0..65535 (kept as int16_t, so 32768 and up are negative). Each row fills a
// block from a small set of values; blocks with only some rows, columns or
// the DC term set exercise the shortcuts of the scalar code.
TEST(InverseTransform, VectorMatchesScalarAtTheExtremes) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  const int16_t kCoefficients[] = {0, 1, -1, 2047, -2048, 16384, -16384, 32767, -32767, INT16_MIN};
  const int16_t kQuants[] = {0, 1, 2, 255, 256, 32767, INT16_MIN, -1 /* 65535 */, -255};
  struct Shape { const char* name; bool (*used)(int k); } shapes[] = {
      {"dc only", [](int k) { return k == 0; }},
      {"first column", [](int k) { return k % 8 == 0; }},
      {"first row", [](int k) { return k < 8; }},
      {"top-left 4x4", [](int k) { return k % 8 < 4 && k < 32; }},
      {"everything", [](int) { return true; }},
      {"odd positions", [](int k) { return (k & 1) != 0; }},
  };
  std::mt19937 rng(77);
  std::uniform_int_distribution<size_t> pickCoefficient(0, std::size(kCoefficients) - 1);
  std::uniform_int_distribution<size_t> pickQuant(0, std::size(kQuants) - 1);
  for (const Shape& shape : shapes) {
    for (const int16_t q : kQuants) {
      for (const int16_t c : kCoefficients) {
        // Uniform blocks: every used coefficient and every quant value the same.
        Block uniform{};
        for (int k = 0; k < 64; ++k) {
          uniform.coefficients[k] = shape.used(k) ? c : 0;
          uniform.quant[k] = q;
        }
        // Mixed blocks: each position drawn from the extremes.
        Block mixed{};
        for (int k = 0; k < 64; ++k) {
          mixed.coefficients[k] = shape.used(k) ? kCoefficients[pickCoefficient(rng)] : 0;
          mixed.quant[k] = kQuants[pickQuant(rng)];
        }
        ExpectSameSamples(uniform, mixed,
                          std::string(shape.name) + ", coefficient " + std::to_string(c) + ", quant " + std::to_string(q));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The 4 x 4 route against the scalar transform and the full vector route on
// the same blocks, bit for bit: random and extreme coefficients and quant
// values inside the top-left 4 x 4. Then the dispatcher on blocks at the edge
// of that condition (one coefficient just outside, in either block), which
// must take the full route and still equal the scalar transform.
TEST(InverseTransform, TopLeft4x4RouteMatchesTheFullTransform) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  const auto inside = [](int k) { return k % 8 < 4 && k < 32; };
  const int16_t kCoefficients[] = {0, 1, -1, 2047, -2048, 16384, -16384, 32767, -32767, INT16_MIN};
  const int16_t kQuants[] = {0, 1, 2, 255, 256, 32767, INT16_MIN, -1 /* 65535 */, -255};
  std::mt19937 rng(4444);
  std::uniform_int_distribution<size_t> pickCoefficient(0, std::size(kCoefficients) - 1);
  std::uniform_int_distribution<size_t> pickQuant(0, std::size(kQuants) - 1);
  std::uniform_int_distribution<int> small(-64, 64);
  std::uniform_int_distribution<int> any(INT16_MIN, INT16_MAX);
  std::uniform_int_distribution<int> smallQuant(1, 32);
  std::uniform_real_distribution<double> coin(0, 1);
  const auto makeBlock = [&](int mode) {
    Block b{};
    for (int k = 0; k < 64; ++k) {
      switch (mode) {
        case 0:  // typical: small values, a few set
          b.coefficients[k] = static_cast<int16_t>(inside(k) && (k == 0 || coin(rng) < 0.4) ? small(rng) : 0);
          b.quant[k] = static_cast<int16_t>(smallQuant(rng));
          break;
        case 1:  // any 16-bit value and quant
          b.coefficients[k] = static_cast<int16_t>(inside(k) ? any(rng) : 0);
          b.quant[k] = static_cast<int16_t>(any(rng));
          break;
        default:  // drawn from the extremes
          b.coefficients[k] = inside(k) ? kCoefficients[pickCoefficient(rng)] : 0;
          b.quant[k] = kQuants[pickQuant(rng)];
          break;
      }
    }
    return b;
  };
  const char* const kModes[] = {"typical", "any 16-bit", "extremes"};
  for (int mode = 0; mode < 3; ++mode) {
    for (int trial = 0; trial < 20000; ++trial) {
      const Block a = makeBlock(mode), b = makeBlock(mode);
      alignas(16) uint8_t scalar[2][kSlotBytes], full[2][kSlotBytes], reduced[2][kSlotBytes];
      jpeg_internal::InverseTransformScalar(a.coefficients, a.quant, scalar[0]);
      jpeg_internal::InverseTransformScalar(b.coefficients, b.quant, scalar[1]);
      jpeg_internal::InverseTransformPairFullAvx2(a.coefficients, a.quant, full[0], b.coefficients, b.quant, full[1]);
      jpeg_internal::InverseTransformPair4x4Avx2(a.coefficients, a.quant, reduced[0], b.coefficients, b.quant,
                                                 reduced[1]);
      for (int block = 0; block < 2; ++block) {
        ASSERT_EQ(0, std::memcmp(scalar[block], reduced[block], 64)) << kModes[mode] << " trial " << trial
                                                                     << ", block " << block << " against scalar";
        ASSERT_EQ(0, std::memcmp(full[block], reduced[block], 64)) << kModes[mode] << " trial " << trial
                                                                   << ", block " << block << " against full";
      }
    }
  }
  // Uniform blocks: every inside coefficient and every quant value the same.
  for (const int16_t q : kQuants) {
    for (const int16_t c : kCoefficients) {
      Block uniform{};
      for (int k = 0; k < 64; ++k) {
        uniform.coefficients[k] = inside(k) ? c : 0;
        uniform.quant[k] = q;
      }
      alignas(16) uint8_t scalar[kSlotBytes], reduced[2][kSlotBytes];
      jpeg_internal::InverseTransformScalar(uniform.coefficients, uniform.quant, scalar);
      jpeg_internal::InverseTransformPair4x4Avx2(uniform.coefficients, uniform.quant, reduced[0],
                                                 uniform.coefficients, uniform.quant, reduced[1]);
      ASSERT_EQ(0, std::memcmp(scalar, reduced[0], 64)) << "uniform, coefficient " << c << ", quant " << q;
      ASSERT_EQ(0, std::memcmp(scalar, reduced[1], 64)) << "uniform, coefficient " << c << ", quant " << q;
    }
  }
  // The edge: one coefficient just outside the 4 x 4, in A or in B. With the
  // value 64 it visibly changes the samples, so a wrong choice of route would
  // show (checked: the 4 x 4 route, which ignores it, differs).
  const int kOutside[] = {4, 7, 12, 28, 31, 32, 35, 36, 56, 63};
  for (const int position : kOutside) {
    for (const int16_t c : {int16_t{64}, int16_t{-64}, int16_t{32767}, int16_t{INT16_MIN}}) {
      for (int inB = 0; inB < 2; ++inB) {
        Block a = makeBlock(0), b = makeBlock(0);
        Block& changed = inB ? b : a;
        changed.coefficients[position] = c;
        const std::string what = "outside at " + std::to_string(position) + " in " + (inB ? "B" : "A") +
                                 ", value " + std::to_string(c);
        ExpectSameSamples(a, b, what);
        if (HasFatalFailure()) return;
        if (c == 64) {
          alignas(16) uint8_t scalar[kSlotBytes], reduced[2][kSlotBytes];
          jpeg_internal::InverseTransformScalar(changed.coefficients, changed.quant, scalar);
          jpeg_internal::InverseTransformPair4x4Avx2(changed.coefficients, changed.quant, reduced[0],
                                                     changed.coefficients, changed.quant, reduced[1]);
          EXPECT_NE(0, std::memcmp(scalar, reduced[0], 64)) << what << ": the coefficient should matter";
        }
      }
    }
  }
}

TEST(InverseTransform, ShortcutsAgreeWithTheDcFormula) {
  // A DC-only block: every sample is limit((d0 * 4 + 16) >> 5).
  for (int dc : {0, 1, -1, 7, -8, 100, -1024, 2047}) {
    SCOPED_TRACE(dc);
    Block b{};
    b.coefficients[0] = static_cast<int16_t>(dc);
    for (auto& q : b.quant) q = 3;
    alignas(16) uint8_t slot[kSlotBytes];
    jpeg_internal::InverseTransformScalar(b.coefficients, b.quant, slot);
    const uint8_t expected = jpeg_internal::RangeLimit((dc * 3 * 4 + 16) >> 5);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(slot[i], expected) << i;
  }
}

TEST(InverseTransform, RangeLimitTableShape) {
  const auto& t = jpeg_internal::kRangeLimit;
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[255], 0);
  EXPECT_EQ(t[256], 0);
  EXPECT_EQ(t[511], 255);
  EXPECT_EQ(t[895], 255);
  EXPECT_EQ(t[896], 0);
  EXPECT_EQ(t[1279], 0);
  EXPECT_EQ(t[1280], 0);
  EXPECT_EQ(t[1407], 127);
  for (int x = -512; x < 512; ++x) {
    ASSERT_EQ(jpeg_internal::RangeLimit(x), std::clamp(x + 128, 0, 255)) << x;
    ASSERT_EQ(jpeg_internal::RangeLimit(x + 1024 * 7), jpeg_internal::RangeLimit(x)) << "taken modulo 1024";
  }
}

}  // namespace
}  // namespace jpeg_test
