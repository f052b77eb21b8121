// The steps that turn the grabbed 640 x 480 frame into the photograph: the
// flash field, sharpening, the quarter turn and the centred crop, and the
// red/blue correction from the untouched pixels.
#ifndef TORVANE_CAPTURE_PICTURE_STEPS_H
#define TORVANE_CAPTURE_PICTURE_STEPS_H

#include <cstdint>
#include <vector>

#include "platform/imaging/imaging.h"

namespace capture {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

// The sharpening amount for Sharpness 0..3 (200, 250, 600, 900); 0 (none)
// for any other value.
int SharpenAmount(int sharpness);
void SharpenCapture(imaging::Bitmap& picture, int sharpness);

// Turns the frame by RotationAngle (1 clockwise, 2 counter-clockwise; any
// other value is set to 0 and not turned), then keeps the centred
// width x height rectangle. False when the rectangle does not fit the
// (turned) frame; the picture is then left as it was after the turn.
bool RotateAndCrop(imaging::Bitmap& picture, int& rotationAngle, int width, int height);

// A flash lights one of the two interlaced fields: keeps the brighter one
// (compared at column 320 of rows 100 and 101, the even rows on a tie),
// stretched to the full height, then turns and crops as above.
bool ExtractFlashField(imaging::Bitmap& picture, int& rotationAngle, int width, int height);

// The picture's colour values, row after row (red in the low byte).
std::vector<uint32_t> CopyPixels(const imaging::Bitmap& picture);

// Red and blue of each value shifted by the corrections and clamped to
// 0..255, green unchanged, written into the picture.
void ApplyCorrection(imaging::Bitmap& picture, const std::vector<uint32_t>& pixels, int red,
                     int blue);

}  // namespace capture

#endif  // TORVANE_CAPTURE_PICTURE_STEPS_H
