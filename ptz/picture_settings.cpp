/*
 * Sends brightness, contrast and sharpness to the controller, each as an argument, a short wait
 * and then the command that uses it, with sharpness first translated through a table of camera
 * codes.
 */
#include "ptz/picture_settings.h"

#include "platform/clock.h"
#include "ptz/controller.h"

namespace ptz {

std::optional<int> AperatureCode(int aperature) {
  static constexpr int kCodes[] = {144, 151, 150, 149, 147, 145};
  if (aperature < 0 || aperature > 5) return std::nullopt;
  return kCodes[aperature];
}

void ApplyPictureSettings(const settings::SettingsRecord& record) {
  SetArg(record.Brightness);
  platform::Sleep(50);
  Command(147);
  SetArg(record.Contrast);
  platform::Sleep(50);
  Command(148);
  if (const std::optional<int> code = AperatureCode(record.Aperature)) {
    SetArg(*code);
    platform::Sleep(50);
    Command(151);
  }
}

}  // namespace ptz
