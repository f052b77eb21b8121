// Taking the photograph: "&CAPTURE" stops the preview, sets the camera up
// for the shot (live quality, or flash level and flash colour), grabs one
// frame, turns it into the picture (flash field, sharpening, quarter turn,
// crop, red/blue correction) and delivers it at once or after a review with
// "Save" / "Don't Save"; then the camera goes back to its live settings.
//
// A live photograph spoilt by a blink is taken again by itself
// (capture/blink_retake.h); each attempt sends the camera what one capture does.
//
// Every photograph is measured against the quality checks (quality/quality.h)
// as it will be delivered. The review lists the checks; with QualityRequired
// only a passing photograph may be saved there (without review it is
// delivered whatever it measured); with QualityReport a file gets its report
// beside it.
#ifndef TORVANE_CAPTURE_CAPTURE_SEQUENCE_H
#define TORVANE_CAPTURE_CAPTURE_SEQUENCE_H

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture/blink_retake.h"
#include "platform/text.h"
#include "capture/output.h"
#include "quality/quality.h"
#include "platform/imaging/imaging.h"
#include "settings/settings_store.h"

namespace capture {

// Controls of the main window the capture works on.
inline constexpr int kCaptureButton = 1023, kFlashOffRadio = 1026, kFlashOnRadio = 1027;
inline constexpr int kDontSaveButton = 1028, kSaveButton = 1029, kDefaultButton = 1171;
inline constexpr int kRedSlider = 1198, kBlueSlider = 1199, kRedValue = 1201, kBlueValue = 1202;

// The grabbed frame as the window holds it: 640 x 480, bottom-up BGR.
struct FrameView {
  const uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
};

// One line of the photograph's checklist.
struct ChecklistLine {
  ChecklistLine() = default;
  ChecklistLine(std::string english, bool passed, platform::Text shown = {})
      : text(std::move(english)), pass(passed), words(std::move(shown)) {}
  std::string text;  // English, as the report and the bus have it
  bool pass = false;
  platform::Text words;  // the same, for the screen; empty: the text as it is
};

// How a photograph ended, for whoever asked for it (the badge-program service).
struct CaptureEnd {
  enum class Result { kDelivered, kCancelled, kNotSaved, kNoPicture };
  Result result = Result::kNotSaved;
  std::string path;    // the file delivered; empty for the clipboard
  std::string report;  // the quality report (JSON) of a delivered photograph, written or not
  std::string why;     // what the operator was told when it was not delivered
};

// A flash photograph with its eyes closed: why it was not taken again.
inline constexpr char kFlashBlinkLine[] = "Blink with the flash: not taken again by itself, so as not to flash twice";
// The checklist's last line while QualityRequired holds "Save" back.
inline constexpr char kOnlyPassingLine[] =
    QT_TRANSLATE_NOOP("PhotographChecks", "Only photographs that pass may be saved");

// What the capture needs of the main window.
class CaptureWindow : public OutputView {
 public:
  virtual void TakeControls() = 0;  // controls into the settings
  virtual void PutControls() = 0;
  // False while the camera is known to deliver no pictures (lost).
  virtual bool PicturesComing() const = 0;
  virtual void StopLive() = 0;
  virtual void StartLive() = 0;
  // One frame into the window's frame bitmap; the camera link's result.
  virtual int ReadFrameBitmap() = 0;
  virtual FrameView Frame() const = 0;
  virtual void EnableControl(int id, bool enable) = 0;
  virtual void ShowControl(int id, bool show) = 0;
  virtual void PlaceControl(int id, int x, int y, int width, int height) = 0;
  virtual void SetControlText(int id, std::string_view text) = 0;
  virtual void SetSliderPos(int id, int position) = 0;
  virtual void SetReviewLayout(bool live) = 0;
  // Into the preview window at (0, 0), one to one.
  virtual void PaintPicture(const imaging::Bitmap& picture) = 0;
  virtual void RedrawWindow() = 0;
  virtual bool OpenClipboard() = 0;
  virtual void Beep(int frequency, int ms) = 0;
  // Message 0x52C to a registered host.
  virtual void NotifyPhotoDelivered() = 0;
  virtual void ApplyLiveColour() = 0;
  virtual void ApplyFlashColour() = 0;
  // The photograph's checklist beside the correction panel, each line green
  // or red; an empty list takes it away.
  virtual void ShowChecklist(const std::vector<ChecklistLine>& lines) = 0;
  // The camera type's name, for the quality report.
  virtual std::string CameraName() const = 0;
  // Every photograph's end: delivered, cancelled, not saved, or no picture.
  virtual void CaptureEnded(const CaptureEnd& end) { (void)end; }
  // A photograph delivered: to `path`, or to the clipboard when it is empty.
  // The window says so for a moment, without holding anything up.
  virtual void ShowDelivered(const std::string& path) { (void)path; }
  // The flash capture under way (the window drawn at once, as the camera's
  // pauses hold it), or over.
  virtual void ShowTaking(bool taking) { (void)taking; }
  // The face checks' newest verdicts on the live picture; none without them.
  virtual std::vector<quality::LiveVerdict> LiveVerdicts() const { return {}; }
  // The subject's widest eye opening on the last live looks, when known.
  virtual std::optional<double> OwnEyeOpening() const { return std::nullopt; }
  // A word over the preview for a moment ("Blink: taking it again").
  virtual void ShowNote(std::string_view note) { (void)note; }
  // One line for support and tests.
  virtual void LogLine(std::string_view line) { (void)line; }
  // The keyboard focus to a control: to the review's buttons when they
  // show, back to the capture button after.
  virtual void FocusControl(int id) { (void)id; }
};

class CaptureSequence {
 public:
  CaptureSequence(CaptureWindow& window, settings::SettingsRecord& record, int& manualIris);
  ~CaptureSequence();

