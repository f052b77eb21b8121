#include "app/main_dialog.h"

#include <cstdio>

#include "app/about_dialog.h"
#include "app/accessible_texts.h"
#include "app/camera_abilities_view.h"
#include "app/layout.h"
#include "platform/ui/translation.h"
#include "camera/camera.h"
#include "platform/ui/application.h"
#include "platform/ui/data_exchange.h"
#include "platform/ipc/messages.h"
#include "platform/ui/accessible.h"
#include "platform/ui/hooks.h"
#include "platform/clock.h"
#include "ptz/controller.h"
#include "ptz/distance_text.h"
#include "ptz/zoom_position.h"
#include "resources/resources.h"
#include "platform/text.h"

namespace app {

namespace {
constexpr int kFrameTimer = 1;
constexpr int kFirstTickMs = 20;
constexpr int kTickMs = 25;
constexpr int kAboutCommand = 0x10;
}  // namespace

CKAPLOR09Dlg::CKAPLOR09Dlg() : ui::Dialog(*resources::FindTemplate(resources::IDD_MAIN)) {}

CKAPLOR09Dlg::~CKAPLOR09Dlg() {
  // The sheet still open goes with the members, after the settings' keeper.
  sheet_.Sheet().OnChanged(nullptr);
}

const ui::MessageMap<CKAPLOR09Dlg>& CKAPLOR09Dlg::Map() {
  static const ui::MessageMap<CKAPLOR09Dlg> map{{
      {ui::Msg::kTimer, ui::kAnyId, &CKAPLOR09Dlg::OnTimer},
      {ui::Msg::kClose, ui::kAnyId, &CKAPLOR09Dlg::OnClose},
      {ui::Msg::kSysCommand, ui::kAnyId, &CKAPLOR09Dlg::OnSysCommand},
      {ui::Msg::kCommand, id::kPreviewNo, &CKAPLOR09Dlg::OnPreviewCapture},
      {ui::Msg::kCommand, id::kPreviewYes, &CKAPLOR09Dlg::OnPreviewCapture},
      {ui::Msg::kKeyDown, ui::kAnyId, &CKAPLOR09Dlg::OnKeyDown},
      {ui::Msg::kCommand, id::kDarker, &CKAPLOR09Dlg::OnDarker},
      {ui::Msg::kCommand, id::kIris, &CKAPLOR09Dlg::OnIris},
      {ui::Msg::kCommand, id::kFlashOff, &CKAPLOR09Dlg::OnFlashOff},
      {ui::Msg::kCommand, id::kFlashOn, &CKAPLOR09Dlg::OnFlashOn},
      {ui::Msg::kCommand, id::kAdjust, &CKAPLOR09Dlg::OnAdjust},
  }};
  return map;
}

bool CKAPLOR09Dlg::OnMessage(const ui::Message& message) {
  // The flows first: the operator's hand stops a framing or wait before it does anything else.
  return flows_.Hand(message) || aiming_.Hand(message) || host_.Hand(message) || Map().Dispatch(*this, message);
}

void CKAPLOR09Dlg::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Control(dx, id::kRedValue, m_RedValue);
  ui::DDX_Control(dx, id::kBlueValue, m_BlueValue);
  ui::DDX_Control(dx, id::kBlueSlider, m_BlueSlider);
  ui::DDX_Radio(dx, id::kPreviewNo, m_Settings.PreviewCapture);
  ui::DDX_Radio(dx, id::kPreset1, m_Settings.ZoomPreset);
  // Read-only: shown in the operator's language, nothing of it comes back.
  std::string distance = ui::TranslatedOr(ptz::DistanceWords(m_DistanceText), m_DistanceText);
  if (!dx.Saving()) ui::DDX_Text(dx, id::kDistance, distance);
  ui::DDX_Radio(dx, id::kFlashOff, m_Settings.FlashCapture);
  ui::DDX_Control(dx, id::kRedSlider, m_RedSlider);
}

