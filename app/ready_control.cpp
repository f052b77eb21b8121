/*
 * Runs one wait at a time, from Start to End. Start arms the watch and, if needed, the framing;
 * Tick feeds the watch the newest live result and acts on its verdict; Hand and Key break the wait
 * off through Interrupt. Each way out passes through End, which undoes Start's set-up and tells
 * the listener. clickSpent_ outlives the wait, so that the press which stopped it does not start
 * the next one.
 */
#include "app/ready_control.h"

#include <utility>

#include "platform/text.h"
#include "platform/ui/application.h"
#include "platform/ui/translation.h"

namespace app {

ReadyControl::ReadyControl(FramingControl& framing, const settings::SettingsRecord& record,
                           std::function<void(std::string_view)> log)
    : framing_(framing), record_(record), log_(std::move(log)) {}

bool ReadyControl::Start(int64_t nowMs, int64_t timeoutMs, std::string path) {
  if (watch_.Running()) return false;
  // The settings hold seconds: a ReadyTimeout of 10 gives 10000 ms. The cast comes first so that
  // the product is computed in 64 bits.
  if (timeoutMs <= 0) timeoutMs = static_cast<int64_t>(record_.ReadyTimeout) * 1000;
  path_ = std::move(path);
  startMs_ = nowMs;
  note_.clear();
  framing_.KeepLooking(true);
  watch_.Start(nowMs, timeoutMs);
  if (log_) log_("when ready: waiting up to " + std::to_string(timeoutMs) + " ms");
  // Framed already: no move, the subject is not disturbed.
  framingStarted_ = false;
  if (!framing_.Running() && !capture::FramedLive(framing_.Live().Newest()) && framing_.CanFrame()) {
    framingStarted_ = framing_.Start(nowMs);
  }
  return true;
}

// Does nothing when no wait runs, so callers need not check first.
void ReadyControl::Interrupt() {
  if (!watch_.Running()) return;
  watch_.Stop();
  framing_.StopForOperator();
  End({ReadyEnd::Result::kStopped, {}, {}});
}

bool ReadyControl::Hand(const ui::Message& message, int readyButton) {
  const bool readyClick = message.msg == ui::Msg::kCommand && message.id == readyButton;
  // A new press, or the click went to another button: nothing of an earlier stop is left to spend.
  if (message.msg == ui::Msg::kLButtonDown || (message.msg == ui::Msg::kCommand && !readyClick)) {
    clickSpent_ = false;
  }
  // The click of the press that stopped the wait does not start it again.
  if (readyClick && std::exchange(clickSpent_, false)) return true;
  if (!watch_.Running()) return false;
  switch (message.msg) {
    case ui::Msg::kCommand:
    case ui::Msg::kLButtonDown:
    case ui::Msg::kRButtonDown:
    case ui::Msg::kFocusLost:
    case ui::Msg::kVScroll:
    case ui::Msg::kHScroll:
    case ui::Msg::kClose:
    case ui::Msg::kPrivate:
      break;
    default:
      return false;
  }
  Interrupt();
  if (message.id != readyButton) return false;
  // A mouse press on the ready button stops the wait here but returns false, so the button still
  // gets its press; the kCommand that follows finds the flag set and is swallowed above. A
  // kCommand that comes without such a press is itself spent by the return below.
  if (message.msg == ui::Msg::kLButtonDown) clickSpent_ = true;
  return readyClick;
}

bool ReadyControl::Key(const ui::KeyMessage& key, const std::function<void()>& start) {
  if (key.down && watch_.Running()) {
    Interrupt();
    // Space or Return on the focused button clicks it after this key: that
    // click is the same press and must not start the wait again.
    clickSpent_ = key.virtualKey == ui::VK_SPACE || key.virtualKey == ui::VK_RETURN;
    // F and R are consumed, so the key that stopped the wait does nothing else; other keys go on
    // to the window.
    return key.virtualKey == 'R' || key.virtualKey == 'F';
  }
  if (key.down) clickSpent_ = false;
  // Holding R after it stopped a wait sends auto-repeats, which must not start a new one.
  if (key.down && key.virtualKey == 'R' && !key.autoRepeat && !ui::TextFieldHasFocus()) {
    start();
    return true;
  }
  return false;
}

void ReadyControl::Tick(int64_t nowMs) {
  if (!watch_.Running()) return;
  using Step = capture::ReadyWatch::Step;
  const Step step = watch_.Tick(framing_.Live().Newest(), framing_.Running(), nowMs);
  if (step == Step::kTake) {
    // path_ is copied into the ReadyEnd here, before End clears it.
    End({ReadyEnd::Result::kTake, path_, {}});
  } else if (step == Step::kGaveUp) {
    framing_.StopForOperator();
    std::string names;
    for (const std::string& n : watch_.KeptFailing()) names += (names.empty() ? "" : ", ") + n;
    Say(ui::TranslateUtf8(platform::Words("Ready", "Not ready: %1 kept failing").With(names)), nowMs);
    End({ReadyEnd::Result::kGaveUp, {}, watch_.KeptFailing()});
  }
}

void ReadyControl::End(ReadyEnd end) {
  framing_.KeepLooking(false);
  path_.clear();
  if (log_) {
    const char* what = end.result == ReadyEnd::Result::kTake     ? "ready"
                       : end.result == ReadyEnd::Result::kGaveUp ? "gave up"
                                                                 : "stopped";
    std::string line = std::string("when ready: ") + what;
    if (end.result == ReadyEnd::Result::kGaveUp) line += " (" + NotReadyText(end.keptFailing) + ")";
    log_(line);
  }
  // Told last, so that a listener starting a new wait from here does not have its path and
  // KeepLooking undone.
  if (ended_) ended_(end);
}

void ReadyControl::Say(std::string note, int64_t nowMs) {
  note_ = std::move(note);
  noteUntilMs_ = nowMs + kNoteMs;
}

std::string ReadyControl::Note(int64_t nowMs, const std::string& framingNote) const {
  // A note said at 5000 shows up to and including 8000, ahead of the waiting text.
  if (!note_.empty() && nowMs <= noteUntilMs_) return note_;
  if (!watch_.Running()) return framingNote;
  if (framingNote.empty()) return ui::TranslateUtf8(platform::Words("Ready", kWaitingNote));
  return ui::TranslateUtf8(platform::Words("Ready", kWaitingPrefix).With(framingNote));
}

std::string ReadyControl::NotReadyText(const std::vector<std::string>& keptFailing) {
  std::string names;
  for (const std::string& n : keptFailing) names += (names.empty() ? "" : ", ") + n;
  return "Not ready: " + names + " kept failing";
}

}  // namespace app
