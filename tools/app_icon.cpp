// app_icon: writes the station's own icon (resource IDR_MAINFRAME) for the
// desktop's icon theme, so the menu shows what the window's title bar shows.
// Usage: app_icon FOLDER NAME SIZE...
//   FOLDER/hicolor/<SIZE>x<SIZE>/apps/NAME.png for each size
//   FOLDER/hicolor/scalable/apps/NAME.svg
#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "resources/resources.h"

namespace {

// Area average over the source pixels each target pixel covers, with the
// colours weighted by their alpha: whole multiples of the drawn size stay as
// sharp as the drawing, and the small sizes keep its colours instead of a
// bilinear filter's dark fringe.
QImage Scale(const QImage& source, int size) {
  const int sw = source.width(), sh = source.height();
  QImage out(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Target pixel in source units times `size`, so everything stays integral.
      const long x0 = static_cast<long>(x) * sw, x1 = x0 + sw;
      const long y0 = static_cast<long>(y) * sh, y1 = y0 + sh;
      double a = 0, r = 0, g = 0, b = 0;
      for (int sy = static_cast<int>(y0 / size); sy * size < y1 && sy < sh; ++sy) {
        const long cy = std::min<long>(y1, (sy + 1L) * size) - std::max<long>(y0, sy * static_cast<long>(size));
        for (int sx = static_cast<int>(x0 / size); sx * size < x1 && sx < sw; ++sx) {
          const long cx = std::min<long>(x1, (sx + 1L) * size) - std::max<long>(x0, sx * static_cast<long>(size));
          const QRgb p = source.pixel(sx, sy);
          const double w = static_cast<double>(cx * cy) * qAlpha(p);
          a += w;
          r += w * qRed(p);
          g += w * qGreen(p);
          b += w * qBlue(p);
        }
      }
      const double area = static_cast<double>(sw) * sh;
      if (a <= 0) {
        out.setPixel(x, y, qRgba(0, 0, 0, 0));
        continue;
      }
      out.setPixel(x, y, qRgba(static_cast<int>(r / a + 0.5), static_cast<int>(g / a + 0.5),
                               static_cast<int>(b / a + 0.5), static_cast<int>(a / area + 0.5)));
    }
  }
  return out;
}

// One rectangle per run of equal pixels in a row; crisp edges keep it pixel art.
std::string Svg(const QImage& image) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(image.width()) +
                    "\" height=\"" + std::to_string(image.height()) + "\" viewBox=\"0 0 " +
                    std::to_string(image.width()) + " " + std::to_string(image.height()) +
                    "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width();) {
      const QRgb p = image.pixel(x, y);
      int end = x + 1;
      while (end < image.width() && image.pixel(end, y) == p) ++end;
      if (qAlpha(p) != 0) {
        svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" +
               QColor(p).name().toStdString() + "\"/>\n";
      }
      x = end;
    }
  }
  return svg + "</svg>\n";
}

bool Write(const std::string& folder, const std::string& file, const auto& writer) {
  if (!QDir().mkpath(QString::fromStdString(folder))) {
    std::fprintf(stderr, "app_icon: cannot create %s\n", folder.c_str());
    return false;
  }
  const std::string path = folder + "/" + file;
  if (!writer(path)) {
    std::fprintf(stderr, "app_icon: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: app_icon FOLDER NAME SIZE...\n");
    return 64;
  }
  const ui::BitmapData* icon = resources::FindBitmap(resources::IDR_MAINFRAME);
  if (icon == nullptr) {
    std::fprintf(stderr, "app_icon: no icon resource\n");
    return 1;
  }
  const QImage drawn = ui::ToImage(*icon);
  const std::string theme = std::string(argv[1]) + "/hicolor";
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    const std::string text = argv[i];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 1024) {
      std::fprintf(stderr, "app_icon: bad size '%s'\n", argv[i]);
      return 64;
    }
    const std::string folder = theme + "/" + text + "x" + text + "/apps";
    const QImage scaled = Scale(drawn, size);
    if (!Write(folder, name + ".png", [&](const std::string& path) {
          return scaled.save(QString::fromStdString(path), "PNG");
        })) {
      return 1;
    }
  }
  const std::string svg = Svg(drawn);
  const bool ok = Write(theme + "/scalable/apps", name + ".svg", [&](const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << svg;
    return static_cast<bool>(out.flush());
  });
  return ok ? 0 : 1;
}
