#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/imaging/imaging.h"

namespace imaging {
namespace {

// A turn or a resize writes into a second buffer. The last one given up is
// kept for the next, per thread, as fresh pages from the system cost more
// than the turn itself. Buffers, and room left by a crop, larger than this
// are let go.
constexpr size_t kKeptBytes = size_t{8} << 20;

std::vector<uint8_t>& Spare(size_t bytes) {
  thread_local std::vector<uint8_t> spare;
  spare.resize(bytes);
  return spare;
}

// The finished buffer becomes the pixels, and the old pixels the spare.
void Adopt(std::vector<uint8_t>& pixels, std::vector<uint8_t>& spare) {
  pixels.swap(spare);
  if (spare.capacity() > kKeptBytes) std::vector<uint8_t>().swap(spare);
}

// Pixels are turned in square tiles, so that the columns read down the old
// picture and the rows written in the new one both stay in the cache.
constexpr int kTile = 32;

// One tile of the turned picture, `rows` x `columns` pixels at `out`. Along
// an output row the pixels come from `in`, `down` bytes apart; each next
// output row starts `across` bytes further.
void TurnTile(const uint8_t* __restrict in, ptrdiff_t down, ptrdiff_t across,
              uint8_t* __restrict out, size_t outStride, int rows, int columns) {
  for (int row = 0; row < rows; ++row) {
    const uint8_t* from = in + across * row;
    uint8_t* to = out + outStride * static_cast<size_t>(row);
    for (int column = 0; column < columns; ++column) {
      const uint8_t* pixel = from + down * column;
      to[3 * column] = pixel[0];
      to[3 * column + 1] = pixel[1];
      to[3 * column + 2] = pixel[2];
    }
  }
}

// Where one output coordinate samples the source: the two neighbours and the
// weight of the second in 1/256. Pixel centres are aligned, so an unchanged
// size copies exactly.
struct Tap {
  int first;
  int second;
  int weight;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(from - 1));
    const int first = static_cast<int>(at);
    const int second = std::min(first + 1, from - 1);
    taps[static_cast<size_t>(i)] = {first, second, static_cast<int>((at - first) * 256.0 + 0.5)};
  }
  return taps;
}

// Inner loops of a fixed length, which -O2 vectorises; the rest of a row
// goes through the same code one byte at a time.
constexpr size_t kBlendBlock = 32;

// One source row stretched across, in 1/256 (at most 255 * 256).
void StretchAcross(const uint8_t* in, const std::vector<Tap>& columns, uint16_t* out) {
  for (const Tap& c : columns) {
    const uint8_t* left = in + static_cast<size_t>(c.first) * 3;
    const uint8_t* right = in + static_cast<size_t>(c.second) * 3;
    for (int channel = 0; channel < 3; ++channel) {
      *out++ = static_cast<uint16_t>(left[channel] * (256 - c.weight) + right[channel] * c.weight);
    }
  }
}

// Two stretched rows blended down into `count` output bytes.
inline void BlendRun(const uint16_t* __restrict upper, const uint16_t* __restrict lower,
                     int weight, uint8_t* __restrict out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<uint8_t>((upper[i] * (256 - weight) + lower[i] * weight + 32768) >> 16);
  }
}

// The same for rows of the source width, whose stretch is the row times 256:
// the sums are the ones above divided by 256, and stay within 16 bits.
inline void BlendRun(const uint8_t* __restrict upper, const uint8_t* __restrict lower,
                     int weight, uint8_t* __restrict out, size_t count) {
  const auto keep = static_cast<uint16_t>(256 - weight);
  const auto take = static_cast<uint16_t>(weight);
  for (size_t i = 0; i < count; ++i) {
    const auto sum = static_cast<uint16_t>(upper[i] * keep + lower[i] * take + 128);
    out[i] = static_cast<uint8_t>(sum >> 8);
  }
}

template <typename Sample>
void BlendDown(const Sample* upper, const Sample* lower, int weight, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + kBlendBlock <= bytes; i += kBlendBlock) BlendRun(upper + i, lower + i, weight, out + i, kBlendBlock);
  BlendRun(upper + i, lower + i, weight, out + i, bytes - i);
}

}  // namespace

