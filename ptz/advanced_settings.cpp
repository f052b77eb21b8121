/*
 * Applies the page's actions to the settings record and, where needed, to the camera. A command's
 * argument goes into ARG before the command code is sent, because the code is what makes the
 * controller act on it. Callers pass in the record and the remembered zoom position, so no state
 * is kept here between calls.
 */
#include "ptz/advanced_settings.h"

#include <algorithm>

#include "platform/clock.h"
#include "ptz/controller.h"
#include "ptz/picture_settings.h"

namespace ptz {

namespace {
constexpr int kAutoFocusOn = 9, kAutoFocusOff = 10;
// These are command codes. The same numbers also occur in kCodes below, but there they are
// arguments: Aperature 3 puts 147 into ARG and then sends command 151.
constexpr int kBrightness = 147, kContrast = 148, kSharpness = 151;
constexpr int kDefaultBrightness = 124, kDefaultContrast = 64;
}  // namespace

std::optional<int> UpDownAperatureCode(int aperature) {
  static constexpr int kCodes[] = {144, 151, 149, 147, 145};
  if (aperature < 0 || aperature > 4) return std::nullopt;
  return kCodes[aperature];
}

AdvancedValues OpenAdvanced(settings::SettingsRecord& record) {
  if (record.Sharpness < 0 || record.Sharpness > 3) record.Sharpness = 1;
  // The lower limit is 1 although StepAperature can go down to 0, so a 0 left in the record turns
  // into 3 at the next opening.
  if (record.Aperature < 1 || record.Aperature > 4) record.Aperature = 3;
  AdvancedValues shown;
  shown.aperature = record.Aperature;
  shown.sharpness = record.Sharpness;
  Command(record.AutoFocus == 1 ? kAutoFocusOn : kAutoFocusOff);
  shown.liveCapture = record.LiveCapture;
  shown.lockZoom = record.Lock_Zoom;
  shown.lockIris = record.Lock_Iris;
  shown.colorLock = record.ColorCorrectionLock;
  // Any nonzero Interface is shown as 1; the record itself is not corrected.
  shown.interfaceMode = record.Interface == 0 ? 0 : 1;
  return shown;
}

void ReadFineZoom(int& fineZoom) {
  // ARG carries both the argument and the answer, so it is cleared before the request and read
  // only after the second pause, which gives the controller time to reply.
  SetArg(0);
  platform::Sleep(100);
  Command(kReportZoom);
  platform::Sleep(250);
  ReadArg(fineZoom);
}

void StepAperature(int step, settings::SettingsRecord& record) {
  if (step == -1) {
    record.Aperature = std::max(record.Aperature - 1, 0);
  } else {
    ++record.Aperature;
    // Repeated steps up from 3 give 4, 3, 4, 3, since 5 falls back to 3.
    if (record.Aperature > 4) record.Aperature = 3;
  }
  const std::optional<int> code = UpDownAperatureCode(record.Aperature);
  if (!code) return;  // no code to send for a value the page never shows
  SetArg(*code);
  platform::Sleep(20);
  Command(kSharpness);
  platform::Sleep(20);
}

void StepSharpness(int step, settings::SettingsRecord& record) {
  record.Sharpness = step == -1 ? std::max(record.Sharpness - 1, 0) : std::min(record.Sharpness + 1, 3);
}

void FineZoom(int delta, int& fineZoom, settings::SettingsRecord& record) {
  // Starts from the camera's own position, so zooming done elsewhere is counted: at 3000 a delta
  // of 200 drives to 3200. After a failed read the last known position is the base.
  ReadFineZoom(fineZoom);
  fineZoom += delta;
  record.ZoomAutoPosition = fineZoom;
  SetArg(fineZoom);
  Command(kZoomTo);
}

void AdvancedDefaults(settings::SettingsRecord& record, AdvancedValues& shown) {
  record.Brightness = kDefaultBrightness;
  SetArg(record.Brightness);
  Command(kBrightness);
  record.Contrast = kDefaultContrast;
  SetArg(record.Contrast);
  Command(kContrast);
  // Record and shown values are set together so that the page can display them without being
  // reopened.
  shown.sharpness = record.Sharpness = record.DefaultSharpness;
  shown.aperature = record.Aperature = record.DefaultAperature;
  // A default without a code leaves the camera's sharpness alone, as
  // ApplyPictureSettings does.
  if (const std::optional<int> code = AperatureCode(record.Aperature)) {
    SetArg(*code);
    Command(kSharpness);
  }
}

}  // namespace ptz
