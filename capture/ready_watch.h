// "When ready": the photograph is taken by itself once the subject is ready.
// The face is framed first when the live checks say it is not; then every
// check that can be judged on the live picture must pass, look after look,
// for kSteadyMs; then the photograph is taken. Past the time allowed it
// gives up and names the checks that kept failing.
//
// Plain C++ over the newest live verdicts and the time; the window feeds it
// from its frame tick and does what each step says.
#ifndef TORVANE_CAPTURE_READY_WATCH_H
#define TORVANE_CAPTURE_READY_WATCH_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "quality/live_checks.h"

namespace capture {

// The newest live verdicts (name, measured, passed, time); the face checks
// on the live picture are one source.
class LiveLooks {
 public:
  virtual ~LiveLooks() = default;
  virtual std::vector<quality::LiveVerdict> Newest() const = 0;
};

// How a wait ends. kTake is the only one that leads to a photograph.
struct ReadyEnd {
  enum class Result { kTake, kGaveUp, kStopped, kNoCamera };
  Result result = Result::kStopped;
  std::string path;                      // kTake: where the photograph goes ("" as the settings say)
  std::vector<std::string> keptFailing;  // kGaveUp: the checks' names
};

// The framing's own checks (head height, eye line, centre) pass on the newest look.
bool FramedLive(const std::vector<quality::LiveVerdict>& live);

class ReadyWatch {
 public:
  static constexpr int64_t kSteadyMs = 500;
  // A look older than this says nothing about the subject now.
  static constexpr int64_t kStaleMs = 1000;
  // Looks on frames read this soon after the camera last moved do not count:
  // the last ones of a framing can read a turned head as straight.
  static constexpr int64_t kAfterMoveMs = 500;

  enum class Step { kIdle, kWaiting, kTake, kGaveUp };

  // Starts waiting at nowMs for at most timeoutMs.
  void Start(int64_t nowMs, int64_t timeoutMs);
  void Stop();
  bool Running() const { return running_; }
  // One frame tick. `framing`: the camera is being framed (looks taken while
  // it moves do not count). kTake and kGaveUp end the watch.
  Step Tick(const std::vector<quality::LiveVerdict>& live, bool framing, int64_t nowMs);
  // After kGaveUp: the checks that failed on the last looks, in the report's
  // order ("face_count" when no face was in view); the ones that failed most
  // often when the last look passed.
  const std::vector<std::string>& KeptFailing() const { return keptFailing_; }

 private:
  void GiveUp(const std::vector<quality::LiveVerdict>& live, int64_t nowMs);

  bool running_ = false;
  int64_t deadlineMs_ = 0;
  int64_t passingSinceMs_ = -1;  // the first look of the current passing run
  int64_t lastLookMs_ = -1;
  int64_t movedAtMs_ = -1;       // the last tick with the camera being framed
  std::map<std::string, int> failures_;  // failing looks by check
  std::vector<std::string> keptFailing_;
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_READY_WATCH_H
