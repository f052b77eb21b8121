/*
 * Takes a photograph from the live picture or with the flash, retries a live one spoilt by a
 * blink, and then writes it at once or holds it for review. OnCapture runs TakeFrame, MakePicture
 * and PresentPicture in that order; the bitmap, its uncorrected pixels and the measured quality
 * are shared members that the review's sliders and buttons go on using. inReview_, taking_ and
 * saving_ keep these paths apart, because pauses and dialogs let window events in. Ended tells the
 * window how a capture came out, and words for the operator wait in told_ until ShowTold.
 */
#include "capture/capture_sequence.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "camera/camera.h"
#include "capture/picture_steps.h"
#include "face/face_finder.h"
#include "quality/quality_report.h"
#include "quality/quality_settings.h"
#include "platform/clock.h"
#include "ptz/controller.h"
#include "platform/text.h"

namespace capture {
namespace {
constexpr int kFlashShot = 140, kBackToLive = 141, kReadyCheck = 137;
// A flash level is sent as 100 plus the level, so the clamp to 32 keeps the command within 100 to
// 132: a setting of 40 sends 132.
constexpr int kFirstFlashLevel = 100, kMaxFlashLevel = 32;
constexpr int kLiveQuality = 75, kMedQuality = 100;
constexpr char kNoPictureMessage[] = QT_TRANSLATE_NOOP("Messages", "No picture from the camera. Nothing was saved.");

// The window as the output sees it, keeping what the operator was told.
class ToldView : public OutputView {
 public:
  ToldView(OutputView& window, std::string& told) : window_(window), told_(told) {}
  bool CopyToClipboard(const imaging::Bitmap& picture) override { return window_.CopyToClipboard(picture); }
  std::optional<std::string> AskFileName(const std::string& folder, int captureType) override {
    return window_.AskFileName(folder, captureType);
  }
  // Shown by the sequence once whoever asked has heard how it ended.
  void Message(std::string_view text, std::string_view) override { told_ = std::string(text); }

