// Frame transfer: one driver read, the decode of a compressed frame, and the
// conversion of the packed 4:2:2 picture into the caller's format.
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TORVANE_CAMERA_SSSE3 1
#endif

#include "camera/camera_internal.h"
#include "camera/camera_trace.h"

using namespace cam_internal;

namespace {

// Luma plus a chroma term spans -222..475; one lookup clamps it to 0..255.
constexpr int kClampOffset = 384;
constexpr std::array<uint8_t, 1024> MakeClampTable() {
  std::array<uint8_t, 1024> t{};
  for (int i = 0; i < 1024; ++i) {
    const int v = i - kClampOffset;
    t[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
  return t;
}
constexpr std::array<uint8_t, 1024> kClamp = MakeClampTable();

// The colour terms of one chroma pair in 10-bit fixed point. The camera's
// formula is (Y*1024 + term) / 1024; since Y*1024 is a whole multiple of 1024,
// that equals Y + (term >> 10) wherever the result is not negative, and
// negative results clamp to 0 either way.
struct Chroma {
  int blue, green, red;
};
inline Chroma ChromaTerms(int cb, int cr) {
  const int u = cb - 128;
  const int v = cr - 128;
  return {(1774 * u) >> 10, (-(716 * v + 342 * u)) >> 10, (1398 * v) >> 10};
}

inline uint8_t Level(int y, int term) { return kClamp[y + term + kClampOffset]; }

inline void PutBgr(uint8_t* d, int y, const Chroma& k) {
  d[0] = Level(y, k.blue);
  d[1] = Level(y, k.green);
  d[2] = Level(y, k.red);
}

inline void PutRgb565(uint8_t* d, int y, const Chroma& k) {
  const unsigned word = (unsigned{Level(y, k.red)} & 0xF8u) << 8 |
                        (unsigned{Level(y, k.green)} & 0xFCu) << 3 | unsigned{Level(y, k.blue)} >> 3;
  d[0] = static_cast<uint8_t>(word);
  d[1] = static_cast<uint8_t>(word >> 8);
}

// One row of width pixels. Pixels go in pairs sharing Cb and Cr; a last
// unpaired pixel (odd width) has its Y and Cb but no Cr, and is converted
// with neutral red-difference.
template <int kFormat>
void ConvertRow(const uint8_t* s, uint32_t width, uint8_t* d) {
  const uint32_t pairs = width / 2;
  for (uint32_t p = 0; p < pairs; ++p, s += 4) {
    if constexpr (kFormat == CAM_FORMAT_LUMA8) {
      d[0] = s[0];
      d[1] = s[2];
      d += 2;
    } else {
      const Chroma k = ChromaTerms(s[1], s[3]);
      if constexpr (kFormat == CAM_FORMAT_BGR24) {
        PutBgr(d, s[0], k);
        PutBgr(d + 3, s[2], k);
        d += 6;
      } else {
        PutRgb565(d, s[0], k);
        PutRgb565(d + 2, s[2], k);
        d += 4;
      }
    }
  }
  if (width & 1) {
    if constexpr (kFormat == CAM_FORMAT_LUMA8) {
      d[0] = s[0];
    } else if constexpr (kFormat == CAM_FORMAT_BGR24) {
      PutBgr(d, s[0], ChromaTerms(s[1], 128));
    } else {
      PutRgb565(d, s[0], ChromaTerms(s[1], 128));
    }
  }
}

#if TORVANE_CAMERA_SSSE3
// Blue, green, red of 16 pixels to 48 interleaved bytes: output byte j of
// block k is channel (16k + j) % 3 of pixel (16k + j) / 3; each channel's
// shuffle picks its bytes and zeroes the others.
struct InterleaveMasks {
  alignas(16) int8_t m[3][3][16];  // [output block][channel][byte]
};
constexpr InterleaveMasks MakeInterleaveMasks() {
  InterleaveMasks t{};
  for (int k = 0; k < 3; ++k) {
    for (int c = 0; c < 3; ++c) {
      for (int j = 0; j < 16; ++j) {
        const int p = 16 * k + j;
        t.m[k][c][j] = static_cast<int8_t>(p % 3 == c ? p / 3 : -128);
      }
    }
  }
  return t;
}
constexpr InterleaveMasks kInterleave = MakeInterleaveMasks();

// Sixteen pixels (eight chroma pairs) at a time, the same arithmetic as the
// scalar code: the chroma terms as exact 32-bit products shifted by 10 (a
// floor), added to Y in 16 bits, and clamped by the unsigned saturating pack.
// Returns the pixels done; the caller converts the rest.
__attribute__((target("ssse3"))) uint32_t ConvertRowBgrSsse3(const uint8_t* s, uint32_t width, uint8_t* d) {
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const __m128i bias = _mm_set1_epi16(128);
  // Coefficients for the (U, V) lane pairs, last lane first.
  const __m128i blueCoef = _mm_set_epi16(0, 1774, 0, 1774, 0, 1774, 0, 1774);
  const __m128i greenCoef = _mm_set_epi16(-716, -342, -716, -342, -716, -342, -716, -342);
  const __m128i redCoef = _mm_set_epi16(1398, 0, 1398, 0, 1398, 0, 1398, 0);
  const __m128i* masks = reinterpret_cast<const __m128i*>(kInterleave.m);
  uint32_t x = 0;
  for (; x + 16 <= width; x += 16, s += 32, d += 48) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    const __m128i yLo = _mm_and_si128(a, lowBytes);  // pixels 0..7
    const __m128i yHi = _mm_and_si128(b, lowBytes);  // pixels 8..15
    const __m128i uvA = _mm_sub_epi16(_mm_srli_epi16(a, 8), bias);  // U0 V0 U1 V1 ...
    const __m128i uvB = _mm_sub_epi16(_mm_srli_epi16(b, 8), bias);
    const __m128i blue = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(uvA, blueCoef), 10),
                                         _mm_srai_epi32(_mm_madd_epi16(uvB, blueCoef), 10));
    const __m128i green = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(uvA, greenCoef), 10),
                                          _mm_srai_epi32(_mm_madd_epi16(uvB, greenCoef), 10));
    const __m128i red = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(uvA, redCoef), 10),
                                        _mm_srai_epi32(_mm_madd_epi16(uvB, redCoef), 10));
    // Each pair's term serves both of its pixels.
    const __m128i B = _mm_packus_epi16(_mm_adds_epi16(yLo, _mm_unpacklo_epi16(blue, blue)),
                                       _mm_adds_epi16(yHi, _mm_unpackhi_epi16(blue, blue)));
    const __m128i G = _mm_packus_epi16(_mm_adds_epi16(yLo, _mm_unpacklo_epi16(green, green)),
                                       _mm_adds_epi16(yHi, _mm_unpackhi_epi16(green, green)));
    const __m128i R = _mm_packus_epi16(_mm_adds_epi16(yLo, _mm_unpacklo_epi16(red, red)),
                                       _mm_adds_epi16(yHi, _mm_unpackhi_epi16(red, red)));
    for (int k = 0; k < 3; ++k) {
      const __m128i b16 = _mm_shuffle_epi8(B, _mm_load_si128(masks + 3 * k));
      const __m128i g16 = _mm_shuffle_epi8(G, _mm_load_si128(masks + 3 * k + 1));
      const __m128i r16 = _mm_shuffle_epi8(R, _mm_load_si128(masks + 3 * k + 2));
      const __m128i out = _mm_or_si128(_mm_or_si128(b16, g16), r16);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * k), out);
    }
  }
  return x;
}

