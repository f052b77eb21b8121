// The framing at the main window: feeds the face watcher from the frame tick,
// keeps the guide the preview paints, and runs "Frame the face" through the
// camera link with the same gain tables a double click uses. Nothing here
// runs in the review or while the camera is lost; the window tells it so.
#ifndef TORVANE_APP_FRAMING_CONTROL_H
#define TORVANE_APP_FRAMING_CONTROL_H

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "face/face_watcher.h"
#include "quality/live_checks.h"
#include "framing/framing_loop.h"
#include "framing/settle_watch.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message.h"
#include "platform/text.h"
#include "platform/ui/overlay.h"
#include "ptz/auto_position.h"
#include "settings/settings_store.h"

namespace app {

// The operator's hand on the window (a button, a click, a slider, the focus
// leaving, the close) or a host's message: it takes the camera back from the
// framing and ends a "When ready" wait. Keys are told apart on their own.
bool OperatorHand(const ui::Message& message);

class FramingControl : private framing::FramingCamera {
 public:
  // log gets one line per framing's outcome, for support and tests.
  FramingControl(settings::SettingsRecord& record, const int& cameraType, ptz::AutoPositioner& aim,
                 std::function<void(std::string_view)> log);

  // Told the outcome of every framing that ends, however it ends.
  void OnEnded(std::function<void(framing::Outcome)> ended) { ended_ = std::move(ended); }
  // Told when the guide or the note over the preview changes by the operator's hand.
  void OnRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  // Stopped for something the operator or a host asked for.
  void StopForOperator();

  // A frame read into the preview bitmap (640 x 480 bottom-up BGR).
  void FrameRead(const uint8_t* bits, int64_t nowMs);
  // Whether this camera turns by measured moves and has gain tables.
  bool CanFrame() const;
  // "Frame the face". False when the camera cannot be framed.
  bool Start(int64_t nowMs);
  // The operator pressed something: the camera stops at once.
  void Interrupt();
  // The live picture went away (review, camera lost, window hidden): the
  // camera stops and the guide is forgotten.
  void Pause();
  bool Running() const { return loop_.Running(); }
  // The live checks measured even with the guide off ("When ready" waits on them).
  void KeepLooking(bool on) { keepLooking_ = on; }
  // The subject's usual eye opening (the upper quartile) on the still
  // camera's live looks of the last kOwnEyesKeptMs, kept while the live checks forget them: a photograph
  // stops the live picture, and the next one is of the same subject more
  // often than not.
  std::optional<double> OwnEyeOpening(int64_t nowMs) const;
  static constexpr int64_t kOwnEyesKeptMs = 10000;

  // What the preview paints now, in its client pixels.
  std::vector<ui::GuideBand> Guide(int64_t nowMs) const;
  // The framing's outcome for a while after it ends; else, with the guide
  // on, the live checks' prompts (at most two).
  std::string Note(int64_t nowMs) const;
  // The face checks on the live picture, measured on the face worker's thread.
  const quality::LiveChecks& Live() const { return *live_; }
  // The newest detection, and the number of the last frame handed to the
  // finder (a test waits for the one to catch up with the other).
  std::optional<face::Detection> Latest() const { return watcher_.Latest(); }
  uint64_t LastOffered() const { return lastOffered_; }
  framing::Outcome Result() const { return loop_.Result(); }
  int Rounds() const { return loop_.Rounds(); }

  // How long a detection stays good for the guide, and the outcome on screen.
  static constexpr int64_t kFreshMs = 1000;
  static constexpr int64_t kNoteMs = 3000;
  // Over the preview while the framing looks for a face that was not in view.
  static constexpr char kSearchingNote[] = QT_TRANSLATE_NOOP("Framing", "Looking for a face");

 private:
  face::PictureView View() const;
  bool Fresh(const std::optional<face::Detection>& d, int64_t nowMs) const;
  framing::FramingRules Rules() const;
  void Ended();

  // framing::FramingCamera
  int ReadZoom() override;
  double GainAt(int zoom) const override;
  int ZoomMin() const override { return 0; }
  int ZoomMax() const override;
  void Turn(double right, double up, int zoom) override;
  void ZoomTo(int position) override;
  void StopAll() override;
  int64_t NowMs() const override;

  settings::SettingsRecord& record_;
  const int& cameraType_;
  ptz::AutoPositioner& aim_;
  std::function<void(std::string_view)> log_;
  std::function<void(framing::Outcome)> ended_;
  std::shared_ptr<quality::LiveChecks> live_ = std::make_shared<quality::LiveChecks>();
  std::function<void()> redraw_;
  face::FaceWatcher watcher_;
  framing::SettleWatch settle_;
  framing::FramingLoop loop_{*this};
  bool keepLooking_ = false;
  std::deque<std::pair<int64_t, double>> eyeLooks_;  // (look's time, eyes_open's value)
  uint64_t frameNumber_ = 0;
  uint64_t lastOffered_ = 0;
  framing::Outcome shown_ = framing::Outcome::kNone;
  int64_t shownUntilMs_ = 0;
};

}  // namespace app

#endif  // TORVANE_APP_FRAMING_CONTROL_H
