// The main window as the capture sequence sees it: forwards each step to the
// dialog, its controls, the preview window, the clipboard and the host.
#ifndef TORVANE_APP_CAPTURE_WINDOW_H
#define TORVANE_APP_CAPTURE_WINDOW_H

#include <optional>

#include "app/photo_notice.h"
#include "capture/capture_sequence.h"

namespace app {

// A forward declaration is enough for the reference held below and keeps the dialog's header out
// of this one; the .cpp file includes it.
class CKAPLOR09Dlg;

// Adapter between the capture sequence and the dialog. It owns nothing but the notice; bitmap,
// settings and controls stay with the dialog.
class MainCaptureWindow : public capture::CaptureWindow {
 public:
  explicit MainCaptureWindow(CKAPLOR09Dlg& dlg) : dlg_(dlg) {}

  // The window's frame bitmap, at the settings' resolution, once the preview exists.
  bool CreateFrameBitmap();

  void TakeControls() override;
  void PutControls() override;
  bool PicturesComing() const override;
  void StopLive() override;
  void StartLive() override;
  // Returns a camera result code, CAM_FAILED while no frame bitmap exists.
  int ReadFrameBitmap() override;
  capture::FrameView Frame() const override;
  void EnableControl(int id, bool enable) override;
  void ShowControl(int id, bool show) override;
  void PlaceControl(int id, int x, int y, int width, int height) override;
  void SetControlText(int id, std::string_view text) override;
  void SetSliderPos(int id, int position) override;
  void SetReviewLayout(bool live) override;
  void PaintPicture(const imaging::Bitmap& picture) override;
  void RedrawWindow() override;
  // Only asks whether the clipboard is available; the copying is done by CopyToClipboard.
  bool OpenClipboard() override;
  void Beep(int frequency, int ms) override;
  void NotifyPhotoDelivered() override;
  void ApplyLiveColour() override;
  void ApplyFlashColour() override;
  void ShowChecklist(const std::vector<capture::ChecklistLine>& lines) override;
  std::string CameraName() const override;
  void CaptureEnded(const capture::CaptureEnd& end) override;
  void FocusControl(int id) override;
  bool CopyToClipboard(const imaging::Bitmap& picture) override;
  // nullopt when the operator does not confirm with OK.
  std::optional<std::string> AskFileName(const std::string& folder, int captureType) override;
  void Message(std::string_view text, std::string_view caption) override;
  // An empty path stands for delivery to the clipboard.
  void ShowDelivered(const std::string& path) override;
  void ShowTaking(bool taking) override;
  std::vector<quality::LiveVerdict> LiveVerdicts() const override;
  std::optional<double> OwnEyeOpening() const override;
  void ShowNote(std::string_view note) override;
  void LogLine(std::string_view line) override;

  // Read-only access for whoever draws the notice; it changes through ShowDelivered and
  // ShowTaking.
  const PhotoNotice& Notice() const { return notice_; }

 private:
  // Held by reference, so the dialog must outlive this object.
  CKAPLOR09Dlg& dlg_;
  PhotoNotice notice_;
};

}  // namespace app

#endif  // TORVANE_APP_CAPTURE_WINDOW_H
