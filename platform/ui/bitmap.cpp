/*
 * Keeps a process-wide table of bitmap pointers by id, which must stay valid while registered, and
 * paints a bitmap's character rows into an image through its palette.
 */
#include "platform/ui/bitmap.h"

#include <QImage>
#include <map>

namespace ui {
namespace {
std::map<int, const BitmapData*>& Registry() {
  static std::map<int, const BitmapData*> table;
  return table;
}
}  // namespace

void RegisterBitmap(const BitmapData* bitmap) {
  // A second bitmap with the same id replaces the first.
  if (bitmap != nullptr) Registry()[bitmap->id] = bitmap;
}

const BitmapData* FindBitmap(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

QImage ToImage(const BitmapData& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Missing rows or characters stay transparent, and those beyond the stated size are ignored.
  for (int y = 0; y < bitmap.height && y < static_cast<int>(bitmap.rows.size()); ++y) {
    const std::string_view row = bitmap.rows[static_cast<size_t>(y)];
    for (int x = 0; x < bitmap.width && x < static_cast<int>(row.size()); ++x) {
      const char key = row[static_cast<size_t>(x)];
      if (key == ' ') continue;
      uint32_t rgb = 0xFF00FF;
      // The search runs to the end, so the last of two equal keys wins.
      for (const PaletteEntry& e : bitmap.palette) {
        if (e.key == key) rgb = e.rgb;
      }
      image.setPixel(x, y, 0xFF000000u | rgb);
    }
  }
  return image;
}

}  // namespace ui
