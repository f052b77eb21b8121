// Measuring the pan/tilt factor from the live picture: at each zoom position
// a known relative move (command 159) on one axis, and how far the picture
// moved because of it. The auto positioning's gain table says how many
// controller units one preview pixel takes; a camera driven through a
// translation layer may not agree, and this tells by how much.
//
// Directions: the auto positioning brings a point right of the centre there
// by a positive pan and a point above it by a positive tilt, so a positive
// pan unit is to move the scene left in the picture and a positive tilt unit
// to move it down. The simulated camera does both (measured by the end-to-end
// test). Pixels per unit are given in those directions: a negative value
// means the axis runs the other way.
#ifndef TORVANE_PTZ_PAN_TILT_CALIBRATION_H
#define TORVANE_PTZ_PAN_TILT_CALIBRATION_H

#include <optional>
#include <string>
#include <vector>

#include "ptz/picture_shift.h"

namespace ptz {

struct CalibrationOptions {
  int targetPixels = 70;      // picture shift each move is sized for, by the gain table
  int searchRadius = 200;     // pixels; a larger shift is not found
  int zoomSettleMs = 2500;    // after command 157
  int moveSettleMs = 1000;    // after each command 159
  int framesPerPicture = 3;   // frames read for one picture, the last one kept
};

// One axis's move and what it did to the picture.
struct AxisMeasurement {
  int units = 0;             // the move sent (ARG for pan, ARG2 for tilt)
  Shift shift;               // the picture's shift it caused
  double pixelsPerUnit = 0;  // along the axis, in the direction given above
};

struct ZoomCalibration {
  int zoom = 0;          // as requested
  int reportedZoom = 0;  // as the controller reported it after the wait (requested when it did not answer)
  // 1 / GainForZoom at the reported zoom: what the gain table takes a unit to move.
  double expectedPixelsPerUnit = 0;
  std::optional<AxisMeasurement> pan, tilt;
  // Empty when both axes were measured; otherwise what went wrong (an axis
  // measured before it stays).
  std::string error;

  bool Measured() const { return error.empty(); }
};

// Needs the link streaming the station's picture (640 x 480, BGR24 out).
// For each zoom position: ARG = zoom, command 157, zoomSettleMs; the zoom
// read back (ARG = 0, command 155, 100 ms, read ARG). Then for pan and for
// tilt in turn: a picture; the move of round(targetPixels * gain) units on
// that axis alone (command 159, the other word 0), moveSettleMs; a picture;
// the move back (the negated units), moveSettleMs. A failed frame read or a
// shift not found ends that zoom's measurement, after moving back when a
// move was made; the next zoom is still measured. Leaves the lens at the
// last zoom position.
std::vector<ZoomCalibration> CalibratePanTilt(int cameraType, const std::vector<int>& zoomPositions,
                                              const CalibrationOptions& options = {});

}  // namespace ptz

#endif  // TORVANE_PTZ_PAN_TILT_CALIBRATION_H
