/*
 * Works on the picture in place, in two groups of steps. ExtractFlashField rebuilds a full frame
 * from one field and hands it to RotateAndCrop, which also serves frames without a flash.
 * CopyPixels and ApplyCorrection are a pair: the first saves the colour values, the second writes
 * corrected ones from that copy, so a new correction replaces the last one instead of adding to
 * it. Both run vector code over blocks of sixteen pixels where the processor has SSSE3, and plain
 * loops over the rest.
 */
#include "capture/picture_steps.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TORVANE_PICTURE_SSSE3 1
#endif

namespace capture {

int SharpenAmount(int sharpness) {
  switch (sharpness) {
    case 0: return 200;
    case 1: return 250;
    case 2: return 600;
    case 3: return 900;
    default: return 0;
  }
}

void SharpenCapture(imaging::Bitmap& picture, int sharpness) {
  if (const int amount = SharpenAmount(sharpness); amount > 0) picture.Sharpen(amount);
}

// The frame's size comes from the constants, not from the picture, so a full 640 x 480 frame is
// expected. For 300 x 400 after a quarter turn the frame counts as 480 x 640 and the crop starts
// at (90, 120). An unknown angle is written back as 0, so the caller's value tells what was really
// done.
bool RotateAndCrop(imaging::Bitmap& picture, int& rotationAngle, int width, int height) {
  if (rotationAngle == 1) picture.Rotate(9000);
  else if (rotationAngle == 2) picture.Rotate(-9000);
  else rotationAngle = 0;
  const bool rotated = rotationAngle != 0;
  const int frameWidth = rotated ? kFrameHeight : kFrameWidth;
  const int frameHeight = rotated ? kFrameWidth : kFrameHeight;
  if (width < 1 || height < 1 || width > frameWidth || height > frameHeight) return false;
  return picture.Crop((frameWidth - width) / 2, (frameHeight - height) / 2, width, height);
}

namespace {
int Sum(uint32_t colour) {
  return static_cast<int>((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF));
}
}  // namespace

bool ExtractFlashField(imaging::Bitmap& picture, int& rotationAngle, int width, int height) {
  // The fixed sample points and the row copies below rely on exactly this size; another one is
  // refused before anything is changed.
  if (picture.Width() != kFrameWidth || picture.Height() != kFrameHeight) return false;
  const bool oddBrighter = Sum(picture.GetPixel(100, 320)) < Sum(picture.GetPixel(101, 320));
  // The kept field's rows close up towards the top; the even field's row 0
  // is already in place.
  const size_t rowBytes = size_t{kFrameWidth} * 3;
  const int firstSource = oddBrighter ? 1 : 2;
  // Odd field: rows 1, 3 .. 477 go to 0 .. 238. Even field: rows 2, 4 .. 476 go to 1 .. 238.
  // Either way 239 rows are kept. A target lies above its source, so going downwards no row is
  // overwritten before it has been read.
  for (int source = firstSource, target = firstSource / 2; source <= 477; source += 2, ++target) {
    std::memcpy(picture.Row(target), picture.Row(source), rowBytes);
  }
  // Rows from 239 down still hold both fields and must go before the stretch.
  picture.Crop(0, 0, kFrameWidth, 239);
  picture.Resize(kFrameWidth, kFrameHeight);
  return RotateAndCrop(picture, rotationAngle, width, height);
}

namespace {

// A colour value is a pixel's three bytes backwards, red first.
uint32_t ColourAt(const uint8_t* pixel) {
  // Blue 10, green 20, red 30 in memory become 0x0A141E.
  return uint32_t{pixel[2]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[0]} << 16;
}

// How red and blue are corrected: `up` added, then `down` taken away, each
// saturating at 255 or 0 (one of the two is 0), as the vector code does it.
struct Correction {
  uint8_t redUp, redDown, blueUp, blueDown;
};

// A red of -20 gives redUp 0 and redDown 20. Corrections beyond 255 either way act like 255.
Correction MakeCorrection(int red, int blue) {
  const auto part = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return {part(red), part(-red), part(blue), part(-blue)};
}

uint8_t Corrected(uint8_t v, uint8_t up, uint8_t down) {
  const int raised = std::min(v + up, 255);
  return static_cast<uint8_t>(std::max(raised - down, 0));
}

#if TORVANE_PICTURE_SSSE3
bool HaveSsse3() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}

// Sixteen pixels (48 bytes, three loads) at a time, each group of four
// shuffled from blue-green-red into colour values. Returns the pixels done.
__attribute__((target("ssse3"))) int CopyRowSsse3(const uint8_t* in, int width, uint32_t* out) {
  // Each group starts at its own four pixels (bytes 0, 12, 24, 36) and uses only 12 bytes; -1 puts
  // a zero in the value's top byte. A width of 300 gives 288 pixels done here and leaves 12 for
  // CopyRow.
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  int done = 0;
  for (; done + 16 <= width; done += 16, in += 48, out += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    const __m128i groups[4] = {a, _mm_alignr_epi8(b, a, 12), _mm_alignr_epi8(c, b, 8),
                               _mm_srli_si128(c, 4)};
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k), _mm_shuffle_epi8(groups[k], order));
    }
  }
  return done;
}

