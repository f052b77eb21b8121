// The main window as the badge-program service sees it: what a call may
// ask of it, and the events the service hears back.
#ifndef TORVANE_APP_BADGE_REQUESTS_DESK_H
#define TORVANE_APP_BADGE_REQUESTS_DESK_H

#include <string>

#include "app/badge_requests.h"
#include "app/ready_control.h"

namespace app {

class CKAPLOR09Dlg;

// How each photograph and framing ends, and the close.
class DeskEvents {
 public:
  virtual ~DeskEvents() = default;
  virtual void CaptureEnded(const capture::CaptureEnd& end) = 0;
  virtual void FramingEnded(framing::Outcome outcome) = 0;
  // A "When ready" that ended without a photograph (one taken ends in CaptureEnded).
  virtual void ReadyEnded(const ReadyEnd& end) { (void)end; }
  virtual void Closing() = 0;
};

class StationDesk : public BadgeDesk {
 public:
  explicit StationDesk(CKAPLOR09Dlg& dlg) : dlg_(dlg) {}

  // Not before the first picture: a photograph asked for then would find no frame to take.
  bool Live() const override;
  bool CaptureBusy() const override;
  const settings::SettingsRecord& Record() const override;
  void TakePhotograph(const std::string& namedPath) override;
  bool FrameFace() override;
  bool CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) override;

  // Who hears the events; nullptr while nobody.
  void SetEvents(DeskEvents* events) { events_ = events; }
  DeskEvents* Events() const { return events_; }

 private:
  CKAPLOR09Dlg& dlg_;
  DeskEvents* events_ = nullptr;
};

}  // namespace app

#endif  // TORVANE_APP_BADGE_REQUESTS_DESK_H
