// Pixel geometry shared by the framework's interfaces.
#ifndef TORVANE_PLATFORM_UI_GEOMETRY_H
#define TORVANE_PLATFORM_UI_GEOMETRY_H

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_GEOMETRY_H
