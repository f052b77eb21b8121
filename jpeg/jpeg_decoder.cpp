/*
 * Puts a handle-based interface over the parser, entropy decoder and row writers. Parsing leaves
 * geometry, tables and scan position in the decoder; decoding then alternates between filling its
 * one-MCU-row buffer and writing that row out.
 */
#include "jpeg/jpeg_decoder.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "jpeg/jpeg_internal.h"

using namespace jpeg_internal;

int JpegCreateDecoder(JpegDecoder** handle, int kind) {
  if (handle == nullptr) return 1;
  *handle = nullptr;
  // Zeroed memory leaves `ready` at 0 and the row buffer null, so destroying a decoder that never
  // parsed a frame works.
  auto* d = static_cast<JpegDecoder*>(std::calloc(1, sizeof(JpegDecoder)));
  if (d == nullptr) return 1;
  *handle = d;
  ResetEntropy(d);
  d->pairTransform = SelectInverseTransform();
  if (kind < kJpegYuyv422 || kind > kJpegRgbBottomUp) {
    JpegDestroyDecoder(handle);
    return 2;
  }
  d->kind = kind;
  d->lumaRows = 1;
  d->blocksPerMcu = kBlocksPerMcu;
  SelectWriters(d);
  return 0;
}

int JpegDestroyDecoder(JpegDecoder** handle) {
  if (handle == nullptr || *handle == nullptr) return 1;
  std::free((*handle)->mcuRowBuffer);
  std::free(*handle);
  *handle = nullptr;
  return 0;
}

int JpegParseHeaders(JpegDecoder* d, const uint8_t* data, uint32_t length, int* outWidth,
                     int* outHeight) {
  return ParseHeaders(d, data, length, outWidth, outHeight);
}

uint32_t JpegOutputSize(const JpegDecoder* d) { return d && d->ready ? d->outputSize : 0; }

int JpegDecodeFrame(JpegDecoder* d, uint8_t* output, uint32_t outputSize) {
  if (d == nullptr || !d->ready) return 1;
  if (outputSize < d->outputSize || (output == nullptr && d->outputSize > 0)) return 5;

  // Rewinds to the scan's start, so a parsed frame can be decoded again.
  ResetEntropy(d);
  // 4:2:2: whole 8-row bands only. 4:2:0: every MCU row with a whole band in
  // it, as its scan data carries the padded rows below the picture.
  const int mcuRows = d->lumaRows == 2 ? (d->height + 8) / 16 : d->height / 8;
  const size_t rowBytes = static_cast<size_t>(d->mcusPerRow) * static_cast<size_t>(d->blocksPerMcu) * kSlotBytes;
  // A 4:2:0 height of 1080 gives 1088 / 16 = 68 rows; widths below 16 give none.
  for (int r = 0; r < mcuRows && rowBytes > 0; ++r) {
    // Entropy state carries over between rows, so they must run in order.
    DecodeMcuRow(d);
    d->rowWriter(d, output, r);
  }
  return 0;
}
