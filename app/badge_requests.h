// The badge-program service's calls, apart from the bus that carries them:
// whether a call may go ahead, the file a subject's photograph goes to, and
// the reply once the station is done. bus_service.cpp only converts to and
// from D-Bus.
#ifndef TORVANE_APP_BADGE_REQUESTS_H
#define TORVANE_APP_BADGE_REQUESTS_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_sequence.h"
#include "capture/ready_watch.h"
#include "framing/framing_loop.h"
#include "settings/settings_store.h"

namespace app {

// Error names under org.torvane.PtzStation1.Error.
inline constexpr char kBadSubject[] = "BadSubject", kNoCamera[] = "NoCamera", kBusy[] = "Busy",
                      kCancelled[] = "Cancelled", kNotSaved[] = "NotSaved", kCannotFrame[] = "CannotFrame",
                      kNotReady[] = "NotReady";

struct BusError {
  std::string name;  // one of the names above
  std::string text;  // for the caller's user: what happened and what to do
};

// A call's reply: its values, or an error.
struct BusReply {
  std::optional<BusError> error;
  std::vector<std::string> values;
};
using ReplyTo = std::function<void(const BusReply&)>;

// What the service needs of the station (the main window).
class BadgeDesk {
 public:
  virtual ~BadgeDesk() = default;
  // A picture is coming from the camera.
  virtual bool Live() const = 0;
  // A photograph is being taken or reviewed.
  virtual bool CaptureBusy() const = 0;
  virtual const settings::SettingsRecord& Record() const = 0;
  // "&CAPTURE", the photograph to `namedPath` if it goes to a file; the
  // window is shown first if hidden. The end comes to CaptureEnded.
  virtual void TakePhotograph(const std::string& namedPath) = 0;
  // "Frame the face", the window shown first if hidden; false when this
  // camera cannot be framed. The end comes to FramingEnded.
  virtual bool FrameFace() = 0;
  // A window-message host is registered (it switched the output to the clipboard).
  virtual bool WindowHostRegistered() const { return false; }
  // "When ready" with the photograph to `namedPath`, the window shown first
  // if hidden; timeoutMs 0: the settings' time. False when it cannot start.
  // A photograph's end comes to CaptureEnded, a wait that ends without one
  // to ReadyEnded.
  virtual bool CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) = 0;
};

// 1 to 64 of letters, digits, '-', '_', '.', not starting with '.': a file
// name, never a path.
bool ValidSubject(std::string_view subject);

// The file a subject's photograph goes to: <subject>.jpg or <subject>.BMP in
// the folder of the file settings (the folder names are typed into, or the
// fixed name's folder); with the clipboard as the output, <subject>.jpg
// there as well when a window-message host switched it (`forHost`), which
// gets it on the clipboard too; empty (the clipboard only) otherwise, or
// when the file settings name no folder.
std::string SubjectPath(const settings::SettingsRecord& record, std::string_view subject, bool forHost = true);

// A delivered photograph, for the PhotoDelivered signal.
struct Delivery {
  std::string path, subject, report;
};

class BadgeRequests {
 public:
  explicit BadgeRequests(BadgeDesk& desk) : desk_(desk) {}

  // Capture(subject) -> (path, report). An error is replied at once; a
  // photograph is replied to when it is delivered or not.
  void Capture(std::string_view subject, ReplyTo reply);
  // CaptureWhenReady(subject, timeout_ms) -> (path, report): as Capture,
  // once the subject is ready; NotReady naming the checks that kept failing.
  void CaptureWhenReady(std::string_view subject, uint32_t timeoutMs, ReplyTo reply);
  // Frame() -> (outcome), replied to when the framing ends.
  void Frame(ReplyTo reply);

  // The station's events. A delivered photograph, taken at the desk or for a
  // call, is returned for the signal.
  std::optional<Delivery> CaptureEnded(const capture::CaptureEnd& end);
  void FramingEnded(framing::Outcome outcome);
  // A wait that ended without a photograph: gave up, stopped, or the camera lost.
  void ReadyEnded(const capture::ReadyEnd& end);
  void ReadyEnded(bool gaveUp, const std::vector<std::string>& keptFailing) {
    using R = capture::ReadyEnd::Result;
    ReadyEnded(capture::ReadyEnd{gaveUp ? R::kGaveUp : R::kStopped, {}, keptFailing});
  }
  // The window closes: whatever waits is cancelled.
  void Closing();

 private:
  // Replies an error for a call that cannot go ahead: a bad subject, busy, no camera.
  bool Refused(std::string_view subject, const ReplyTo& reply);
  // A photograph or framing under way, at the desk or for a call.
  bool Busy() const { return desk_.CaptureBusy() || capture_ || frame_; }

  BadgeDesk& desk_;
  std::optional<ReplyTo> capture_;
  std::string subject_;
  std::optional<ReplyTo> frame_;
  bool ready_ = false;  // capture_ waits for "When ready"
};

}  // namespace app

#endif  // TORVANE_APP_BADGE_REQUESTS_H
