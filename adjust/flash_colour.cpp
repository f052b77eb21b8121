/*
 * Works out the red and blue gains for a flash picture and sends them to the camera, and reads
 * back the gains the camera is using. Sending goes through FlashColourGains, which adds the stored
 * offsets and a table value picked by camera type and flash zone. Both directions pass values
 * through the controller's shared arguments, so the order of argument, command and pause matters.
 */
#include "adjust/flash_colour.h"

#include <array>

#include "platform/clock.h"
#include "ptz/controller.h"

namespace adjust {

using platform::Sleep;
using ptz::Command;

namespace {

using ZoneRow = std::array<int, 8>;

// Corrections added to the gains, one entry per flash zone; zone 1 is at index 0.
struct ZoneCorrection {
  ZoneRow red;
  ZoneRow blue;
};

constexpr ZoneCorrection kType5Fluorescent{{-1, -1, -2, -2, -2, -3, -4, -4},
                                           {+1, +3, +5, +7, +9, +16, +19, +22}};
constexpr ZoneCorrection kType3Fluorescent{{-1, -1, -1, -2, -2, -3, -3, -4},
                                           {+1, +3, +5, +7, +9, +13, +15, +17}};
constexpr ZoneCorrection kType4{{0, 0, 0, 0, 0, 0, 0, 0}, {+2, +3, +6, +8, +9, +10, +11, +11}};

// Null means no zone correction. The pointers refer to constants that live as long as the program,
// so nobody frees them.
const ZoneCorrection* CorrectionFor(int cameraType, int flashColorCorrection) {
  switch (cameraType) {
    case 3: return flashColorCorrection == 1 ? &kType3Fluorescent : nullptr;
    case 4: return &kType4;
    case 5: return flashColorCorrection == 1 ? &kType5Fluorescent : nullptr;
    default: return nullptr;
  }
}

// The register holds 16 bits; only the low byte is the gain.
uint8_t ReadGain(void (*read)(int&)) {
  int value = 0;  // stays 0 when the read fails
  read(value);
  return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

FlashGains FlashColourGains(const settings::SettingsRecord& record, int cameraType, int flashZone,
                            int baseRed, int baseBlue) {
  FlashGains gains{baseRed + record.RedFlashOffset, baseBlue + record.BlueFlashOffset};
  const ZoneCorrection* correction = CorrectionFor(cameraType, record.Flash_Color_Correction);
  // With type 5, correction 1 and zone 6, a base of 90/80 and offsets of 2/-5 give 92/75, then -3
  // and +16 make 89/91. The range test must come before the cast, because zone 0 would turn into a
  // huge index.
  if (correction && flashZone >= 1 && flashZone <= 8) {
    const auto i = static_cast<size_t>(flashZone - 1);
    gains.red += correction->red[i];
    gains.blue += correction->blue[i];
  }
  return gains;
}

void ApplyFlashColour(const settings::SettingsRecord& record, int cameraType, int flashZone, int baseRed,
                      int baseBlue) {
  const FlashGains gains = FlashColourGains(record, cameraType, flashZone, baseRed, baseBlue);
  Command(12);
  Sleep(50);
  ptz::SetArg(gains.red);
  Sleep(50);
  Command(142);
  Sleep(100);
  ptz::SetArg2(gains.blue);
  Sleep(50);
  Command(143);
  Sleep(100);
  // The colour level reuses the argument that carried the red gain, so it is set only after
  // command 142 has gone out.
  ptz::SetArg(record.FlashChromaLevel);
  Sleep(50);
  Command(146);
  Sleep(100);
}

MeasuredGains MeasureWhiteBalance() {
  MeasuredGains gains{0, 0};
  // Each gain is asked for twice; only the second answer is kept.
  Command(144);
  Sleep(30);
  // This answer is dropped on purpose. The second request gets a longer wait, 300 ms here and 150
  // ms for blue, before its answer is read.
  ReadGain(ptz::ReadArg);
  Sleep(30);
  Command(144);
  Sleep(300);
  gains.red = ReadGain(ptz::ReadArg);
  Sleep(30);
  Command(145);
  Sleep(30);
  ReadGain(ptz::ReadArg2);
  Sleep(30);
  Command(145);
  Sleep(150);
  gains.blue = ReadGain(ptz::ReadArg2);
  Sleep(30);
  return gains;
}

}  // namespace adjust
