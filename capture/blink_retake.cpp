#include "capture/blink_retake.h"

namespace capture {

bool EyesOpenLive(const std::vector<quality::LiveVerdict>& live, int64_t nowMs) {
  for (const quality::LiveVerdict& v : live) {
    if (v.name == quality::CheckName(quality::QualityCheck::kEyesOpen)) {
      return v.measured && v.passed && nowMs - v.atMs <= kFreshLookMs;
    }
  }
  return false;
}

void BlinkRetake::Begin(bool eligible, int64_t startMs) {
  eligible_ = eligible;
  startMs_ = startMs;
  retaken_ = 0;
}

bool BlinkRetake::Again(const std::optional<quality::QualityResult>& photo, int64_t nowMs) {
  if (!eligible_ || !photo || retaken_ >= kMaxRetakes || nowMs - startMs_ >= kWithinMs) return false;
  // Unmeasured eyes (no face, no landmarks) are no blink: another frame would not help.
  const quality::CheckResult& eyes = photo->Of(quality::QualityCheck::kEyesOpen);
  if (!eyes.measured || eyes.pass) return false;
  ++retaken_;
  return true;
}

}  // namespace capture
