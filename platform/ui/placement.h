// Where a control sits and how wide its text needs it (inside platform/ui).
//
// Templates, layouts and handlers place controls in left-to-right client
// pixels. Where the language reads right to left the window mirrors, as Qt
// mirrors its layouts: a control's left edge at x of a client W wide is shown
// at W - x - width. A block of controls that means a direction of the camera
// (the pan arrows) moves to the mirrored place as a whole and keeps its
// arrangement, so that the left arrow stays left of the right one.
#ifndef TORVANE_PLATFORM_UI_PLACEMENT_H
#define TORVANE_PLATFORM_UI_PLACEMENT_H

#include <QRect>
#include <vector>

class QWidget;

namespace ui {

// Places w at the left-to-right rectangle `logical` of its parent.
void Place(QWidget* w, const QRect& logical);
// Moves w, its size kept (also what it grew to for its text).
void MoveTo(QWidget* w, const QPoint& topLeft);
// The left-to-right rectangle w was placed at (its geometry if never placed).
QRect Placed(const QWidget* w);
// Places every placed child of parent again: after the parent's width changed.
void PlaceChildrenAgain(QWidget* parent);
// Puts w into a block that keeps its arrangement in a mirrored window.
void KeepArrangement(QWidget* w, int block);

// The width a one-line text control needs to show its whole text in its
// font, or 0 for one that has no such text (a bitmap button, a wrapping
// label, an edit). Clipped when above the control's width.
int WidthForText(const QWidget* w);
// Widens w to WidthForText (a wrapping label: makes it as tall as its lines)
// and keeps such a text inside its window, moving it in from the far edge.
void FitText(QWidget* w);
// The same; keepInside false leaves it reaching past the edge (a dialog that will widen).
void FitText(QWidget* w, bool keepInside);

// After a dialog's controls are built from its template: each text control
// fits its text, the controls after it on its line make room, and a group
// box around them grows and moves what stands beside it. With mayWiden the
// dialog itself grows to hold them.
void FitDialog(QWidget* dialog, bool mayWiden);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_PLACEMENT_H
