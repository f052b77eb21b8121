// The main window's layouts put in place: the live ones (law enforcement,
// standard) sized for the crop with the preview fitted to it, the review's
// buttons and the photograph's checklist, the preview's rotation, and the
// button bitmaps. The plans themselves come from layout.h.
#ifndef TORVANE_APP_MAIN_LAYOUT_H
#define TORVANE_APP_MAIN_LAYOUT_H

#include <vector>

#include "app/checklist_view.h"
#include "capture/capture_sequence.h"
#include "platform/ui/geometry.h"

namespace app {

class CKAPLOR09Dlg;
struct LayoutPlan;

class MainLayout {
 public:
  explicit MainLayout(CKAPLOR09Dlg& dlg);

  void LoadButtonBitmaps();
  void LawEnforcement();
  void Standard();
  // The settings' interface's own.
  void ForInterface();
  void Review(bool live);
  // The photograph's checklist in the review, the window widened for it;
  // an empty list hides it and gives the window its size back.
  void Checklist(const std::vector<capture::ChecklistLine>& lines);
  // 0 unrotated, 1 or 2 turned by 90 or 270; anything else counts as 0.
  void VideoRotation(int choice);
  // Where the preview goes for the crop and rotation.
  ui::Rect PreviewArea() const;

 private:
  void RecomputeCropOffsets();
  void SizeWindow();
  void Apply(const LayoutPlan& plan);
  // After a crop, rotation or layout change on the sheet too, as at a start.
  void FitPreview();

  CKAPLOR09Dlg& dlg_;
  ChecklistView checklist_;
};

}  // namespace app

#endif  // TORVANE_APP_MAIN_LAYOUT_H
