#include "capture/picture_steps.h"

#include <algorithm>

namespace capture {

int SharpenAmount(int sharpness) {
  switch (sharpness) {
    case 0: return 200;
    case 1: return 250;
    case 2: return 600;
    case 3: return 900;
    default: return 0;
  }
}

void SharpenCapture(imaging::Bitmap& picture, int sharpness) {
  if (const int amount = SharpenAmount(sharpness); amount > 0) picture.Sharpen(amount);
}

bool RotateAndCrop(imaging::Bitmap& picture, int& rotationAngle, int width, int height) {
  if (rotationAngle == 1) picture.Rotate(9000);
  else if (rotationAngle == 2) picture.Rotate(-9000);
  else rotationAngle = 0;
  const bool rotated = rotationAngle != 0;
  const int frameWidth = rotated ? kFrameHeight : kFrameWidth;
  const int frameHeight = rotated ? kFrameWidth : kFrameHeight;
  if (width < 1 || height < 1 || width > frameWidth || height > frameHeight) return false;
  return picture.Crop((frameWidth - width) / 2, (frameHeight - height) / 2, width, height);
}

namespace {
int Sum(uint32_t colour) {
  return static_cast<int>((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF));
}
}  // namespace

bool ExtractFlashField(imaging::Bitmap& picture, int& rotationAngle, int width, int height) {
  if (picture.Width() != kFrameWidth || picture.Height() != kFrameHeight) return false;
  const bool oddBrighter = Sum(picture.GetPixel(100, 320)) < Sum(picture.GetPixel(101, 320));
  std::vector<uint8_t> row(kFrameWidth * 3);
  if (oddBrighter) {
    for (int source = 1, target = 0; source <= 477; source += 2, ++target) {
      picture.GetRow(source, row.data(), row.size());
      picture.PutRow(target, row.data(), row.size());
    }
  } else {
    for (int source = 2, target = 1; source <= 476; source += 2, ++target) {
      picture.GetRow(source, row.data(), row.size());
      picture.PutRow(target, row.data(), row.size());
    }
  }
  picture.Crop(0, 0, kFrameWidth, 239);
  picture.Resize(kFrameWidth, kFrameHeight);
  return RotateAndCrop(picture, rotationAngle, width, height);
}

std::vector<uint32_t> CopyPixels(const imaging::Bitmap& picture) {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(picture.Width()) * picture.Height());
  for (int row = 0; row < picture.Height(); ++row) {
    for (int column = 0; column < picture.Width(); ++column) {
      pixels.push_back(picture.GetPixel(row, column));
    }
  }
  return pixels;
}

void ApplyCorrection(imaging::Bitmap& picture, const std::vector<uint32_t>& pixels, int red,
                     int blue) {
  const int width = picture.Width();
  const size_t count = static_cast<size_t>(width) * picture.Height();
  if (pixels.size() != count) return;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t v = pixels[i];
    const auto r = static_cast<uint32_t>(std::clamp(static_cast<int>(v & 0xFF) + red, 0, 255));
    const auto b =
        static_cast<uint32_t>(std::clamp(static_cast<int>((v >> 16) & 0xFF) + blue, 0, 255));
    picture.SetPixel(static_cast<int>(i / width), static_cast<int>(i % width),
                     r | (v & 0xFF00) | (b << 16));
  }
}

}  // namespace capture
