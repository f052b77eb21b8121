// "When ready" at the main window (the R key and "Capture when &ready"):
// frames the face when the live checks say it is not framed, waits on capture::ReadyWatch
// from the frame tick, and hands the photograph to the window once the
// subject is ready. Any key, click or host message stops it, as it stops the
// framing. It also keeps the capture's short notes over the preview.
#ifndef TORVANE_APP_READY_CONTROL_H
#define TORVANE_APP_READY_CONTROL_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/framing_control.h"
#include "capture/ready_watch.h"
#include "platform/text.h"
#include "platform/ui/message.h"
#include "settings/settings_store.h"

namespace app {

struct ReadyEnd {
  enum class Result { kTake, kGaveUp, kStopped };
  Result result = Result::kStopped;
  std::string path;                      // kTake: where the photograph goes ("" as the settings say)
  std::vector<std::string> keptFailing;  // kGaveUp: the checks' names
};

class ReadyControl {
 public:
  ReadyControl(FramingControl& framing, const settings::SettingsRecord& record,
               std::function<void(std::string_view)> log);

  // Told how every wait ends; kTake is told after the wait has ended, so the
  // photograph may be taken from it.
  void OnEnded(std::function<void(const ReadyEnd&)> ended) { ended_ = std::move(ended); }

  // Starts waiting; timeoutMs 0 takes the settings' time. False while it
  // runs already. `path`: the photograph's file, "" as the settings say.
  bool Start(int64_t nowMs, int64_t timeoutMs = 0, std::string path = {});
  bool Running() const { return watch_.Running(); }
  // The operator or a host pressed something; the live picture went away.
  void Interrupt();
  // The operator's hand on the window while it waits (as for the framing)
  // stops it. True when the message is spent: a press on `readyButton` (the
  // mouse, or Space or Return while it has the focus) stops it, and the
  // click of that press must not start it again.
  bool Hand(const ui::Message& message, int readyButton);
  bool SpendClick() { return std::exchange(clickSpent_, false); }
  // A key: any stops the wait (F and R only that); R otherwise calls
  // `start`, outside a text field. True when the key is spent.
  bool Key(const ui::KeyMessage& key, const std::function<void()>& start);
  // After the window's frame tick.
  void Tick(int64_t nowMs);

  // A note over the preview for kNoteMs.
  void Say(std::string note, int64_t nowMs);
  // The note over the preview: the wait's, with the framing's own note
  // (its outcome or the subject's prompts) after it.
  std::string Note(int64_t nowMs, const std::string& framingNote) const;

  static constexpr int64_t kNoteMs = 3000;
  static constexpr char kWaitingNote[] = QT_TRANSLATE_NOOP("Ready", "Waiting until ready");
  static constexpr char kWaitingPrefix[] = QT_TRANSLATE_NOOP("Ready", "Waiting: %1");
  // "Not ready: pose_yaw kept failing"
  static std::string NotReadyText(const std::vector<std::string>& keptFailing);

 private:
  void End(ReadyEnd end);

  FramingControl& framing_;
  const settings::SettingsRecord& record_;
  std::function<void(std::string_view)> log_;
  std::function<void(const ReadyEnd&)> ended_;
  capture::ReadyWatch watch_;
  bool framingStarted_ = false;  // this wait started the framing
  bool clickSpent_ = false;
  std::string path_;
  int64_t startMs_ = 0;
  std::string note_;
  int64_t noteUntilMs_ = 0;
};

}  // namespace app

#endif  // TORVANE_APP_READY_CONTROL_H
