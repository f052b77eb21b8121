// Fixed positions: the three zoom presets, the stored "Home" position and
// its save. Positions are the controller's own numbers, read back and later
// sent unchanged (the controller keeps the low 16 bits).
#ifndef TORVANE_PTZ_PRESETS_H
#define TORVANE_PTZ_PRESETS_H

#include <string_view>

#include "settings/settings_store.h"

namespace ptz {

// The main window as the preset radios need it.
class PresetView {
 public:
  virtual ~PresetView() = default;
  virtual void TakeControls() = 0;  // controls into the window's members
  virtual void PutControls() = 0;   // members into the controls
  virtual void SetCheck(int controlId, bool checked) = 0;
};

inline constexpr int kPreset1Radio = 1207, kPreset2Radio = 1208, kPreset3Radio = 1209;

// A 16-bit pan or tilt word as a signed position: values above 20000 stand
// for v - 65536.
int SignedPosition(int word);

// ARG = PanSetting, ARG2 = TiltSetting, command 160, 200 ms, ARG = ZoomSetting,
// command 157.
void GoHome(const settings::SettingsRecord& record);

// After the "Save PTZ Position" box: command 156, 250 ms, pan and tilt read
// back (signed); command 155, 250 ms, zoom read back. A failed read keeps
// the value stored before.
void SavePtzPosition(settings::SettingsRecord& record);

// Radio n (1..3) of the "Zoom Control" group: zoom to ZoomPreset<n>, each
// radio with its own exchange with the controls. Other n do nothing.
void SelectPreset(int n, settings::SettingsRecord& record, PresetView& view);

// Command 155, 250 ms, the zoom read into ZoomPreset<n> (n = 1..3).
void StorePreset(int n, settings::SettingsRecord& record);

}  // namespace ptz

#endif  // TORVANE_PTZ_PRESETS_H
