/*
 * Keeps the flesh tones settings, the values shown on the page and the camera in step.
 * OpenFleshTones fills the shown values from the record; after that each change writes both, and
 * live changes may also send commands. Automatic white balance holds the live offsets at 0, while
 * manual white balance stores lock gains to which later live steps add their offset.
 */
#include "adjust/flesh_tones.h"

#include <algorithm>

#include "adjust/flash_colour.h"
#include "platform/clock.h"
#include "ptz/controller.h"

namespace adjust {

using platform::Sleep;
using ptz::Command;

namespace {
constexpr int kAutoWhiteBalance = 7, kControllerReady = 12;
constexpr int kRedGain = 142, kBlueGain = 143, kColourLevel = 146;
constexpr int kAutoWhiteChroma = 72;

// Automatic white balance on, live offsets cleared and locked.
void AutoWhiteOn(settings::SettingsRecord& record, FleshTonesValues& shown) {
  // Auto_White 0 is the automatic mode and 1 the manual one, the reverse of what the name
  // suggests.
  record.Auto_White = 0;
  shown.whiteBalance = 0;
  Command(kAutoWhiteBalance);
  Sleep(200);
  record.RedPreviewOffset = 0;
  record.BluePreviewOffset = 0;
  shown.liveRed = 0;
  shown.liveBlue = 0;
  shown.liveOffsetsEnabled = false;
}
}  // namespace

// The default covers live red, live blue and flash red; flash blue reaches further up, to 50.
SpinRange RangeOf(ColourSpin spin) {
  switch (spin) {
    case ColourSpin::kLiveColour:
    case ColourSpin::kFlashColour: return {20, 100};
    case ColourSpin::kFlashBlue: return {-25, 50};
    default: return {-25, 25};
  }
}

FleshTonesValues OpenFleshTones(settings::SettingsRecord& record, int cameraType) {
  FleshTonesValues shown;
  shown.flashColour = record.FlashChromaLevel;
  shown.liveColour = record.ChromaLevel;
  // The flash offsets stay at their initial 0 on the page while the record keeps its own values.
  if (cameraType < 3) {
    shown.flashOffsetsEnabled = false;
    shown.liveOffsetsEnabled = false;
  } else {
    shown.flashRed = record.RedFlashOffset;
    shown.flashBlue = record.BlueFlashOffset;
    shown.liveRed = record.RedPreviewOffset;
    shown.liveBlue = record.BluePreviewOffset;
  }
  shown.speed = record.PTZSpeed;
  shown.whiteBalance = record.Auto_White;
  // This comes after the camera type test and overrides it for the live offsets. A type 2 camera
  // with Auto_White 1 and a red offset of 4 shows 4 and takes input, though its flash offsets stay
  // disabled. Another Auto_White value leaves the result of the type test standing.
  if (record.Auto_White == 0) {
    record.RedPreviewOffset = 0;
    record.BluePreviewOffset = 0;
    shown.liveRed = 0;
    shown.liveBlue = 0;
    shown.liveOffsetsEnabled = false;
  } else if (record.Auto_White == 1) {
    shown.liveRed = record.RedPreviewOffset;
    shown.liveBlue = record.BluePreviewOffset;
    shown.liveOffsetsEnabled = true;
  }
  shown.flashCorrection = record.Flash_Color_Correction;
  return shown;
}

void StepColourSpin(ColourSpin spin, int value, settings::SettingsRecord& record, FleshTonesValues& shown) {
  const SpinRange range = RangeOf(spin);
  // The page passes position plus step, which can overrun the range: live red at 25 stepped up
  // arrives as 26 and is stored as 25.
  value = std::clamp(value, range.minimum, range.maximum);
  switch (spin) {
    case ColourSpin::kLiveRed:
      shown.liveRed = record.RedPreviewOffset = value;
      ptz::SetArg(record.RedPreviewOffset + record.Red_Lock_Gain);
      Command(kRedGain);
      break;
    case ColourSpin::kLiveBlue:
      shown.liveBlue = record.BluePreviewOffset = value;
      ptz::SetArg2(record.BluePreviewOffset + record.Blue_Lock_Gain);
      Command(kBlueGain);
      break;
    case ColourSpin::kLiveColour:
      shown.liveColour = record.ChromaLevel = value;
      ptz::SetArg(record.ChromaLevel);
      Command(kColourLevel);
      break;
    // The flash spins are only stored; ApplyFlashColour uses them when a flash picture is
    // prepared.
    case ColourSpin::kFlashRed: shown.flashRed = record.RedFlashOffset = value; break;
    case ColourSpin::kFlashBlue: shown.flashBlue = record.BlueFlashOffset = value; break;
    case ColourSpin::kFlashColour: shown.flashColour = record.FlashChromaLevel = value; break;
  }
}

void ChooseAutoWhite(settings::SettingsRecord& record, FleshTonesValues& shown) {
  AutoWhiteOn(record, shown);
  record.ChromaLevel = kAutoWhiteChroma;
  shown.liveColour = kAutoWhiteChroma;
  shown.liveColourEnabled = true;
}

void ChooseManualWhite(settings::SettingsRecord& record, FleshTonesValues& shown) {
  record.Auto_White = 1;
  shown.whiteBalance = 1;
  const MeasuredGains measured = MeasureWhiteBalance();
  // Measured 90 with an offset of 5 shown stores 85, so a later step to 6 sends 91. Without the
  // subtraction the offset would count twice. The result may be negative: a failed read gives 0
  // and stores -5.
  record.Red_Lock_Gain = measured.red - shown.liveRed;
  record.Blue_Lock_Gain = measured.blue - shown.liveBlue;
  Command(kControllerReady);
  Sleep(50);
  shown.liveOffsetsEnabled = true;
}

void FleshTonesDefaults(settings::SettingsRecord& record, FleshTonesValues& shown) {
  // Runs first because it clears the live offsets and returns to automatic mode; the colour level
  // and flash values are then taken from the stored defaults.
  AutoWhiteOn(record, shown);
  record.ChromaLevel = record.DefaultChromaPreviewLevel;
  shown.liveColour = record.ChromaLevel;
  shown.liveColourEnabled = true;
  Sleep(100);
  record.RedFlashOffset = record.DefaultRedFlashOffset;
  record.BlueFlashOffset = record.DefaultBlueFlashOffset;
  record.FlashChromaLevel = record.DefaultChromaFlashLevel;
  shown.flashRed = record.RedFlashOffset;
  shown.flashBlue = record.BlueFlashOffset;
  shown.flashColour = record.FlashChromaLevel;
  record.FlashDelay = 500;
}

}  // namespace adjust
