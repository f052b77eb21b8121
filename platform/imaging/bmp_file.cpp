// 24-bit BMP: BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, then the rows
// bottom first, padded to 4 bytes; all fields little-endian.
#include <cstring>
#include <vector>

#include "platform/imaging/atomic_file.h"
#include "platform/imaging/imaging.h"

namespace imaging {
namespace {

constexpr size_t kHeaderBytes = 14 + 40;

// Writes the low 16 bits, low byte first whatever the host's byte order; the casts drop the higher
// bits, so Put32 can pass its value whole. `out` must already reach past `at + 1`.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  Put16(out, at, value);
  Put16(out, at + 2, value >> 16);
}

}  // namespace

int SaveBmp(const Bitmap& bitmap, const std::string& path, std::string* why, bool replace) {
  if (bitmap.Empty()) {
    if (why) *why = "no picture to save";
    return -1;
  }
  const size_t rowBytes = static_cast<size_t>(bitmap.Width()) * 3;
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes and a stride of 16, a width of 4
  // stays at 12.
  const size_t stride = (rowBytes + 3) & ~size_t{3};
  const size_t imageBytes = stride * static_cast<size_t>(bitmap.Height());
  // The zero fill also supplies the row padding and the header fields not set below, such as the
  // reserved bytes at 6 and the colour counts at 46 and 50.
  std::vector<uint8_t> out(kHeaderBytes + imageBytes, 0);

  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, static_cast<uint32_t>(kHeaderBytes));  // offset of the pixels
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(bitmap.Width()));
  Put32(out, 22, static_cast<uint32_t>(bitmap.Height()));  // positive: bottom row first
  Put16(out, 26, 1);                                        // planes
  Put16(out, 28, 24);                                       // bits per pixel
  Put32(out, 30, 0);                                        // uncompressed
  Put32(out, 34, static_cast<uint32_t>(imageBytes));
  Put32(out, 38, static_cast<uint32_t>(bitmap.XPelsPerMeter()));
  Put32(out, 42, static_cast<uint32_t>(bitmap.YPelsPerMeter()));

  for (int row = 0; row < bitmap.Height(); ++row) {
    // The source rows are packed and the file's are padded, hence the two step sizes. With height
    // 3, row 0 lands in slot 2 and row 2 in slot 0.
    std::memcpy(out.data() + kHeaderBytes + static_cast<size_t>(bitmap.Height() - 1 - row) * stride,
                bitmap.Pixels() + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  return WriteWhole(path, out.data(), out.size(), why, replace) ? 1 : 0;
}

}  // namespace imaging
