#include "capture/ready_watch.h"

#include <algorithm>

namespace capture {
namespace {

using quality::CheckName;
using quality::QualityCheck;

const char* const kFaceCount = "face_count";

bool IsFramingCheck(std::string_view name) {
  return name == CheckName(QualityCheck::kHeadHeight) || name == CheckName(QualityCheck::kEyeLine) ||
         name == CheckName(QualityCheck::kCentre);
}

// Every check that applies to the live look must pass; one the look could
// not measure (the landmarks not placed, or their model still being read on
// a slow start) has not, or a turned head would be photographed as ready.
// Red eye does not apply without a flash: it waits for the photograph.
std::vector<std::string> Failing(const std::vector<quality::LiveVerdict>& live) {
  std::vector<std::string> out;
  if (live.empty()) return {kFaceCount};
  for (const quality::LiveVerdict& v : live) {
    if (v.applies && !v.passed) out.emplace_back(v.name);
  }
  return out;
}

}  // namespace

bool FramedLive(const std::vector<quality::LiveVerdict>& live) {
  int met = 0;
  for (const quality::LiveVerdict& v : live) {
    if (IsFramingCheck(v.name)) {
      if (!v.measured || !v.passed) return false;
      ++met;
    }
  }
  return met == 3;
}

void ReadyWatch::Start(int64_t nowMs, int64_t timeoutMs) {
  running_ = true;
  deadlineMs_ = nowMs + std::max<int64_t>(timeoutMs, 0);
  passingSinceMs_ = -1;
  lastLookMs_ = -1;
  movedAtMs_ = -1;
  failures_.clear();
  keptFailing_.clear();
}

void ReadyWatch::Stop() { running_ = false; }

ReadyWatch::Step ReadyWatch::Tick(const std::vector<quality::LiveVerdict>& live, bool framing, int64_t nowMs) {
  if (!running_) return Step::kIdle;
  const int64_t lookMs = live.empty() ? -1 : live.front().atMs;
  const bool fresh = !live.empty() && nowMs - lookMs <= kStaleMs;
  if (framing) movedAtMs_ = nowMs;
  const bool settled = movedAtMs_ < 0 || lookMs > movedAtMs_ + kAfterMoveMs;
  if (framing || !fresh || !settled) {
    passingSinceMs_ = -1;
  } else if (lookMs != lastLookMs_) {
    // Each look counts once, however many ticks it stays the newest.
    lastLookMs_ = lookMs;
    const std::vector<std::string> failing = Failing(live);
    for (const std::string& name : failing) ++failures_[name];
    if (!failing.empty()) passingSinceMs_ = -1;
    else if (passingSinceMs_ < 0) passingSinceMs_ = lookMs;
  }
  if (passingSinceMs_ >= 0 && lastLookMs_ - passingSinceMs_ >= kSteadyMs) {
    running_ = false;
    return Step::kTake;
  }
  if (nowMs >= deadlineMs_) {
    GiveUp(fresh ? live : std::vector<quality::LiveVerdict>{}, nowMs);
    return Step::kGaveUp;
  }
  return Step::kWaiting;
}

void ReadyWatch::GiveUp(const std::vector<quality::LiveVerdict>& live, int64_t) {
  running_ = false;
  keptFailing_ = Failing(live);
  if (!keptFailing_.empty() || failures_.empty()) return;
  // The last look passed, but not for long enough: the ones that failed most.
  int most = 0;
  for (const auto& [name, n] : failures_) most = std::max(most, n);
  for (size_t i = 0; i < quality::kQualityCheckCount; ++i) {
    const std::string name(CheckName(static_cast<QualityCheck>(i)));
    if (auto it = failures_.find(name); it != failures_.end() && it->second == most) keptFailing_.push_back(name);
  }
}

}  // namespace capture
