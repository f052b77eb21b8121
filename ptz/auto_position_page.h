// CAutoPosition: the "Auto Position" page of the settings sheet (template
// 201): how to aim on the picture, the two reverse settings of manual motion,
// the centre offsets and "Set Offset".
#ifndef TORVANE_PTZ_AUTO_POSITION_PAGE_H
#define TORVANE_PTZ_AUTO_POSITION_PAGE_H

#include <string>

#include "platform/ui/property_sheet.h"
#include "settings/settings_store.h"

namespace ptz {

// What the page needs of the main window.
class AutoPositionHost {
 public:
  virtual ~AutoPositionHost() = default;
  virtual settings::SettingsRecord& Settings() = 0;
  virtual int CameraType() const = 0;
  // Arms (true) or disarms the next left click on the picture as the one
  // that sets the centre offsets.
  virtual void ArmSetOffset(bool armed) = 0;
  // A modal box with an OK button.
  virtual void Message(std::string_view text, std::string_view caption) = 0;
};

// The help text: fifteen pieces joined, each padded to start a new line in
// the page's field.
std::string AutoPositionHelpText();

class CAutoPosition : public ui::PropertyPage {
 public:
  explicit CAutoPosition(AutoPositionHost& host);

  // The offsets changed through a click on the picture: show them.
  void ShowOffsets();

  int m_PanReverse = 0;
  int m_TiltReverse = 0;
  int m_XOffset = 0;
  int m_YOffset = 0;
  std::string m_HelpText;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnMessage(const ui::Message& message) override;
  void OnDestroy() override;

 private:
  AutoPositionHost& host_;
};

}  // namespace ptz

#endif  // TORVANE_PTZ_AUTO_POSITION_PAGE_H
