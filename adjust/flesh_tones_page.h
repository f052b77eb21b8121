// CPropAdjust: the "Flesh Tones" page of the settings sheet (template 106):
// live and flash colour, white balance, flash colour correction and the
// pan/tilt/zoom speed. It works on the main window's settings directly.
#ifndef TORVANE_ADJUST_FLESH_TONES_PAGE_H
#define TORVANE_ADJUST_FLESH_TONES_PAGE_H

#include "adjust/flesh_tones.h"
#include "platform/ui/property_sheet.h"
#include "settings/settings_store.h"

namespace adjust {

// What the page needs of the main window.
class FleshTonesHost {
 public:
  virtual ~FleshTonesHost() = default;
  // The main window's settings record, changed in place.
  virtual settings::SettingsRecord& Settings() = 0;
  // The camera type in effect (m_CameraType).
  virtual int CameraType() const = 0;
  // The main window, moved right when the page would not fit left of it.
  virtual ui::Dialog* MainWindow() = 0;
};

class CPropAdjust : public ui::PropertyPage {
 public:
  explicit CPropAdjust(FleshTonesHost& host);

  const FleshTonesValues& Shown() const { return shown_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnMessage(const ui::Message& message) override;

 private:
  void ShowValues();
  void OnSpinStep(const ui::Message& message);
  void OnAutoWhite(const ui::Message& message);
  void OnManual(const ui::Message& message);
  void OnFlashCorrection(const ui::Message& message);
  void OnSpeed(const ui::Message& message);
  void OnPageDefaults(const ui::Message& message);

  FleshTonesHost& host_;
  FleshTonesValues shown_;
};

}  // namespace adjust

#endif  // TORVANE_ADJUST_FLESH_TONES_PAGE_H
