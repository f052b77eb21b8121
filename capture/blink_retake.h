// Blink-safe capture: a live photograph whose eyes came out closed, while the
// live looks just before the press had them open, was spoilt by a blink in
// the few hundred milliseconds between the press and the frame. It is taken
// again, a few times within a short while, without the operator doing
// anything. A flash photograph is never taken again: the subject would be
// flashed a second time.
#ifndef TORVANE_CAPTURE_BLINK_RETAKE_H
#define TORVANE_CAPTURE_BLINK_RETAKE_H

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "quality/live_checks.h"
#include "quality/quality.h"

namespace capture {

// Over the preview while a photograph is taken again.
inline constexpr char kBlinkNote[] = QT_TRANSLATE_NOOP("MainCaptureWindow", "Blink: taking it again");

// The eyes' opening on the newest live look, when it is no older than
// kFreshLookMs at nowMs and had them measured open.
inline constexpr int64_t kFreshLookMs = 1000;
// With `own`, the subject's usual recent opening, the larger of the two: a
// look in the middle of a blink is no measure of the subject's open eyes; when
// the newest look had them shut or is old, `own` alone.
std::optional<double> EyesOpenLive(const std::vector<quality::LiveVerdict>& live, int64_t nowMs,
                                   std::optional<double> own = std::nullopt);

class BlinkRetake {
 public:
  static constexpr int kMaxRetakes = 3;
  // No retake starts this long after the press: the subject has moved on.
  static constexpr int64_t kWithinMs = 1500;

  // Under this share of the opening the live picture had just before, the
  // photograph's eyes are shut or shutting whatever the fixed floor says: a
  // fixed floor does not tell closed lids from narrow open eyes, the
  // subject's own do. Open eyes read up to a fifth apart from one frame to
  // the next, and a photograph a little narrower than the live picture;
  // lids half down half as wide.
  static constexpr double kOwnEyesShare = 0.7;

  // A photograph begins at startMs; `liveOpening`: the eyes' opening on the
  // live picture just before, when they were open there and the photograph
  // is live (no flash); nothing: never taken again.
  void Begin(std::optional<double> liveOpening, int64_t startMs);
  // The photograph's eyes measured shut (its check failed, or well under the
  // live opening); unmeasured eyes are not.
  bool Blinked(const std::optional<quality::QualityResult>& photo) const;
  // The photograph just measured: true when it is to be taken again (its
  // eyes measured closed, retakes and time left); counts the retake.
  bool Again(const std::optional<quality::QualityResult>& photo, int64_t nowMs);
  int Retaken() const { return retaken_; }
  // The opening the photographs are held against; nothing: no retakes.
  std::optional<double> LiveOpening() const { return liveOpening_; }

 private:
  std::optional<double> liveOpening_;
  int64_t startMs_ = 0;
  int retaken_ = 0;
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_BLINK_RETAKE_H
