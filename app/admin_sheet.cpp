/*
 * Opens the administrator's sheet and stands between its pages and the main window. Open asks for
 * the password, builds and places the sheet if it has no window, and raises it. The pages hold
 * this object as their host, and their calls are passed on to the main window, so both it and this
 * object must outlive the pages.
 */
#include "app/admin_sheet.h"

#include <memory>

#include "app/main_dialog.h"
#include "platform/ui/file_dialog.h"
#include "settings/password_prompt.h"

namespace app {

void AdminSheet::Open() {
  // Asked at each opening, even when the sheet already exists.
  if (!settings::PasswordGate(&dlg_, dlg_.m_Settings.PassWord)) return;
  if (!sheet_.HasWindow()) {
    AddPages();
    sheet_.Create();
    Place();
  }
  sheet_.BringToTop();
}

void AdminSheet::AddPages() {
  // The conversions to the private bases must happen here, inside the class; std::make_unique has
  // no access to them and could not convert *this itself.
  adjust::FleshTonesHost& fleshTones = *this;
  ptz::AdvancedHost& advanced = *this;
  ptz::AutoPositionHost& autoPosition = *this;
  capture::CaptureTypeHost& captureType = *this;
  capture::CropHost& crop = *this;
  framing::FramingPageHost& framingPage = *this;
  sheet_.AddPage(std::make_unique<adjust::CPropAdjust>(fleshTones));
  sheet_.AddPage(std::make_unique<ptz::CPropAdvanced>(advanced));
  sheet_.AddPage(std::make_unique<capture::CCaptureType>(captureType));
  sheet_.AddPage(std::make_unique<capture::CPropPageCrop>(crop));
  sheet_.AddPage(std::make_unique<framing::CPropFraming>(framingPage));
  // The type is tested when the pages are added, so a camera of type 3 gets five pages and type 4
  // gets six.
  if (dlg_.m_CameraType >= 4) sheet_.AddPage(std::make_unique<ptz::CAutoPosition>(autoPosition));
}

void AdminSheet::Place() {
  // The frame's width is needed for the placement, so the sheet must be created before this runs.
  const ui::Rect frame = sheet_.WindowRect();
  const ui::Point origin = dlg_.WindowOrigin();
  const settings::SheetPlacement p = settings::PlaceSheet(origin.x, origin.y, frame.width);
  if (p.moveMain) dlg_.MoveWindow(p.mainX, origin.y);
  sheet_.MoveWindow(p.sheetX, p.sheetY);
  sheet_.SetTopmost(true);
}

void AdminSheet::ShowOffsets() {
  for (int i = 0; i < sheet_.PageCount(); ++i) {
    // Searches by type because the page may be absent; then nothing happens.
    if (auto* page = dynamic_cast<ptz::CAutoPosition*>(sheet_.GetPage(i))) page->ShowOffsets();
  }
}

settings::SettingsRecord& AdminSheet::Settings() { return dlg_.m_Settings; }
// Both CameraType overrides, const and non-const, end here.
int AdminSheet::CameraTypeFound() const { return dlg_.m_CameraType; }
ui::Dialog* AdminSheet::MainWindow() { return &dlg_; }
void AdminSheet::ApplyLawEnforcementLayout() { dlg_.ApplyLawEnforcementLayout(); }
void AdminSheet::ApplyStandardLayout() { dlg_.ApplyStandardLayout(); }
void AdminSheet::ArmSetOffset(bool armed) { dlg_.AutoPosition().m_SetOffsetArmed = armed ? 1 : 0; }
void AdminSheet::SetVideoRotation(int choice) { dlg_.SetVideoRotation(choice); }
void AdminSheet::ApplyLayout() { dlg_.ApplyLayout(); }
void AdminSheet::FramingChanged() { dlg_.Preview().Invalidate(); }

std::optional<std::string> AdminSheet::AskSavePath(std::string_view defaultExtension,
                                                    std::string_view proposedName) {
  return ui::SaveFileName(&dlg_, dlg_.m_Settings.Path, defaultExtension, proposedName);
}

}  // namespace app
