#include "app/checklist_view.h"

#include <algorithm>

#include "app/accessible_texts.h"
#include "platform/ui/application.h"

namespace app {

void ApplyPlan(ui::Dialog& dialog, const LayoutPlan& plan) {
  for (int control : plan.hide) dialog.Item(control).Show(false);
  for (int control : plan.show) dialog.Item(control).Show(true);
  for (int control : plan.enable) dialog.Item(control).Enable(true);
  for (int control : plan.disable) dialog.Item(control).Enable(false);
  for (const Placement& p : plan.place) {
    ui::Control c = dialog.Item(p.id);
    if (p.width < 0) c.Move(p.x, p.y);
    else c.MoveResize(p.x, p.y, p.width, p.height);
    if (p.visibility == Visibility::kShow) c.Show(true);
    else if (p.visibility == Visibility::kHide) c.Show(false);
  }
}

void ChecklistView::Show(const std::vector<capture::ChecklistLine>& lines, int W, int H) {
  const int shown = std::min(static_cast<int>(lines.size()), kChecklistLines);
  ApplyPlan(dialog_, ChecklistLayout(W, H, shown));
  for (int i = 0; i < shown; ++i) {
    const bool pass = lines[static_cast<size_t>(i)].pass;
    ui::Control line = dialog_.Item(id::kChecklistLine1 + i);
    line.SetText(lines[static_cast<size_t>(i)].text);
    line.SetTextColour(pass ? kPassColour : kFailColour);
    line.SetTextIndent(kChecklistMarkWidth);
    ui::Control mark = dialog_.Item(id::kChecklistMark1 + i);
    mark.SetText(pass ? kPassMark : kFailMark);
    mark.SetTextColour(pass ? kPassColour : kFailColour);
    mark.SetAccessibleName(CheckMarkName(pass));
  }
  // The column beside the correction panel is room the live window does not need.
  if ((shown > 0) == shown_) return;
  shown_ = shown > 0;
  const ui::Size size = shown_ ? ChecklistWindowSize(W, H) : MainWindowSize(W, H);
  dialog_.SetClientSize(size.width, size.height);
  // A window that would now reach past the screen's right edge steps left
  // for the review and back after it, so no check is out of sight.
  const ui::Point origin = dialog_.WindowOrigin();
  if (shown_) {
    const int room = ui::ScreenSize().width - size.width;
    if (room >= 0 && origin.x > room) {
      movedFrom_ = origin;
      dialog_.MoveWindow(room, origin.y);
    }
  } else if (movedFrom_) {
    dialog_.MoveWindow(movedFrom_->x, origin.y);
    movedFrom_.reset();
  }
}

}  // namespace app
