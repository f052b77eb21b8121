// The zoom position kept in the settings: read back before a save, driven to
// at camera bring-up.
#ifndef TORVANE_PTZ_ZOOM_POSITION_H
#define TORVANE_PTZ_ZOOM_POSITION_H

#include "settings/settings_store.h"

namespace ptz {

// ARG = 0, command 155, 100 ms, read ARG into Zoom Position and ZoomAutoPosition
// (both unchanged when the read fails).
void QueryZoomPosition(settings::SettingsRecord& record);

// ARG = position, 100 ms, command 157, 100 ms.
void MoveZoomTo(int position);

// MoveZoomTo(Zoom Position).
void RestoreZoomPosition(const settings::SettingsRecord& record);

}  // namespace ptz

#endif  // TORVANE_PTZ_ZOOM_POSITION_H
