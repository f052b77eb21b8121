#include "capture/blink_retake.h"

#include <algorithm>

namespace capture {

std::optional<double> EyesOpenLive(const std::vector<quality::LiveVerdict>& live, int64_t nowMs,
                                   std::optional<double> own) {
  for (const quality::LiveVerdict& v : live) {
    if (v.name == quality::CheckName(quality::QualityCheck::kEyesOpen)) {
      if (v.measured && v.passed && nowMs - v.atMs <= kFreshLookMs) return std::max(v.value, own.value_or(0));
      // A press in the middle of a blink is the one most worth a second
      // frame: the subject's own eyes say what open is.
      return own;
    }
  }
  return std::nullopt;
}

void BlinkRetake::Begin(std::optional<double> liveOpening, int64_t startMs) {
  liveOpening_ = liveOpening;
  startMs_ = startMs;
  retaken_ = 0;
}

bool BlinkRetake::Blinked(const std::optional<quality::QualityResult>& photo) const {
  // Unmeasured eyes (no face, no landmarks) are no blink: another frame would not help.
  if (!photo) return false;
  const quality::CheckResult& eyes = photo->Of(quality::QualityCheck::kEyesOpen);
  if (!eyes.measured) return false;
  if (!eyes.pass) return true;
  return liveOpening_ && eyes.value < kOwnEyesShare * *liveOpening_;
}

bool BlinkRetake::Again(const std::optional<quality::QualityResult>& photo, int64_t nowMs) {
  if (!liveOpening_ || retaken_ >= kMaxRetakes || nowMs - startMs_ >= kWithinMs || !Blinked(photo)) return false;
  ++retaken_;
  return true;
}

}  // namespace capture