 private:
  OutputView& window_;
  std::string& told_;
};

// Rows are three bytes a pixel without padding: a picture 640 wide has rows of 1920 bytes.
face::GreyPicture GreyOf(const imaging::Bitmap& picture) {
  return quality::GreyOf(picture.Pixels(), picture.Width(), picture.Height(),
                         static_cast<size_t>(picture.Width()) * 3);
}
}  // namespace

CaptureSequence::CaptureSequence(CaptureWindow& window, settings::SettingsRecord& record,
                                 int& manualIris)
    : window_(window), record_(record), manualIris_(manualIris) {}

CaptureSequence::~CaptureSequence() = default;

// Hands out the setting itself, so a slider writes straight into the record. Flash() picks the
// field on each call, so flash and live pictures keep separate corrections.
int8_t& CaptureSequence::RedCorrection() {
  return Flash() ? record_.RedFlashCorrection : record_.RedLiveCorrection;
}
int8_t& CaptureSequence::BlueCorrection() {
  return Flash() ? record_.BlueFlashCorrection : record_.BlueLiveCorrection;
}

void CaptureSequence::OnCapture() {
  // A second press during the pauses, or while a photograph waits in the review, would overwrite
  // the shared bitmap.
  if (inReview_ || taking_) return;
  if (!window_.PicturesComing()) {
    // Nothing is sent to a camera that is gone; the preview already says so.
    Ended(CaptureEnd::Result::kNoPicture, kNoPictureMessage);
    window_.Message(kNoPictureMessage, {});
    return;
  }
  // The camera's pauses below let the window's events run.
  taking_ = true;
  struct Taken {
    bool& taking;
    ~Taken() { taking = false; }
  } taken{taking_};
  const bool flash = Flash();
  // Made before the first frame, so that its making does not eat the time for retakes.
  if (!finder_) finder_ = std::make_unique<face::FaceFinder>();
  const int64_t startMs = platform::NowMs();
  // With the flash, Begin gets no opening and Again then answers false, so the loop ends after one
  // frame.
  retake_.Begin(flash ? std::nullopt : EyesOpenLive(window_.LiveVerdicts(), startMs, window_.OwnEyeOpening()),
                startMs);
  // TakeFrame can change the camera's compression in these cases, so a failed frame has to put the
  // live settings back.
  const bool restore = flash || record_.LiveCapture > 0;
  widest_.reset();
  std::string attemptsAt;
  for (;;) {
    attemptsAt += (attemptsAt.empty() ? "+" : ", +") + std::to_string(platform::NowMs() - startMs);
    if (TakeFrame() != CAM_OK) {
      // Whatever the frame bitmap still holds may show the previous subject.
      window_.StartLive();
      if (restore) RestoreAfterCapture();
      window_.EnableControl(kCaptureButton, true);
      Ended(CaptureEnd::Result::kNoPicture, kNoPictureMessage);
      window_.Message(kNoPictureMessage, {});
      return;
    }
    flashRestored_ = false;
    if (!MakePicture()) {
      Ended(CaptureEnd::Result::kNoPicture, kNoPictureMessage);
      window_.Message(kNoPictureMessage, {});
      break;
    }
    // Again counts the retake when it answers true, so it is asked once per picture. With three
    // retakes allowed, the loop takes at most four frames.
    if (!retake_.Again(quality_, platform::NowMs())) {
      TakeBackWidest();
      PresentPicture();
      break;
    }
    // Must come before the next MakePicture, which overwrites the bitmap and its measurements.
    KeepIfWidest();
    // Back to live as after a delivered photograph, then the same steps again.
    window_.ShowNote(kBlinkNote);
    if (record_.LiveCapture > 0) RestoreAfterCapture();
    window_.StartLive();
  }
  if (retake_.Retaken() > 0 || !flash) {
    const quality::CheckResult* eyes = quality_ ? &quality_->Of(quality::QualityCheck::kEyesOpen) : nullptr;
    char values[64] = "";
    if (eyes && eyes->measured) {
      std::snprintf(values, sizeof values, " (%.2f, live %.2f)", eyes->value, retake_.LiveOpening().value_or(0));
    }
    window_.LogLine("capture: taken again " + std::to_string(retake_.Retaken()) + " time(s) for a blink; eyes " +
                    (!eyes || !eyes->measured ? "not measured" : retake_.Blinked(quality_) ? "shut" : "open") + values +
                    "; frames at " + attemptsAt + " ms");
  }
  widest_.reset();
  if (inReview_) ShowReviewButtons();
  // A flash picture is restored elsewhere: in PresentPicture after delivery, or through
  // RestoreFlashOnce on "Save" or "Don't Save".
  if (record_.LiveCapture > 0 && !flash) RestoreAfterCapture();
  ShowTold();
}

namespace {
// Not measured counts as -1, below an opening of 0, so an attempt with measured eyes wins over one
// without.
double Opening(const std::optional<quality::QualityResult>& q) {
  if (!q || !q->Of(quality::QualityCheck::kEyesOpen).measured) return -1;
  return q->Of(quality::QualityCheck::kEyesOpen).value;
}
}  // namespace

void CaptureSequence::KeepIfWidest() {
  // Equal openings keep the earlier attempt. With 0.18 kept, a new 0.12 changes nothing and a new
  // 0.20 replaces it.
  if (widest_ && Opening(widest_->quality) >= Opening(quality_)) return;
  widest_ = Attempt{m_CaptureBitmap, m_CapturePixels, quality_, faces_, noLandmarks_, taken_};
}

void CaptureSequence::TakeBackWidest() {
  // Runs when no further retake follows. A last picture with open or unmeasured eyes stays; if it
  // reads shut at 0.12 and 0.18 was kept, the kept one comes back with its own pixels,
  // measurements and time.
  if (!widest_ || !retake_.Blinked(quality_) || Opening(widest_->quality) <= Opening(quality_)) return;
  m_CaptureBitmap = std::move(widest_->bitmap);
  m_CapturePixels = std::move(widest_->pixels);
  quality_ = std::move(widest_->quality);
  faces_ = std::move(widest_->faces);
  noLandmarks_ = std::move(widest_->noLandmarks);
  taken_ = widest_->taken;
  widest_.reset();
}

// Returns ReadFrameBitmap's result, which OnCapture compares with CAM_OK. The live stream is
// stopped while settings change, runs for 200 ms before the frame is read, and is stopped again,
// so the caller has to start it afterwards.
int CaptureSequence::TakeFrame() {
  window_.TakeControls();
  window_.StopLive();
  const bool flash = Flash();
  if (!flash) {
    // 1 takes a compressed picture at quality 100, 2 an uncompressed one; other values leave the
    // compression as it is. The pauses let a change settle before streaming resumes.
    if (record_.LiveCapture == 1) {
      CamSetProperty(PROP_COMPRESSED, 1, 4);
      CamSetProperty(PROP_QUALITY, kMedQuality, 4);
      platform::Sleep(150);
    } else if (record_.LiveCapture == 2) {
      CamSetProperty(PROP_COMPRESSED, 0, 4);
      platform::Sleep(100);
    }
  } else {
    manualIris_ = 0;
    window_.EnableControl(kCaptureButton, false);
    // The flash's two and a half seconds hold the window: it says so before they start.
    window_.ShowTaking(true);
    // A level outside 0..32 would name another controller command.
    ptz::Command(kFirstFlashLevel + std::clamp(record_.FlashIrisLevel, 0, kMaxFlashLevel));
    CamSetProperty(PROP_COMPRESSED, 0, 4);
    platform::Sleep(600);
    window_.ApplyFlashColour();
    ptz::Command(kFlashShot);
    platform::Sleep(300);
  }
  window_.StartLive();
  platform::Sleep(200);
  const int read = window_.ReadFrameBitmap();
  window_.StopLive();
  platform::Sleep(100);
  if (flash) window_.ShowTaking(false);
  return read;
}

bool CaptureSequence::ProcessCapture() {
  if (!MakePicture()) return false;
  PresentPicture();
  return true;
}

// Turns the window's frame into the finished picture: copy, sharpen and crop, keep the uncorrected
// pixels, correct the colours, measure. Measuring comes last so that the checks judge the
// corrected picture.
bool CaptureSequence::MakePicture() {
  platform::Sleep(125);
  if (!window_.OpenClipboard()) window_.Beep(100, 500);
  const FrameView frame = window_.Frame();
  if (!m_CaptureBitmap.CreateFromDib(frame.width, frame.height, frame.bits, frame.xPelsPerMeter,
                                     frame.yPelsPerMeter)) {
    return false;
  }
  // The flash field is extracted, with its rotation and crop, before sharpening; a live picture is
  // sharpened first. Sharpening and rotating do not commute, so changing either order changes the
  // photograph.
  if (Flash()) {
    ExtractFlashField(m_CaptureBitmap, record_.RotationAngle, record_.CropWidth,
                      record_.CropHeight);
    SharpenCapture(m_CaptureBitmap, record_.Sharpness);
  } else {
    SharpenCapture(m_CaptureBitmap, record_.Sharpness);
    RotateAndCrop(m_CaptureBitmap, record_.RotationAngle, record_.CropWidth, record_.CropHeight);
  }
  // Copied before the first correction: later corrections start from these pixels, so moving a
  // slider back restores the colours instead of correcting twice.
  m_CapturePixels = CopyPixels(m_CaptureBitmap);
  taken_ = std::time(nullptr);
  capture::ApplyCorrection(m_CaptureBitmap, m_CapturePixels, RedCorrection(), BlueCorrection());
  MeasurePhoto();
  return true;
}

void CaptureSequence::PresentPicture() {
  if (Review()) {
    EnterReview();
    ApplyCorrection();
    ShowChecks();
    return;
  }
  if (Deliver()) {
    m_CapturePixels.clear();
    if (Flash()) {
      RestoreAfterCapture();
      window_.EnableControl(kCaptureButton, true);
    }
    return;
  }
  // Not written, or no name given: the photograph waits in the review for
  // another try or the operator's "Don't Save", as if it had been asked for.
  EnterReview();
  ApplyCorrection();
  ShowChecks();
}

// Sliders run opposite to the corrections: a red correction of 10 sets the slider to -10, and
// OnRedSlider negates it back. The two review buttons are not shown here but in ShowReviewButtons.
void CaptureSequence::EnterReview() {
  const int red = RedCorrection();
  const int blue = BlueCorrection();
  inReview_ = true;
  window_.SetControlText(kRedValue, std::to_string(red));
  window_.SetControlText(kBlueValue, std::to_string(blue));
  window_.SetSliderPos(kRedSlider, -red);
  window_.SetSliderPos(kBlueSlider, -blue);
  window_.SetReviewLayout(false);
}

bool CaptureSequence::Deliver() {
  const int result = Output();
  if (result < 1) {
    NotDelivered();
    return false;
  }
  window_.StartLive();
  window_.NotifyPhotoDelivered();
  Ended(CaptureEnd::Result::kDelivered);
  return true;
}

// Ended clears namedPath_, so a later "Save" in the review falls back to the settings' names and
// this end is not reported twice.
void CaptureSequence::NotDelivered() {
  // A caller who named the file hears now that it was not written; the
  // photograph itself stays for the operator, under the settings' names.
  if (!namedPath_.empty()) Ended(CaptureEnd::Result::kNotSaved);
}

// outputWhy_ holds the words of this one attempt, for Ended; told_ gathers them for the operator
// until ShowTold.
int CaptureSequence::Output() {
  outputWhy_.clear();
  ToldView view(window_, outputWhy_);
  const int result = OutputImage(m_CaptureBitmap, record_, view, &deliveredPath_, namedPath_);
  if (!outputWhy_.empty()) told_.push_back(outputWhy_);
  if (result >= 1) {
    if (!deliveredPath_.empty() && record_.QualityReport == 1) WriteReport(deliveredPath_);
    window_.ShowDelivered(deliveredPath_);
  }
  return result;
}

void CaptureSequence::ShowTold() {
  std::vector<std::string> told;
  // Takes the list over before the first box opens: a box lets window events run, and words added
  // meanwhile must wait for the next call instead of changing the list being walked.
  told.swap(told_);
  for (const std::string& text : told) window_.Message(text, {});
}

// Returns the path, or an empty string when nothing was kept; without a review or a picture, why
// is left untouched. Success frees the bitmap, so a second call does not keep the photograph
// twice. The review itself is not ended here.
std::string CaptureSequence::KeepUnsaved(std::string* why) {
  if (!inReview_ || m_CaptureBitmap.Empty()) return {};
  std::string failed;
  const std::string path = KeepUnsavedPhoto(m_CaptureBitmap, record_, taken_, &failed);
  if (!path.empty()) {
    m_CaptureBitmap.Free();
    m_CapturePixels.clear();
    window_.LogLine("the photograph left in the review is kept as " + path);
  } else if (!failed.empty()) {
    window_.LogLine("the photograph left in the review could not be kept: " + failed);
  }
  if (why) *why = failed;
  return path;
}

// Forgets the caller's file name, so that it applies to one capture. Both paths are cleared before
// the window is told, so nothing is left over if it starts another capture from there.
void CaptureSequence::Ended(CaptureEnd::Result result, std::string why) {
  CaptureEnd end;
  end.result = result;
  if (result == CaptureEnd::Result::kDelivered) {
    end.path = deliveredPath_;
    if (quality_) {
      end.report = quality::QualityReportJson(*quality_, end.path, quality::IsoLocalTime(taken_), window_.CameraName());
    }
  } else if (result == CaptureEnd::Result::kNotSaved) {
    // Without a word to the operator, the name was not given: nothing to save.
    if (outputWhy_.empty() && why.empty()) end.result = CaptureEnd::Result::kCancelled;
    end.why = why.empty() ? outputWhy_ : why;
    // One line for a caller: the box's lines joined.
    for (size_t at; (at = end.why.find("\n\n")) != std::string::npos;) end.why.replace(at, 2, ": ");
    if (!namedPath_.empty() && !end.why.empty() && end.why.find(namedPath_) == std::string::npos) {
      end.why += ": " + namedPath_;
    }
  } else {
    end.why = std::move(why);
  }
  namedPath_.clear();
  deliveredPath_.clear();
  window_.CaptureEnded(end);
}

void CaptureSequence::WriteReport(const std::string& picturePath) {
  if (!quality_) return;
  // taken_ dates the report by the photograph, not by the moment of saving, which may be much
  // later after a review.
  const std::string json = quality::QualityReportJson(*quality_, picturePath, quality::IsoLocalTime(taken_),
                                                      window_.CameraName());
  std::string why;
  // The picture is delivered all the same; the operator hears that its report is missing.
  if (!quality::WriteQualityReport(picturePath, json, &why)) {
    told_.push_back(QT_TRANSLATE_NOOP("Messages", "Error in quality report save") + (why.empty() ? std::string() : ": " + why));
  }
}

void CaptureSequence::MeasurePhoto() {
  faces_.clear();
  quality_.reset();
  if (m_CaptureBitmap.Empty()) return;
  // Tens of milliseconds on the window's thread, once a photograph: the
  // capture's own pauses hold the window far longer, and the checklist and
  // "Save" then always describe the picture shown.
  if (!finder_) finder_ = std::make_unique<face::FaceFinder>();
  const face::GreyPicture grey = GreyOf(m_CaptureBitmap);
  noLandmarks_.clear();
  // Fills noLandmarks_, which ShotOf hands on below, so the faces must be found before measuring.
  faces_ = quality::FindFacesForQuality(grey, *finder_, &noLandmarks_);
  quality_ = quality::MeasureQuality(grey, faces_, quality::QualityRulesFrom(record_), ShotOf(m_CaptureBitmap));
}

quality::Shot CaptureSequence::ShotOf(const imaging::Bitmap& picture) const {
  quality::Shot shot;
  shot.topDownBgr = picture.Pixels();
  shot.rowBytes = static_cast<size_t>(picture.Width()) * 3;
  shot.flash = Flash();
  shot.noLandmarks = noLandmarks_;
  return shot;
}

void CaptureSequence::Remeasure() {
  // The corrections move only red and blue: the faces stay where they were
  // found, the grey levels change.
  if (!quality_ || m_CaptureBitmap.Empty()) return;
  quality_ = quality::MeasureQuality(GreyOf(m_CaptureBitmap), faces_, quality::QualityRulesFrom(record_),
                                     ShotOf(m_CaptureBitmap));
}

// Lists the checks that apply and holds "Save" back while passing is required and the photograph
// fails. The lines come from quality_, so this has to follow MeasurePhoto or Remeasure.
void CaptureSequence::ShowChecks() {
  std::vector<ChecklistLine> lines;
  if (quality_) {
    for (const quality::CheckResult& c : quality_->checks) {
      // Red eye without the flash has nothing to say.
      if (!c.applies) continue;
      lines.push_back({quality::OperatorLine(c), c.measured && c.pass, quality::OperatorText(c)});
    }
  }
  if (Flash() && quality_) {
    const quality::CheckResult& eyes = quality_->Of(quality::QualityCheck::kEyesOpen);
    if (eyes.measured && !eyes.pass) lines.push_back({kFlashBlinkLine, false});
  }
  const bool hold = QualityRequired() && !Passes();
  if (hold) lines.push_back({kOnlyPassingLine, false, platform::Words("PhotographChecks", kOnlyPassingLine)});
  window_.ShowChecklist(lines);
  if (hold != saveHeld_) {
    window_.EnableControl(kSaveButton, !hold);
    saveHeld_ = hold;
  }
}

void CaptureSequence::ApplyCorrection() {
  capture::ApplyCorrection(m_CaptureBitmap, m_CapturePixels, RedCorrection(), BlueCorrection());
  if (Review()) window_.PaintPicture(m_CaptureBitmap);
}

// A crop of 480 by 640 puts "Save" at x 0 and "Don't Save" at x 240, both 240 wide and at y 640.
void CaptureSequence::ShowReviewButtons() {
  const int w = record_.CropWidth;
  const int h = record_.CropHeight;
  // The corrections and the restore ask Flash() again during the review, so the choice must not
  // change until EndReview enables the radios.
  window_.EnableControl(kFlashOffRadio, false);
  window_.EnableControl(kFlashOnRadio, false);
  window_.ShowControl(kCaptureButton, false);
  window_.PlaceControl(kDontSaveButton, w / 2, h, w / 2, 25);
  window_.PlaceControl(kSaveButton, 0, h, w / 2, 25);
  window_.ShowControl(kDontSaveButton, true);
  window_.ShowControl(kSaveButton, true);
  // The focus left with the capture button; on a correction slider an arrow
  // key would change the photograph.
  window_.FocusControl(saveHeld_ ? kDontSaveButton : kSaveButton);
}

// "Save" can be tried several times on one photograph; flashRestored_ limits the flash restore to
// the first try.
void CaptureSequence::RestoreFlashOnce() {
  if (!Flash() || flashRestored_) return;
  RestoreAfterCapture();
  flashRestored_ = true;
}

// Brings the camera back to its live settings, compressed at quality 75, with streaming off while
// they change. After a flash the controller's commands go first, and the live colour follows a
// pause once streaming is on.
void CaptureSequence::RestoreAfterCapture() {
  const bool flash = Flash();
  if (flash) {
    ptz::Command(kReadyCheck);
    platform::Sleep(100);
    ptz::Command(kBackToLive);
  }
  CamSetProperty(PROP_STREAMING, 0, 4);
  CamSetProperty(PROP_COMPRESSED, 1, 4);
  CamSetProperty(PROP_QUALITY, kLiveQuality, 4);
  CamSetProperty(PROP_STREAMING, 1, 4);
  if (flash) {
    platform::Sleep(100);
    window_.ApplyLiveColour();
  }
}

// ---- the review -------------------------------------------------------------------

void CaptureSequence::OnRedSlider(int position) {
  if (!inReview_) return;
  RedCorrection() = static_cast<int8_t>(std::clamp(-position, -50, 50));
  window_.SetControlText(kRedValue, std::to_string(RedCorrection()));
  ApplyCorrection();
  Remeasure();
  ShowChecks();
  window_.PutControls();
}

void CaptureSequence::OnBlueSlider(int position) {
  if (!inReview_) return;
  BlueCorrection() = static_cast<int8_t>(std::clamp(-position, -50, 50));
  window_.SetControlText(kBlueValue, std::to_string(BlueCorrection()));
  ApplyCorrection();
  Remeasure();
  ShowChecks();
  window_.PutControls();
}

// True means the control belongs to the sequence, even if its handler then did nothing, as OnSave
// does outside the review.
bool CaptureSequence::OnButton(int control) {
  switch (control) {
    case kCaptureButton: OnCapture(); return true;
    case kSaveButton: OnSave(); return true;
    case kDontSaveButton: OnDontSave(); return true;
    case kDefaultButton: OnDefault(); return true;
    default: return false;
  }
}

bool CaptureSequence::OnSlider(int control, int position) {
  if (control == kRedSlider) OnRedSlider(position);
  else if (control == kBlueSlider) OnBlueSlider(position);
  else return false;
  return true;
}

void CaptureSequence::OnDefault() {
  if (!inReview_) return;
  RedCorrection() = 0;
  BlueCorrection() = 0;
  window_.SetControlText(kRedValue, "0");
  window_.SetControlText(kBlueValue, "0");
  window_.SetSliderPos(kRedSlider, 0);
  window_.SetSliderPos(kBlueSlider, 0);
  ApplyCorrection();
  Remeasure();
  ShowChecks();
}

// Undoes the review's buttons and checklist for both "Save" and "Don't Save". A held "Save" is
// enabled again, so the next review starts in step with saveHeld_ false.
void CaptureSequence::EndReview(bool delivered) {
  window_.ShowControl(kDontSaveButton, false);
  window_.ShowControl(kSaveButton, false);
  window_.ShowChecklist({});
  if (saveHeld_) {
    window_.EnableControl(kSaveButton, true);
    saveHeld_ = false;
  }
  window_.ShowControl(kCaptureButton, true);
  window_.FocusControl(kCaptureButton);
  if (delivered) window_.NotifyPhotoDelivered();
  window_.EnableControl(kFlashOffRadio, true);
  window_.EnableControl(kFlashOnRadio, true);
  window_.EnableControl(kCaptureButton, true);
  inReview_ = false;
  window_.SetReviewLayout(true);
  window_.StartLive();
}

void CaptureSequence::OnSave() {
  if (!inReview_ || saving_) return;
  // "Save" is disabled then; no other way around the checks either.
  if (QualityRequired() && !Passes()) return;
  // The name dialog and the boxes let the window's events run.
  saving_ = true;
  // Resets saving_ on the early return too, so a failed save can be tried again.
  struct Saving {
    bool& saving;
    ~Saving() { saving = false; }
  } saving{saving_};
  RestoreFlashOnce();
  const int result = Output();
  if (result < 1) {
    // Still in the review: saved elsewhere or discarded by the operator.
    NotDelivered();
    ShowTold();
    return;
  }
  m_CapturePixels.clear();
  window_.RedrawWindow();
  EndReview(true);
  // Comes after EndReview, so the window hears of the delivery once the live view is back; the
  // operator's boxes follow.
  Ended(CaptureEnd::Result::kDelivered);
  ShowTold();
}

void CaptureSequence::OnDontSave() {
  // While saving_ is set, OnSave may still need the bitmap that is freed below.
  if (!inReview_ || saving_) return;
  m_CapturePixels.clear();
  RestoreFlashOnce();
  m_CaptureBitmap.Free();
  EndReview(false);
  Ended(CaptureEnd::Result::kCancelled);
}

}  // namespace capture
