// Header parser: reads one frame's markers up to the start of scan.
//
// Segments are read in place, big-endian. Every read is checked against the
// frame's length first: a segment (or a quantization table inside one) that
// runs past the data ends the parse with 1.
#include <cstdlib>
#include <cstring>

#include "jpeg/jpeg_internal.h"

namespace jpeg_internal {
namespace {

constexpr int kParseReady = 0;
constexpr int kParseFailed = 1;

inline uint32_t Be16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

// Baseline frame header; `s` points at the length field, `length` is its value.
// Returns false when the frame is of a shape this decoder cannot decode.
bool ReadFrameHeader(JpegDecoder* d, const uint8_t* s, uint32_t length) {
  if (length != 17) return true;  // not three components: ignored
  const int precision = s[2];
  const int height = static_cast<int>(Be16(s + 3));
  const int width = static_cast<int>(Be16(s + 5));
  const int count = s[7];
  if (precision != 8 || count != 3) return true;  // ignored, the previous geometry stays

  // The writers take bands of two luma blocks beside one Cb and one Cr:
  // 2x1, 1x1, 1x1 (4:2:2) or 2x2, 1x1, 1x1 (4:2:0). Anything else would read
  // past the MCU-row buffer.
  const uint8_t luma = s[9];
  if (luma != 0x21 && luma != 0x22) return false;
  for (int i = 0; i < 3; ++i) {
    const uint8_t* c = s + 8 + 3 * i;
    if ((i > 0 && c[1] != 0x11) || c[2] > 3) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const uint8_t* c = s + 8 + 3 * i;
    d->components[i].horizontalFactor = c[1] >> 4;
    d->components[i].verticalFactor = c[1] & 15;
    d->components[i].quantTable = c[2];
  }
  d->height = height;
  d->width = width;
  d->sumHorizontalFactors = 4;
  d->mcusPerRow = (2 * width / 8) / d->sumHorizontalFactors;
  d->lumaRows = luma & 15;
  d->blocksPerMcu = 2 * d->lumaRows + 2;
  d->frameHeaderSeen = 1;
  return true;
}

// Quantization tables: entries arrive in zigzag order and are kept in natural order.
bool ReadQuantTables(JpegDecoder* d, const uint8_t* s, uint32_t length) {
  uint32_t pos = 2;
  while (pos < length) {
    const uint8_t tableByte = s[pos++];
    const bool wide = (tableByte >> 4) != 0;
    const uint32_t bytes = wide ? 128 : 64;
    if (length - pos < bytes) return false;
    int16_t* table = d->quantTables[tableByte & 3];
    for (int k = 0; k < 64; ++k) {
      const uint32_t value = wide ? Be16(s + pos + 2 * k) : s[pos + k];
      table[kZigzagToNatural[k]] = static_cast<int16_t>(value);
    }
    pos += bytes;
  }
  return true;
}

// Start of scan: only the shape the camera sends sets the table selectors; a
// non-matching header stops being read and leaves the earlier selectors.
void ReadScanHeader(JpegDecoder* d, uint32_t offset, const uint8_t* s, uint32_t length) {
  d->scanHeaderOffset = offset;
  if (length != 12) return;
  d->scanDataOffset = offset + 12;
  if (s[2] != 3) return;
  static constexpr uint8_t kExpected[3][2] = {{1, 0x00}, {2, 0x11}, {3, 0x11}};
  for (int i = 0; i < 3; ++i) {
    const uint8_t* c = s + 3 + 2 * i;
    if (c[0] != kExpected[i][0] || c[1] != kExpected[i][1]) return;
    d->components[i].tableSet = i == 0 ? 0 : 1;
  }
}

int Finish(JpegDecoder* d, int* outWidth, int* outHeight) {
  const uint64_t stride = static_cast<uint64_t>(d->width) * d->bitsPerPixel / 8;
  const uint64_t size = stride * static_cast<uint64_t>(d->height);
  if (size > UINT32_MAX) return kParseFailed;
  // 32 bytes per pixel column for 4:2:2 (four slots per 16 pixels), 48 for 4:2:0.
  const size_t needed = static_cast<size_t>(d->width) * static_cast<size_t>(d->blocksPerMcu) * kSlotBytes / 16;
  if (d->mcuRowBuffer == nullptr || d->mcuRowBufferSize < needed) {
    std::free(d->mcuRowBuffer);
    d->mcuRowBuffer = nullptr;
    d->mcuRowBufferSize = 0;
    if (needed > 0) {
      d->mcuRowBuffer = static_cast<uint8_t*>(std::calloc(needed, 1));
      if (d->mcuRowBuffer == nullptr) return kParseFailed;
    }
    d->mcuRowBufferSize = needed;
  }
  SelectWriters(d);  // the band writer follows the sampling
  d->outputStride = static_cast<uint32_t>(stride);
  d->outputSize = static_cast<uint32_t>(size);
  if (outWidth) *outWidth = d->width;
  if (outHeight) *outHeight = d->height;
  d->ready = 1;
  return kParseReady;
}

}  // namespace

int ParseHeaders(JpegDecoder* d, const uint8_t* data, uint32_t length, int* outWidth,
                 int* outHeight) {
  if (d == nullptr) return kParseFailed;
  d->ready = 0;
  d->data = data;
  d->length = data ? length : 0;
  d->scanHeaderOffset = 0;
  d->frameHeaderSeen = 0;
  d->restartInterval = 0;  // a frame without a DRI segment has no restarts
  if (data == nullptr || length < 4 || data[0] != 0xFF || data[1] != 0xD8) return kParseFailed;

  uint32_t pos = 2;  // at a marker
  for (;;) {
    if (length - pos < 4) return kParseFailed;
    if (data[pos] != 0xFF || data[pos + 1] < 0xC0 || data[pos + 1] == 0xFF) return kParseFailed;
    const uint8_t marker = data[pos + 1];
    const uint32_t segment = pos + 2;  // the length field
    const uint32_t segmentLength = Be16(data + segment);
    if (segmentLength < 2 || segmentLength > length - segment) return kParseFailed;
    const uint8_t* s = data + segment;
    switch (marker) {
      case 0xC0:
        if (!ReadFrameHeader(d, s, segmentLength)) return kParseFailed;
        break;
      case 0xDB:
        if (!ReadQuantTables(d, s, segmentLength)) return kParseFailed;
        break;
      case 0xDA:
        ReadScanHeader(d, segment, s, segmentLength);
        break;
      case 0xDD:  // restart interval: MCUs between restart markers, 0 for none
        if (segmentLength != 4) return kParseFailed;
        d->restartInterval = Be16(s + 2);
        break;
      case 0xE0:
      case 0xE1:
      case 0xFE:
        break;
      default:  // Huffman tables, other frame types, ...
        return kParseFailed;
    }
    pos = segment + segmentLength;
    if (d->scanHeaderOffset != 0) return Finish(d, outWidth, outHeight);
    if (pos >= length) return kParseFailed;
  }
}

}  // namespace jpeg_internal
