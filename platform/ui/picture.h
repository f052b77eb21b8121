// The photograph on the clipboard and in a window. Pixels come as the
// picture library holds them (top row first, blue-green-red, no row padding),
// so this framework needs nothing of that library.
#ifndef TORVANE_PLATFORM_UI_PICTURE_H
#define TORVANE_PLATFORM_UI_PICTURE_H

#include <cstdint>
#include <string_view>

#include "platform/ui/dib.h"
#include "platform/ui/geometry.h"

namespace ui {

// True when a clipboard can be reached (a GUI application is running).
bool ClipboardAvailable();

// Puts a copy of the picture on the clipboard as image data, with its
// resolution when one is given (pixels per metre above 0). False without a
// clipboard (no GUI application) or without a picture.
bool CopyPictureToClipboard(int width, int height, const uint8_t* topDownBgr,
                            int32_t xPelsPerMeter = 0, int32_t yPelsPerMeter = 0);

// Draws the picture one-to-one with its top-left corner at (x, y).
void PaintPicture(PaintContext& dc, int x, int y, int width, int height,
                  const uint8_t* topDownBgr);

// Darkens the rectangle, keeping what was painted there faintly visible, and
// writes the text across its middle in the station's font, large and white.
void DimWithCaption(PaintContext& dc, const Rect& area, std::string_view text);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_PICTURE_H
