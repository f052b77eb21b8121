// Frame transfer: one driver read, the decode of a compressed frame, and the
// conversion of the packed 4:2:2 picture into the caller's format.
#include <array>
#include <cstdlib>
#include <cstring>

#include "camera/camera_internal.h"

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

// Source rows top first, output rows bottom first.
template <int kFormat>
void ConvertPicture(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  constexpr size_t kBytesPerPixel = kFormat == CAM_FORMAT_BGR24 ? 3 : (kFormat == CAM_FORMAT_RGB565 ? 2 : 1);
  const size_t srcStride = size_t{width} * 2;
  const size_t dstStride = size_t{width} * kBytesPerPixel;
  for (uint32_t r = 0; r < height; ++r) {
    ConvertRow<kFormat>(src + r * srcStride, width, dst + (height - 1 - r) * dstStride);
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

int CamReadFrame(uint8_t* buffer, uint32_t size, uint32_t* outBytes) {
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
    // is not decoded: the previous picture is shown again.
    if (JpegParseHeaders(s.decoder, s.compressedBuffer, got, nullptr, nullptr) == 0) {
      JpegDecodeFrame(s.decoder, s.decodeBuffer, s.decodeSize);
    }
  } else {
    // The read size may be that of a compressed stream, larger than this buffer.
    const uint32_t ask = s.readSize < s.decodeBufferSize ? s.readSize : s.decodeBufferSize;
    if (!device->Read(s.decodeBuffer, ask, &got)) return CAM_FAILED;
    if (got > ask) got = ask;
  }

  switch (format) {
    case CAM_FORMAT_BGR24:
      ConvertPicture<CAM_FORMAT_BGR24>(s.decodeBuffer, width, height, buffer);
      break;
    case CAM_FORMAT_RGB565:
      ConvertPicture<CAM_FORMAT_RGB565>(s.decodeBuffer, width, height, buffer);
      break;
    default:
      ConvertPicture<CAM_FORMAT_LUMA8>(s.decodeBuffer, width, height, buffer);
      break;
  }
  if (outBytes) *outBytes = static_cast<uint32_t>(written);
  s.lastReadCount = got;
  return CAM_OK;
}
