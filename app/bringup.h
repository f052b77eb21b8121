// The camera side of the main window's start-up and close: opening the
// camera and setting up the stream, the bring-up checks and settings, the
// camera-type detection and the flash zone. Plain functions over the camera
// link; what they tell the operator goes through Prompts.
#ifndef TORVANE_APP_BRINGUP_H
#define TORVANE_APP_BRINGUP_H

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace app {

// Message boxes with an OK button, and beeps.
class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void Message(std::string_view text, std::string_view caption) = 0;
  virtual void Beep(int frequency, int ms) = 0;
};

inline constexpr int kExitNoCamera = 1;
inline constexpr int kExitUnknownCamera = 2;

// The camera the station was started on ("the simulated camera", a device
// path), for what the start-up tells on standard error.
void SetCameraDescription(std::string description);
const std::string& CameraDescription();

// CamOpen; on failure "Failure to start device" / "Error 0" and exit code 1,
// otherwise 0. The failure also goes to standard error with the camera and
// the system's reason.
int OpenCamera(Prompts& prompts);

// Whether the open camera still answers a request (false once it is gone).
bool CameraAnswers();

// During the start-up, a camera that stopped answering is a missing camera,
// not an unknown one: it is told ("Failure to start device" / "Error 0",
// and on standard error), the link closed, and kExitNoCamera returned; 0
// while it answers.
int EndIfCameraLost(Prompts& prompts);

// Standard error lines of the start-up, naming the camera: a box it shows,
// and why it ends.
void LogStartup(std::string_view text);
void LogStartupFailure(std::string_view reason);

// Register 23 on and the 640 x 480 compressed stream in 24-bit BGR, quality
// 75, streaming on.
void SetUpStream();

// Controller ready (at most ten commands 137), auto focus (at most ten tries),
// live colour, picture settings, flash base gains and the zoom restore.
struct FlashBase {
  int red = 0;
  int blue = 0;
};
FlashBase BringUpCamera(const settings::SettingsRecord& record, Prompts& prompts);

// One detection run: the model code's camera type (0 unrecognised); model 64
// shows the enhanced-zoom message.
int DetectCameraType(Prompts& prompts);

// The bring-up again on a camera that went away: the link closed and opened,
// the stream set up, the camera settings and the zoom restored, the type
// detected; nothing is shown or beeped. The camera type and flash base, or
// nullopt when no camera could be opened or recognised (the link is then
// left closed).
struct Reconnected {
  int cameraType = 0;
  FlashBase base;
};
std::optional<Reconnected> ReconnectCamera(const settings::SettingsRecord& record);

// The flash zone for a level at start-up; `current` for types other than 3,
// 4 and 5 or a level outside 0..32.
int InitialFlashZone(int cameraType, int flashIrisLevel, int current);

// The camera's part of the close: the zoom position read back into the
// record, then the camera closed.
void CloseCamera(settings::SettingsRecord& record);

}  // namespace app

#endif  // TORVANE_APP_BRINGUP_H
