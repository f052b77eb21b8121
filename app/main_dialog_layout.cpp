// The main window's layouts: the controls placed and shown by plan, the
// window sized for the picture, and what the settings load and save ask of it.
#include "app/layout.h"
#include "app/main_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"

namespace app {

// Copies each bitmap found in the resource table onto its button. FindBitmap gives a null pointer
// for an id it does not have, and that button is then skipped while the loop goes on with the
// rest.
void CKAPLOR09Dlg::LoadButtonBitmaps() {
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
    if (const ui::BitmapData* bitmap = resources::FindBitmap(b.bitmap)) Item(b.control).SetBitmap(*bitmap);
  }
}

// Derives the crop's left and top from its size and the rotation and keeps them in the settings,
// where PreviewCrop reads them. They don't follow by themselves, so a change of crop size or
// rotation needs another call.
void CKAPLOR09Dlg::RecomputeCropOffsets() {
  const ui::Point offsets =
      CropOffsets(m_Settings.CropWidth, m_Settings.CropHeight, m_Settings.RotationAngle);
  m_Settings.m_CropLeft = offsets.x;
  m_Settings.m_CropTop = offsets.y;
}

void CKAPLOR09Dlg::SizeWindow() {
  const ui::Size size = MainWindowSize(m_Settings.CropWidth, m_Settings.CropHeight);
  SetClientSize(size.width, size.height);
  SetTopmost(true);
  // During start-up the window is shown once the initialisation succeeded.
  if (initialised_) Show();
}

// The order decides conflicts within a plan: a control listed under both hide and show ends up
// shown, one under both enable and disable ends up disabled, and a placement's own visibility
// comes last and overrides both lists.
void CKAPLOR09Dlg::Apply(const LayoutPlan& plan) {
  for (int control : plan.hide) Item(control).Show(false);
  for (int control : plan.show) Item(control).Show(true);
  for (int control : plan.enable) Item(control).Enable(true);
  for (int control : plan.disable) Item(control).Enable(false);
  for (const Placement& p : plan.place) {
    ui::Control c = Item(p.id);
    // A negative width marks a placement that only moves the control and leaves its size alone;
    // the height is then ignored.
    if (p.width < 0) c.Move(p.x, p.y);
    else c.MoveResize(p.x, p.y, p.width, p.height);
    if (p.visibility == Visibility::kShow) c.Show(true);
    else if (p.visibility == Visibility::kHide) c.Show(false);
  }
}

void CKAPLOR09Dlg::ApplyStandardLayout() {
  LayoutPlan plan = StandardLayout(m_Settings.CropWidth, m_Settings.CropHeight);
  // The controls that don't belong to this layout go before the window changes size, so they are
  // not seen in the resized window. Clearing the list keeps Apply from hiding them a second time.
  for (int control : plan.hide) Item(control).Show(false);
  plan.hide.clear();
  RecomputeCropOffsets();
  SizeWindow();
  RecomputeCropOffsets();
  Apply(plan);
  ShowFrameButton();
  Invalidate();
}

void CKAPLOR09Dlg::ApplyLawEnforcementLayout() {
  RecomputeCropOffsets();
  SizeWindow();
  Apply(LawEnforcementLayout(m_Settings.CropWidth, m_Settings.CropHeight, m_Settings.RotationAngle));
  RecomputeCropOffsets();
  ShowFrameButton();
  Invalidate();
}

// The mode is set before the controls change, because OnTimer hands frames to framing_ only while
// m_ReviewMode is 0. Entering the review also pauses framing; returning to live passes an empty
// checklist.
void CKAPLOR09Dlg::SetReviewLayout(bool live) {
  m_ReviewMode = live ? 0 : 1;
  if (!live) framing_.Pause();
  Apply(ReviewLayout(live, m_Settings.Interface, m_Settings.CropWidth,
                     m_Settings.ColorCorrectionLock));
  if (live) ShowChecklist({});
  ShowFrameButton();
}

void CKAPLOR09Dlg::SetVideoRotation(int choice) {
  // Only 1 and 2 count as turned. A choice of 3, for example, is stored as 0 and the preview takes
  // the crop's size, whereas 1 or 2 gives it a fixed 480 by 600 whatever the crop.
  const int code = (choice == 1 || choice == 2) ? choice : 0;
  m_Settings.RotationAngle = code;
  const ui::Rect rect = code != 0 ? ui::Rect{0, 0, 480, 600}
                                  : ui::Rect{0, 0, m_Settings.CropWidth, m_Settings.CropHeight};
  preview_.MoveWindow(rect);
  preview_.Show(true);
  preview_.SetRotation(code);
}

// ---- what the settings load and save need ------------------------------------------

settings::ScreenSize CKAPLOR09Dlg::GetScreenSize() {
  const ui::Size s = ui::ScreenSize();
  return {s.width, s.height};
}

void CKAPLOR09Dlg::SetControlText(int controlId, std::string_view text) {
  Item(controlId).SetText(text);
}

settings::WindowOrigin CKAPLOR09Dlg::GetWindowOrigin() {
  const ui::Point p = WindowOrigin();
  return {p.x, p.y};
}

void CKAPLOR09Dlg::Message(std::string_view text, std::string_view caption) {
  ui::MessageBox(this, text, caption);
}

void CKAPLOR09Dlg::Beep(int frequency, int ms) { ui::Beep(frequency, ms); }

}  // namespace app
