// Tells a camera that stopped delivering pictures from one that is merely
// between frames, and brings it back. The frame timer reports every read;
// after about a second without a good one the preview says so, and while
// none comes the camera is reconnected every two seconds (from the end of
// the last attempt). The first good frame ends it. No thread and no waiting of its own: it runs in the tick.
#ifndef TORVANE_APP_CAMERA_WATCH_H
#define TORVANE_APP_CAMERA_WATCH_H

#include <cstdint>
#include <string_view>

namespace app {

class CameraWatch {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // The preview's "No picture from the camera" on or off.
    virtual void ShowNoPicture(bool show) = 0;
    // One attempt to close, reopen and set up the camera; true when it is
    // open and set up again (pictures may still fail to come).
    virtual bool Reconnect() = 0;
    // One line for the log (standard error).
    virtual void Log(std::string_view line) = 0;
  };

  static constexpr int64_t kLostAfterMs = 1000;
  static constexpr int64_t kReconnectEveryMs = 2000;
  // Between attempts that set the camera up without pictures following.
  static constexpr int64_t kLongestWaitMs = 32000;

  explicit CameraWatch(Host& host) : host_(host) {}

  // The live picture (re)starts: time without reads (a hidden window, a
  // review) does not count as time without pictures.
  void LiveStarted();
  // The result of one frame read of the live picture, at `now` (ms).
  void FrameRead(bool ok, int64_t now);
  // False once the camera counts as lost, until a good frame arrives.
  bool PicturesComing() const { return !lost_; }
  // A good frame has come since the start (the first ticks only set up the preview).
  bool PictureSeen() const { return seen_; }
  int Reconnects() const { return reconnects_; }

 private:
  Host& host_;
  bool failing_ = false;
  bool seen_ = false;
  int64_t failingSince_ = 0;
  bool lost_ = false;
  int64_t nextReconnect_ = 0;
  int64_t wait_ = kReconnectEveryMs;
  bool reopenedLast_ = false;
  int reconnects_ = 0;
};

}  // namespace app

#endif  // TORVANE_APP_CAMERA_WATCH_H
