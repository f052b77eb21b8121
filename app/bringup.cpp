/*
 * Takes the camera link through opening, stream set-up, controller checks, restored settings and
 * closing. The functions pass no camera handle: they share one link, which must be open before the
 * stream set-up, the bring-up and the type detection. ReconnectCamera runs those same steps in
 * that order with silent prompts. Failed controller checks are told to the operator but do not
 * stop the bring-up.
 */
#include "app/bringup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "adjust/live_colour.h"
#include "camera/camera.h"
#include "capture/camera_types.h"
#include "platform/clock.h"
#include "ptz/controller.h"
#include "ptz/picture_settings.h"
#include "ptz/zoom_position.h"
#include "platform/text.h"

namespace app {

using platform::Sleep;

namespace {
constexpr int kProbeRegister = 23;  // the one the stream set-up writes first
std::string& Description() {
  // Created on first use, so a log line written before any description is set still has a name to
  // print.
  static std::string description = "the camera";
  return description;
}
}  // namespace

void SetCameraDescription(std::string description) { Description() = std::move(description); }
const std::string& CameraDescription() { return Description(); }

int OpenCamera(Prompts& prompts) {
  // Cleared so that an old value is not told as the reason, and copied right after the failure
  // because the printing may change it.
  errno = 0;
  if (CamOpen() != CAM_OK) {
    const int error = errno;
    // Told before the box, which may stay open long on a desk nobody watches.
    std::fprintf(stderr, "torvane-ptz: Failure to start device: %s: %s\n", Description().c_str(),
                 error != 0 ? std::strerror(error) : "no camera found");
    prompts.Message(QT_TRANSLATE_NOOP("Messages", "Failure to start device"), QT_TRANSLATE_NOOP("Messages", "Error 0"));
    return kExitNoCamera;
  }
  return 0;
}

void LogStartup(std::string_view text) {
  // A string_view need not end in a null, so its length is passed along with the pointer.
  std::fprintf(stderr, "torvane-ptz: start-up on %s: %.*s\n", Description().c_str(), static_cast<int>(text.size()),
               text.data());
}

void LogStartupFailure(std::string_view reason) {
  std::fprintf(stderr, "torvane-ptz: start-up failed on %s: %.*s\n", Description().c_str(),
               static_cast<int>(reason.size()), reason.data());
}

int EndIfCameraLost(Prompts& prompts) {
  // Returning 0 leaves the link open for the next step; a silent camera is told first and its link
  // closed last.
  if (CameraAnswers()) return 0;
  LogStartupFailure("the camera stopped answering during the start-up");
  prompts.Message(QT_TRANSLATE_NOOP("Messages", "Failure to start device"), QT_TRANSLATE_NOOP("Messages", "Error 0"));
  CamClose();
  return kExitNoCamera;
}

bool CameraAnswers() {
  // A register read reaches the device itself; a property may be answered from the link's own copy.
  uint16_t value = 0;
  return CamReadRegister(kProbeRegister, &value) == 0;
}

void SetUpStream() {
  CamSetProperty(PROP_REG23, 1, 4);
  Sleep(500);
  const struct {
    int property;
    int value;
  } steps[] = {
      {PROP_IMAGE_WIDTH, 640}, {PROP_IMAGE_HEIGHT, 480},       {PROP_WINDOW_WIDTH, 640},
      {PROP_WINDOW_HEIGHT, 480}, {PROP_REG31, 0},              {PROP_REG32, 0},
      {PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24}, {PROP_COMPRESSED, 1}, {PROP_QUALITY, 75},
      {PROP_STREAMING, 1},
  };
  // Written in table order: sizes and format come first and streaming is switched on last.
  for (const auto& s : steps) CamSetProperty(s.property, s.value, 4);
}

namespace {

constexpr int kControllerReady = 175;
constexpr int kAutoFocusOn = 2;
constexpr int kTries = 10;

void CheckControllerReady(Prompts& prompts) {
  int reply = 0;
  // Each try sends the command, waits 100 ms and reads the answer, so a controller that does not
  // report ready costs about a second before the beep and the box.
  for (int i = 0; i < kTries; ++i) {
    ptz::Command(137);
    Sleep(100);
    ptz::ReadArg2(reply);
    // The tenth reply is read but no longer looked at.
    if (i < kTries - 1 && reply == kControllerReady) return;
  }
  prompts.Beep(200, 500);
  prompts.Message(QT_TRANSLATE_NOOP("Messages", "Error 101 in Init_Camera"),
                  QT_TRANSLATE_NOOP("Messages", "Error 101"));
}

void CheckAutoFocus(Prompts& prompts) {
  int reply = 0;
  ptz::Command(170);
  Sleep(100);
  ptz::ReadArg(reply);
  Sleep(100);
  // The state is asked for before anything is changed, so a camera that already has auto focus on
  // is not sent command 9.
  if (reply == kAutoFocusOn) return;
  // Each try sends command 9, then asks for the state again. A try waits 205 ms in all, so ten of
  // them take about two seconds.
  for (int i = 0; i < kTries; ++i) {
    ptz::Command(9);
    Sleep(100);
    ptz::Command(170);
    Sleep(100);
    ptz::ReadArg(reply);
    Sleep(5);
    if (i < kTries - 1 && reply == kAutoFocusOn) return;
  }
  prompts.Message(QT_TRANSLATE_NOOP("Messages", "Auto Focus Off"), QT_TRANSLATE_NOOP("Messages", "OFF"));
  prompts.Beep(200, 500);
}

}  // namespace

FlashBase BringUpCamera(const settings::SettingsRecord& record, Prompts& prompts) {
  Sleep(50);
  CheckControllerReady(prompts);
  CheckAutoFocus(prompts);
  adjust::ApplyLiveColour(record);
  ptz::ApplyPictureSettings(record);
  // The base gains are fixed, red 210 and blue 155, and do not depend on the record.
  const FlashBase base{210, 155};
  ptz::RestoreZoomPosition(record);
  return base;
}

int DetectCameraType(Prompts& prompts) {
  const int model = capture::ReadModelCode();
  if (model == capture::kEnhancedZoomModel) {
    // The message only informs; the type is still looked up and returned.
    prompts.Message(QT_TRANSLATE_NOOP("Messages", "Enhanced Zoom Camera detected, Install Enhanced Zoom Software"),
                    QT_TRANSLATE_NOOP("Messages", "Software Version Probelem"));
  }
  return capture::CameraTypeForModel(model);
}

namespace {

// What the operator would be told at start-up stays unsaid while the station
// reconnects by itself: the preview already says that no picture comes.
class QuietPrompts : public Prompts {
 public:
  void Message(std::string_view, std::string_view) override {}
  void Beep(int, int) override {}
};

}  // namespace

std::optional<Reconnected> ReconnectCamera(const settings::SettingsRecord& record) {
  QuietPrompts quiet;
  CamClose();
  if (CamOpen() != CAM_OK) return std::nullopt;
  SetUpStream();
  Reconnected back;
  back.base = BringUpCamera(record, quiet);
  // The second run happens only when the first gave 0, so one unrecognised answer does not yet
  // fail the reconnection.
  for (int run = 0; run < 2 && back.cameraType == 0; ++run) back.cameraType = DetectCameraType(quiet);
  if (back.cameraType == 0) {
    CamClose();
    return std::nullopt;
  }
  return back;
}

int InitialFlashZone(int cameraType, int level, int current) {
  if (level < 0 || level > 32) return current;
  // Upper level of zones 1..7; above the last one is zone 8.
  static constexpr int kType3[7] = {11, 15, 18, 21, 24, 27, 29};
  static constexpr int kType45[7] = {7, 10, 13, 17, 20, 24, 28};
  const int* limits = nullptr;
  if (cameraType == 3) limits = kType3;
  else if (cameraType == 4 || cameraType == 5) limits = kType45;
  else return current;
  // The first limit not below the level gives the zone. Level 16 on type 3 passes 11 and 15 and
  // stops at 18, which is zone 3; on type 4 it stops at 17, which is zone 4. Level 30 passes all
  // seven limits and gives 8.
  for (int zone = 0; zone < 7; ++zone) {
    if (level <= limits[zone]) return zone + 1;
  }
  return 8;
}

void CloseCamera(settings::SettingsRecord& record) {
  // The zoom is asked from the camera, so this must come before the link is closed.
  ptz::QueryZoomPosition(record);
  CamClose();
}

}  // namespace app
