// The colour of flash pictures, sent just before the flash frame, and the
// reading of the camera's present white-balance gains.
#ifndef TORVANE_ADJUST_FLASH_COLOUR_H
#define TORVANE_ADJUST_FLASH_COLOUR_H

#include <cstdint>

#include "settings/settings_store.h"

namespace adjust {

struct FlashGains {
  int red;
  int blue;
  bool operator==(const FlashGains&) const = default;
};

// The base gains plus RedFlashOffset / BlueFlashOffset plus the zone's
// correction for the camera type (zones 1..8). Types 3 and 5 correct only
// with Flash_Color_Correction 1, type 4 always; other types and zones
// outside 1..8 get no zone correction.
FlashGains FlashColourGains(const settings::SettingsRecord& record, int cameraType, int flashZone,
                            int baseRed, int baseBlue);

// Command 12, 50 ms; then the red gain, the blue gain and FlashChromaLevel,
// each with its pauses (about 500 ms in all).
void ApplyFlashColour(const settings::SettingsRecord& record, int cameraType, int flashZone, int baseRed,
                      int baseBlue);

struct MeasuredGains {
  uint8_t red;
  uint8_t blue;
  bool operator==(const MeasuredGains&) const = default;
};

// Asks for each gain twice and keeps the low byte of the second answer; a
// failed read gives 0.
MeasuredGains MeasureWhiteBalance();

}  // namespace adjust

#endif  // TORVANE_ADJUST_FLASH_COLOUR_H
