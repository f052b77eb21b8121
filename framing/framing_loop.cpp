#include "framing/framing_loop.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace framing {
namespace {

// The zoom position whose gain comes nearest to `gain`; the tables fall with
// the zoom, so the picture grows as the gain shrinks.
int ZoomForGain(const FramingCamera& camera, double gain) {
  constexpr int kStep = 25;
  int best = camera.ZoomMin();
  double bestDiff = -1;
  for (int z = camera.ZoomMin(); z <= camera.ZoomMax(); z += kStep) {
    const double g = camera.GainAt(z);
    if (g <= 0) continue;
    const double diff = std::fabs(g - gain);
    if (bestDiff < 0 || diff < bestDiff) {
      bestDiff = diff;
      best = z;
    }
  }
  return best;
}

// The rules with each band narrowed by `margin` of its half-width on both sides.
FramingRules Inner(const FramingRules& r, double margin) {
  auto narrow = [margin](int& lo, int& hi) {
    if (lo > hi) std::swap(lo, hi);
    const int cut = static_cast<int>(std::floor((hi - lo) / 2.0 * margin));
    lo += cut;
    hi -= cut;
  };
  FramingRules inner = r;
  narrow(inner.headMin, inner.headMax);
  narrow(inner.eyeMin, inner.eyeMax);
  inner.centreTolerance = static_cast<int>(std::abs(r.centreTolerance) - std::floor(std::abs(r.centreTolerance) * margin));
  return inner;
}

}  // namespace

std::string_view OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::kFramed: return "Framed";
    case Outcome::kNoFace: return "No face found";
    case Outcome::kCloser: return "Move the subject closer";
    case Outcome::kBack: return "Move the subject back";
    case Outcome::kStopped: return "Stopped";
    case Outcome::kNone: break;
  }
  return "";
}

std::string_view StopReasonText(StopReason reason) {
  switch (reason) {
    case StopReason::kOperator: return "by the operator";
    case StopReason::kTime: return "time up";
    case StopReason::kRounds: return "rounds used up";
    case StopReason::kLimit: return "held at a limit";
    case StopReason::kNoGain: return "no gain table for this zoom";
    case StopReason::kSearched: return "searched the camera's reach";
    case StopReason::kNone: break;
  }
  return "";
}

FramingLoop::FramingLoop(FramingCamera& camera, LoopLimits limits) : camera_(camera), limits_(limits) {}

void FramingLoop::Start(int64_t nowMs, int pictureWidth, int pictureHeight, const FramingRules& rules) {
  running_ = true;
  outcome_ = Outcome::kNone;
  reason_ = StopReason::kNone;
  width_ = pictureWidth;
  height_ = pictureHeight;
  rules_ = rules;
  startMs_ = nowMs;
  lookAfterMs_ = nowMs;
  lastFrame_ = 0;
  lookedAtAny_ = false;
  rounds_ = 0;
  metLooks_ = 0;
  misses_ = 0;
  lastError_ = -1;
  phase_ = Phase::kFrame;
  searched_ = false;
  sweepPlace_ = 0;
  offsetX_ = offsetY_ = 0;
}

void FramingLoop::Finish(Outcome outcome, bool stopCamera, StopReason reason) {
  if (stopCamera) camera_.StopAll();
  running_ = false;
  outcome_ = outcome;
  reason_ = reason;
}

void FramingLoop::Interrupt() {
  if (running_) Finish(Outcome::kStopped, true, StopReason::kOperator);
}

void FramingLoop::Abandon() {
  if (running_) Finish(Outcome::kNone, true);
}

void FramingLoop::Tick(int64_t nowMs, const std::optional<face::Detection>& latest,
                       std::optional<int64_t> steadySinceMs) {
  if (!running_) return;
  // A picture that never stands still again ends the search all the same.
  if (phase_ != Phase::kFrame && nowMs - searchStartMs_ > limits_.searchMs + limits_.timeMs) return EndSearch();
  if (phase_ == Phase::kFrame && nowMs - startMs_ > limits_.timeMs) {
    Finish(Outcome::kStopped, true, StopReason::kTime);
    return;
  }
  if (!latest || (lookedAtAny_ && latest->frameNumber == lastFrame_)) return;
  // Only a frame taken after the last commands, once the picture stood still, says where the face is.
  if (latest->frameMs < lookAfterMs_ || !steadySinceMs || *steadySinceMs > latest->frameMs) return;
  if (latest->view.cropWidth != width_ || latest->view.cropHeight != height_) return;
  lookedAtAny_ = true;
  lastFrame_ = latest->frameNumber;
  // The search's time is judged between moves, so the way back starts from a place it reached.
  if (phase_ != Phase::kFrame && nowMs - searchStartMs_ > limits_.searchMs && latest->faces.empty()) {
    return EndSearch();
  }

  if (latest->faces.empty()) {
    metLooks_ = 0;
    if (++misses_ < (phase_ == Phase::kFrame ? limits_.misses : limits_.searchLooks)) return;
    misses_ = 0;
    if (SearchStep(nowMs)) return;
    if (phase_ != Phase::kFrame) return EndSearch();
    Finish(Outcome::kNoFace, true);
    return;
  }
  misses_ = 0;
  if (phase_ != Phase::kFrame) {
    // Found: the framing has its own time from here.
    phase_ = Phase::kFrame;
    startMs_ = nowMs;
  }
  const face::Face& face = latest->faces[face::NearestTheMiddle(latest->faces, width_, height_)];
  if (GuideFor(face, width_, height_, Inner(rules_, limits_.margin)).AllMet()) {
    if (++metLooks_ >= 2) Finish(Outcome::kFramed, false);
    return;
  }
  metLooks_ = 0;
  if (rounds_ >= limits_.rounds) {
    Finish(Outcome::kStopped, true, StopReason::kRounds);
    return;
  }
  Round(face);
}

