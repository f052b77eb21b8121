/*
 * Moves the camera to stored positions and reads its current position back into the settings
 * record. Both directions use the controller's shared argument slots: a move sets them and then
 * sends a command, while a query sends a report command, pauses, then reads them. That order
 * matters, because a later step reuses the slot an earlier one filled.
 */
#include "ptz/presets.h"

#include "platform/clock.h"
#include "ptz/controller.h"

namespace ptz {
namespace {

int* PresetSlot(int n, settings::SettingsRecord& record) {
  switch (n) {
    case 1: return &record.ZoomPreset1;
    case 2: return &record.ZoomPreset2;
    case 3: return &record.ZoomPreset3;
    default: return nullptr;
  }
}
}  // namespace

int SignedPosition(int word) {
  // Applying this twice changes nothing: 65036 gives -500, and -500 masks back to 65036 and gives
  // -500 again.
  const int low = word & 0xFFFF;
  return low > 20000 ? low - 65536 : low;
}

void GoHome(const settings::SettingsRecord& record) {
  SetArg(record.PanSetting);
  SetArg2(record.TiltSetting);
  Command(kPanTiltTo);
  // Pan and zoom share ARG, so the pause comes before zoom overwrites it.
  platform::Sleep(200);
  SetArg(record.ZoomSetting);
  Command(kZoomTo);
}

void SavePtzPosition(settings::SettingsRecord& record) {
  Command(kReportPanTilt);
  platform::Sleep(250);
  ReadArg(record.PanSetting);
  ReadArg2(record.TiltSetting);
  record.TiltSetting = SignedPosition(record.TiltSetting);
  record.PanSetting = SignedPosition(record.PanSetting);
  Command(kReportZoom);
  platform::Sleep(250);
  ReadArg(record.ZoomSetting);
}

void SelectPreset(int n, settings::SettingsRecord& record, PresetView& view) {
  switch (n) {
    case 1:
      record.ZoomPreset = 0;
      SetArg(record.ZoomPreset1);
      Command(kZoomTo);
      view.SetCheck(kPreset2Radio, false);
      view.SetCheck(kPreset3Radio, false);
      break;
    case 2:
      view.TakeControls();
      record.ZoomPreset = 1;
      view.SetCheck(kPreset1Radio, false);
      SetArg(record.ZoomPreset2);
      Command(kZoomTo);
      view.PutControls();
      break;
    case 3:
      view.TakeControls();
      record.ZoomPreset = 2;
      SetArg(record.ZoomPreset3);
      Command(kZoomTo);
      view.PutControls();
      break;
    default:
      break;
  }
}

void StorePreset(int n, settings::SettingsRecord& record) {
  int* slot = PresetSlot(n, record);
  // Checked before the query, so another n sends no command.
  if (slot == nullptr) return;
  Command(kReportZoom);
  platform::Sleep(250);
  ReadArg(*slot);
}

}  // namespace ptz