// Sixteen colour values at a time, corrected with saturating byte
// arithmetic and packed back into 48 bytes of blue-green-red.
__attribute__((target("ssse3"))) int CorrectRowSsse3(const uint32_t* in, int width,
                                                     const Correction& c, uint8_t* out) {
  // Red sits in byte 0 and blue in byte 2 of each value; the zeros in between leave green as it
  // is.
  const __m128i up = _mm_set1_epi32(c.redUp | c.blueUp << 16);
  const __m128i down = _mm_set1_epi32(c.redDown | c.blueDown << 16);
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int done = 0;
  for (; done + 16 <= width; done += 16, in += 16, out += 48) {
    __m128i q[4];
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * k));
      q[k] = _mm_shuffle_epi8(_mm_subs_epu8(_mm_adds_epu8(v, up), down), order);  // 12 bytes
    }
    // The shuffle left the top four bytes of each q zero, so the pieces can be joined with OR: 12
    // + 4, 8 + 8 and 4 + 12 bytes.
    const __m128i parts[3] = {
        _mm_or_si128(q[0], _mm_slli_si128(q[1], 12)),
        _mm_or_si128(_mm_srli_si128(q[1], 4), _mm_slli_si128(q[2], 8)),
        _mm_or_si128(_mm_srli_si128(q[2], 8), _mm_slli_si128(q[3], 4)),
    };
    for (int k = 0; k < 3; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), parts[k]);
    }
  }
  return done;
}
#endif

// The pixels of a row from `column` on, one by one.
void CopyRow(const uint8_t* in, int column, int width, uint32_t* out) {
  for (; column < width; ++column) out[column] = ColourAt(in + 3 * column);
}

void CorrectRow(const uint32_t* in, int column, int width, const Correction& c, uint8_t* out) {
  for (; column < width; ++column) {
    const uint32_t v = in[column];
    uint8_t* pixel = out + 3 * column;
    pixel[0] = Corrected(static_cast<uint8_t>(v >> 16), c.blueUp, c.blueDown);
    pixel[1] = static_cast<uint8_t>(v >> 8);
    pixel[2] = Corrected(static_cast<uint8_t>(v), c.redUp, c.redDown);
  }
}

}  // namespace

std::vector<uint32_t> CopyPixels(const imaging::Bitmap& picture) {
  const int width = picture.Width();
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * picture.Height());
  uint32_t* out = pixels.data();
  for (int row = 0; row < picture.Height(); ++row, out += width) {
    int done = 0;
#if TORVANE_PICTURE_SSSE3
    if (HaveSsse3()) done = CopyRowSsse3(picture.Row(row), width, out);
#endif
    CopyRow(picture.Row(row), done, width, out);
  }
  return pixels;
}

void ApplyCorrection(imaging::Bitmap& picture, const std::vector<uint32_t>& pixels, int red,
                     int blue) {
  const int width = picture.Width();
  const size_t count = static_cast<size_t>(width) * picture.Height();
  // Pixels that do not match in number leave the picture untouched. Only the count is compared, so
  // the copy must come from a picture of the same width and height.
  if (pixels.size() != count) return;
  const Correction correction = MakeCorrection(red, blue);
  const uint32_t* in = pixels.data();
  for (int row = 0; row < picture.Height(); ++row, in += width) {
    int done = 0;
#if TORVANE_PICTURE_SSSE3
    if (HaveSsse3()) done = CorrectRowSsse3(in, width, correction, picture.Row(row));
#endif
    CorrectRow(in, done, width, correction, picture.Row(row));
  }
}

}  // namespace capture
