// CPropFraming: the "Framing" page of the settings sheet: whether the guide
// is painted over the live picture, the bands the guide shows and "Frame
// the face" aims at, and whether only photographs passing the quality checks
// are saved and a quality report is written beside each, and how long
// "Capture when ready" waits. Every change is stored in the record at once.
#ifndef TORVANE_FRAMING_FRAMING_PAGE_H
#define TORVANE_FRAMING_FRAMING_PAGE_H

#include "platform/ui/property_sheet.h"
#include "settings/settings_store.h"

namespace framing {

class FramingPageHost {
 public:
  virtual ~FramingPageHost() = default;
  // The main window's settings record, changed in place.
  virtual settings::SettingsRecord& Settings() = 0;
  // The page's settings changed.
  virtual void FramingChanged() = 0;
};

class CPropFraming : public ui::PropertyPage {
 public:
  explicit CPropFraming(FramingPageHost& host);

 protected:
  bool OnInitDialog() override;
  bool OnMessage(const ui::Message& message) override;

 private:
  void ShowValues();
  void OnSwitch(const ui::Message& message);
  void OnBand(const ui::Message& message);
  void OnPageDefaults(const ui::Message& message);

  FramingPageHost& host_;
  bool showing_ = false;  // values going into the controls, not coming from the operator
};

}  // namespace framing

#endif  // TORVANE_FRAMING_FRAMING_PAGE_H