void FramingLoop::Round(const face::Face& face) {
  ++rounds_;
  const FramingTargets target = TargetsFor(width_, height_, rules_);
  const Guide guide = GuideFor(face, width_, height_, Inner(rules_, limits_.margin));
  const double head = face.chin - face.crown;
  const double midX = width_ / 2.0, midY = height_ / 2.0;

  const double error = std::hypot(face.centreX - target.centre, face.eyeLine - target.eyeLine,
                                  head - target.headHeight);
  const bool stalled = lastError_ >= 0 && error > 0.03 * height_ &&
                       error > lastError_ * (1.0 - limits_.progress);
  lastError_ = error;
  // A face whose landmarks shift from look to look (light from one side moves
  // the chin's shadow) can keep the inner band out of reach while the
  // operator's own bands hold: that is framed, not stuck.
  if (stalled && GuideFor(face, width_, height_, rules_).AllMet()) return Finish(Outcome::kFramed, false);

  const int zoom = camera_.ReadZoom();
  const double gain = camera_.GainAt(zoom);
  if (gain <= 0 || head <= 0) {
    Finish(Outcome::kStopped, true, StopReason::kNoGain);
    return;
  }
  // The zoom aims at the middle of the head's band, which leaves room on
  // either side for the tables' error: an absolute position, nothing to overshoot.
  const double wanted = target.headHeight / head;
  int newZoom = zoom;
  if (!guide.crown.met) {
    newZoom = std::clamp(ZoomForGain(camera_, gain / wanted), camera_.ZoomMin(), camera_.ZoomMax());
    const bool cannot = (wanted > 1 && newZoom <= zoom) || (wanted < 1 && newZoom >= zoom);
    if (cannot || stalled) {
      if (wanted > 1 && zoom >= camera_.ZoomMax() - 100) return Finish(Outcome::kCloser, true);
      if (wanted < 1 && zoom <= camera_.ZoomMin() + 100) return Finish(Outcome::kBack, true);
    }
  }
  if (stalled) return Finish(Outcome::kStopped, true, StopReason::kLimit);
  const double newGain = camera_.GainAt(newZoom);
  const double grow = newGain > 0 ? gain / newGain : 1.0;

  // The turn: zooming scales every offset from the middle by `grow`, so the
  // eye line is brought now to where the zoom will carry it onto its target.
  const double right = limits_.damping * ((face.centreX - midX) - (target.centre - midX) / grow);
  const double up = limits_.damping * ((midY - face.eyeLine) - (midY - target.eyeLine) / grow);
  if (std::fabs(right) >= 1 || std::fabs(up) >= 1) camera_.Turn(right, up, zoom);
  if (newZoom != zoom) camera_.ZoomTo(newZoom);
  lookAfterMs_ = camera_.NowMs() + limits_.settleMs;
}

void FramingLoop::EndSearch() {
  Finish(Outcome::kNoFace, true, StopReason::kSearched);
  // Back to where the widest picture was: the operator aims from there.
  if (std::fabs(offsetX_) >= 1 || std::fabs(offsetY_) >= 1) camera_.Turn(-offsetX_, -offsetY_, widestZoom_);
  offsetX_ = offsetY_ = 0;
}

bool FramingLoop::SearchStep(int64_t nowMs) {
  if (phase_ == Phase::kFrame) {
    // Without measured moves the camera cannot be sent anywhere on purpose.
    if (searched_ || camera_.GainAt(camera_.ZoomMin()) <= 0) return false;
    searched_ = true;
    searchStartMs_ = nowMs;
    phase_ = Phase::kZoomOut;
  }
  if (phase_ == Phase::kZoomOut) {
    const int zoom = camera_.ReadZoom();
    if (zoom > camera_.ZoomMin() + 100) {
      const double gain = camera_.GainAt(zoom);
      int next = gain > 0 ? ZoomForGain(camera_, gain * limits_.zoomOutFactor) : camera_.ZoomMin();
      if (next >= zoom) next = camera_.ZoomMin();
      camera_.ZoomTo(next);
      lookAfterMs_ = camera_.NowMs() + limits_.settleMs;
      return true;
    }
    phase_ = Phase::kSweep;
    widestZoom_ = zoom;
  }
  // Rings of four places around where the widest picture began: left,
  // right, up, down, each ring a step further out.
  if (sweepPlace_ >= 4 * limits_.searchRings) return false;
  const int ring = sweepPlace_ / 4 + 1;
  const int side = sweepPlace_ % 4;
  ++sweepPlace_;
  const double reach = ring * limits_.searchStep;
  const double x = side == 0 ? -reach * width_ : side == 1 ? reach * width_ : 0;
  const double y = side == 2 ? reach * height_ : side == 3 ? -reach * height_ : 0;
  camera_.Turn(x - offsetX_, y - offsetY_, widestZoom_);
  offsetX_ = x;
  offsetY_ = y;
  lookAfterMs_ = camera_.NowMs() + limits_.settleMs;
  return true;
}

}  // namespace framing
