/*
 * Carries what the opened camera can do into the dialog's motion buttons and the motion control,
 * and keeps the settings record's device in step. The remembered device goes to the platform
 * before opening; the published abilities are read after it.
 */
#include "app/camera_abilities_view.h"

#include "app/layout.h"

namespace app {

std::vector<AxisButton> AxisButtons(const platform::CameraAbilities& a) {
  auto button = [](int id, bool can, const char* why) { return AxisButton{id, can, can ? std::string() : why}; };
  constexpr const char* kNoPan = "This camera cannot pan: it offers no pan control";
  constexpr const char* kNoTilt = "This camera cannot tilt: it offers no tilt control";
  constexpr const char* kNoZoom = "This camera cannot zoom: it offers no zoom control";
  return {button(id::kLeft, a.pan, kNoPan),     button(id::kRight, a.pan, kNoPan),
          button(id::kUp, a.tilt, kNoTilt),     button(id::kDown, a.tilt, kNoTilt),
          button(id::kZoomIn, a.zoom, kNoZoom), button(id::kZoomOut, a.zoom, kNoZoom)};
}

void PreferRememberedCamera(const settings::SettingsRecord& record) { platform::SetPreferredCamera(record.CameraDevice); }

void ShowCameraAbilities(ui::Dialog& dialog, ptz::MotionControl& motion, settings::SettingsRecord& record) {
  const platform::CameraAbilities abilities = platform::PublishedCameraAbilities();
  // The motion control takes the axes that are missing, hence the negations.
  motion.SetAbsentAxes(!abilities.pan, !abilities.tilt, !abilities.zoom);
  for (const AxisButton& b : AxisButtons(abilities)) {
    ui::Control c = dialog.Item(b.id);
    c.Enable(b.enabled);
    c.SetToolTip(b.toolTip);
  }
  // A camera without a stable path leaves the earlier remembered device in place. Only the record
  // in memory changes here.
  if (!abilities.stablePath.empty()) record.CameraDevice = abilities.stablePath;
}

}  // namespace app
