// What the "Flesh Tones" page does to the settings and the camera, apart from
// its controls: the page shows a FleshTonesValues and hands each choice here.
#ifndef TORVANE_ADJUST_FLESH_TONES_H
#define TORVANE_ADJUST_FLESH_TONES_H

#include "settings/settings_store.h"

namespace adjust {

enum class ColourSpin { kLiveRed, kLiveBlue, kLiveColour, kFlashRed, kFlashBlue, kFlashColour };

struct SpinRange {
  int minimum;
  int maximum;
};
SpinRange RangeOf(ColourSpin spin);

// The page's state: the six values shown, the three radio groups and which
// spins take input.
struct FleshTonesValues {
  int liveRed = 0;
  int liveBlue = 0;
  int liveColour = 0;
  int flashRed = 0;
  int flashBlue = 0;
  int flashColour = 0;
  int whiteBalance = 0;     // Auto_White
  int flashCorrection = 0;  // Flash_Color_Correction
  int speed = 0;            // PTZSpeed
  bool liveOffsetsEnabled = true;   // Live Red and Live Blue
  bool flashOffsetsEnabled = true;  // Flash Red and Flash Blue
  bool liveColourEnabled = true;
  bool operator==(const FleshTonesValues&) const = default;
};

// Opening the page: cameras below type 3 get no red and blue offsets unless
// white balance is held; automatic white balance clears the live offsets.
// Sends nothing.
FleshTonesValues OpenFleshTones(settings::SettingsRecord& record, int cameraType);

// One step of a spin to `value` (kept within the spin's range): stored, and
// the live ones sent at once (red: ARG + 142, blue: ARG2 + 143, colour:
// ARG + 146, no pauses).
void StepColourSpin(ColourSpin spin, int value, settings::SettingsRecord& record, FleshTonesValues& shown);

// "Auto White": command 7, 200 ms; live offsets 0 and locked, ChromaLevel 72
// (not sent).
void ChooseAutoWhite(settings::SettingsRecord& record, FleshTonesValues& shown);

// "Manual": measures the camera's gains and holds them less the live offsets
// shown, so that gain plus offset stays what the camera had; command 12, 50 ms.
void ChooseManualWhite(settings::SettingsRecord& record, FleshTonesValues& shown);

// "Page Defaults": automatic white balance (command 7, 200 ms), the default
// colour levels and flash offsets, 100 ms, FlashDelay 500. Speed and flash
// correction stay.
void FleshTonesDefaults(settings::SettingsRecord& record, FleshTonesValues& shown);

}  // namespace adjust

#endif  // TORVANE_ADJUST_FLESH_TONES_H
