#include "app/camera_watch.h"

#include <algorithm>

#include "platform/clock.h"

namespace app {

void CameraWatch::LiveStarted() { failing_ = false; }

void CameraWatch::FrameRead(bool ok, int64_t now) {
  if (ok) {
    failing_ = false;
    seen_ = true;
    if (lost_) {
      lost_ = false;
      reopenedLast_ = false;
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
  ++reconnects_;
  const bool reopened = host_.Reconnect();
  // A camera that opens and is set up but still sends nothing costs the
  // window the bring-up's pauses each time: such attempts back off. One that
  // is not there at all costs nothing to look for.
  wait_ = reopened && reopenedLast_ ? std::min(2 * wait_, kLongestWaitMs) : kReconnectEveryMs;
  reopenedLast_ = reopened;
  // Counted from the attempt's end, so a long bring-up never runs back to back.
  nextReconnect_ = platform::NowMs() + wait_;
}

}  // namespace app
