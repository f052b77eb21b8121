// CPropAdvanced: the "Advanced" page of the settings sheet (template 187):
// sharpness, locks, zoom presets, fine zoom, interface mode, live capture
// quality. It works on the main window's settings directly.
#ifndef TORVANE_PTZ_ADVANCED_PAGE_H
#define TORVANE_PTZ_ADVANCED_PAGE_H

#include "platform/ui/property_sheet.h"
#include "ptz/advanced_settings.h"
#include "settings/settings_store.h"

namespace ptz {

// What the page needs of the main window.
class AdvancedHost {
 public:
  virtual ~AdvancedHost() = default;
  // The main window's settings record, changed in place.
  virtual settings::SettingsRecord& Settings() = 0;
  // Lay the main window out for the mode just stored in Interface (0 / 1).
  virtual void ApplyLawEnforcementLayout() = 0;
  virtual void ApplyStandardLayout() = 0;
};

class CPropAdvanced : public ui::PropertyPage {
 public:
  explicit CPropAdvanced(AdvancedHost& host);

  const AdvancedValues& Shown() const { return shown_; }
  int FineZoomPosition() const { return fineZoom_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnMessage(const ui::Message& message) override;

 private:
  void ShowValues();
  void OnAperatureStep(const ui::Message& message);
  void OnSharpnessStep(const ui::Message& message);
  void OnLock(const ui::Message& message);
  void OnLiveCapture(const ui::Message& message);
  void OnInterface(const ui::Message& message);
  void OnPreset(const ui::Message& message);
  void OnFineZoom(const ui::Message& message);
  void OnPageDefaults(const ui::Message& message);
  void OnHScroll(const ui::Message& message);

  AdvancedHost& host_;
  AdvancedValues shown_;
  ui::Control sharpnessUpDown_;
  ui::Control aperatureUpDown_;
  int fineZoom_ = 0;
};

}  // namespace ptz

#endif  // TORVANE_PTZ_ADVANCED_PAGE_H
