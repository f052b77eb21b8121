/*
 * Carries out the capture sequence's steps on the main dialog, which owns the frame bitmap,
 * settings and controls used here. CreateFrameBitmap must succeed before ReadFrameBitmap can
 * deliver a picture, and Frame then describes that same bitmap. Messages over the preview go
 * through the notice or the dialog's Ready() object, followed by a repaint request, because the
 * preview draws them when it paints.
 */
#include "app/capture_window.h"

#include <QtGlobal>
#include <filesystem>

#include "adjust/flash_colour.h"
#include "app/accessible_texts.h"
#include "adjust/live_colour.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "capture/camera_types.h"
#include "capture/file_name_dialog.h"
#include "platform/clock.h"
#include "platform/ipc/messages.h"
#include "platform/ui/accessible.h"
#include "platform/ui/hooks.h"
#include "platform/ui/picture.h"

namespace app {

void MainCaptureWindow::TakeControls() { dlg_.UpdateData(true); }
void MainCaptureWindow::PutControls() { dlg_.UpdateData(false); }
bool MainCaptureWindow::PicturesComing() const { return dlg_.Watch().PicturesComing(); }
void MainCaptureWindow::StopLive() { dlg_.StopLive(); }
void MainCaptureWindow::StartLive() { dlg_.StartLive(); }

bool MainCaptureWindow::CreateFrameBitmap() {
  // A reference to the dialog's own header, not a local copy: Frame() later reads the size and
  // resolution from it.
  ui::BitmapInfoHeader& h = dlg_.m_FrameBitmapInfo;
  h = {};
  h.biWidth = kFrameWidth;
  h.biHeight = kFrameHeight;
  h.biSizeImage = kFrameBytes;
  // Dots per inch become pixels per metre at 39.4 inches to the metre, and the cast drops the
  // fraction: 96 dpi gives 3782.4, stored as 3782.
  h.biXPelsPerMeter = static_cast<int32_t>(dlg_.m_Settings.Horizontal_DPI * 39.4);
  h.biYPelsPerMeter = static_cast<int32_t>(dlg_.m_Settings.Vertical_DPI * 39.4);
  dlg_.m_FrameBitmap.Create(h);
  dlg_.m_FrameBits = dlg_.m_FrameBitmap.Bits();
  return dlg_.m_FrameBits != nullptr;
}

int MainCaptureWindow::ReadFrameBitmap() {
  // Without a bitmap there is nowhere to read into, so the caller gets the same kind of result
  // code as for a failed camera read.
  if (dlg_.m_FrameBits == nullptr) return CAM_FAILED;
  uint32_t bytes = 0;
  // The byte count is not passed on; callers learn the outcome from the result code alone.
  return CamReadFrame(dlg_.m_FrameBits, kFrameBytes, &bytes);
}

capture::FrameView MainCaptureWindow::Frame() const {
  const ui::BitmapInfoHeader& h = dlg_.m_FrameBitmapInfo;
  // Built from the frame bitmap's own pixel pointer, with no copy made here; the next
  // ReadFrameBitmap writes into the same memory.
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
  // The note is copied into a string first because a string_view need not end in a null character,
  // which c_str() guarantees.
  dlg_.Ready().Say(ui::Translate("MainCaptureWindow", std::string(note).c_str()), platform::NowMs());
  dlg_.Preview().Invalidate();
}
void MainCaptureWindow::LogLine(std::string_view line) { dlg_.LogLine(line); }
void MainCaptureWindow::CaptureEnded(const capture::CaptureEnd& end) {
  ui::Announce(dlg_, CaptureEndAnnouncement(end));
  dlg_.Flows().CaptureEnded(end);
}
void MainCaptureWindow::FocusControl(int id) { dlg_.Item(id).SetFocus(); }
void MainCaptureWindow::ApplyLiveColour() { adjust::ApplyLiveColour(dlg_.m_Settings); }

void MainCaptureWindow::ApplyFlashColour() {
  adjust::ApplyFlashColour(dlg_.m_Settings, dlg_.m_CameraType, dlg_.m_FlashZone, dlg_.m_FlashBaseRed,
                           dlg_.m_FlashBaseBlue);
}

void MainCaptureWindow::ShowChecklist(const std::vector<capture::ChecklistLine>& lines) {
  dlg_.ShowChecklist(lines);
}

std::string MainCaptureWindow::CameraName() const {
  return std::string(capture::CameraTypeName(dlg_.m_CameraType));
}

bool MainCaptureWindow::CopyToClipboard(const imaging::Bitmap& picture) {
  // An empty picture answers false before the clipboard is touched.
  return !picture.Empty() &&
         ui::CopyPictureToClipboard(picture.Width(), picture.Height(), picture.Pixels(),
                                    picture.XPelsPerMeter(), picture.YPelsPerMeter());
}

std::optional<std::string> MainCaptureWindow::AskFileName(const std::string& folder, int captureType) {
  capture::CDialogEnterFileName ask(&dlg_, folder, captureType);
  // Leaving the dialog in any way but OK gives nullopt, which callers can tell apart from a name
  // that was entered.
  if (ask.DoModal() != ui::IDOK) return std::nullopt;
  return ask.FileName();
}

void MainCaptureWindow::Message(std::string_view text, std::string_view caption) {
  ui::MessageBox(&dlg_, text, caption);
}

}  // namespace app

namespace app {

// An empty path means the photograph went to the clipboard. Otherwise just the file name is shown,
// without its folder: /photos/desk/0042.jpg gives "Saved 0042.jpg" in the untranslated text.
void MainCaptureWindow::ShowDelivered(const std::string& path) {
  std::string text;
  if (path.empty()) {
    // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's translation tools;
    // the lookup happens in Translate at run time, so both must name the same context.
    text = ui::Translate("MainCaptureWindow", QT_TRANSLATE_NOOP("MainCaptureWindow", "On the clipboard"));
  } else {
    text = ui::Translate("MainCaptureWindow", QT_TRANSLATE_NOOP("MainCaptureWindow", "Saved %1"));
    text.replace(text.find("%1"), 2, std::filesystem::path(path).filename().string());
  }
  // The time goes along with the text, and the repaint is only requested here, unlike in
  // ShowTaking, which cannot wait for the event loop.
  notice_.Delivered(std::move(text), platform::NowMs());
  dlg_.Preview().Invalidate();
}

void MainCaptureWindow::ShowTaking(bool taking) {
  // The notice is set before the repaints below, so that they already draw it; when taking ends,
  // it receives an empty text instead.
  notice_.Taking(taking ? ui::Translate("MainCaptureWindow",
                                        QT_TRANSLATE_NOOP("MainCaptureWindow", "Taking the photograph\u2026"))
                        : std::string());
  // The camera's pauses block the window's thread: it is drawn before they start.
  dlg_.RepaintNow();
  dlg_.Preview().RepaintNow();
}

}  // namespace app
