#include "app/live_flows.h"

#include <utility>

#include "app/layout.h"
#include "platform/clock.h"
#include "platform/ui/application.h"

namespace app {

// The capture names the window's controls by number.
static_assert(capture::kCaptureButton == id::kCapture && capture::kSaveButton == id::kSave &&
              capture::kDontSaveButton == id::kDontSave && capture::kDefaultButton == id::kDefault &&
              capture::kRedSlider == id::kRedSlider && capture::kBlueSlider == id::kBlueSlider);

LiveFlows::LiveFlows(LiveWindow& window, settings::SettingsRecord& record, const int& cameraType,
                     ptz::AutoPositioner& aim, capture::CaptureSequence& capture, const PhotoNotice& notice,
                     std::function<void(std::string_view)> log)
    : window_(window),
      record_(record),
      capture_(capture),
      notice_(notice),
      framing_(record, cameraType, aim, log),
      ready_(framing_, record, log) {
  framing_.OnEnded([this](framing::Outcome outcome) {
    if (events_) events_->FramingEnded(outcome);
  });
  framing_.OnRedraw([this] { window_.RedrawPreview(); });
  ready_.OnEnded([this](const ReadyEnd& end) {
    if (end.result != ReadyEnd::Result::kTake) {
      if (events_) events_->ReadyEnded(end);
      return;
    }
    capture_.NameNextPhoto(end.path);
    capture_.OnCapture();
  });
}

void LiveFlows::CaptureEnded(const capture::CaptureEnd& end) {
  if (events_) events_->CaptureEnded(end);
}

void LiveFlows::Closing() {
  if (events_) events_->Closing();
}

void LiveFlows::StopFraming() {
  if (!framing_.Running()) return;
  framing_.Interrupt();
  window_.RedrawPreview();
}

bool LiveFlows::Hand(const ui::Message& message) {
  if (ready_.Hand(message, id::kReady)) return true;
  const bool frameClick = message.msg == ui::Msg::kCommand && message.id == id::kFrame;
  // A new press, or a click on another button: nothing of an earlier stop is left to spend.
  if (message.msg == ui::Msg::kLButtonDown || (message.msg == ui::Msg::kCommand && !frameClick)) {
    frameClickSpent_ = false;
  }
  if (framing_.Running() && OperatorHand(message)) {
    StopFraming();
    if (message.id == id::kFrame) {
      // The press stops it; the click that follows it does not start it again.
      if (message.msg == ui::Msg::kLButtonDown) frameClickSpent_ = true;
      if (message.msg == ui::Msg::kCommand) return true;
    }
  }
  if (message.msg == ui::Msg::kVScroll) return capture_.OnSlider(message.id, static_cast<int>(message.wParam));
  if (message.msg != ui::Msg::kCommand) return false;
  if (message.id == id::kFrame) {
    if (!std::exchange(frameClickSpent_, false)) StartFraming();
    return true;
  }
  if (message.id == id::kReady) {
    // ReadyControl::Hand has spent the click of a press that stopped a wait.
    StartReady();
    return true;
  }
  // A click or key queued behind the close would meet a closed camera.
  if (message.id == id::kCapture && window_.Closing()) return true;
  return capture_.OnButton(message.id);
}

bool LiveFlows::Key(const ui::KeyMessage& key) {
  if (ready_.Key(key, [this] { StartReady(); })) return true;
  if (key.down && framing_.Running()) {
    // Any key takes the camera back from the framing; F only stops it.
    StopFraming();
    // Space or Return on the focused Frame button clicks it after this key:
    // the same press, which must not start the framing again.
    frameClickSpent_ = key.virtualKey == ui::VK_SPACE || key.virtualKey == ui::VK_RETURN;
    return key.virtualKey == 'F';
  }
  if (key.down) frameClickSpent_ = false;
  if (key.down && key.virtualKey == 'F' && !key.autoRepeat && !ui::TextFieldHasFocus()) {
    StartFraming();
    return true;
  }
  return false;
}

bool LiveFlows::StartFraming() {
  if (!window_.LiveShown()) return false;
  if (!framing_.Start(platform::NowMs())) return false;
  window_.RedrawPreview();
  return true;
}

bool LiveFlows::StartReady(int64_t timeoutMs, std::string path) {
  if (!window_.LiveShown() || capture_.Busy()) return false;
  if (!ready_.Start(platform::NowMs(), timeoutMs, std::move(path))) return false;
  window_.RedrawPreview();
  return true;
}

void LiveFlows::FrameRead(const uint8_t* bits, bool ok, int64_t nowMs) {
  if (ok && window_.LiveShown()) framing_.FrameRead(bits, nowMs);
  ready_.Tick(nowMs);
}

void LiveFlows::PreviewPressed() { StopFraming(); }

void LiveFlows::LiveStopped() {
  ready_.Interrupt();
  framing_.Pause();
}

void LiveFlows::CameraLost() {
  framing_.Pause();
  ready_.CameraLost();
}

std::vector<ui::GuideBand> LiveFlows::Guide() const {
  if (window_.InReview()) return {};
  return framing_.Guide(platform::NowMs());
}

std::string LiveFlows::Note() const {
  if (window_.InReview()) return {};
  const int64_t now = platform::NowMs();
  if (std::string delivered = notice_.DeliveredText(now); !delivered.empty()) return delivered;
  return ready_.Note(now, framing_.Note(now));
}

// ---- the badge-program service ---------------------------------------------------

void LiveFlows::TakePhotograph(const std::string& namedPath) {
  // The operator must see the photograph taken, and its review.
  window_.ShowForCall();
  ready_.Interrupt();
  StopFraming();
  capture_.NameNextPhoto(namedPath);
  capture_.OnCapture();
}

bool LiveFlows::FrameFace() {
  window_.ShowForCall();
  return StartFraming();
}

bool LiveFlows::CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) {
  window_.ShowForCall();
  return StartReady(timeoutMs, namedPath);
}

}  // namespace app
