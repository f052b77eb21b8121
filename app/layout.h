// Where the main window's controls go: the Standard and Law Enforcement
// layouts around a picture area of W x H, the review layout, the window size
// and the crop offsets. Plain data; the dialog applies it.
#ifndef TORVANE_APP_LAYOUT_H
#define TORVANE_APP_LAYOUT_H

#include <cstdint>
#include <vector>

#include "platform/ui/geometry.h"

namespace app {

enum class Visibility { kShow, kHide, kKeep };

struct Placement {
  int id;
  int x, y;
  int width = -1;  // -1: the control keeps its size
  int height = -1;
  Visibility visibility = Visibility::kKeep;
};

// What a layout does, in order: hide, show, then place.
struct LayoutPlan {
  std::vector<int> hide;
  std::vector<int> show;
  std::vector<Placement> place;
  std::vector<int> enable;   // review layout only
  std::vector<int> disable;  // review layout only
};

// The main window's size for a picture area of W x H: W + 130 by H + 60, at
// least 493 high when H + 60 is below 483.
ui::Size MainWindowSize(int cropWidth, int cropHeight);

// The offsets that centre the crop in the frame (640 x 480, or 480 x 640 when rotated).
ui::Point CropOffsets(int cropWidth, int cropHeight, int rotationAngle);

// The preview window's place: the picture area, so it never covers
// "&CAPTURE" or the column; a turned frame is painted whole (480 x 600).
ui::Rect PreviewRect(int cropWidth, int cropHeight, int rotationAngle);

LayoutPlan StandardLayout(int cropWidth, int cropHeight);
// Rotation 0 and 1/2 have their own column heights; any other rotation
// hides and shows but places nothing.
LayoutPlan LawEnforcementLayout(int cropWidth, int cropHeight, int rotationAngle);
// live: the operator's controls of the interface mode back, the correction
// panel away; otherwise the reverse, with the panel's sliders and "Default"
// enabled only while colorCorrectionLock is below 1.
LayoutPlan ReviewLayout(bool live, int interfaceMode, int cropWidth, int colorCorrectionLock);

// The photograph's checklist in the review: a column to the right of the
// correction panel, for which the window grows by kChecklistWidth while it
// shows. Up to kChecklistLines lines, each room for two rows of text.
inline constexpr int kChecklistWidth = 290;
inline constexpr int kChecklistLines = 19;
// Each line begins with its pass or fail mark, this wide, in the line's box.
inline constexpr int kChecklistMarkWidth = 16;
ui::Size ChecklistWindowSize(int cropWidth, int cropHeight);
// Shows the group and the first `lines` lines, hides the rest.
// Lines get less room (down to one row of text) when all would not fit the window's height.
LayoutPlan ChecklistLayout(int cropWidth, int cropHeight, int lines);

// The main window's tab order: the capture and the review's buttons first,
// then the column from top to bottom, the correction panel last.
std::vector<int> MainTabOrder();

// The checklist's colours and marks of a check that passes and one that fails.
inline constexpr uint32_t kPassColour = 0x007A1E, kFailColour = 0xC00000;
inline constexpr char kPassMark[] = "\u2713", kFailMark[] = "\u2717";

// Control ids of the main window.
namespace id {
inline constexpr int kUp = 1037, kDown = 1038, kLeft = 1039, kRight = 1040;
inline constexpr int kZoomIn = 1004, kZoomOut = 1006, kDarker = 1007, kIris = 1008;
inline constexpr int kCapture = 1023, kFlashOff = 1026, kFlashOn = 1027;
inline constexpr int kDontSave = 1028, kSave = 1029, kPreviewNo = 1030, kPreviewYes = 1031;
inline constexpr int kDistance = 1033, kAdjust = 1044, kHome = 1079;
inline constexpr int kZoomGroup = 1093, kPanTiltGroup = 1094, kBrightnessGroup = 1095;
inline constexpr int kDistanceLabel = 1096, kFlashGroup = 1097, kPreviewGroup = 1098;
inline constexpr int kDefault = 1171, kRedSlider = 1198, kBlueSlider = 1199;
inline constexpr int kCorrectionGroup = 1200, kRedValue = 1201, kBlueValue = 1202;
inline constexpr int kRedLabel = 1203, kBlueLabel = 1204;
inline constexpr int kZoomControlGroup = 1206, kPreset1 = 1207, kPreset2 = 1208, kPreset3 = 1209;
inline constexpr int kManualZoom = 1213, kFrame = 1221, kReady = 1270;
inline constexpr int kChecklistGroup = 1222, kChecklistLine1 = 1223;  // lines 1223..1241
inline constexpr int kChecklistMark1 = 1242;                          // their marks 1242..1260
inline constexpr int kPreview = 76;
}  // namespace id

}  // namespace app

#endif  // TORVANE_APP_LAYOUT_H
