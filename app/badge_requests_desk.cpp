/*
 * Passes the badge service's questions and orders on to the main window and its capture, ready and
 * framing parts. Each order shows a hidden window first and then starts its work.
 */
#include "app/badge_requests_desk.h"

#include "app/main_dialog.h"

namespace app {

bool StationDesk::Live() const { return dlg_.PicturesComing() && dlg_.Watch().PictureSeen(); }

bool StationDesk::CaptureBusy() const { return dlg_.Capture().Busy() || dlg_.Ready().Running(); }

const settings::SettingsRecord& StationDesk::Record() const { return dlg_.m_Settings; }

void StationDesk::TakePhotograph(const std::string& namedPath) {
  // The operator must see the photograph taken, and its review.
  if (!dlg_.IsShown()) dlg_.ShowForHost();
  // A running wait and framing are ended first, and the name is set before OnCapture starts the
  // photograph.
  dlg_.Ready().Interrupt();
  dlg_.Framing().StopForOperator();
  dlg_.Capture().NameNextPhoto(namedPath);
  dlg_.Capture().OnCapture();
}

bool StationDesk::FrameFace() {
  if (!dlg_.IsShown()) dlg_.ShowForHost();
  return dlg_.StartFraming();
}

bool StationDesk::CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) {
  if (!dlg_.IsShown()) dlg_.ShowForHost();
  return dlg_.StartReady(timeoutMs, namedPath);
}

}  // namespace app
