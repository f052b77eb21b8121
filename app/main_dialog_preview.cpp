// The main window's live picture: the frame tick, the preview and frame
// bitmaps, the stream started and stopped, and a camera that went away.
#include <cstdio>

#include "app/camera_abilities_view.h"
#include "app/layout.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"

namespace app {

// The timer is stopped on entry and set again on the way out, so a slow camera read can't let
// ticks pile up. The time between two frames is therefore kTickMs plus the work done here.
void CKAPLOR09Dlg::OnTimer(const ui::Message&) {
  KillTimer(kFrameTimer);
  // The first tick after the request only builds the preview window and both bitmaps; reading
  // frames starts with the tick after it.
  if (m_CreatePreviewPending == 1) {
    CreatePreviewWindow();
    preview_.CreatePreviewBitmap();
    CreateFrameBitmap();
    m_CreatePreviewPending = 0;
    SetTimer(kFrameTimer, kTickMs);
    return;
  }
  if (uint8_t* bits = preview_.Bits()) {
    uint32_t bytes = 0;
    // A failed read leaves the last picture in the bitmap.
    const int read = CamReadFrame(bits, kFrameBytes, &bytes);
    m_PreviewRunning = 1;
    const int64_t now = platform::NowMs();
    // The watch hears of failed reads as well as good ones, while framing gets only fresh pictures
    // outside the review, so it never judges the stale picture a failed read leaves behind.
    watch_.FrameRead(read == CAM_OK, now);
    if (read == CAM_OK && m_ReviewMode == 0 && !preview_.NoPicture()) framing_.FrameRead(bits, now);
    ready_.Tick(now);
    preview_.Invalidate();
  }
  SetTimer(kFrameTimer, kTickMs);
}

bool CKAPLOR09Dlg::CreatePreviewWindow() {
  const bool rotated = m_Settings.RotationAngle != 0;
  // Sized like the picture area, so it never covers "&CAPTURE" or the column.
  const ui::Rect rect = rotated ? ui::Rect{0, 0, 480, 600}
                                : ui::Rect{0, 0, m_Settings.CropWidth, m_Settings.CropHeight};
  // m_PreviewWnd is set only once the window exists, so a null pointer tells other code that there
  // is no preview to move yet.
  if (!preview_.Create(*this, "ChildPreviewWindow", id::kPreview, rect)) return false;
  m_PreviewWnd = &preview_;
  return true;
}

bool CKAPLOR09Dlg::CreateFrameBitmap() {
  m_FrameBitmapInfo = {};
  m_FrameBitmapInfo.biWidth = kFrameWidth;
  m_FrameBitmapInfo.biHeight = kFrameHeight;
  m_FrameBitmapInfo.biSizeImage = kFrameBytes;
  // Converts dots per inch to pixels per metre at about 39.4 inches to the metre, dropping the
  // fraction: 96 dpi gives 3782.4, stored as 3782.
  m_FrameBitmapInfo.biXPelsPerMeter = static_cast<int32_t>(m_Settings.Horizontal_DPI * 39.4);
  m_FrameBitmapInfo.biYPelsPerMeter = static_cast<int32_t>(m_Settings.Vertical_DPI * 39.4);
  m_FrameBitmap.Create(m_FrameBitmapInfo);
  m_FrameBits = m_FrameBitmap.Bits();
  return m_FrameBits != nullptr;
}

int CKAPLOR09Dlg::StartLive() {
  preview_.ShowPicture(nullptr);
  watch_.LiveStarted();
  CamSetProperty(PROP_STREAMING, 1, 4);
  SetTimer(kFrameTimer, kTickMs);
  m_PreviewRunning = 1;
  return 1;
}

// Readiness and framing are halted first, then the tick, and the camera stops streaming last, so
// no later tick asks a stopped stream for a frame.
int CKAPLOR09Dlg::StopLive() {
  ready_.Interrupt();
  framing_.Pause();
  KillTimer(kFrameTimer);
  m_PreviewRunning = 0;
  CamSetProperty(PROP_STREAMING, 0, 4);
  return 1;
}

// Fills the frame bitmap, not the preview's own bits, and reports CAM_FAILED as long as
// CreateFrameBitmap has not provided the memory.
int CKAPLOR09Dlg::ReadFrameBitmap() {
  if (m_FrameBits == nullptr) return CAM_FAILED;
  uint32_t bytes = 0;
  return CamReadFrame(m_FrameBits, kFrameBytes, &bytes);
}

ui::Rect CKAPLOR09Dlg::PreviewCrop() const {
  return {m_Settings.m_CropLeft, m_Settings.m_CropTop, m_Settings.CropWidth, m_Settings.CropHeight};
}

// ---- a camera that went away ---------------------------------------------------------

bool CKAPLOR09Dlg::Reconnect() {
  const std::optional<Reconnected> back = ReconnectCamera(m_Settings);
  if (!back) return false;
  m_FlashBaseRed = back->base.red;
  m_FlashBaseBlue = back->base.blue;
  // The camera starts with its automatic exposure again.
  m_ManualIris = 0;
  ShowCameraAbilities(*this, motion_, m_Settings);
  // With the same camera type the window keeps its layout. For another type, the new one is stored
  // before the layout, subject distance and flash zone are set up again.
  if (back->cameraType != m_CameraType) {
    Log("another camera type is plugged in: laying the window out for it");
    m_CameraType = back->cameraType;
    ApplyLayout();
    ShowSubjectDistance();
    InitFlashZone();
  }
  return true;
}

void CKAPLOR09Dlg::Log(std::string_view line) {
  // A string_view need not end in a null character, so the length is passed as the precision.
  std::fprintf(stderr, "torvane-ptz: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace app
