#include "jpeg/jpeg_decoder.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "jpeg/jpeg_internal.h"

using namespace jpeg_internal;

int JpegCreateDecoder(JpegDecoder** handle, int kind) {
  if (handle == nullptr) return 1;
  *handle = nullptr;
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

  ResetEntropy(d);
  const int mcuRows = d->height / 8;
  const size_t rowBytes = static_cast<size_t>(d->mcusPerRow) * kMcuBytes;
  for (int r = 0; r < mcuRows && rowBytes > 0; ++r) {
    DecodeMcuRow(d);
    d->rowWriter(d, output, r);
  }
  return 0;
}
