// "Frame the face": a closed loop that turns and zooms the camera until the
// face meets the framing geometry. It runs on the frame tick, one step per
// tick, so the window stays live and any key, button or click can stop it.
// Each round looks at a detection made on a frame taken after the camera
// stopped moving, then turns (damped, so it never overshoots) and zooms by
// the gain tables; two looks in a row with every band met end it.
//
// A start without a face in view (zoomed in on part of one, or pointing past
// the subject) is searched from: the zoom steps out, then at the widest the
// camera looks left, right, up and down, a little further each time, until a
// face is seen (and framed) or the search's time is up.
#ifndef TORVANE_FRAMING_FRAMING_LOOP_H
#define TORVANE_FRAMING_FRAMING_LOOP_H

#include <cstdint>
#include <optional>
#include <string_view>

#include "face/face.h"
#include "framing/geometry.h"

namespace framing {

// What the loop drives, in the picture's own terms.
class FramingCamera {
 public:
  virtual ~FramingCamera() = default;
  // The zoom position now (controller units).
  virtual int ReadZoom() = 0;
  // Controller units one picture pixel spans at a zoom position; 0 unknown.
  virtual double GainAt(int zoom) const = 0;
  virtual int ZoomMin() const = 0;
  virtual int ZoomMax() const = 0;
  // One relative move that brings what is `right` and `up` picture pixels
  // from the middle to the middle, at the given zoom's gain.
  virtual void Turn(double right, double up, int zoom) = 0;
  virtual void ZoomTo(int position) = 0;
  // Every motor stops at once.
  virtual void StopAll() = 0;
  // The clock the frames are stamped with (the commands above may take time).
  virtual int64_t NowMs() const = 0;
};

enum class Outcome { kNone, kFramed, kNoFace, kCloser, kBack, kStopped };
// Why a framing stopped, for the log: the operator, the time or rounds used
// up, a camera held at a limit, a camera the gain tables do not cover.
enum class StopReason { kNone, kOperator, kTime, kRounds, kLimit, kNoGain, kSearched };
std::string_view StopReasonText(StopReason reason);
// The line shown over the preview for an outcome ("" for kNone).
std::string_view OutcomeText(Outcome outcome);

struct LoopLimits {
  int rounds = 6;
  int64_t timeMs = 5000;
  // A look counts only on a frame this long after the last commands, so the
  // motors have started and the picture's stillness means they stopped.
  int64_t settleMs = 200;
  // Consecutive looks without a face before the face is called lost.
  int misses = 3;
  // Share of each measured offset a turn corrects: short of the target, so a
  // turn never overshoots on a camera whose gain runs a little high.
  double damping = 0.9;
  // A round must take at least this share off the error, or the camera is
  // held at a limit. Small: a zoom lens moves in steps, and a round may
  // overshoot the head's band a little before the next one settles it.
  double progress = 0.05;
  // The loop ends only when the face stands this share of each band's
  // half-width inside it: the finder's estimates are good to a few percent,
  // and the picture must meet the bands, not just the estimates.
  double margin = 0.5;
  // The search for a face: how long it may take, the looks at each place,
  // how much wider each zoom step makes the picture, how far apart the
  // places are (in pictures, so neighbours overlap) and how many rings of
  // them it visits at most.
  int64_t searchMs = 25000;
  int searchLooks = 2;
  double zoomOutFactor = 2.0;
  double searchStep = 0.8;
  int searchRings = 4;
};

class FramingLoop {
 public:
  explicit FramingLoop(FramingCamera& camera, LoopLimits limits = {});

  void Start(int64_t nowMs, int pictureWidth, int pictureHeight, const FramingRules& rules);
  // One step on the frame tick. latest: the newest detection; steadySinceMs:
  // since when the picture has not changed (nullopt while it still moves).
  void Tick(int64_t nowMs, const std::optional<face::Detection>& latest,
            std::optional<int64_t> steadySinceMs);
  // The operator took over: the camera stops at once.
  void Interrupt();
  // Ends without a word (the camera was lost, the window hidden): the camera stops.
  void Abandon();

  bool Running() const { return running_; }
  Outcome Result() const { return outcome_; }
  int Rounds() const { return rounds_; }
  StopReason Reason() const { return reason_; }
  // Looking for a face that was not in view.
  bool Searching() const { return running_ && phase_ != Phase::kFrame; }

 private:
  enum class Phase { kFrame, kZoomOut, kSweep };
  void Finish(Outcome outcome, bool stopCamera, StopReason reason = StopReason::kNone);
  void Round(const face::Face& face);
  // The next step of the search; false when there is none left, or no
  // search for this camera.
  bool SearchStep(int64_t nowMs);
  // Nothing found: the camera stops and turns back to where the sweep began.
  void EndSearch();

  FramingCamera& camera_;
  LoopLimits limits_;
  bool running_ = false;
  Outcome outcome_ = Outcome::kNone;
  StopReason reason_ = StopReason::kNone;
  int width_ = 0, height_ = 0;
  FramingRules rules_;
  int64_t startMs_ = 0;
  int64_t lookAfterMs_ = 0;  // a usable look's frame is at least this late
  uint64_t lastFrame_ = 0;   // the last detection looked at
  bool lookedAtAny_ = false;
  int rounds_ = 0;
  int metLooks_ = 0;
  int misses_ = 0;
  double lastError_ = -1;  // the previous round's error, in pixels
  Phase phase_ = Phase::kFrame;
  bool searched_ = false;  // one search per framing
  int64_t searchStartMs_ = 0;
  int sweepPlace_ = 0;
  int widestZoom_ = 0;
  double offsetX_ = 0, offsetY_ = 0;  // the sweep's turn so far, in pixels at the widest
};

}  // namespace framing

#endif  // TORVANE_FRAMING_FRAMING_LOOP_H