bool Bitmap::Rotate(int hundredthsOfDegree) {
  if (Empty() || (hundredthsOfDegree != 9000 && hundredthsOfDegree != -9000)) return false;
  const bool clockwise = hundredthsOfDegree > 0;
  const int newWidth = height_;
  const int newHeight = width_;
  const auto stride = static_cast<ptrdiff_t>(width_) * 3;
  const size_t outStride = static_cast<size_t>(newWidth) * 3;
  // Clockwise, the old left column becomes the top row, read bottom up: new
  // (row, column) is old (height - 1 - column, row). Counter-clockwise it is
  // old (column, width - 1 - row).
  const ptrdiff_t down = clockwise ? -stride : stride;
  const ptrdiff_t across = clockwise ? 3 : -3;
  std::vector<uint8_t>& turned = Spare(pixels_.size());
  for (int top = 0; top < newHeight; top += kTile) {
    for (int left = 0; left < newWidth; left += kTile) {
      const uint8_t* in = clockwise ? Row(height_ - 1 - left) + ptrdiff_t{3} * top
                                    : Row(left) + ptrdiff_t{3} * (width_ - 1 - top);
      uint8_t* out = turned.data() + outStride * static_cast<size_t>(top) + size_t{3} * left;
      TurnTile(in, down, across, out, outStride, std::min(kTile, newHeight - top),
               std::min(kTile, newWidth - left));
    }
  }
  Adopt(pixels_, turned);
  // The resolution comes from the output settings, not the sensor, so a turn
  // keeps it as it is.
  width_ = newWidth;
  height_ = newHeight;
  return true;
}

bool Bitmap::Resize(int width, int height) {
  if (Empty() || width < 1 || width > 16384 || height < 1 || height > 16384) return false;
  const std::vector<Tap> columns = Taps(width_, width);
  const std::vector<Tap> rows = Taps(height_, height);
  const size_t bytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t>& resized = Spare(bytes * static_cast<size_t>(height));
  uint8_t* out = resized.data();
  if (width == width_) {  // every column tap is the pixel itself at weight 0
    for (const Tap& r : rows) {
      BlendDown(Row(r.first), Row(r.second), r.weight, out, bytes);
      out += bytes;
    }
  } else {
    // Separable: each source row is stretched across once, into one of two
    // slots, and output rows blend the two slots down. The sums are the
    // same as blending the four neighbours at once.
    std::vector<uint16_t> stretched(bytes * 2);
    uint16_t* slot[2] = {stretched.data(), stretched.data() + bytes};
    int slotRow[2] = {-1, -1};
    const auto across = [&](int sourceRow, int keep) -> const uint16_t* {
      for (int s = 0; s < 2; ++s) {
        if (slotRow[s] == sourceRow) return slot[s];
      }
      const int s = slotRow[0] == keep ? 1 : 0;  // never the other row in use
      StretchAcross(Row(sourceRow), columns, slot[s]);
      slotRow[s] = sourceRow;
      return slot[s];
    };
    for (const Tap& r : rows) {
      const uint16_t* upper = across(r.first, r.second);
      const uint16_t* lower = across(r.second, r.first);
      BlendDown(upper, lower, r.weight, out, bytes);
      out += bytes;
    }
  }
  Adopt(pixels_, resized);
  width_ = width;
  height_ = height;
  return true;
}

bool Bitmap::Crop(int left, int top, int width, int height) {
  if (Empty() || left < 0 || top < 0 || width < 1 || height < 1 || width > width_ - left ||
      height > height_ - top) {
    return false;
  }
  // In place: each kept row moves to an earlier place (or stays), so rows
  // taken in order never overwrite one still to come.
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int row = 0; row < height; ++row) {
    std::memmove(pixels_.data() + static_cast<size_t>(row) * rowBytes,
                 Row(top + row) + static_cast<size_t>(left) * 3, rowBytes);
  }
  pixels_.resize(rowBytes * static_cast<size_t>(height));
  if (pixels_.capacity() - pixels_.size() > kKeptBytes) pixels_.shrink_to_fit();
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace imaging
