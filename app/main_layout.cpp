/*
 * Puts the main window's layouts in place on behalf of the dialog it is given. The crop size,
 * rotation and interface come from the dialog's settings, a plan is worked out from them, and the
 * plan is applied to the dialog's controls. The live layouts also size the window, store the crop
 * offsets back in those settings and fit the preview. Apart from the checklist view, it keeps no
 * state of its own: the review mode and the rotation live in the dialog.
 */
#include "app/main_layout.h"

#include "app/layout.h"
#include "app/main_dialog.h"
#include "resources/resources.h"

namespace app {

// The dialog is held by reference here and handed to the checklist view too, so it has to outlive
// this object.
MainLayout::MainLayout(CKAPLOR09Dlg& dlg) : dlg_(dlg), checklist_(dlg) {}

void MainLayout::LoadButtonBitmaps() {
  const struct {
    int control;
    int bitmap;
  } buttons[] = {
      {id::kZoomIn, resources::IDB_ZOOMIN}, {id::kZoomOut, resources::IDB_ZOOMOUT},
      {id::kUp, resources::IDB_UP},         {id::kDown, resources::IDB_DOWN},
      {id::kRight, resources::IDB_RIGHT},   {id::kLeft, resources::IDB_LEFT},
      {id::kIris, resources::IDB_IRIS},     {id::kDarker, resources::IDB_DARKER},
  };
  for (const auto& b : buttons) {
    if (const ui::BitmapData* bitmap = resources::FindBitmap(b.bitmap)) dlg_.Item(b.control).SetBitmap(*bitmap);
  }
}

void MainLayout::RecomputeCropOffsets() {
  settings::SettingsRecord& r = dlg_.m_Settings;
  const ui::Point offsets = CropOffsets(r.CropWidth, r.CropHeight, r.RotationAngle);
  r.m_CropLeft = offsets.x;
  r.m_CropTop = offsets.y;
}

void MainLayout::SizeWindow() {
  const ui::Size size = MainWindowSize(dlg_.m_Settings.CropWidth, dlg_.m_Settings.CropHeight);
  dlg_.SetClientSize(size.width, size.height);
  dlg_.SetTopmost(true);
  // During start-up the window is shown once the initialisation succeeded.
  if (dlg_.Initialised()) dlg_.Show();
}

void MainLayout::Apply(const LayoutPlan& plan) { ApplyPlan(dlg_, plan); }

void MainLayout::Standard() {
  LayoutPlan plan = StandardLayout(dlg_.m_Settings.CropWidth, dlg_.m_Settings.CropHeight);
  // Hiding comes before the resize, so leftover controls don't show in the new window size; the
  // emptied list then spares Apply the same work.
  for (int control : plan.hide) dlg_.Item(control).Show(false);
  plan.hide.clear();
  RecomputeCropOffsets();
  SizeWindow();
  RecomputeCropOffsets();
  Apply(plan);
  FitPreview();
  dlg_.ShowFrameButton();
  dlg_.Invalidate();
}

void MainLayout::LawEnforcement() {
  const settings::SettingsRecord& r = dlg_.m_Settings;
  RecomputeCropOffsets();
  SizeWindow();
  Apply(LawEnforcementLayout(r.CropWidth, r.CropHeight, r.RotationAngle));
  RecomputeCropOffsets();
  FitPreview();
  dlg_.ShowFrameButton();
  dlg_.Invalidate();
}

// Interface 0 selects law enforcement, and every other value falls back to the standard layout.
void MainLayout::ForInterface() {
  if (dlg_.m_Settings.Interface == 0) LawEnforcement();
  else Standard();
}

ui::Rect MainLayout::PreviewArea() const {
  const settings::SettingsRecord& r = dlg_.m_Settings;
  return PreviewRect(r.CropWidth, r.CropHeight, r.RotationAngle);
}

void MainLayout::FitPreview() {
  // A layout can be applied before the preview window has been created; there is nothing to fit
  // then.
  if (dlg_.m_PreviewWnd == nullptr) return;
  dlg_.Preview().MoveWindow(PreviewArea());
  dlg_.Preview().Invalidate();
}

void MainLayout::Review(bool live) {
  const settings::SettingsRecord& r = dlg_.m_Settings;
  dlg_.m_ReviewMode = live ? 0 : 1;
  // The flows are told after m_ReviewMode has changed and before the review's buttons appear.
  if (!live) dlg_.Flows().ReviewShown();
  Apply(ReviewLayout(live, r.Interface, r.CropWidth, r.ColorCorrectionLock));
  if (live) Checklist({});
  dlg_.ShowFrameButton();
}

void MainLayout::Checklist(const std::vector<capture::ChecklistLine>& lines) {
  checklist_.Show(lines, dlg_.m_Settings.CropWidth, dlg_.m_Settings.CropHeight);
}

void MainLayout::VideoRotation(int choice) {
  const int code = (choice == 1 || choice == 2) ? choice : 0;
  dlg_.m_Settings.RotationAngle = code;
  // PreviewArea reads RotationAngle from the settings, so the new code has to be stored first;
  // otherwise the preview would be sized for the old rotation.
  dlg_.Preview().MoveWindow(PreviewArea());
  dlg_.Preview().Show(true);
  dlg_.Preview().SetRotation(code);
}

}  // namespace app
