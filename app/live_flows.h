// What runs on the live picture between the operator's presses and the
// photograph: "Frame the face" (F, "&Frame"), "Capture when ready" (R, its button),
// the photograph a badge program asks for, and the notes over the preview.
// The main window forwards its messages, keys and frame ticks here and does
// nothing of these flows itself; what the flows need of it is LiveWindow.
#ifndef TORVANE_APP_LIVE_FLOWS_H
#define TORVANE_APP_LIVE_FLOWS_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/badge_requests.h"
#include "app/framing_control.h"
#include "app/photo_notice.h"
#include "app/ready_control.h"
#include "capture/capture_sequence.h"
#include "platform/ui/message.h"
#include "platform/ui/overlay.h"

namespace app {

// The main window as the flows see it.
class LiveWindow {
 public:
  virtual ~LiveWindow() = default;
  // The live picture is on the screen: no review, the preview running, the camera not lost.
  virtual bool LiveShown() const = 0;
  virtual bool InReview() const = 0;
  // Pictures come and the first one was read: a badge program's photograph finds a frame.
  virtual bool LiveForCalls() const = 0;
  // A badge program's call shows the window first if it is hidden.
  virtual void ShowForCall() = 0;
  virtual void RedrawPreview() = 0;
  virtual bool WindowHostRegistered() const = 0;
  // The close has begun: the camera is, or is about to be, closed.
  virtual bool Closing() const = 0;
};

// What the badge-program service hears: how each photograph, framing and
// wait ends, and the close.
class StationEvents {
 public:
  virtual ~StationEvents() = default;
  virtual void CaptureEnded(const capture::CaptureEnd& end) = 0;
  virtual void FramingEnded(framing::Outcome outcome) = 0;
  // A "When ready" that ended without a photograph (one taken ends in CaptureEnded).
  virtual void ReadyEnded(const capture::ReadyEnd& end) { (void)end; }
  virtual void Closing() = 0;
};

class LiveFlows : public BadgeDesk {
 public:
  // `notice`: the capture's own notes ("Saved E-1042.jpg"), shown before the flows'.
  LiveFlows(LiveWindow& window, settings::SettingsRecord& record, const int& cameraType,
            ptz::AutoPositioner& aim, capture::CaptureSequence& capture, const PhotoNotice& notice,
            std::function<void(std::string_view)> log);

  FramingControl& Framing() { return framing_; }
  ReadyControl& Ready() { return ready_; }
  void SetEvents(StationEvents* events) { events_ = events; }
  void CaptureEnded(const capture::CaptureEnd& end);
  void Closing();

  // A message to the window: true when the flows spent it. The operator's
  // hand stops a running framing or wait; "&Frame" and "Capture when &ready"
  // start them; the capture's buttons and sliders go to the capture.
  bool Hand(const ui::Message& message);
  // A key, before the window's own: true when spent (F, R, or the key that
  // stopped a running framing or wait as F or R).
  bool Key(const ui::KeyMessage& key);
  // Nothing in the review, while the camera is lost, or for a camera without measured moves.
  bool StartFraming();
  // Nor with a photograph under way. timeoutMs 0: the settings' time.
  bool StartReady(int64_t timeoutMs = 0, std::string path = {});

  // One tick's frame read into `bits` (ok: it came).
  void FrameRead(const uint8_t* bits, bool ok, int64_t nowMs);
  // A press on the preview takes the camera back from the framing.
  void PreviewPressed();
  // The live picture stops (window hidden) or gives way to the review.
  void LiveStopped();
  void ReviewShown() { framing_.Pause(); }
  // The camera stopped delivering.
  void CameraLost();

  // What the preview paints and says over the live picture.
  std::vector<ui::GuideBand> Guide() const;
  std::string Note() const;
  std::string BusyNote() const { return notice_.TakingText(); }

  // BadgeDesk
  // Not before the first picture: a photograph asked for then would find no frame to take.
  bool Live() const override { return window_.LiveForCalls(); }
  bool CaptureBusy() const override { return capture_.Busy() || ready_.Running(); }
  const settings::SettingsRecord& Record() const override { return record_; }
  void TakePhotograph(const std::string& namedPath) override;
  bool FrameFace() override;
  bool CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) override;
  bool WindowHostRegistered() const override { return window_.WindowHostRegistered(); }

 private:
  // The operator took the camera back.
  void StopFraming();

  LiveWindow& window_;
  settings::SettingsRecord& record_;
  capture::CaptureSequence& capture_;
  const PhotoNotice& notice_;
  FramingControl framing_;
  ReadyControl ready_;
  // A press on "&Frame" stopped the framing: its click must not start it again.
  bool frameClickSpent_ = false;
  StationEvents* events_ = nullptr;
};

}  // namespace app

#endif  // TORVANE_APP_LIVE_FLOWS_H
