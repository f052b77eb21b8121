// The vector inverse transform against the scalar one, bit for bit, including
// inputs that make the 32-bit arithmetic wrap.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "jpeg/jpeg_internal.h"

namespace jpeg_test {
namespace {

using jpeg_internal::kSlotBytes;

struct Block {
  int16_t coefficients[64];
  int16_t quant[64];
};

void ExpectSameSamples(const Block& block, const char* what) {
  alignas(16) uint8_t scalar[kSlotBytes];
  alignas(16) uint8_t vector[kSlotBytes];
  jpeg_internal::InverseTransformScalar(block.coefficients, block.quant, scalar);
  jpeg_internal::InverseTransformAvx2(block.coefficients, block.quant, vector);
  ASSERT_EQ(0, std::memcmp(scalar, vector, 64)) << what;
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
    for (int trial = 0; trial < 20000; ++trial) {
      Block b{};
      for (int k = 0; k < 64; ++k) {
        b.coefficients[k] = static_cast<int16_t>(k == 0 || coin(rng) < p.density ? coefficient(rng) : 0);
        b.quant[k] = static_cast<int16_t>(p.quantRange == 32767 && trial % 3 == 0 ? negativeQuant(rng)
                                                                                   : quant(rng));
      }
      ExpectSameSamples(b, p.name);
      if (HasFatalFailure()) return;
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
