// The administrator's sheet ("&Adjust") at the main window: behind the
// password, made once with its pages and placed beside the window, then
// brought to the top. It gives each page what the page needs of the window.
#ifndef TORVANE_APP_ADMIN_SHEET_H
#define TORVANE_APP_ADMIN_SHEET_H

#include <optional>
#include <string>
#include <string_view>

#include "adjust/flesh_tones_page.h"
#include "app/bringup.h"
#include "capture/capture_type_page.h"
#include "capture/crop_page.h"
#include "framing/framing_page.h"
#include "ptz/advanced_page.h"
#include "ptz/auto_position_page.h"
#include "settings/settings_sheet.h"

namespace app {

class CKAPLOR09Dlg;

class AdminSheet : private adjust::FleshTonesHost,
                   private ptz::AdvancedHost,
                   private ptz::AutoPositionHost,
                   private capture::CaptureTypeHost,
                   private capture::CropHost,
                   private framing::FramingPageHost {
 public:
  // `prompts`: the window's message boxes.
  AdminSheet(CKAPLOR09Dlg& dlg, Prompts& prompts) : dlg_(dlg), prompts_(prompts) {}

  settings::CMyPropSheet& Sheet() { return sheet_; }
  // "&Adjust": the password asked for, then the sheet.
  void Open();
  // A click on the preview set the centre offsets: an open "Auto Position" page shows them.
  void ShowOffsets();

 private:
  void AddPages();
  void Place();

  settings::SettingsRecord& Settings() override;
  int CameraType() const override { return CameraTypeFound(); }
  int CameraTypeFound() const;
  int CameraType() override { return CameraTypeFound(); }
  ui::Dialog* MainWindow() override;
  void ApplyLawEnforcementLayout() override;
  void ApplyStandardLayout() override;
  void ArmSetOffset(bool armed) override;
  void Message(std::string_view text, std::string_view caption) override { prompts_.Message(text, caption); }
  std::optional<std::string> AskSavePath(std::string_view defaultExtension, std::string_view proposedName) override;
  void SetVideoRotation(int choice) override;
  void ApplyLayout() override;
  void FramingChanged() override;

  CKAPLOR09Dlg& dlg_;
  Prompts& prompts_;
  settings::CMyPropSheet sheet_;
};

}  // namespace app

#endif  // TORVANE_APP_ADMIN_SHEET_H
