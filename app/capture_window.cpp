#include "app/capture_window.h"

#include <algorithm>

#include "adjust/flash_colour.h"
#include "adjust/live_colour.h"
#include "app/layout.h"
#include "app/main_dialog.h"
#include "capture/camera_types.h"
#include "capture/file_name_dialog.h"
#include "platform/clock.h"
#include "platform/ipc/messages.h"
#include "platform/ui/application.h"
#include "platform/ui/hooks.h"
#include "platform/ui/picture.h"

namespace app {

void MainCaptureWindow::TakeControls() { dlg_.UpdateData(true); }
void MainCaptureWindow::PutControls() { dlg_.UpdateData(false); }
bool MainCaptureWindow::PicturesComing() const { return dlg_.Watch().PicturesComing(); }
void MainCaptureWindow::StopLive() { dlg_.StopLive(); }
void MainCaptureWindow::StartLive() { dlg_.StartLive(); }
int MainCaptureWindow::ReadFrameBitmap() { return dlg_.ReadFrameBitmap(); }

capture::FrameView MainCaptureWindow::Frame() const {
  const ui::BitmapInfoHeader& h = dlg_.m_FrameBitmapInfo;
  return {dlg_.m_FrameBits, h.biWidth, h.biHeight, h.biXPelsPerMeter, h.biYPelsPerMeter};
}

void MainCaptureWindow::EnableControl(int id, bool enable) { dlg_.Item(id).Enable(enable); }
void MainCaptureWindow::ShowControl(int id, bool show) { dlg_.Item(id).Show(show); }
void MainCaptureWindow::PlaceControl(int id, int x, int y, int width, int height) {
  dlg_.Item(id).MoveResize(x, y, width, height);
}
void MainCaptureWindow::SetControlText(int id, std::string_view text) { dlg_.Item(id).SetText(text); }
void MainCaptureWindow::SetSliderPos(int id, int position) { dlg_.Item(id).SetPos(position); }
void MainCaptureWindow::SetReviewLayout(bool live) { dlg_.SetReviewLayout(live); }
void MainCaptureWindow::PaintPicture(const imaging::Bitmap& picture) { dlg_.Preview().ShowPicture(&picture); }
void MainCaptureWindow::RedrawWindow() { dlg_.Invalidate(); }
bool MainCaptureWindow::OpenClipboard() { return ui::ClipboardAvailable(); }
void MainCaptureWindow::Beep(int frequency, int ms) { ui::Beep(frequency, ms); }
void MainCaptureWindow::NotifyPhotoDelivered() { dlg_.NotifyHost(ipc::kMsgPhotoDelivered); }
std::vector<quality::LiveVerdict> MainCaptureWindow::LiveVerdicts() const { return dlg_.Framing().Live().Newest(); }
std::optional<double> MainCaptureWindow::OwnEyeOpening() const {
  return dlg_.Framing().OwnEyeOpening(platform::NowMs());
}
void MainCaptureWindow::ShowNote(std::string_view note) {
  dlg_.Ready().Say(std::string(note), platform::NowMs());
  dlg_.Preview().Invalidate();
}
void MainCaptureWindow::LogLine(std::string_view line) { dlg_.LogLine(line); }
void MainCaptureWindow::CaptureEnded(const capture::CaptureEnd& end) { dlg_.CaptureEnded(end); }
void MainCaptureWindow::ApplyLiveColour() { adjust::ApplyLiveColour(dlg_.m_Settings); }

void MainCaptureWindow::ApplyFlashColour() {
  adjust::ApplyFlashColour(dlg_.m_Settings, dlg_.m_CameraType, dlg_.m_FlashZone, dlg_.m_FlashBaseRed,
                           dlg_.m_FlashBaseBlue);
}

void MainCaptureWindow::ShowChecklist(const std::vector<capture::ChecklistLine>& lines) {
  constexpr uint32_t kPassColour = 0x007A1E, kFailColour = 0xC00000;
  const int W = dlg_.m_Settings.CropWidth, H = dlg_.m_Settings.CropHeight;
  const int shown = std::min(static_cast<int>(lines.size()), kChecklistLines);
  dlg_.Apply(ChecklistLayout(W, H, shown));
  for (int i = 0; i < shown; ++i) {
    ui::Control line = dlg_.Item(id::kChecklistLine1 + i);
    line.SetText(lines[static_cast<size_t>(i)].text);
    line.SetTextColour(lines[static_cast<size_t>(i)].pass ? kPassColour : kFailColour);
  }
  // The column beside the correction panel is room the live window does not need.
  if ((shown > 0) == checklistShown_) return;
  checklistShown_ = shown > 0;
  const ui::Size size = checklistShown_ ? ChecklistWindowSize(W, H) : MainWindowSize(W, H);
  dlg_.SetClientSize(size.width, size.height);
  // A window that would now reach past the screen's right edge steps left
  // for the review and back after it, so no check is out of sight.
  const ui::Point origin = dlg_.WindowOrigin();
  if (checklistShown_) {
    const int room = ui::ScreenSize().width - size.width;
    if (room >= 0 && origin.x > room) {
      movedForChecklist_ = origin;
      dlg_.MoveWindow(room, origin.y);
    }
  } else if (movedForChecklist_) {
    dlg_.MoveWindow(movedForChecklist_->x, origin.y);
    movedForChecklist_.reset();
  }
}

std::string MainCaptureWindow::CameraName() const {
  return std::string(capture::CameraTypeName(dlg_.m_CameraType));
}

bool MainCaptureWindow::CopyToClipboard(const imaging::Bitmap& picture) {
  return !picture.Empty() &&
         ui::CopyPictureToClipboard(picture.Width(), picture.Height(), picture.Pixels(),
                                    picture.XPelsPerMeter(), picture.YPelsPerMeter());
}

std::optional<std::string> MainCaptureWindow::AskFileName(const std::string& folder, int captureType) {
  capture::CDialogEnterFileName ask(&dlg_, folder, captureType);
  if (ask.DoModal() != ui::IDOK) return std::nullopt;
  return ask.FileName();
}

void MainCaptureWindow::Message(std::string_view text, std::string_view caption) {
  ui::MessageBox(&dlg_, text, caption);
}

}  // namespace app