// The same as the SSSE3 path with two blocks of sixteen pixels side by side,
// one in each 128-bit half (every step used here works within a half).
__attribute__((target("avx2"))) uint32_t ConvertRowBgrAvx2(const uint8_t* s, uint32_t width, uint8_t* d) {
  const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
  const __m256i bias = _mm256_set1_epi16(128);
  const __m256i blueCoef = _mm256_set1_epi32(1774);
  const __m256i greenCoef = _mm256_set1_epi32(static_cast<int>(0xFD34FEAAu));  // (-342, -716)
  const __m256i redCoef = _mm256_set1_epi32(1398 << 16);
  const __m128i* masks = reinterpret_cast<const __m128i*>(kInterleave.m);
  uint32_t x = 0;
  for (; x + 32 <= width; x += 32, s += 64, d += 96) {
    const __m256i a = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32)), 1);
    const __m256i b = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 48)), 1);
    const __m256i yLo = _mm256_and_si256(a, lowBytes);
    const __m256i yHi = _mm256_and_si256(b, lowBytes);
    const __m256i uvA = _mm256_sub_epi16(_mm256_srli_epi16(a, 8), bias);
    const __m256i uvB = _mm256_sub_epi16(_mm256_srli_epi16(b, 8), bias);
    const __m256i blue = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_madd_epi16(uvA, blueCoef), 10),
                                            _mm256_srai_epi32(_mm256_madd_epi16(uvB, blueCoef), 10));
    const __m256i green = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_madd_epi16(uvA, greenCoef), 10),
                                             _mm256_srai_epi32(_mm256_madd_epi16(uvB, greenCoef), 10));
    const __m256i red = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_madd_epi16(uvA, redCoef), 10),
                                           _mm256_srai_epi32(_mm256_madd_epi16(uvB, redCoef), 10));
    const __m256i B = _mm256_packus_epi16(_mm256_adds_epi16(yLo, _mm256_unpacklo_epi16(blue, blue)),
                                          _mm256_adds_epi16(yHi, _mm256_unpackhi_epi16(blue, blue)));
    const __m256i G = _mm256_packus_epi16(_mm256_adds_epi16(yLo, _mm256_unpacklo_epi16(green, green)),
                                          _mm256_adds_epi16(yHi, _mm256_unpackhi_epi16(green, green)));
    const __m256i R = _mm256_packus_epi16(_mm256_adds_epi16(yLo, _mm256_unpacklo_epi16(red, red)),
                                          _mm256_adds_epi16(yHi, _mm256_unpackhi_epi16(red, red)));
    for (int k = 0; k < 3; ++k) {
      const __m256i mb = _mm256_broadcastsi128_si256(_mm_load_si128(masks + 3 * k));
      const __m256i mg = _mm256_broadcastsi128_si256(_mm_load_si128(masks + 3 * k + 1));
      const __m256i mr = _mm256_broadcastsi128_si256(_mm_load_si128(masks + 3 * k + 2));
      const __m256i out = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(B, mb), _mm256_shuffle_epi8(G, mg)),
                                          _mm256_shuffle_epi8(R, mr));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * k), _mm256_castsi256_si128(out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 48 + 16 * k), _mm256_extracti128_si256(out, 1));
    }
  }
  return x;
}

bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

bool HaveSsse3() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}
#endif

bool SimdAllowed() {
#if TORVANE_CAMERA_SSSE3
  return HaveSsse3() && !TestHooks().scalarOnly;
#else
  return false;
#endif
}

void ConvertRowBgr(const uint8_t* s, uint32_t width, uint8_t* d, bool simd) {
  uint32_t done = 0;
#if TORVANE_CAMERA_SSSE3
  if (simd) {
    if (HaveAvx2()) done = ConvertRowBgrAvx2(s, width, d);
    done += ConvertRowBgrSsse3(s + 2 * size_t{done}, width - done, d + 3 * size_t{done});
  }
#else
  (void)simd;
#endif
  ConvertRow<CAM_FORMAT_BGR24>(s + 2 * size_t{done}, width - done, d + 3 * size_t{done});
}

// A Yuyv422 picture (Y0 Cb Y1 Cr per pixel pair, rows top first) into an
// output format, rows bottom first.
template <int kFormat>
void ConvertYuyv422(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  constexpr size_t kBytesPerPixel = kFormat == CAM_FORMAT_BGR24 ? 3 : (kFormat == CAM_FORMAT_RGB565 ? 2 : 1);
  const size_t srcStride = size_t{width} * 2;
  const size_t dstStride = size_t{width} * kBytesPerPixel;
  const bool simd = SimdAllowed();
  for (uint32_t r = 0; r < height; ++r) {
    const uint8_t* s = src + r * srcStride;
    uint8_t* d = dst + (height - 1 - r) * dstStride;
    if constexpr (kFormat == CAM_FORMAT_BGR24) {
      ConvertRowBgr(s, width, d, simd);
    } else {
      ConvertRow<kFormat>(s, width, d);
    }
  }
}

