/*
 * Paints framing bands and a one-line note over what the PaintContext already shows. Both entry
 * points return early for an empty area or nothing to draw, and wrap their painter changes in
 * save() and restore() so that later painting keeps its own font, pen and clip. PaintGuide rounds
 * each band's limits to whole pixels, draws its lines and leaves the mark to PaintBandLabel, which
 * takes its laid-out text from the cache in Label.
 */
#include "platform/ui/overlay.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/ui/dialog_widget.h"
#include "platform/ui/qt_text.h"

namespace ui {
namespace {

QColor BandColour(bool met) {
  const unsigned rgb = met ? kGuideMet : kGuideNotMet;
  // Unpacks 0xRRGGBB byte by byte: 0xFFB000 gives red 255, green 176, blue 0.
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The guide is painted on every frame: its font and laid-out labels are made
// once, not forty times a second.
const QFont& LabelFont() {
  static const QFont font = [] {
    QFont f = TemplateFont();
    f.setPixelSize(11);
    f.setBold(true);
    return f;
  }();
  return font;
}

// The key is the whole text with its mark, so one label can take two entries, met and not met.
// Entries stay for the life of the program, so texts that keep changing would make the map grow. A
// returned reference stays valid because map nodes do not move when others are added.
const QStaticText& Label(std::string_view text) {
  static std::map<std::string, QStaticText, std::less<>> laidOut;
  auto it = laidOut.find(text);
  if (it == laidOut.end()) {
    QStaticText label(ToQ(text));
    // Laid out for the font PaintGuide sets on its painter; drawing with another font would make
    // Qt lay the text out again.
    label.prepare(QTransform(), LabelFont());
    it = laidOut.emplace(std::string(text), std::move(label)).first;
  }
  return it->second;
}

// A band's mark and label on a dark backing: readable over any picture,
// and met or not told by the mark as well as by the colour.
void PaintBandLabel(QPainter& p, int x, int y, bool met, std::string_view label, const QColor& colour) {
  std::string text = met ? kGuideMetMark : kGuideNotMetMark;
  if (!label.empty()) text += " " + std::string(label);
  const QStaticText& laidOut = Label(text);
  const QSizeF size = laidOut.size();
  p.fillRect(QRectF(x - 2, y, size.width() + 4, size.height()), QColor(0, 0, 0, kGuideBackingAlpha));
  p.setPen(colour);
  p.drawStaticText(x, y, laidOut);
}

}  // namespace

void PaintGuide(PaintContext& dc, const Rect& area, const std::vector<GuideBand>& bands) {
  if (area.width <= 0 || area.height <= 0 || bands.empty()) return;
  QPainter& p = dc.Painter();
  p.save();
  p.setClipRect(QRect(area.x, area.y, area.width, area.height));
  p.setFont(LabelFont());
  constexpr int kLine = 2, kBracket = 18;
  for (const GuideBand& band : bands) {
    const QColor colour = BandColour(band.met);
    // The limits may come in either order: from 120.6 and to 80.4 give a = 80 and b = 121.
    const int a = static_cast<int>(std::lround(std::min(band.from, band.to)));
    const int b = static_cast<int>(std::lround(std::max(band.from, band.to)));
    if (band.kind == GuideBand::Kind::kRows) {
      // Half the thickness is taken off to centre the line on the limit: for a = 80 it covers
      // pixel rows 79 and 80.
      p.fillRect(QRect(area.x, a - kLine / 2, area.width, kLine), colour);
      p.fillRect(QRect(area.x, b - kLine / 2, area.width, kLine), colour);
      if (!band.label.empty()) PaintBandLabel(p, area.x + 4, a + 2, band.met, band.label, colour);
    } else {
      const int top = area.y, bottom = area.y + area.height;
      for (int x : {a, b}) {
        p.fillRect(QRect(x - kLine / 2, top, kLine, kBracket), colour);
        p.fillRect(QRect(x - kLine / 2, bottom - kBracket, kLine, kBracket), colour);
      }
      // The 1 added makes the bar include column b: 80 to 121 is 42 pixels wide.
      p.fillRect(QRect(a, top, b - a + 1, kLine), colour);
      p.fillRect(QRect(a, bottom - kLine, b - a + 1, kLine), colour);
      QPen dashed(colour, 1, Qt::DashLine);
      p.setPen(dashed);
      const int middle = (a + b) / 2;
      p.drawLine(middle, top + kBracket, middle, bottom - kBracket);
      PaintBandLabel(p, a + 4, top + kLine + 2, band.met, {}, colour);
    }
  }
  p.restore();
}

void PaintNote(PaintContext& dc, const Rect& area, std::string_view text) {
  if (area.width <= 0 || area.height <= 0 || text.empty()) return;
  QPainter& p = dc.Painter();
  p.save();
  QFont font = TemplateFont();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  const int height = 34;
  // Leaves 12 pixels clear below the strip: in an area 480 high at y = 0 it starts at 434 and ends
  // at 468.
  const QRect strip(area.x, area.y + area.height - height - 12, area.width, height);
  p.fillRect(strip, QColor(0, 0, 0, 170));
  p.setPen(Qt::white);
  p.drawText(strip, Qt::AlignCenter, ToQ(text));
  p.restore();
}

}  // namespace ui
