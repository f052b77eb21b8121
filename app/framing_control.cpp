/*
 * Ties the preview's frames to the face watcher, the live checks and the framing loop. FrameRead
 * is the one way in for pictures: it offers a frame to the watcher, gathers eye openings and,
 * while a framing runs, ticks the loop, which drives the camera back through the private overrides
 * at the end. Guide and Note only read what those steps left behind. A framing that finishes in a
 * tick or is interrupted goes through Ended, which logs it and keeps its outcome for the note;
 * Pause goes round that and leaves no note.
 */
#include "app/framing_control.h"

#include "platform/text.h"
#include "platform/ui/translation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera_abilities.h"
#include "platform/clock.h"
#include "quality/quality_settings.h"
#include "ptz/controller.h"
#include "ptz/zoom_position.h"

namespace app {
namespace {

constexpr int kStopPanTilt = 65, kStopZoom = 3;
// The lens's travel; the gain tables end with it.
constexpr int kZoomMax = 15000;

}  // namespace

bool OperatorHand(const ui::Message& message) {
  switch (message.msg) {
    case ui::Msg::kCommand:
    case ui::Msg::kLButtonDown:
    case ui::Msg::kRButtonDown:
    case ui::Msg::kFocusLost:
    case ui::Msg::kVScroll:
    case ui::Msg::kHScroll:
    case ui::Msg::kClose:
    // HostLink passes a host's register, show and hide requests on as kPrivate, so each of them
    // takes the camera back too.
    case ui::Msg::kPrivate:
      return true;
    default:
      return false;
  }
}

// The record, the camera type and the positioner are held by reference: they must outlive this
// object, and changed settings are seen at the next call.
FramingControl::FramingControl(settings::SettingsRecord& record, const int& cameraType,
                               ptz::AutoPositioner& aim, std::function<void(std::string_view)> log)
    : record_(record), cameraType_(cameraType), aim_(aim), log_(std::move(log)) {
  watcher_.SetLook(live_);
}

void FramingControl::Ended() {
  watcher_.SetFraming(false);
  shown_ = loop_.Result();
  shownUntilMs_ = platform::NowMs() + kNoteMs;
  if (log_) {
    const int rounds = loop_.Rounds();
    const std::string_view why = framing::StopReasonText(loop_.Reason());
    log_("framing: " + std::string(framing::OutcomeText(shown_)) + " after " + std::to_string(rounds) +
         (rounds == 1 ? " round" : " rounds") + (why.empty() ? "" : " (" + std::string(why) + ")"));
  }
  // Last, so that a callback that starts another framing has its cleared shown_ left alone, and
  // one that asks for the note gets this outcome.
  if (ended_) ended_(shown_);
}

face::PictureView FramingControl::View() const {
  face::PictureView v;
  v.rotation = record_.RotationAngle;
  v.cropLeft = record_.m_CropLeft;
  v.cropTop = record_.m_CropTop;
  v.cropWidth = record_.CropWidth;
  v.cropHeight = record_.CropHeight;
  return v;
}

framing::FramingRules FramingControl::Rules() const { return quality::FramingRulesFrom(record_); }

void FramingControl::FrameRead(const uint8_t* bits, int64_t nowMs) {
  ++frameNumber_;
  const bool wanted = record_.FramingGuide != 0 || loop_.Running() || keepLooking_;
  if (wanted && watcher_.WantsFrame(nowMs)) {
    // Set before the offer, so that the look at this frame goes by the present settings.
    live_->SetRules(quality::QualityRulesFrom(record_));
    watcher_.Offer(bits, View(), frameNumber_, nowMs);
    lastOffered_ = frameNumber_;
  }
  // Nothing looks at the live picture: no verdicts stand for it.
  if (!wanted) live_->Clear();
  // Looks on a moving camera read the eyes wider than a still one does.
  for (const quality::LiveVerdict& v : loop_.Running() ? std::vector<quality::LiveVerdict>{} : live_->Newest()) {
    if (v.name != quality::CheckName(quality::QualityCheck::kEyesOpen) || !v.measured) continue;
    // The same look can stay the newest over several frames; its time tells whether it is already
    // in the list, so that it counts once.
    if (eyeLooks_.empty() || eyeLooks_.back().first != v.atMs) eyeLooks_.emplace_back(v.atMs, v.value);
  }
  while (!eyeLooks_.empty() && nowMs - eyeLooks_.front().first > kOwnEyesKeptMs) eyeLooks_.pop_front();
  if (!loop_.Running()) return;
  // Before the tick, so that the steadiness the loop is given takes in this frame.
  settle_.Frame(bits, nowMs);
  loop_.Tick(nowMs, watcher_.Latest(), settle_.SteadySince());
  // The loop was running a few lines up, so a stop seen here came from this tick, and Ended runs
  // once for it.
  if (!loop_.Running()) Ended();
}

std::optional<double> FramingControl::OwnEyeOpening(int64_t nowMs) const {
  std::vector<double> values;
  for (const auto& [atMs, value] : eyeLooks_) {
    // Aged again here because the list is trimmed only in FrameRead, which gets no frames while
    // the live picture is stopped.
    if (nowMs - atMs <= kOwnEyesKeptMs) values.push_back(value);
  }
  if (values.empty()) return std::nullopt;
  // The upper quartile: over the blinks, and not the one look that read wide.
  std::sort(values.begin(), values.end());
  // Five values give index 4 * 3 / 4 = 3, the fourth smallest; two give index 0, the smaller. The
  // empty case has to return first, as size() - 1 is unsigned.
  return values[(values.size() - 1) * 3 / 4];
}

bool FramingControl::CanFrame() const {
  bool known = false;
  // Asked only for the flag that says whether this camera type has a gain table; the gain itself
  // is dropped.
  ptz::GainForZoom(cameraType_, 0, &known);
  // A camera that cannot turn both ways cannot bring a face to the bands.
  const platform::CameraAbilities can = platform::PublishedCameraAbilities();
  return known && can.pan && can.tilt;
}

bool FramingControl::Start(int64_t nowMs) {
  if (!CanFrame()) return false;
  // Steadiness seen before this framing must not count for it.
  settle_.Reset();
  watcher_.SetFraming(true);
  shown_ = framing::Outcome::kNone;
  loop_.Start(nowMs, record_.CropWidth, record_.CropHeight, Rules());
  return true;
}

void FramingControl::StopForOperator() {
  if (!loop_.Running()) return;
  // Before the redraw, so that the repaint already finds the outcome to show.
  Interrupt();
  if (redraw_) redraw_();
}

void FramingControl::Interrupt() {
  if (!loop_.Running()) return;
  loop_.Interrupt();
  Ended();
}

// Tells the listener kStopped itself instead of calling Ended, so there is no log line and no
// note. Whether a framing ran is read before Abandon. The eye openings stay, for the photograph
// that may have stopped the picture.
void FramingControl::Pause() {
  const bool running = loop_.Running();
  loop_.Abandon();
  if (running && ended_) ended_(framing::Outcome::kStopped);
  watcher_.SetFraming(false);
  watcher_.Clear();
  live_->Clear();
  shown_ = framing::Outcome::kNone;
}

std::vector<ui::GuideBand> FramingControl::Guide(int64_t nowMs) const {
  if (record_.FramingGuide == 0) return {};
  const std::optional<face::Detection> d = watcher_.Latest();
  const face::PictureView view = View();
  if (!Fresh(d, nowMs)) return {};
  // Fresh has made sure that there is a detection with at least one face, so the index is good.
  const size_t followed = face::NearestTheMiddle(d->faces, view.cropWidth, view.cropHeight);
  const framing::Guide g = framing::GuideFor(d->faces[followed], view.cropWidth, view.cropHeight, Rules());
  const framing::PreviewScale s = framing::PreviewScaleFor(view.rotation, view.cropWidth, view.cropHeight);
  using Kind = ui::GuideBand::Kind;
  auto rows = [&](const framing::Band& b, std::string_view label) {
    return ui::GuideBand{Kind::kRows, b.from * s.y, b.to * s.y, b.met, label};
  };
  // The overlay translates the labels.
  return {rows(g.crown, QT_TRANSLATE_NOOP("FramingGuide", "crown")),
          rows(g.eyeLine, QT_TRANSLATE_NOOP("FramingGuide", "eyes")),
          rows(g.chin, QT_TRANSLATE_NOOP("FramingGuide", "chin")),
          ui::GuideBand{Kind::kColumns, g.centre.from * s.x, g.centre.to * s.x, g.centre.met, {}}};
}

bool FramingControl::Fresh(const std::optional<face::Detection>& d, int64_t nowMs) const {
  const face::PictureView view = View();
  return d && !d->faces.empty() && nowMs - d->frameMs <= kFreshMs && d->view.rotation == view.rotation &&
         d->view.cropWidth == view.cropWidth && d->view.cropHeight == view.cropHeight;
}

// The first that applies wins: the search, then the last outcome until its time is up, then the
// prompts. The first two show even with the guide off.
std::string FramingControl::Note(int64_t nowMs) const {
  if (loop_.Searching()) return ui::TranslateUtf8(platform::Words("Framing", kSearchingNote));
  if (shown_ != framing::Outcome::kNone && nowMs <= shownUntilMs_) {
    return ui::TranslateUtf8(platform::Words("Framing", std::string(framing::OutcomeText(shown_)).c_str()));
  }
  if (record_.FramingGuide == 0 || !Fresh(watcher_.Latest(), nowMs)) return {};
  std::string note;
  for (const quality::LivePrompt p : live_->Prompts()) {
    if (!note.empty()) note += "   ·   ";
    note += ui::TranslateUtf8(platform::Words("Framing", std::string(quality::PromptText(p)).c_str()));
  }
  return note;
}

// ---- the camera, as the loop drives it -------------------------------------------

int FramingControl::ReadZoom() {
  ptz::QueryZoomPosition(record_);
  return record_.Zoom_Position;
}

// No flag is asked for here, since Start turns away a camera without a gain table.
double FramingControl::GainAt(int zoom) const { return ptz::GainForZoom(cameraType_, zoom, nullptr); }

int FramingControl::ZoomMax() const { return kZoomMax; }

void FramingControl::Turn(double right, double up, int zoom) { aim_.MovePicture(right, up, zoom); }

void FramingControl::ZoomTo(int position) { ptz::MoveZoomTo(position); }

void FramingControl::StopAll() {
  ptz::Command(kStopPanTilt);
  ptz::Command(kStopZoom);
}

int64_t FramingControl::NowMs() const { return platform::NowMs(); }

}  // namespace app