  // "&CAPTURE".
  void OnCapture();
  // The next photograph, if it goes to a file, goes to this path instead of
  // the one the settings name (no name is asked); for one photograph only.
  void NameNextPhoto(std::string path) { namedPath_ = std::move(path); }
  // A photograph is being taken or reviewed.
  bool Busy() const { return taking_ || inReview_ || saving_; }
  // The grabbed frame into the picture; delivered at once without review.
  bool ProcessCapture();
  // How many times the last photograph was taken again for a blink.
  int Retaken() const { return retake_.Retaken(); }
  void RestoreAfterCapture();

  // The review: sliders (their positions are the negated corrections),
  // "Default", "Save" and "Don't Save". Nothing happens outside a review.
  bool InReview() const { return inReview_; }
  void OnRedSlider(int position);
  void OnBlueSlider(int position);
  void OnDefault();
  void OnSave();
  void OnDontSave();
  // A press on one of the capture's buttons, a move of one of its sliders;
  // false for any other control.
  bool OnButton(int control);
  bool OnSlider(int control, int position);
  // The close with a photograph still in the review: it is kept under a
  // name that replaces nothing (output.h), and the log says where. The
  // file, or empty (with `why` when writing failed; nothing to keep leaves
  // both empty).
  std::string KeepUnsaved(std::string* why = nullptr);

  // The checks of the photograph taken last, as it stands (after the
  // review's corrections); nothing before the first one.
  const std::optional<quality::QualityResult>& Quality() const { return quality_; }

  imaging::Bitmap m_CaptureBitmap;
  std::vector<uint32_t> m_CapturePixels;

 private:
  bool Flash() const { return record_.FlashCapture == 1; }
  bool Review() const { return record_.PreviewCapture != 0; }
  int8_t& RedCorrection();
  int8_t& BlueCorrection();
  void ApplyCorrection();
  void ShowReviewButtons();
  // One attempt's camera steps up to the frame read; the camera link's result.
  int TakeFrame();
  // The grabbed frame into the measured picture, nothing shown or delivered yet.
  bool MakePicture();
  // The measured picture into the review, or delivered without one.
  void PresentPicture();
  // Back to live; the host hears of a delivered picture.
  void EndReview(bool delivered);
  // The review's controls for the photograph taken.
  void EnterReview();
  // Without review: delivered, live again and 0x52C to the host; false when
  // it did not arrive (it then stays for the review).
  bool Deliver();
  // A failed or unnamed output: the caller who named the file hears of it.
  void NotDelivered();
  // The boxes kept back until whoever asked has heard the end.
  void ShowTold();
  // The flash's settings undone, once a photograph.
  void RestoreFlashOnce();
  // Output by Capture Type, and the report beside a file; the output's result.
  int Output();
  // Tells the window how the photograph ended; the name for it is spent.
  void Ended(CaptureEnd::Result result, std::string why = {});
  bool QualityRequired() const { return record_.QualityRequired == 1; }
  bool Passes() const { return quality_ && quality_->Pass(); }
  // Finds the faces on the photograph (once per photograph) and measures it.
  void MeasurePhoto();
  // Measures the photograph again on the faces found, after a correction.
  void Remeasure();
  // The checklist, and "Save" held back while QualityRequired and a check fails.
  void ShowChecks();
  void WriteReport(const std::string& picturePath);

  CaptureWindow& window_;
  settings::SettingsRecord& record_;
  int& manualIris_;
  bool inReview_ = false;
  std::unique_ptr<face::FaceFinder> finder_;  // made at the first photograph
  std::vector<face::Face> faces_;
  std::string noLandmarks_;  // why faces_ have no landmarks, when the model could not be read
  quality::Shot ShotOf(const imaging::Bitmap& picture) const;
  std::optional<quality::QualityResult> quality_;
  std::time_t taken_ = 0;
  bool saveHeld_ = false;
  bool taking_ = false;
  bool saving_ = false;
  bool flashRestored_ = false;
  std::vector<std::string> told_;  // boxes still to show
  std::string namedPath_;
  std::string deliveredPath_;  // of the last output
  std::string outputWhy_;      // what the last output told the operator
  BlinkRetake retake_;
  // The widest-eyed attempt of a photograph taken again, kept in case every
  // attempt meets a blink.
  struct Attempt {
    imaging::Bitmap bitmap;
    std::vector<uint32_t> pixels;
    std::optional<quality::QualityResult> quality;
    std::vector<face::Face> faces;
    std::string noLandmarks;
    std::time_t taken = 0;
  };
  std::optional<Attempt> widest_;
  void KeepIfWidest();
  // Every attempt shut: the widest one is delivered.
  void TakeBackWidest();
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_CAPTURE_SEQUENCE_H
