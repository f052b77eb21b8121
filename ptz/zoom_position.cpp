/*
 * Reads the zoom position into the settings and drives the camera back to it, pausing around each
 * exchange.
 */
#include "ptz/zoom_position.h"

#include "platform/clock.h"
#include "ptz/controller.h"

namespace ptz {

void QueryZoomPosition(settings::SettingsRecord& record) {
  SetArg(0);
  Command(155);
  platform::Sleep(100);
  // Starts from the stored value, which is written back if the read leaves it untouched.
  int zoom = record.Zoom_Position;
  ReadArg(zoom);
  record.Zoom_Position = zoom;
  record.ZoomAutoPosition = zoom;
}

void MoveZoomTo(int position) {
  SetArg(position);
  platform::Sleep(100);
  Command(157);
  platform::Sleep(100);
}

void RestoreZoomPosition(const settings::SettingsRecord& record) { MoveZoomTo(record.Zoom_Position); }

}  // namespace ptz
