// The brightness buttons and the flash choice of the main window: with the
// flash off "DARKER" and "IRIS" step the camera's live exposure at once; with
// it on they step the flash iris level, sent only with a flash picture.
#ifndef TORVANE_ADJUST_BRIGHTNESS_H
#define TORVANE_ADJUST_BRIGHTNESS_H

#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace adjust {

inline constexpr int kDarkerButton = 1007;
inline constexpr int kIrisButton = 1008;
inline constexpr int kFlashOffRadio = 1026;
inline constexpr int kFlashOnRadio = 1027;
// The hidden push button that takes the focus away from the radios.
inline constexpr int kFocusSinkButton = 1037;

inline constexpr int kMinFlashIrisLevel = 0;
inline constexpr int kMaxFlashIrisLevel = 32;

// What these handlers need of the main window.
class BrightnessView {
 public:
  virtual ~BrightnessView() = default;
  // A modal box with an OK button; returns once it is closed.
  virtual void Message(std::string_view text, std::string_view caption) = 0;
  // Data exchange: controls into the record (the radios set FlashCapture),
  // and the record and distance text back into the controls.
  virtual void TakeControls() = 0;
  virtual void PutControls() = 0;
  virtual void FocusControl(int controlId) = 0;
  virtual void SetControlText(int controlId, std::string_view text) = 0;
  // The window's own refresh of the subject distance (and flash zone) from
  // FlashIrisLevel; it also redisplays the window's data.
  virtual void UpdateDistanceText() = 0;
};

// Camera types below 2 have no exposure steps of their own: the first press
// switches them to manual iris (command 29, 75 ms) and sets manualIris to 1;
// a flash capture puts manualIris back to 0. Types 2 and up get commands 5
// (DARKER) and 6 (IRIS). With Lock_Iris 1 only the lock message is shown.
void Darker(settings::SettingsRecord& record, int cameraType, int& manualIris, BrightnessView& view);
void Iris(settings::SettingsRecord& record, int cameraType, int& manualIris, BrightnessView& view);

// The radios: TakeControls brings the choice into FlashCapture; nothing is
// sent to the camera, the capture reads the choice when it runs. distanceText
// is the window's subject-distance text, put back by PutControls.
void FlashOff(std::string& distanceText, BrightnessView& view);
void FlashOn(BrightnessView& view);

// The caption of group 1095 for a FlashCapture value: "Flash Brightness" for
// 1, "Live Brightness" otherwise (as at start-up).
std::string_view BrightnessCaption(int flashCapture);

}  // namespace adjust

#endif  // TORVANE_ADJUST_BRIGHTNESS_H
