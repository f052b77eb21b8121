// Resource bitmaps: the table the framework looks bitmaps up in by id, and
// their conversion for Qt (used inside platform/ui only).
#ifndef TORVANE_PLATFORM_UI_BITMAP_H
#define TORVANE_PLATFORM_UI_BITMAP_H

#include "platform/ui/dialog_template.h"

class QImage;

namespace ui {

// Makes a bitmap findable by its id (an icon control of a template names one).
void RegisterBitmap(const BitmapData* bitmap);
const BitmapData* FindBitmap(int id);

// The bitmap as an image; key ' ' becomes transparent, unknown keys magenta.
QImage ToImage(const BitmapData& bitmap);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_BITMAP_H
