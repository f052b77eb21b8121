// The face checks on the live picture: measured on the face worker's thread
// on every frame it looks at (face::FaceLook), kept for the guide's prompts,
// the bus's LiveChecks and any other reader of the newest verdicts. The
// prompts hold still: one shows after two failing looks in a row and goes
// after two passing ones, so a blink or one odd look does not flicker them.
#ifndef TORVANE_QUALITY_LIVE_CHECKS_H
#define TORVANE_QUALITY_LIVE_CHECKS_H

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "face/face_watcher.h"
#include "quality/quality.h"

namespace quality {

// One check's newest live verdict.
struct LiveVerdict {
  std::string_view name;  // as the report names it ("eyes_open")
  bool measured = false;
  bool passed = false;
  int64_t atMs = 0;       // when the frame it was measured on was read
  double value = 0;       // the measure, in the report's units (when measured)
  // false: the check does not apply to this look (red_eye without the flash).
  // An unmeasured check that applies is not judged yet (the landmarks not
  // placed, their model still being read): it has not passed.
  bool applies = true;
};

// The operator's prompts, in the order they are offered.
enum class LivePrompt : uint8_t { kEyesClosed, kTurnRight, kTurnLeft, kHeadStraight, kNeutral, kGlare };
inline constexpr size_t kLivePromptCount = 6;
// "Eyes closed", "Turn your head slightly right", "Turn your head slightly
// left", "Head straight, please", "Neutral expression, please", "Glare on the glasses".
std::string_view PromptText(LivePrompt prompt);

class LiveChecks : public face::FaceLook {
 public:
  // The ranges; any thread, applied from the next look.
  void SetRules(const QualityRules& rules);
  // face::FaceLook, on the worker's thread.
  void Looked(const face::GreyPicture& picture, const face::Detection& detection) override;
  // Forgets the looks and the subject's eyes (the live picture went away).
  void Clear();

  // The newest look's verdicts, in the report's order; empty with no face.
  std::vector<LiveVerdict> Newest() const;
  // The newest look's checks as the report's "checks" array; "" with no face.
  std::string ChecksJson() const;
  // Counts every change of a verdict (or a face coming or going), so a
  // reader polls cheaply for news.
  uint64_t Changes() const;
  // At most two prompts, the first wanted first; none when all is well.
  std::vector<LivePrompt> Prompts() const;
  // The subject's widest eye opening of the last looks (eyes_open's value);
  // nothing before a few looks.
  std::optional<double> OwnOpening() const;

  // Live only, against the subject's own eyes: once a few looks are in, an
  // eye counts as open down to this share of the subject's usual opening
  // (the upper quartile of the last looks) instead of the absolute floor,
  // so that narrow eyes are not called closed nor wide ones half shut open.
  static constexpr double kOwnEyesShare = 0.8;
  static constexpr size_t kOwnEyesLooks = 12;

 private:
  mutable std::mutex mutex_;
  QualityRules rules_;
  std::optional<QualityResult> newest_;
  int64_t newestMs_ = 0;
  std::string json_;
  uint64_t changes_ = 0;
  std::string verdicts_;              // the newest verdicts, one letter a check
  std::vector<double> openings_;      // the subject's recent eye openings
  std::array<int, kLivePromptCount> failing_{}, passing_{};
  std::array<bool, kLivePromptCount> shown_{};
};

}  // namespace quality

#endif  // TORVANE_QUALITY_LIVE_CHECKS_H
