#include "app/camera_watch.h"

namespace app {

void CameraWatch::LiveStarted() { failing_ = false; }

void CameraWatch::FrameRead(bool ok, int64_t now) {
  if (ok) {
    failing_ = false;
    if (lost_) {
      lost_ = false;
      host_.ShowNoPicture(false);
      host_.Log("the camera is back: pictures are coming again");
    }
    return;
  }
  if (!failing_) {
    failing_ = true;
    failingSince_ = now;
  }
  if (!lost_) {
    if (now - failingSince_ < kLostAfterMs) return;
    lost_ = true;
    nextReconnect_ = now;
    host_.ShowNoPicture(true);
    host_.Log("no picture from the camera for a second: reconnecting every 2 s");
  }
  if (now < nextReconnect_) return;
  nextReconnect_ = now + kReconnectEveryMs;
  ++reconnects_;
  host_.Reconnect();
}

}  // namespace app
