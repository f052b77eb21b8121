// Parse and decode whatever bytes arrive, in every output kind, as a camera
// link would after a cable glitch.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  static std::vector<uint8_t> output;
  for (int kind = 1; kind <= 4; ++kind) {
    JpegDecoder* d = nullptr;
    if (JpegCreateDecoder(&d, kind) != 0) __builtin_trap();
    int width = 0, height = 0;
    if (JpegParseHeaders(d, data, static_cast<uint32_t>(size), &width, &height) == 0) {
      const uint32_t bytes = JpegOutputSize(d);
      // Large frames cost time without covering more code.
      if (bytes <= (1u << 20)) {
        output.assign(bytes, 0);
        if (JpegDecodeFrame(d, output.data(), bytes) != 0) __builtin_trap();
        if (bytes > 0 && JpegDecodeFrame(d, output.data(), bytes - 1) != 5) __builtin_trap();
      }
    }
    JpegDestroyDecoder(&d);
  }
  return 0;
}
