// Unsharp mask: out = in + k * (in - blur), with a 3x3 Gaussian blur
// (1 2 1 / 2 4 2 / 1 2 1, sixteenths), edges repeated outward, and
// k = amount / 400, so 200, 250, 600 and 900 give 0.5, 0.625, 1.5 and 2.25.
// Each channel alone; results clamped to 0..255.
//
// In 16-bit integers: the blur is exact in sixteenths, k is held in
// sixteenths (amount to the nearest 25, at least 25 and at most 6375; the
// amounts in use are exact), and k * (in - blur) is rounded half away from
// zero. The blur is separable: each row is blurred across once into a ring
// of three rows, which the vertical pass then combines, so the picture is
// sharpened in place.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/imaging/imaging.h"

namespace imaging {
namespace {

// k in sixteenths, so that the product below stays within 16 bits.
constexpr int kMaxFactor = 255;
// Inner loops of a fixed length, which -O2 vectorises; the rest of a row
// goes through the same code one byte at a time. The row functions are also
// built for AVX2, chosen at load time where the processor has it, for twice
// the lanes.
constexpr int kSharpenBlock = 32;
#define TORVANE_WIDE_ROWS __attribute__((target_clones("avx2", "default")))

// `count` bytes blurred [1 2 1] across, channels apart (the pixels beside
// them are read).
inline void BlurRun(const uint8_t* __restrict in, uint16_t* __restrict out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] = static_cast<uint16_t>(in[i - 3] + 2 * in[i] + in[i + 3]);
  }
}

// Row bytes [1 2 1] across, channels apart, the end pixels repeated outward.
TORVANE_WIDE_ROWS void BlurAcross(const uint8_t* in, int bytes, uint16_t* out) {
  if (bytes == 3) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint16_t>(4 * in[c]);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    out[c] = static_cast<uint16_t>(3 * in[c] + in[c + 3]);
    out[bytes - 3 + c] = static_cast<uint16_t>(in[bytes - 6 + c] + 3 * in[bytes - 3 + c]);
  }
  const int end = bytes - 3;
  int i = 3;
  for (; i + kSharpenBlock <= end; i += kSharpenBlock) BlurRun(in + i, out + i, kSharpenBlock);
  BlurRun(in + i, out + i, end - i);
}

// `count` bytes sharpened in place from the blurred-across rows above, at
// and below them; `factor` is k in sixteenths, `limit` is 65407 / factor.
inline void SharpenRun(const uint16_t* __restrict above, const uint16_t* __restrict at,
                       const uint16_t* __restrict below, uint8_t* __restrict row, int count,
                       uint16_t factor, int16_t limit) {
  // Every step is kept to 16 bits, which lets the loop run 8 lanes wide.
  for (int i = 0; i < count; ++i) {
    const int16_t centre = row[i];
    // 16 * (in - blur), within +-4080.
    const auto difference =
        static_cast<int16_t>(16 * centre - (above[i] + 2 * at[i] + below[i]));
    const auto sign = static_cast<int16_t>(difference >> 15);  // 0 or -1
    const auto magnitude = static_cast<int16_t>((difference ^ sign) - sign);
    // k * |in - blur| in 1/256 fits 16 bits once the difference is held
    // below `limit`: any larger one moves the value by 255 or more, and the
    // result is clamped the same.
    const auto size = static_cast<uint16_t>(std::min<int16_t>(magnitude, limit));
    const auto product = static_cast<uint16_t>(size * factor);
    const auto change = static_cast<int16_t>(static_cast<uint16_t>(product + 128) >> 8);
    const auto value = static_cast<int16_t>(centre + ((change ^ sign) - sign));
    row[i] = static_cast<uint8_t>(std::clamp<int16_t>(value, 0, 255));
  }
}

TORVANE_WIDE_ROWS void SharpenRow(const uint16_t* above, const uint16_t* at,
                                   const uint16_t* below, uint8_t* row, int bytes,
                                   uint16_t factor) {
  const auto limit = static_cast<int16_t>(std::min(65407 / factor, 4080));
  int i = 0;
  for (; i + kSharpenBlock <= bytes; i += kSharpenBlock) {
    SharpenRun(above + i, at + i, below + i, row + i, kSharpenBlock, factor, limit);
  }
  SharpenRun(above + i, at + i, below + i, row + i, bytes - i, factor, limit);
}

#undef TORVANE_WIDE_ROWS

}  // namespace

bool Bitmap::Sharpen(int amount) {
  if (Empty() || amount <= 0) return false;
  const int bytes = width_ * 3;
  // k = amount / 400 in sixteenths, rounded.
  const auto factor =
      static_cast<uint16_t>(std::clamp((std::min(amount, 6400) + 12) / 25, 1, kMaxFactor));
  // Rows blurred across: the one above the row being sharpened, its own and
  // the one below; the picture's first and last rows stand in for the rows
  // beyond them.
  std::vector<uint16_t> ring(static_cast<size_t>(bytes) * 3);
  uint16_t* above = ring.data();
  uint16_t* at = above + bytes;
  uint16_t* below = at + bytes;
  BlurAcross(Row(0), bytes, at);
  for (int row = 0; row < height_; ++row) {
    const bool last = row + 1 == height_;
    if (!last) BlurAcross(Row(row + 1), bytes, below);
    SharpenRow(row == 0 ? at : above, at, last ? at : below, Row(row), bytes, factor);
    std::swap(above, at);  // the row just done is above the next one
    std::swap(at, below);
  }
  return true;
}

}  // namespace imaging
