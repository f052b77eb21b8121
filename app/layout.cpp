/*
 * Works out where the main window's controls go and which are seen, as plain data: the functions
 * return sizes, offsets and plans of control ids, and touch no window. W and H are the crop's
 * size; the controls stand in a column to the right of the picture, with the capture rows below
 * it. StandardLayout and LawEnforcementLayout are the two alternatives for that column,
 * ReviewLayout swaps it for the colour correction panel and back, and ChecklistLayout adds a
 * second column further right.
 */
#include "app/layout.h"

#include <algorithm>

namespace app {

using V = Visibility;

namespace {
// "When ready" under CAPTURE, as wide: the column has no row left for it, and
// the picture's width holds its text in every language.
constexpr int kReadyBelowCapture = 29, kReadyHeight = 22;
}  // namespace

// The extra 130 holds the control column, whose widest group ends at W + 120. A crop less than 423
// high gets the fixed height: 400 gives 493, while 600 gives 660.
ui::Size MainWindowSize(int cropWidth, int cropHeight) {
  const int height = cropHeight + 60 < 483 ? 493 : cropHeight + 60;
  return {cropWidth + 130, height};
}

// Centres the crop in the frame, which is 480 x 640 once turned: a turned 480 x 600 crop starts at
// 0, 20, an unturned 400 x 400 one at 120, 40. A crop larger than the frame would give negative
// offsets.
ui::Point CropOffsets(int cropWidth, int cropHeight, int rotationAngle) {
  if (rotationAngle == 0) return {(640 - cropWidth) / 2, (480 - cropHeight) / 2};
  return {(480 - cropWidth) / 2, (640 - cropHeight) / 2};
}

ui::Rect PreviewRect(int cropWidth, int cropHeight, int rotationAngle) {
  // A turned picture fills a fixed area whatever the crop, the same 480 x 600 that
  // CDisplayWindow's corner points span.
  if (rotationAngle != 0) return {0, 0, 480, 600};
  return {0, 0, cropWidth, cropHeight};
}

LayoutPlan StandardLayout(int W, int H) {
  LayoutPlan plan;
  plan.hide = {id::kPreset1, id::kPreset2, id::kPreset3, id::kManualZoom, id::kZoomControlGroup};
  // The column's y values are fixed; only the rows under the picture follow H. CAPTURE ends at H +
  // 26 and "When ready" runs from H + 29 to H + 51, inside the 60 that MainWindowSize adds.
  plan.place = {
      {id::kHome, W + 11, 130, 85, 22, V::kShow},
      {id::kZoomGroup, W + 16, 153, 80, 54, V::kShow},
      {id::kZoomIn, W + 22, 171, 25, 25, V::kShow},
      {id::kZoomOut, W + 61, 171, 25, 25, V::kShow},
      {id::kPanTiltGroup, W + 15, 6, 80, 120, V::kShow},
      {id::kLeft, W + 22, 56, -1, -1, V::kShow},
      {id::kRight, W + 55, 56, -1, -1, V::kShow},
      {id::kUp, W + 40, 24, -1, -1, V::kShow},
      {id::kDown, W + 40, 89, -1, -1, V::kShow},
      {id::kBrightnessGroup, W + 5, 216, 115, 100, V::kShow},
      {id::kIris, W + 20, 236, -1, -1, V::kKeep},
      {id::kDarker, W + 58, 236, -1, -1, V::kKeep},
      {id::kDistanceLabel, W + 12, 265, -1, -1, V::kKeep},
      {id::kDistance, W + 25, 281, 65, 20, V::kShow},
      {id::kCapture, 0, H + 1, W, 25, V::kShow},
      {id::kFlashGroup, W + 14, 321, 93, 55, V::kKeep},
      {id::kFlashOff, W + 20, 336, 75, 16, V::kKeep},
      {id::kFlashOn, W + 20, 358, 75, 16, V::kKeep},
      {id::kAdjust, W + 11, H + 1, 95, 22, V::kShow},
      {id::kPreviewGroup, W + 14, 388, 96, 55, V::kKeep},
      {id::kPreviewNo, W + 26, 425, 38, 16, V::kKeep},
      {id::kPreviewYes, W + 26, 402, 44, 16, V::kKeep},
      {id::kFrame, W + 11, 446, 95, 20, V::kKeep},
      {id::kReady, 0, H + kReadyBelowCapture, W, kReadyHeight, V::kShow},
  };
  return plan;
}

LayoutPlan LawEnforcementLayout(int W, int H, int rotation) {
  LayoutPlan plan;
  plan.hide = {id::kPanTiltGroup, id::kLeft, id::kRight, id::kUp, id::kDown, id::kZoomGroup};
  plan.show = {id::kPreset1, id::kPreset2, id::kPreset3, id::kManualZoom, id::kZoomControlGroup};
  // Any other code still gets the hide and show lists above, but no positions.
  if (rotation != 0 && rotation != 1 && rotation != 2) return plan;
  // Both quarter turns share one column, as the picture takes the same area either way.
  const bool rotated = rotation != 0;
  // The column's y for rotation 0 and for a quarter turn.
  auto y = [rotated](int straight, int turned) { return rotated ? turned : straight; };
  plan.place = {
      {id::kHome, W + 15, 6, 85, 22, V::kShow},
      {id::kZoomControlGroup, W + 15, y(35, 75), 100, 140, V::kShow},
      {id::kPreset1, W + 20, y(55, 90), -1, -1, V::kKeep},
      {id::kPreset2, W + 20, y(75, 110), -1, -1, V::kKeep},
      {id::kPreset3, W + 20, y(95, 130), -1, -1, V::kKeep},
      {id::kManualZoom, W + 20, y(115, 150), -1, -1, V::kKeep},
      {id::kZoomIn, W + 22, y(135, 180), 25, 25, V::kShow},
      {id::kZoomOut, W + 61, y(135, 180), 25, 25, V::kShow},
      {id::kBrightnessGroup, W + 5, y(205, 265), 115, 100, V::kShow},
      {id::kIris, W + 20, y(225, 285), -1, -1, V::kKeep},
      {id::kDarker, W + 58, y(225, 285), -1, -1, V::kKeep},
      {id::kDistanceLabel, W + 12, y(255, 315), -1, -1, V::kKeep},
      {id::kDistance, W + 25, y(270, 325), 65, 20, V::kShow},
      {id::kCapture, 0, H + 1, W, 25, V::kShow},
      {id::kFlashGroup, W + 14, y(321, 415), 93, 55, V::kKeep},
      {id::kFlashOff, W + 20, y(336, 430), 75, 16, V::kKeep},
      {id::kFlashOn, W + 20, y(358, 452), 75, 16, V::kKeep},
      {id::kAdjust, W + 11, H + 1, 95, 22, V::kShow},
      {id::kPreviewGroup, W + 14, y(388, 498), 96, 55, V::kKeep},
      {id::kPreviewNo, W + 26, y(425, 535), 38, 16, V::kKeep},
      {id::kPreviewYes, W + 26, y(402, 512), 44, 16, V::kKeep},
      {id::kFrame, W + 11, y(446, 558), 95, 20, V::kKeep},
      {id::kReady, 0, H + kReadyBelowCapture, W, kReadyHeight, V::kShow},
  };
  return plan;
}

LayoutPlan ReviewLayout(bool live, int interfaceMode, int W, int colorCorrectionLock) {
  LayoutPlan plan;
  // One list of ids serves both directions: going live shows exactly what the review hid, so a
  // control added below needs no second entry.
  std::vector<int>& operatorSide = live ? plan.show : plan.hide;
  operatorSide.push_back(id::kHome);
  // Mode 0 has the preset controls that LawEnforcementLayout shows, mode 1 the pan and tilt ones
  // that StandardLayout places; another mode gets neither.
  if (interfaceMode == 0) {
    operatorSide.insert(operatorSide.end(), {id::kZoomControlGroup, id::kPreset1, id::kPreset2,
                                             id::kPreset3, id::kManualZoom});
  }
  operatorSide.insert(operatorSide.end(), {id::kZoomIn, id::kZoomOut});
  if (interfaceMode == 1) {
    operatorSide.insert(operatorSide.end(), {id::kPanTiltGroup, id::kLeft, id::kRight, id::kUp,
                                             id::kDown, id::kZoomGroup});
  }
  operatorSide.insert(operatorSide.end(),
                      {id::kBrightnessGroup, id::kIris, id::kDarker, id::kDistanceLabel,
                       id::kDistance, id::kCapture, id::kFlashGroup, id::kFlashOff, id::kFlashOn,
                       id::kAdjust, id::kPreviewGroup, id::kPreviewNo, id::kReady});
  // "&Frame" is hidden for the review; the window shows it again for a camera it can frame.
  if (!live) plan.hide.push_back(id::kFrame);
  const std::vector<int> panel = {id::kRedSlider, id::kBlueSlider, id::kCorrectionGroup,
                                  id::kRedValue,  id::kBlueValue,  id::kRedLabel,
                                  id::kBlueLabel, id::kDefault};
  if (live) {
    plan.show.push_back(id::kPreviewYes);
    plan.hide.insert(plan.hide.end(), panel.begin(), panel.end());
    // The checklist belongs to the photograph under review.
    plan.hide.push_back(id::kChecklistGroup);
    // Covers every line, however many the last checklist used. The line ids, and the mark ids,
    // must be consecutive.
    for (int i = 0; i < kChecklistLines; ++i) {
      plan.hide.push_back(id::kChecklistLine1 + i);
      plan.hide.push_back(id::kChecklistMark1 + i);
    }
    return plan;
  }
  plan.hide.push_back(id::kPreviewYes);
  // A lock of 1 or more greys the sliders and the default button; the panel is still shown,
  // through the places below.
  std::vector<int>& lockable = colorCorrectionLock < 1 ? plan.enable : plan.disable;
  lockable = {id::kRedSlider, id::kBlueSlider, id::kDefault};
  // The panel stands where the operator's controls do: the red slider falls inside the pan and
  // tilt group's area. The two sets must not be visible together.
  plan.place = {
      {id::kCorrectionGroup, W + 22, 10, -1, -1, V::kShow},
      {id::kRedLabel, W + 47, 36, -1, -1, V::kShow},
      {id::kRedSlider, W + 45, 50, -1, -1, V::kShow},
      {id::kRedValue, W + 40, 180, -1, -1, V::kShow},
      {id::kBlueLabel, W + 47, 242, -1, -1, V::kShow},
      {id::kBlueSlider, W + 45, 256, -1, -1, V::kShow},
      {id::kBlueValue, W + 40, 386, -1, -1, V::kShow},
      {id::kDefault, W + 30, 440, -1, -1, V::kShow},
  };
  return plan;
}

// One order for both interface modes and the review, so it names controls that are hidden at any
// given time. The arrows go row by row as they stand on screen: up, left, right, down.
std::vector<int> MainTabOrder() {
  return {id::kCapture,    id::kReady,     id::kSave,      id::kDontSave, id::kUp,         id::kLeft,
          id::kRight,      id::kDown,      id::kHome,      id::kPreset1,  id::kPreset2,    id::kPreset3,
          id::kManualZoom, id::kZoomIn,    id::kZoomOut,   id::kIris,     id::kDarker,     id::kDistance,
          id::kFlashOff,   id::kFlashOn,   id::kPreviewYes, id::kPreviewNo, id::kFrame,    id::kAdjust,
          id::kRedSlider,  id::kRedValue,  id::kBlueSlider, id::kBlueValue, id::kDefault};
}

ui::Size ChecklistWindowSize(int W, int H) {
  const ui::Size size = MainWindowSize(W, H);
  return {size.width + kChecklistWidth, size.height};
}

LayoutPlan ChecklistLayout(int W, int H, int lines) {
  constexpr int kTop = 10, kFirstLine = 36, kInset = 8, kBottom = 14;
  constexpr int kLeft = 120;  // the correction group ends at W + 110
  // A count out of range is brought to the nearest end, so the ids built below stay within the
  // checklist's own.
  lines = lines < 0 ? 0 : lines > kChecklistLines ? kChecklistLines : lines;
  // Two rows of text a line while they fit, one row at the least.
  const int room = MainWindowSize(W, H).height - kFirstLine - kBottom;
  // A crop 400 high gives a window of 493 and a room of 443: 15 lines would get 29, cut to 28, and
  // 16 would get 27. No lines must not reach the division.
  const int kLineHeight = lines > 0 ? std::clamp(room / lines, 18, 28) : 28;
  LayoutPlan plan;
  const int groupWidth = kChecklistWidth - 10;
  // With five lines of 28 the box is 26 + 140 + 4 = 170 high and ends at 180, 4 below the last
  // line. Without lines it is hidden.
  plan.place.push_back({id::kChecklistGroup, W + kLeft, kTop, groupWidth,
                        kFirstLine - kTop + lines * kLineHeight + 4, lines > 0 ? V::kShow : V::kHide});
  // Runs past the lines in use, to hide those a longer checklist left on screen.
  for (int i = 0; i < kChecklistLines; ++i) {
    if (i < lines) {
      plan.place.push_back({id::kChecklistLine1 + i, W + kLeft + kInset, kFirstLine + i * kLineHeight,
                            groupWidth - 2 * kInset, kLineHeight, V::kShow});
      // The mark shares its line's upper left corner and takes the upper half, 14 of 28, beside
      // the first row of text.
      plan.place.push_back({id::kChecklistMark1 + i, W + kLeft + kInset, kFirstLine + i * kLineHeight,
                            kChecklistMarkWidth, kLineHeight / 2, V::kShow});
    } else {
      plan.hide.push_back(id::kChecklistLine1 + i);
      plan.hide.push_back(id::kChecklistMark1 + i);
    }
  }
  return plan;
}

}  // namespace app
