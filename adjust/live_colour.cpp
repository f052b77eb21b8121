/*
 * Sends the stored live colour settings to the camera in one blocking run of commands and pauses.
 * Auto_White picks the path: automatic mode sends its command and the colour level, manual mode
 * the held gains and then the level.
 */
#include "adjust/live_colour.h"

#include "platform/clock.h"
#include "ptz/controller.h"

namespace adjust {

using platform::Sleep;
using ptz::Command;
using ptz::SetArg;
using ptz::SetArg2;

namespace {
// ARG = colour level, then command 146; the pauses differ between the modes.
void SendColourLevel(int level, int before, int after) {
  // The level goes into the same argument as the red gain, so it must follow the last command 142.
  SetArg(level);
  if (before > 0) Sleep(before);
  Command(146);
  if (after > 0) Sleep(after);
}
}  // namespace

void ApplyLiveColour(const settings::SettingsRecord& record) {
  Command(12);
  Sleep(200);
  if (record.Auto_White == 0) {
    Command(7);
    Sleep(150);
    SendColourLevel(record.ChromaLevel, 0, 0);
  } else if (record.Auto_White == 1) {
    // An offset of 6 on a lock gain of 85 sends 91, the same sum StepColourSpin sends.
    const int red = record.RedPreviewOffset + record.Red_Lock_Gain;
    for (int i = 0; i < 2; ++i) {
      SetArg(red);
      Sleep(100);
      Command(142);
      Sleep(50);
    }
    SetArg2(record.BluePreviewOffset + record.Blue_Lock_Gain);
    Sleep(100);
    Command(143);
    Sleep(50);
    SendColourLevel(record.ChromaLevel, 50, 100);
  }
}

}  // namespace adjust
