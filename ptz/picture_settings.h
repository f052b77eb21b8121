// Brightness, contrast and the camera's sharpness (Aperature) sent at bring-up.
#ifndef TORVANE_PTZ_PICTURE_SETTINGS_H
#define TORVANE_PTZ_PICTURE_SETTINGS_H

#include <optional>

#include "settings/settings_store.h"

namespace ptz {

// The camera sharpness code for Aperature 0..5 (144, 151, 150, 149, 147, 145);
// none outside that range.
std::optional<int> AperatureCode(int aperature);

// ARG = Brightness, 50 ms, command 147; ARG = Contrast, 50 ms, command 148;
// ARG = the Aperature code, 50 ms, command 151. An Aperature without a code
// leaves the camera's sharpness as it is rather than sending a guess.
void ApplyPictureSettings(const settings::SettingsRecord& record);

}  // namespace ptz

#endif  // TORVANE_PTZ_PICTURE_SETTINGS_H
