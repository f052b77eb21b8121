/*
 * Judges each look at the camera picture and turns repeated failures into prompts for the subject.
 * Looked measures the faces, adapts the eye check to the subject's own recent openings, then
 * publishes verdicts, JSON and prompt counters together. One mutex guards that state, and the
 * readers return copies of it, so they can be called while a look is being measured.
 */
#include "quality/live_checks.h"

#include "platform/text.h"

#include <algorithm>

#include "face/landmark_model.h"
#include "quality/quality_report.h"

namespace quality {
namespace {

// Looks in a row that show or hide a prompt.
constexpr int kLooksToShow = 2, kLooksToHide = 2;

// An unmeasured check is no failure, so it raises no prompt and counts toward hiding one already
// shown.
bool Fails(const QualityResult& q, QualityCheck c) { return q.Of(c).measured && !q.Of(c).pass; }

// Which prompts this look asks for.
std::array<bool, kLivePromptCount> Wanted(const QualityResult& q) {
  std::array<bool, kLivePromptCount> w{};
  w[static_cast<size_t>(LivePrompt::kEyesClosed)] = Fails(q, QualityCheck::kEyesOpen);
  // The face turned toward the picture's right is turned to the subject's
  // own left: back to their right.
  const CheckResult& yaw = q.Of(QualityCheck::kPoseYaw);
  w[static_cast<size_t>(LivePrompt::kTurnRight)] = Fails(q, QualityCheck::kPoseYaw) && yaw.value > 0;
  w[static_cast<size_t>(LivePrompt::kTurnLeft)] = Fails(q, QualityCheck::kPoseYaw) && yaw.value < 0;
  w[static_cast<size_t>(LivePrompt::kHeadStraight)] = Fails(q, QualityCheck::kPosePitch) || Fails(q, QualityCheck::kPoseRoll);
  w[static_cast<size_t>(LivePrompt::kNeutral)] = Fails(q, QualityCheck::kMouthClosed) || Fails(q, QualityCheck::kExpression);
  w[static_cast<size_t>(LivePrompt::kGlare)] = Fails(q, QualityCheck::kGlassesGlare);
  return w;
}

}  // namespace

std::string_view PromptText(LivePrompt prompt) {
  switch (prompt) {
    case LivePrompt::kEyesClosed: return QT_TRANSLATE_NOOP("Framing", "Eyes closed");
    case LivePrompt::kTurnRight: return QT_TRANSLATE_NOOP("Framing", "Turn your head slightly right");
    case LivePrompt::kTurnLeft: return QT_TRANSLATE_NOOP("Framing", "Turn your head slightly left");
    case LivePrompt::kHeadStraight: return QT_TRANSLATE_NOOP("Framing", "Head straight, please");
    case LivePrompt::kNeutral: return QT_TRANSLATE_NOOP("Framing", "Neutral expression, please");
    case LivePrompt::kGlare: return QT_TRANSLATE_NOOP("Framing", "Glare on the glasses");
  }
  return {};
}

void LiveChecks::SetRules(const QualityRules& rules) {
  std::lock_guard lock(mutex_);
  rules_ = rules;
}

void LiveChecks::Looked(const face::GreyPicture& picture, const face::Detection& detection) {
  std::unique_lock lock(mutex_);
  // Copied so that measuring runs without the lock and readers need not wait for it; rules set
  // meanwhile apply from the next look.
  const QualityRules rules = rules_;
  lock.unlock();

  std::optional<QualityResult> q;
  if (!detection.faces.empty() && picture.width > 0) {
    Shot shot;
    shot.noLandmarks = face::LandmarkModelProblem();
    // A problem already reported by the model is kept; this text covers only a model not yet
    // loaded.
    if (shot.noLandmarks.empty() && !face::LoadedLandmarkModel()) shot.noLandmarks = "the landmark model is still being read";
    q = MeasureQuality(picture, detection.faces, rules, shot);
  }

  lock.lock();
  if (q) {
    CheckResult& eyes = q->checks[static_cast<size_t>(QualityCheck::kEyesOpen)];
    if (eyes.measured) {
      // Once the subject's own open eyes are known the floor is a share of
      // them: lower for narrow eyes, higher for wide ones (a blink or
      // half-shut lids on wide eyes can stay above the absolute floor).
      if (openings_.size() >= kOwnEyesLooks / 2 && eyes.min) {
        // A copy, because nth_element reorders it and openings_ must stay in order of arrival for
        // the oldest to be dropped first.
        std::vector<double> sorted = openings_;
        // The upper quartile, so a few blinks hardly lower the floor: 20 openings give index 15,
        // the sixteenth smallest.
        const size_t upper = sorted.size() * 3 / 4;
        std::nth_element(sorted.begin(), sorted.begin() + upper, sorted.end());
        eyes.min = kOwnEyesShare * sorted[upper];
        // Decided again before the verdict letters and prompts are derived, so both follow the
        // subject's own floor.
        eyes.pass = eyes.value >= *eyes.min - framing::kEdgeSlack;
      }
      // Added after judging, so a look never shifts the floor it is held to.
      openings_.push_back(eyes.value);
      if (openings_.size() > kOwnEyesLooks) openings_.erase(openings_.begin());
    }
  } else {
    // Without a measured face the history goes, and the next subject is not held to the last one's
    // eyes.
    openings_.clear();
  }

  std::string verdicts;
  if (q) {
    // One letter per check: n not applicable, u unmeasured, p pass, f fail. Changes counts
    // differences in this string, so a value that moves without altering a verdict does not count,
    // while losing the face does.
    for (const CheckResult& c : q->checks) verdicts += !c.applies ? 'n' : !c.measured ? 'u' : c.pass ? 'p' : 'f';
  }
  if (verdicts != verdicts_) ++changes_;
  verdicts_ = verdicts;
  newest_ = q;
  newestMs_ = detection.frameMs;
  json_ = q ? quality::ChecksJson(*q) : std::string();

  const std::array<bool, kLivePromptCount> wanted = q ? Wanted(*q) : std::array<bool, kLivePromptCount>{};
  for (size_t i = 0; i < kLivePromptCount; ++i) {
    // Each look zeroes one of the two counters, so wanted, unwanted, wanted runs 1, 0, 1 and never
    // reaches the two in a row needed to show. Looks without a face count as unwanted, and two of
    // them hide every prompt.
    failing_[i] = wanted[i] ? failing_[i] + 1 : 0;
    passing_[i] = wanted[i] ? 0 : passing_[i] + 1;
    if (failing_[i] >= kLooksToShow) shown_[i] = true;
    if (passing_[i] >= kLooksToHide) shown_[i] = false;
  }
}

void LiveChecks::Clear() {
  std::lock_guard lock(mutex_);
  // The counter rises only if there were verdicts to drop, and is itself never reset, so a reader
  // comparing it with an earlier value notices the clearing. The rules stay too.
  if (!verdicts_.empty()) ++changes_;
  verdicts_.clear();
  newest_.reset();
  json_.clear();
  openings_.clear();
  failing_ = {};
  passing_ = {};
  shown_ = {};
}

std::vector<LiveVerdict> LiveChecks::Newest() const {
  std::lock_guard lock(mutex_);
  std::vector<LiveVerdict> out;
  if (!newest_) return out;
  for (const CheckResult& c : newest_->checks) {
    out.push_back({CheckName(c.check), c.measured, c.measured && c.pass, newestMs_, c.value, c.applies});
  }
  return out;
}

std::optional<double> LiveChecks::OwnOpening() const {
  std::lock_guard lock(mutex_);
  // Needs as many openings as the personal floor does, but reports the widest one, not the
  // quartile.
  if (openings_.size() < kOwnEyesLooks / 2) return std::nullopt;
  return *std::max_element(openings_.begin(), openings_.end());
}

std::string LiveChecks::ChecksJson() const {
  std::lock_guard lock(mutex_);
  return json_;
}

uint64_t LiveChecks::Changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

std::vector<LivePrompt> LiveChecks::Prompts() const {
  std::lock_guard lock(mutex_);
  std::vector<LivePrompt> out;
  // The enum's order is the priority: with three prompts shown, the last waits until an earlier
  // one is hidden.
  for (size_t i = 0; i < kLivePromptCount && out.size() < 2; ++i) {
    if (shown_[i]) out.push_back(static_cast<LivePrompt>(i));
  }
  return out;
}

}  // namespace quality
