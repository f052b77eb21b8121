/*
 * Handles the darker and iris presses and the switch between live and flash exposure. A press
 * first meets the iris lock; past it, FlashCapture decides whether the stored flash level is
 * stepped or the live exposure is handled, which then depends on the camera type. The caller owns
 * the manualIris flag, which carries over from one press to the next that manual iris was already
 * requested.
 */
#include "adjust/brightness.h"

#include "platform/clock.h"
#include "ptz/controller.h"
#include "platform/text.h"

namespace adjust {

namespace {

constexpr int kDarkerCommand = 5;
constexpr int kIrisCommand = 6;
constexpr int kOpenIrisCommand = 27;
constexpr int kManualIrisCommand = 29;
constexpr int kManualIrisPauseMs = 75;

// Returns true when the caller must stop. Both handlers ask this before looking at FlashCapture,
// so the lock holds back the stored flash level as well as the camera commands.
bool Locked(const settings::SettingsRecord& record, BrightnessView& view) {
  if (record.Lock_Iris != 1) return false;
  view.Message(QT_TRANSLATE_NOOP("Messages", "Iris is Locked, see Administrator"),
               QT_TRANSLATE_NOOP("Messages", "Notice"));
  return true;
}

// A stored level below the range is raised first, so a step from it lands
// inside the range. Each direction clamps only the bound it moves towards: a
// level stored above 32 comes down one step at a time with DARKER.
void StepFlashLevel(settings::SettingsRecord& record, int step, BrightnessView& view) {
  // A stored -3 is raised to 0, and a step of -1 is then held at 0. A stored 40 becomes 32 with
  // IRIS but 39 with DARKER.
  int level = record.FlashIrisLevel < kMinFlashIrisLevel ? kMinFlashIrisLevel : record.FlashIrisLevel;
  level += step;
  if (step < 0 && level < kMinFlashIrisLevel) level = kMinFlashIrisLevel;
  if (step > 0 && level > kMaxFlashIrisLevel) level = kMaxFlashIrisLevel;
  record.FlashIrisLevel = level;
  view.UpdateDistanceText();
}

void EnsureManualIris(int& manualIris) {
  if (manualIris != 0) return;
  ptz::Command(kManualIrisCommand);
  // The pause keeps command 29 apart from command 27, which Iris sends straight afterwards.
  platform::Sleep(kManualIrisPauseMs);
  manualIris = 1;
}

}  // namespace

void Darker(settings::SettingsRecord& record, int cameraType, int& manualIris, BrightnessView& view) {
  if (Locked(record, view)) return;
  if (record.FlashCapture != 0) {
    StepFlashLevel(record, -1, view);
    return;
  }
  if (cameraType >= 2) {
    ptz::Command(kDarkerCommand);
  } else {
    EnsureManualIris(manualIris);
  }
}

void Iris(settings::SettingsRecord& record, int cameraType, int& manualIris, BrightnessView& view) {
  if (Locked(record, view)) return;
  if (record.FlashCapture != 0) {
    StepFlashLevel(record, +1, view);
    return;
  }
  if (cameraType >= 2) {
    ptz::Command(kIrisCommand);
  } else {
    EnsureManualIris(manualIris);
    ptz::Command(kOpenIrisCommand);
  }
}

void FlashOff(std::string& distanceText, BrightnessView& view) {
  view.TakeControls();
  view.FocusControl(kFocusSinkButton);
  view.SetControlText(settings::kBrightnessGroupId, BrightnessCaption(0));
  // Set before PutControls, which writes this text into the window; set later, the old distance
  // would stay on display.
  distanceText = "NA";
  view.PutControls();
}

void FlashOn(BrightnessView& view) {
  view.TakeControls();
  view.FocusControl(kFocusSinkButton);
  view.SetControlText(settings::kBrightnessGroupId, BrightnessCaption(1));
  view.UpdateDistanceText();
  view.PutControls();
}

std::string_view BrightnessCaption(int flashCapture) {
  return flashCapture == 1 ? QT_TRANSLATE_NOOP("MainWindow", "Flash Brightness")
                           : QT_TRANSLATE_NOOP("MainWindow", "Live Brightness");
}

}  // namespace adjust
