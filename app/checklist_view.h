// The photograph's checklist in the review: each line with its pass or fail
// mark and colour, and the window widened for it while it shows (stepping
// left for the review where it would reach past the screen's right edge).
#ifndef TORVANE_APP_CHECKLIST_VIEW_H
#define TORVANE_APP_CHECKLIST_VIEW_H

#include <optional>
#include <vector>

#include "app/layout.h"
#include "capture/capture_sequence.h"
#include "platform/ui/dialog.h"

namespace app {

// Hides, shows and places the plan's controls of the dialog, in that order.
void ApplyPlan(ui::Dialog& dialog, const LayoutPlan& plan);

class ChecklistView {
 public:
  explicit ChecklistView(ui::Dialog& dialog) : dialog_(dialog) {}
  // An empty list takes the checklist away and gives the window its size back.
  void Show(const std::vector<capture::ChecklistLine>& lines, int cropWidth, int cropHeight);

 private:
  ui::Dialog& dialog_;
  bool shown_ = false;
  // Where the window was before it stepped left to show the checklist.
  std::optional<ui::Point> movedFrom_;
};

}  // namespace app

#endif  // TORVANE_APP_CHECKLIST_VIEW_H
