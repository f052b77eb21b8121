// What the "Advanced" page does to the settings and the camera, apart from its
// controls: sharpness before and after capture, fine zoom, page defaults.
#ifndef TORVANE_PTZ_ADVANCED_SETTINGS_H
#define TORVANE_PTZ_ADVANCED_SETTINGS_H

#include <optional>

#include "settings/settings_store.h"

namespace ptz {

// The sharpness code the "Before Capture" up-down sends for Aperature 0..4
// (144, 151, 149, 147, 145): not the table of ApplyPictureSettings.
std::optional<int> UpDownAperatureCode(int aperature);

// The page's state, one value per control group.
struct AdvancedValues {
  int sharpness = 0;    // field 1202, "After Capture"
  int aperature = 0;    // field 1200, "Before Capture"
  int liveCapture = 0;  // "Fastest", "Med", "Best"
  int lockIris = 0;
  int lockZoom = 0;
  int colorLock = 0;
  int interfaceMode = 0;  // "Law Enforcement" 0, "Standard" 1
  bool operator==(const AdvancedValues&) const = default;
};

// Opening the page: Sharpness outside 0..3 becomes 1, Aperature outside 1..4
// becomes 3 (nothing sent for it); auto focus on (command 9) when AutoFocus
// is 1, else off (command 10).
AdvancedValues OpenAdvanced(settings::SettingsRecord& record);

// ARG = 0, 100 ms, command 155, 250 ms, ARG read into fineZoom (kept when the
// read fails).
void ReadFineZoom(int& fineZoom);

// One step of "Before Capture": down stops at 0, up past 4 falls back to 3;
// the up-down's code is sent between 20 ms pauses.
void StepAperature(int step, settings::SettingsRecord& record);

// One step of "After Capture" within 0..3; nothing sent.
void StepSharpness(int step, settings::SettingsRecord& record);

// Reads the zoom, moves it by delta (no range check, no zoom lock) and
// drives there (command 157), remembering it in ZoomAutoPosition.
void FineZoom(int delta, int& fineZoom, settings::SettingsRecord& record);

// Brightness 124 (command 147), contrast 64 (command 148), the default
// sharpness values, the camera's from the six-entry table (command 151);
// no pauses.
void AdvancedDefaults(settings::SettingsRecord& record, AdvancedValues& shown);

}  // namespace ptz

#endif  // TORVANE_PTZ_ADVANCED_SETTINGS_H
