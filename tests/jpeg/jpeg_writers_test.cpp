// The vector colour writers against the scalar ones, bit for bit, on every
// combination of luma, Cb and Cr sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "jpeg/jpeg_internal.h"

namespace jpeg_test {
namespace {

using jpeg_internal::kMcuBytes;
using jpeg_internal::kSlotBytes;

constexpr size_t kRowBytes = 16 * 3;

// Writes one MCU with `writer` into 8 bottom-up rows of 48 bytes.
std::vector<uint8_t> Write(jpeg_internal::BlockWriterFn writer, const uint8_t* mcu) {
  std::vector<uint8_t> out(8 * kRowBytes, 0xA5);
  writer(mcu, out.data() + 7 * kRowBytes, kRowBytes);
  return out;
}

TEST(ColourWriters, VectorMatchesScalarOnEverySample) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  for (const bool rgb : {false, true}) {
    const jpeg_internal::BlockWriterFn scalar = jpeg_internal::ColourWriterScalar(rgb);
    const jpeg_internal::BlockWriterFn vector = jpeg_internal::ColourWriterAvx2(rgb);
    alignas(32) uint8_t mcu[kMcuBytes] = {};
    uint8_t* y0 = mcu;
    uint8_t* y1 = mcu + kSlotBytes;
    uint8_t* cb = mcu + 2 * kSlotBytes;
    uint8_t* cr = mcu + 3 * kSlotBytes;
    // Two MCUs per (Cb, Cr): luma 0..127, then 128..255, all 128 pixels different.
    for (int chroma = 0; chroma < 65536; ++chroma) {
      std::memset(cb, chroma & 0xFF, 64);
      std::memset(cr, chroma >> 8, 64);
      for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 64; ++i) {
          y0[i] = static_cast<uint8_t>(128 * half + i);
          y1[i] = static_cast<uint8_t>(128 * half + 64 + i);
        }
        if (Write(scalar, mcu) != Write(vector, mcu)) {
          FAIL() << (rgb ? "RGB" : "BGR") << " differs at Cb " << (chroma & 0xFF) << ", Cr " << (chroma >> 8)
                 << ", luma from " << 128 * half;
        }
      }
    }
  }
}

// Mixed samples in one MCU (each row's pixels and chroma pairs different), so
// that a pixel taking its neighbour's chroma or row would show.
TEST(ColourWriters, VectorMatchesScalarOnMixedMcus) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  for (const bool rgb : {false, true}) {
    for (int trial = 0; trial < 2000; ++trial) {
      alignas(32) uint8_t mcu[kMcuBytes] = {};
      for (int slot = 0; slot < 4; ++slot) {
        for (int i = 0; i < 64; ++i) mcu[slot * kSlotBytes + i] = next();
      }
      ASSERT_EQ(Write(jpeg_internal::ColourWriterScalar(rgb), mcu), Write(jpeg_internal::ColourWriterAvx2(rgb), mcu))
          << (rgb ? "RGB" : "BGR") << " trial " << trial;
    }
  }
}

// The band writers of 4:2:0 frames, where each chroma row serves two sample
// rows: vector against scalar on random bands, and the chroma rows each takes.
TEST(ColourWriters, HalfChromaBandsVectorMatchesScalar) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  uint32_t state = 777;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  for (const bool rgb : {false, true}) {
    for (int trial = 0; trial < 2000; ++trial) {
      alignas(32) uint8_t blocks[4][64];
      for (auto& block : blocks) {
        for (uint8_t& v : block) v = next();
      }
      const jpeg_internal::BandSamples band{blocks[0], blocks[1], blocks[2] + 32 * (trial & 1),
                                            blocks[3] + 32 * (trial & 1)};
      std::vector<uint8_t> scalar(8 * kRowBytes, 0xA5), vector(8 * kRowBytes, 0xA5);
      jpeg_internal::ColourBandWriterScalar(rgb, true)(band, scalar.data() + 7 * kRowBytes, kRowBytes);
      jpeg_internal::ColourBandWriterAvx2(rgb, true)(band, vector.data() + 7 * kRowBytes, kRowBytes);
      ASSERT_EQ(scalar, vector) << (rgb ? "RGB" : "BGR") << " trial " << trial;
      // Sample rows 2k and 2k + 1 share chroma row k: with equal luma they are equal.
      std::vector<uint8_t> flat(8 * kRowBytes);
      uint8_t luma[64];
      std::memset(luma, 100, sizeof luma);
      jpeg_internal::ColourBandWriterScalar(rgb, true)({luma, luma, band.cb, band.cr}, flat.data() + 7 * kRowBytes,
                                                       kRowBytes);
      for (int row = 0; row < 8; row += 2) {
        ASSERT_TRUE(std::equal(flat.begin() + (7 - row) * kRowBytes, flat.begin() + (8 - row) * kRowBytes,
                               flat.begin() + (6 - row) * kRowBytes))
            << "rows " << row << " and " << row + 1;
      }
    }
  }
}

}  // namespace
}  // namespace jpeg_test