uint32_t BytesPerPixel(int format) {
  switch (format) {
    case CAM_FORMAT_BGR24: return 3;
    case CAM_FORMAT_RGB565: return 2;
    default: return 1;
  }
}

// Keeps a buffer of at least (or, with exact, precisely) `bytes` bytes.
bool EnsureBuffer(uint8_t*& buffer, uint32_t& allocated, uint32_t bytes, bool exact) {
  if (buffer && (exact ? allocated == bytes : allocated >= bytes)) return true;
  std::free(buffer);
  buffer = static_cast<uint8_t*>(Allocate(bytes));
  allocated = buffer ? bytes : 0;
  return buffer != nullptr;
}

}  // namespace

static int CamReadFrameImpl(uint8_t* buffer, uint32_t size, uint32_t* outBytes) {
  platform::Device* device = Handle();
  if (!device) return CAM_FAILED;
  if (!buffer && size > 0) return CAM_FAILED;
  CameraState& s = State();
  const CameraSettings& c = s.settings;
  const int format = c.outputFormat;

  uint32_t got = 0;
  if (format == CAM_FORMAT_COMPRESSED) {
    if (!device->Read(buffer, size, &got)) return CAM_FAILED;
    if (got > size) got = size;
    s.lastReadCount = got;
    if (outBytes) *outBytes = got;
    return CAM_OK;
  }

  // Converted in the geometry streaming was started with: the buffers were
  // sized for it.
  if (s.streamTooLarge) return CAM_FAILED;
  const uint32_t width = s.streamWidth;
  const uint32_t height = s.streamHeight;
  const uint64_t written = uint64_t{width} * height * BytesPerPixel(format);
  if (written > size || (written > 0 && !buffer)) return CAM_FAILED;

  if (!EnsureBuffer(s.decodeBuffer, s.decodeBufferSize, s.decodeSize, false)) return CAM_FAILED;
  if (c.compressed == 1) {
    if (!EnsureBuffer(s.compressedBuffer, s.compressedBufferSize, s.readSize, true)) {
      return CAM_FAILED;
    }
    if (!device->Read(s.compressedBuffer, s.compressedBufferSize, &got)) return CAM_FAILED;
    if (got > s.compressedBufferSize) got = s.compressedBufferSize;
    // A frame that fails to parse, or is larger than this stream's pictures,
    // is not decoded: the previous picture is shown again. A camera with no
    // JPEG of this size sends the packed 4:2:2 picture itself, exactly the
    // decode size and no JPEG.
    if (JpegParseHeaders(s.decoder, s.compressedBuffer, got, nullptr, nullptr) == 0) {
      JpegDecodeFrame(s.decoder, s.decodeBuffer, s.decodeSize);
    } else if (got == s.decodeSize && got > 0) {
      std::memcpy(s.decodeBuffer, s.compressedBuffer, got);
    }
  } else {
    // The read size may be that of a compressed stream, larger than this buffer.
    const uint32_t ask = s.readSize < s.decodeBufferSize ? s.readSize : s.decodeBufferSize;
    if (!device->Read(s.decodeBuffer, ask, &got)) return CAM_FAILED;
    if (got > ask) got = ask;
  }

  switch (format) {
    case CAM_FORMAT_BGR24:
      ConvertYuyv422<CAM_FORMAT_BGR24>(s.decodeBuffer, width, height, buffer);
      break;
    case CAM_FORMAT_RGB565:
      ConvertYuyv422<CAM_FORMAT_RGB565>(s.decodeBuffer, width, height, buffer);
      break;
    default:
      ConvertYuyv422<CAM_FORMAT_LUMA8>(s.decodeBuffer, width, height, buffer);
      break;
  }
  if (outBytes) *outBytes = static_cast<uint32_t>(written);
  s.lastReadCount = got;
  return CAM_OK;
}

int CamReadFrame(uint8_t* buffer, uint32_t size, uint32_t* outBytes) {
  const int result = CamReadFrameImpl(buffer, size, outBytes);
  if (Tracing()) TraceFrame(result);
  return result;
}
