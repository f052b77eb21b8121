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
  d->blockTransform = SelectInverseTransform();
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
    std::memset(d->mcuRowBuffer, 0, rowBytes);
    uint8_t* slot = d->mcuRowBuffer;
    for (int m = 0; m < d->mcusPerRow; ++m) {
      for (int j = 0; j < 3; ++j) {
        const Component& c = d->components[j];
        const int16_t* quant = d->quantTables[c.quantTable];
        for (int b = 0; b < c.horizontalFactor; ++b, slot += kSlotBytes) {
          auto* coefficients = reinterpret_cast<int16_t*>(slot);
          if (DecodeBlock(d->entropy, j, c.tableSet, coefficients)) {
            d->blockTransform(slot, quant);
          } else {
            // Only the DC term: both passes take their shortcuts, so every
            // sample is limit((d0 * 4 + 16) >> 5).
            const int32_t d0 = static_cast<int32_t>(coefficients[0]) * quant[0];
            const int32_t w0 = static_cast<int32_t>(static_cast<uint32_t>(d0) << 2);
            const int32_t rounded = static_cast<int32_t>(static_cast<uint32_t>(w0) + 16u) >> 5;
            std::memset(slot, RangeLimit(rounded), 64);
          }
        }
      }
    }
    d->rowWriter(d, output, r);
  }
  return 0;
}