bool CKAPLOR09Dlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  // The pan arrows point where the camera turns, in every language.
  KeepArrangement({id::kUp, id::kDown, id::kLeft, id::kRight});
  if (const std::string_view about = resources::LoadString(resources::IDS_ABOUTBOX); !about.empty()) {
    AddMenuEntry(kAboutCommand, about);
  }
  if (const ui::BitmapData* icon = resources::FindBitmap(resources::IDR_MAINFRAME)) SetIcon(*icon);
  m_ManualIris = 0;
  for (ui::Control* slider : {&m_RedSlider, &m_BlueSlider}) {
    slider->SetRange(-50, 50);
    slider->SetPos(0);
  }
  settings::LoadSettings(m_Settings, *this);
  keeper_.Written();
  MoveWindow(m_Settings.Left, m_Settings.Top);
  layout_.LoadButtonBitmaps();
  Item(id::kCapture).MoveResize(0, 482, 640, 25);
  preview_.SetOwner(this);
  m_CameraType = 0;
  m_CreatePreviewPending = 1;

  PreferRememberedCamera(m_Settings);
  if (const int exitCode = OpenCamera(*this); exitCode != 0) {
    EndProcess(exitCode);
    return false;
  }
  cameraOpened_ = true;
  SetUpStream();
  const FlashBase base = BringUpCamera(m_Settings, *this);
  m_FlashBaseRed = base.red;
  m_FlashBaseBlue = base.blue;
  m_PreviewWnd = nullptr;
  ApplyLayout();

  for (int run = 0; run < 2 && m_CameraType == 0; ++run) {
    m_CameraType = DetectCameraType(*this);
    ShowSubjectDistance();
  }
  if (const int lost = m_CameraType == 0 ? EndIfCameraLost(*this) : 0; lost != 0) {
    EndProcess(lost);
    return false;
  }
  if (m_CameraType == 0) {
    LogStartupFailure("the camera's model is not one this station knows");
    Message(QT_TRANSLATE_NOOP("Messages", "Camera not found, Close and restart application "), {});
    // The camera is open and streaming: release it before the process ends.
    CamClose();
    EndProcess(kExitUnknownCamera);
    return false;
  }
  InitFlashZone();
  ShowCameraAbilities(*this, motion_, m_Settings);
  ShowFrameButton();
  SetTabOrder(MainTabOrder());
  Item(id::kCapture).SetFocus();
  m_CreatePreviewPending = 1;
  SetTimer(kFrameTimer, kFirstTickMs);
  initialised_ = true;
  sheet_.Sheet().OnChanged([this] { keeper_.Changed(); });
  if (closePending_) PostClose();
  return true;
}

void CKAPLOR09Dlg::PostClose() {
  ui::Message close;
  close.msg = ui::Msg::kClose;
  PostMessage(close);
}

void CKAPLOR09Dlg::InitFlashZone() {
  m_FlashZone = InitialFlashZone(m_CameraType, m_Settings.FlashIrisLevel, m_FlashZone);
}

void CKAPLOR09Dlg::ShowSubjectDistance() {
  if (m_Settings.FlashCapture == 1) {
    UpdateDistanceText();
  } else {
    m_DistanceText = "NA";
    UpdateData(false);
  }
}

void CKAPLOR09Dlg::UpdateDistanceText() {
  ptz::UpdateDistanceText(m_CameraType, m_Settings.FlashIrisLevel, m_DistanceText, m_FlashZone);
  UpdateData(false);
}

// ---- close --------------------------------------------------------------------

void CKAPLOR09Dlg::OnClose(const ui::Message&) {
  // Asked for while a start-up box is open: the box gives way and the close
  // follows the start-up (which may itself end the program).
  if (!initialised_) {
    if (!closePending_) flows_.Closing();
    closePending_ = true;
    ui::EndModalRuns();
    return;
  }
  if (closing_) return;
  closing_ = true;
  // The photograph left in the review is kept.
  capture_.KeepUnsaved();
  // Those who heard of the close during the start-up are not told twice.
  if (!closePending_) flows_.Closing();
  KillTimer(kFrameTimer);
  CloseCamera(m_Settings);
  // The place kept is the live window's, not where a review moved it.
  ShowChecklist({});
  settings::SaveSettings(m_Settings, *this);
  NotifyHost(ipc::kMsgStationClosed);
  DefaultClose();
}

void CKAPLOR09Dlg::OnCancel() {
  // A photograph under way or waiting for its review keeps the window open.
  if (capture_.Busy()) return;
  // Escape closes the window the orderly way, like the close button.
  ui::Message m;
  m.msg = ui::Msg::kClose;
  SendMessage(m);
}

// ---- host ----------------------------------------------------------------------

bool CKAPLOR09Dlg::KeepForReview() {
  if (!capture_.Busy() || closing_) return false;
  Show();
  Raise();
  return true;
}

void CKAPLOR09Dlg::ShowForHost() {
  StartLive();
  Show();
}

void CKAPLOR09Dlg::HideForHost() {
  StopLive();
  Hide();
  ptz::QueryZoomPosition(m_Settings);
  settings::SaveSettings(m_Settings, *this);
}

// ---- shell ----------------------------------------------------------------------

void CKAPLOR09Dlg::OnSysCommand(const ui::Message& message) {
  if ((message.id & 0xFFF0) == kAboutCommand) ShowAbout();
}

void CKAPLOR09Dlg::ShowAbout() {
  CAboutDlg about(this);
  about.DoModal();
}

bool CKAPLOR09Dlg::PreTranslateMessage(const ui::KeyMessage& key) {
  if (flows_.Key(key)) return true;
  if (key.down && key.virtualKey == ui::VK_F1) {
    ShowAbout();
    return true;
  }
  return key.down ? motion_.KeyDown(key.virtualKey) : motion_.KeyUp(key.virtualKey);
}

