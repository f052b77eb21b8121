// Marks painted over the live picture: the framing guide's bands and a short
// note. Plain values in the window's client pixels, so the framework needs
// nothing of the code that decides what they show.
#ifndef TORVANE_PLATFORM_UI_OVERLAY_H
#define TORVANE_PLATFORM_UI_OVERLAY_H

#include <string_view>
#include <vector>

#include "platform/ui/dib.h"
#include "platform/ui/geometry.h"

namespace ui {

struct GuideBand {
  enum class Kind { kRows, kColumns };
  Kind kind = Kind::kRows;
  double from = 0, to = 0;  // client pixels
  bool met = false;         // green when met, amber when not
  std::string_view label;   // written at the band's start ("" none)
};

// The colours of a band that is met and one that is not, and its mark.
inline constexpr unsigned kGuideMet = 0x00C800;     // 0xRRGGBB
inline constexpr unsigned kGuideNotMet = 0xFFB000;
inline constexpr char kGuideMetMark[] = "\u2713", kGuideNotMetMark[] = "\u2717";
// The labels sit on black at this opacity (of 255), whatever the picture.
inline constexpr int kGuideBackingAlpha = 210;

// Draws each band within the area: rows as two lines across it, columns as
// two short brackets at its top and bottom with a dashed line between, so
// nothing broad covers the face the operator is looking at.
void PaintGuide(PaintContext& dc, const Rect& area, const std::vector<GuideBand>& bands);

// One short line on a dark strip near the bottom of the area.
void PaintNote(PaintContext& dc, const Rect& area, std::string_view text);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_OVERLAY_H
