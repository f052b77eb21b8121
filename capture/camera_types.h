// The camera types the station tells apart, how a model code selects one,
// and the detection that asks the camera for its model code.
#ifndef TORVANE_CAPTURE_CAMERA_TYPES_H
#define TORVANE_CAPTURE_CAMERA_TYPES_H

#include <string_view>

namespace capture {

// Model code 64: a camera that needs other software.
inline constexpr int kEnhancedZoomModel = 64;

// 2 -> 1; 8, 13 -> 4; 14 -> 5; 26, 27, 62 -> 3; every other code (64 too) -> 0.
int CameraTypeForModel(int modelCode);

// "Pantilt Mk1", "Zoomonly Mk2", "Pantilt Mk2", "Pantilt Mk3"; "Other" for 0, 2
// and anything unknown.
std::string_view CameraTypeName(int cameraType);

// Command 152, 200 ms, read ARG, 50 ms; command 152, 200 ms, read ARG. The
// second reading is the model code (0 when no reading arrived).
int ReadModelCode();

}  // namespace capture

#endif  // TORVANE_CAPTURE_CAMERA_TYPES_H