void CKAPLOR09Dlg::OnKeyDown(const ui::Message&) { ui::MessageBox(this, QT_TRANSLATE_NOOP("Messages", "Key Down")); }

// ---- controls ------------------------------------------------------------------------

void CKAPLOR09Dlg::ShowFrameButton() {
  Item(id::kFrame).Show(m_ReviewMode == 0 && flows_.Framing().CanFrame());
}

void CKAPLOR09Dlg::ShowNoPicture(bool show) {
  if (show) flows_.CameraLost();
  Item(id::kReady).Enable(!show);  // without pictures R does nothing
  if (show != preview_.NoPicture()) ui::Announce(*this, CameraPictureAnnouncement(show));
  preview_.SetNoPicture(show);
}

void CKAPLOR09Dlg::OnDarker(const ui::Message&) {
  adjust::Darker(m_Settings, m_CameraType, m_ManualIris, *this);
}
void CKAPLOR09Dlg::OnIris(const ui::Message&) {
  adjust::Iris(m_Settings, m_CameraType, m_ManualIris, *this);
}
void CKAPLOR09Dlg::OnFlashOff(const ui::Message&) { adjust::FlashOff(m_DistanceText, *this); }
void CKAPLOR09Dlg::OnFlashOn(const ui::Message&) { adjust::FlashOn(*this); }

void CKAPLOR09Dlg::Command(int code) { ptz::Command(code); }

void CKAPLOR09Dlg::Pause(int ms) { platform::Sleep(ms); }

void CKAPLOR09Dlg::PreviewLButtonDown(ui::Point at) {
  flows_.PreviewPressed();
  autoPosition_.Press(at.x, at.y);
  UpdateData(false);
}

void CKAPLOR09Dlg::PreviewLButtonUp(ui::Point at) {
  if (autoPosition_.Release(at.x, at.y)) sheet_.ShowOffsets();
}

void CKAPLOR09Dlg::PreviewLButtonDblClk(ui::Point at) { autoPosition_.CenterOn(at.x, at.y); }

void CKAPLOR09Dlg::OnPreviewCapture(const ui::Message&) {
  UpdateData(true);
  Item(id::kUp).SetFocus();
}

// ---- preview ---------------------------------------------------------------------

void CKAPLOR09Dlg::OnTimer(const ui::Message&) {
  KillTimer(kFrameTimer);
  if (m_CreatePreviewPending == 1) {
    CreatePreviewWindow();
    preview_.CreatePreviewBitmap();
    captureWindow_.CreateFrameBitmap();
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
    watch_.FrameRead(read == CAM_OK, now);
    flows_.FrameRead(bits, read == CAM_OK, now);
    preview_.Invalidate();
  }
  SetTimer(kFrameTimer, kTickMs);
}

bool CKAPLOR09Dlg::CreatePreviewWindow() {
  if (!preview_.Create(*this, "ChildPreviewWindow", id::kPreview, layout_.PreviewArea())) return false;
  m_PreviewWnd = &preview_;
  return true;
}

int CKAPLOR09Dlg::StartLive() {
  preview_.ShowPicture(nullptr);
  watch_.LiveStarted();
  CamSetProperty(PROP_STREAMING, 1, 4);
  SetTimer(kFrameTimer, kTickMs);
  m_PreviewRunning = 1;
  return 1;
}

int CKAPLOR09Dlg::StopLive() {
  flows_.LiveStopped();
  KillTimer(kFrameTimer);
  m_PreviewRunning = 0;
  CamSetProperty(PROP_STREAMING, 0, 4);
  return 1;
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
  std::fprintf(stderr, "torvane-ptz: %.*s\n", static_cast<int>(line.size()), line.data());
}

// ---- what the settings load and save need ------------------------------------------

settings::ScreenSize CKAPLOR09Dlg::GetScreenSize() {
  const ui::Size s = ui::ScreenSize();
  return {s.width, s.height};
}

void CKAPLOR09Dlg::SetControlText(int controlId, std::string_view text) {
  // A caption the behaviour gives ("Flash Brightness") is one of this window's texts.
  Item(controlId).SetText(ui::Translate("MainWindow", text).toStdString());
}

settings::WindowOrigin CKAPLOR09Dlg::GetWindowOrigin() {
  // A place the window does not know stays as it was stored.
  if (!ui::WindowPlacementKnown()) return {m_Settings.Left, m_Settings.Top};
  const ui::Point p = WindowOrigin();
  return {p.x, p.y};
}

void CKAPLOR09Dlg::Message(std::string_view text, std::string_view caption) {
  // Nobody may be at the desk (a camera that did not open has told it already).
  if (!initialised_ && cameraOpened_) LogStartup(text);
  // Once the close is asked for, the rest of the start-up waits for nobody.
  if (closePending_) return;
  ui::MessageBox(this, text, caption);
}


void CKAPLOR09Dlg::Beep(int frequency, int ms) { ui::Beep(frequency, ms); }

}  // namespace app
