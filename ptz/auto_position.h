// Aiming by pointing at the preview: a double click brings a point to the
// centre, a drag makes the picture follow the pointer. Each becomes one
// relative pan/tilt move (command 159) sized by a per-model gain for the
// current zoom.
#ifndef TORVANE_PTZ_AUTO_POSITION_H
#define TORVANE_PTZ_AUTO_POSITION_H

#include <functional>

#include "settings/settings_store.h"

namespace ptz {

// Zoom position to gain table index: steps of 200, the upper half of a step
// rounding up; at most 89.
int GainIndex(int zoomPosition);

// Controller units per preview pixel for camera type 4 or 5 at a zoom
// position. *known (when given) tells whether the type has a table; 0 if not.
double GainForZoom(int cameraType, int zoomPosition, bool* known);

class AutoPositioner {
 public:
  using BeepFn = std::function<void(int frequency, int ms)>;

  // Keeps references: the record and the camera type are read at each move.
  AutoPositioner(settings::SettingsRecord& record, const int& cameraType, BeepFn beep);

  void CenterOn(int x, int y);  // double click at preview client (x, y)
  void Press(int x, int y);     // left press: stores m_DragStartX/Y
  // Left release: the drag move. After ArmSetOffset the release instead
  // sets XCenterOffset / YCenterOffset to the point (relative to the
  // picture's centre, up positive), moves nothing and returns true.
  bool Release(int x, int y);
  void ArmSetOffset() { m_SetOffsetArmed = 1; }
  // A move that brings what is `right` and `up` pixels from the middle of
  // the picture as shown to its middle, by the gain at a zoom position the
  // caller has just read (no query of its own).
  void MovePicture(double right, double up, int zoomPosition);

  int m_SetOffsetArmed = 0;
  int m_DragStartX = 0, m_DragStartY = 0;

 private:
  void UpdateGain();
  // Sends ARG/ARG2 for a move by (h, v) pixels as seen unrotated, then 159.
  void Move(int h, int v, bool beepInRotation2);

  settings::SettingsRecord& record_;
  const int& cameraType_;
  BeepFn beep_;
};

}  // namespace ptz

#endif  // TORVANE_PTZ_AUTO_POSITION_H
