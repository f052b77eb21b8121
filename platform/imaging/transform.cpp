#include <algorithm>
#include <cstring>

#include "platform/imaging/imaging.h"

namespace imaging {

bool Bitmap::Rotate(int hundredthsOfDegree) {
  if (Empty() || (hundredthsOfDegree != 9000 && hundredthsOfDegree != -9000)) return false;
  const bool clockwise = hundredthsOfDegree > 0;
  const int newWidth = height_;
  const int newHeight = width_;
  std::vector<uint8_t> turned(pixels_.size());
  for (int row = 0; row < newHeight; ++row) {
    for (int column = 0; column < newWidth; ++column) {
      // Clockwise, the old left column becomes the top row, read bottom up.
      const int fromRow = clockwise ? height_ - 1 - column : column;
      const int fromColumn = clockwise ? row : width_ - 1 - row;
      std::memcpy(&turned[(static_cast<size_t>(row) * newWidth + column) * 3],
                  &pixels_[(static_cast<size_t>(fromRow) * width_ + fromColumn) * 3], 3);
    }
  }
  pixels_.swap(turned);
  // The resolution comes from the output settings, not the sensor, so a turn
  // keeps it as it is.
  width_ = newWidth;
  height_ = newHeight;
  return true;
}

namespace {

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

}  // namespace

bool Bitmap::Resize(int width, int height) {
  if (Empty() || width < 1 || width > 16384 || height < 1 || height > 16384) return false;
  const std::vector<Tap> columns = Taps(width_, width);
  const std::vector<Tap> rows = Taps(height_, height);
  std::vector<uint8_t> resized(static_cast<size_t>(width) * height * 3);
  const size_t stride = static_cast<size_t>(width_) * 3;
  uint8_t* out = resized.data();
  for (const Tap& r : rows) {
    const uint8_t* upper = pixels_.data() + static_cast<size_t>(r.first) * stride;
    const uint8_t* lower = pixels_.data() + static_cast<size_t>(r.second) * stride;
    for (const Tap& c : columns) {
      const size_t left = static_cast<size_t>(c.first) * 3;
      const size_t right = static_cast<size_t>(c.second) * 3;
      for (int channel = 0; channel < 3; ++channel) {
        const int top = upper[left + channel] * (256 - c.weight) + upper[right + channel] * c.weight;
        const int bottom = lower[left + channel] * (256 - c.weight) + lower[right + channel] * c.weight;
        *out++ = static_cast<uint8_t>((top * (256 - r.weight) + bottom * r.weight + 32768) >> 16);
      }
    }
  }
  pixels_.swap(resized);
  width_ = width;
  height_ = height;
  return true;
}

bool Bitmap::Crop(int left, int top, int width, int height) {
  if (Empty() || left < 0 || top < 0 || width < 1 || height < 1 || width > width_ - left ||
      height > height_ - top) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> kept(rowBytes * height);
  for (int row = 0; row < height; ++row) {
    std::memcpy(kept.data() + static_cast<size_t>(row) * rowBytes,
                pixels_.data() + (static_cast<size_t>(top + row) * width_ + left) * 3, rowBytes);
  }
  pixels_.swap(kept);
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace imaging
