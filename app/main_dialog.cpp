#include "app/main_dialog.h"

#include <algorithm>
#include <cstdio>

#include "app/about_dialog.h"
#include "app/accessible_texts.h"
#include "app/camera_abilities_view.h"
#include "app/layout.h"
#include "platform/ui/file_dialog.h"
#include "settings/password_prompt.h"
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

namespace app {

namespace {
constexpr int kAboutCommand = 0x10;
}  // namespace

CKAPLOR09Dlg::CKAPLOR09Dlg() : ui::Dialog(*resources::FindTemplate(resources::IDD_MAIN)) {
  framing_.OnEnded([this](framing::Outcome outcome) {
    if (Events* events = desk_.Events()) events->FramingEnded(outcome);
  });
  framing_.OnRedraw([this] { preview_.Invalidate(); });
  ready_.OnEnded([this](const ReadyEnd& end) {
    if (end.result != ReadyEnd::Result::kTake) {
      if (DeskEvents* events = desk_.Events()) events->ReadyEnded(end);
      return;
    }
    capture_.NameNextPhoto(end.path);
    capture_.OnCapture();
  });
}

CKAPLOR09Dlg::~CKAPLOR09Dlg() = default;

const ui::MessageMap<CKAPLOR09Dlg>& CKAPLOR09Dlg::Map() {
  static const ui::MessageMap<CKAPLOR09Dlg> map{{
      {ui::Msg::kTimer, ui::kAnyId, &CKAPLOR09Dlg::OnTimer},
      {ui::Msg::kClose, ui::kAnyId, &CKAPLOR09Dlg::OnClose},
      {ui::Msg::kSysCommand, ui::kAnyId, &CKAPLOR09Dlg::OnSysCommand},
      {ui::Msg::kCommand, id::kPreviewNo, &CKAPLOR09Dlg::OnPreviewCapture},
      {ui::Msg::kCommand, id::kPreviewYes, &CKAPLOR09Dlg::OnPreviewCapture},
      {ui::Msg::kPrivate, static_cast<int>(ipc::kMsgRegisterHost), &CKAPLOR09Dlg::OnRegisterHost},
      {ui::Msg::kPrivate, static_cast<int>(ipc::kMsgShow), &CKAPLOR09Dlg::OnHostShow},
      {ui::Msg::kPrivate, static_cast<int>(ipc::kMsgHide), &CKAPLOR09Dlg::OnHostHide},
      {ui::Msg::kCommand, id::kHome, &CKAPLOR09Dlg::OnHome},
      {ui::Msg::kCommand, id::kPreset1, &CKAPLOR09Dlg::OnPreset},
      {ui::Msg::kCommand, id::kPreset2, &CKAPLOR09Dlg::OnPreset},
      {ui::Msg::kCommand, id::kPreset3, &CKAPLOR09Dlg::OnPreset},
      {ui::Msg::kLButtonDown, ui::kAnyId, &CKAPLOR09Dlg::OnButtonDown},
      {ui::Msg::kLButtonUp, ui::kAnyId, &CKAPLOR09Dlg::OnButtonUp},
      {ui::Msg::kRButtonDown, ui::kAnyId, &CKAPLOR09Dlg::OnRButtonDown},
      {ui::Msg::kFocusLost, ui::kAnyId, &CKAPLOR09Dlg::OnFocusLost},
      {ui::Msg::kKeyDown, ui::kAnyId, &CKAPLOR09Dlg::OnKeyDown},
      {ui::Msg::kCommand, id::kCapture, &CKAPLOR09Dlg::OnCapture},
      {ui::Msg::kCommand, id::kSave, &CKAPLOR09Dlg::OnSave},
      {ui::Msg::kCommand, id::kDontSave, &CKAPLOR09Dlg::OnDontSave},
      {ui::Msg::kCommand, id::kDefault, &CKAPLOR09Dlg::OnCorrectionDefault},
      {ui::Msg::kVScroll, id::kRedSlider, &CKAPLOR09Dlg::OnCorrectionSlider},
      {ui::Msg::kVScroll, id::kBlueSlider, &CKAPLOR09Dlg::OnCorrectionSlider},
      {ui::Msg::kCommand, id::kDarker, &CKAPLOR09Dlg::OnDarker},
      {ui::Msg::kCommand, id::kIris, &CKAPLOR09Dlg::OnIris},
      {ui::Msg::kCommand, id::kFlashOff, &CKAPLOR09Dlg::OnFlashOff},
      {ui::Msg::kCommand, id::kFlashOn, &CKAPLOR09Dlg::OnFlashOn},
      {ui::Msg::kCommand, id::kAdjust, &CKAPLOR09Dlg::OnAdjust},
      {ui::Msg::kCommand, id::kFrame, &CKAPLOR09Dlg::OnFrame},
      {ui::Msg::kCommand, id::kReady, &CKAPLOR09Dlg::OnReady},
  }};
  return map;
}

bool CKAPLOR09Dlg::OnMessage(const ui::Message& message) {
  if (ready_.Hand(message, id::kReady)) return true;
  if (framing_.Hand(message, id::kFrame)) return true;
  return Map().Dispatch(*this, message);
}

void CKAPLOR09Dlg::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Control(dx, id::kRedValue, m_RedValue);
  ui::DDX_Control(dx, id::kBlueValue, m_BlueValue);
  ui::DDX_Control(dx, id::kBlueSlider, m_BlueSlider);
  ui::DDX_Radio(dx, id::kPreviewNo, m_Settings.PreviewCapture);
  ui::DDX_Radio(dx, id::kPreset1, m_Settings.ZoomPreset);
  ui::DDX_Text(dx, id::kDistance, m_DistanceText);
  ui::DDX_Radio(dx, id::kFlashOff, m_Settings.FlashCapture);
  ui::DDX_Control(dx, id::kRedSlider, m_RedSlider);
}

bool CKAPLOR09Dlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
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
  MoveWindow(m_Settings.Left, m_Settings.Top);
  LoadButtonBitmaps();
  Item(id::kCapture).MoveResize(0, 482, 640, 25);
  preview_.SetOwner(this);
  m_CameraType = 0;
  m_CreatePreviewPending = 1;

  PreferRememberedCamera(m_Settings);
  if (const int exitCode = OpenCamera(*this); exitCode != 0) {
    EndProcess(exitCode);
    return false;
  }
  SetUpStream();
  const FlashBase base = BringUpCamera(m_Settings, *this);
  m_FlashBaseRed = base.red;
  m_FlashBaseBlue = base.blue;
  m_PreviewWnd = nullptr;
  if (m_Settings.Interface == 0) ApplyLawEnforcementLayout();
  else ApplyStandardLayout();

  for (int run = 0; run < 2 && m_CameraType == 0; ++run) {
    m_CameraType = DetectCameraType(*this);
    ShowSubjectDistance();
  }
  if (m_CameraType == 0) {
    Message("Camera not found, Close and restart application ", {});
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
  return true;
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
  if (closing_) return;
  closing_ = true;
  if (Events* events = desk_.Events()) events->Closing();
  KillTimer(kFrameTimer);
  CloseCamera(m_Settings);
  // The place kept is the live window's, not where a review moved it.
  ShowChecklist({});
  settings::SaveSettings(m_Settings, *this);
  NotifyHost(ipc::kMsgStationClosed);
  DefaultClose();
}

void CKAPLOR09Dlg::OnCancel() {
  // Escape closes the window the orderly way, like the close button.
  ui::Message m;
  m.msg = ui::Msg::kClose;
  SendMessage(m);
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
  if (ready_.Key(key, [this] { StartReady(); })) return true;
  if (framing_.Key(key, [this] { StartFraming(); })) return true;
  if (key.down && key.virtualKey == ui::VK_F1) {
    ShowAbout();
    return true;
  }
  return key.down ? motion_.KeyDown(key.virtualKey) : motion_.KeyUp(key.virtualKey);
}

void CKAPLOR09Dlg::OnKeyDown(const ui::Message&) { ui::MessageBox(this, "Key Down"); }

// ---- aiming ------------------------------------------------------------------------

void CKAPLOR09Dlg::OnButtonDown(const ui::Message& message) {
  if (ptz::IsMotionButton(message.id)) motion_.ButtonPress(message.id);
  else motion_.StopButtonMotion();
}

void CKAPLOR09Dlg::OnButtonUp(const ui::Message& message) {
  // Letting go ends the motion at once, wherever the pointer is.
  const int pressed = static_cast<int>(message.wParam);
  if (message.id == pressed && ptz::IsMotionButton(pressed)) motion_.ButtonStop(pressed);
  else motion_.StopButtonMotion();
}

void CKAPLOR09Dlg::OnRButtonDown(const ui::Message& message) {
  if (message.id != id::kHome) {
    motion_.StopButtonMotion();
    return;
  }
  if (!motion_.RightPressHome()) return;
  ui::MessageBox(this, "Save PTZ Position", "Save PTZ Position");
  ptz::SavePtzPosition(m_Settings);
}

void CKAPLOR09Dlg::OnFocusLost(const ui::Message&) { motion_.FocusLost(); }

void CKAPLOR09Dlg::OnHome(const ui::Message&) { ptz::GoHome(m_Settings); }

void CKAPLOR09Dlg::OnPreset(const ui::Message& message) {
  ptz::SelectPreset(message.id - id::kPreset1 + 1, m_Settings, *this);
}

// ---- the administrator's sheet ------------------------------------------------------

void CKAPLOR09Dlg::OnAdjust(const ui::Message&) {
  if (!settings::PasswordGate(this, m_Settings.PassWord)) return;
  if (!sheet_.HasWindow()) {
    AddSheetPages();
    sheet_.Create();
    PlaceSheet();
  }
  sheet_.BringToTop();
}

// ---- framing ------------------------------------------------------------------------

bool CKAPLOR09Dlg::StartFraming() {
  if (m_ReviewMode != 0 || m_PreviewRunning != 1 || preview_.NoPicture()) return false;
  if (!framing_.Start(platform::NowMs())) return false;
  preview_.Invalidate();
  return true;
}

bool CKAPLOR09Dlg::StartReady(int64_t timeoutMs, std::string path) {
  if (m_ReviewMode != 0 || m_PreviewRunning != 1 || preview_.NoPicture() || capture_.Busy()) return false;
  if (!ready_.Start(platform::NowMs(), timeoutMs, std::move(path))) return false;
  preview_.Invalidate();
  return true;
}

void CKAPLOR09Dlg::OnReady(const ui::Message&) {
  if (!ready_.SpendClick()) StartReady();
}

void CKAPLOR09Dlg::OnFrame(const ui::Message&) {
  if (!framing_.SpendClick()) StartFraming();
}

void CKAPLOR09Dlg::ShowFrameButton() {
  Item(id::kFrame).Show(m_ReviewMode == 0 && framing_.CanFrame());
}

std::vector<ui::GuideBand> CKAPLOR09Dlg::PreviewGuide() const {
  if (m_ReviewMode != 0) return {};
  return framing_.Guide(platform::NowMs());
}

std::string CKAPLOR09Dlg::PreviewNote() const {
  if (m_ReviewMode != 0) return {};
  const int64_t now = platform::NowMs();
  return ready_.Note(now, framing_.Note(now));
}

void CKAPLOR09Dlg::ShowNoPicture(bool show) {
  if (show) framing_.Pause();
  if (show != preview_.NoPicture()) ui::Announce(*this, CameraPictureAnnouncement(show));
  preview_.SetNoPicture(show);
}

void CKAPLOR09Dlg::AddSheetPages() {
  adjust::FleshTonesHost& fleshTones = *this;
  ptz::AdvancedHost& advanced = *this;
  ptz::AutoPositionHost& autoPosition = *this;
  capture::CaptureTypeHost& captureType = *this;
  capture::CropHost& crop = *this;
  framing::FramingPageHost& framingPage = *this;
  sheet_.AddPage(std::make_unique<adjust::CPropAdjust>(fleshTones));
  sheet_.AddPage(std::make_unique<ptz::CPropAdvanced>(advanced));
  sheet_.AddPage(std::make_unique<capture::CCaptureType>(captureType));
  sheet_.AddPage(std::make_unique<capture::CPropPageCrop>(crop));
  sheet_.AddPage(std::make_unique<framing::CPropFraming>(framingPage));
  if (m_CameraType >= 4) sheet_.AddPage(std::make_unique<ptz::CAutoPosition>(autoPosition));
}

std::optional<std::string> CKAPLOR09Dlg::AskSavePath(std::string_view defaultExtension,
                                                      std::string_view proposedName) {
  return ui::SaveFileName(this, m_Settings.Path, defaultExtension, proposedName);
}

void CKAPLOR09Dlg::ApplyLayout() {
  if (m_Settings.Interface == 0) ApplyLawEnforcementLayout();
  else ApplyStandardLayout();
}

void CKAPLOR09Dlg::PlaceSheet() {
  const ui::Rect frame = sheet_.WindowRect();
  const ui::Point origin = WindowOrigin();
  const settings::SheetPlacement p = settings::PlaceSheet(origin.x, origin.y, frame.width);
  if (p.moveMain) MoveWindow(p.mainX, origin.y);
  sheet_.MoveWindow(p.sheetX, p.sheetY);
  sheet_.SetTopmost(true);
}

// ---- the photograph ------------------------------------------------------------------

void CKAPLOR09Dlg::OnCapture(const ui::Message&) {
  // A click or key queued behind the close would meet a closed camera.
  if (!closing_) capture_.OnCapture();
}
void CKAPLOR09Dlg::OnSave(const ui::Message&) { capture_.OnSave(); }
void CKAPLOR09Dlg::OnDontSave(const ui::Message&) { capture_.OnDontSave(); }
void CKAPLOR09Dlg::OnCorrectionDefault(const ui::Message&) { capture_.OnDefault(); }

void CKAPLOR09Dlg::OnCorrectionSlider(const ui::Message& message) {
  const int position = static_cast<int>(message.wParam);
  if (message.id == id::kRedSlider) capture_.OnRedSlider(position);
  else capture_.OnBlueSlider(position);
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
  framing_.StopForOperator();
  autoPosition_.Press(at.x, at.y);
  UpdateData(false);
}

void CKAPLOR09Dlg::PreviewLButtonUp(ui::Point at) {
  if (!autoPosition_.Release(at.x, at.y)) return;
  // The click set the centre offsets: an open "Auto Position" page shows them.
  for (int i = 0; i < sheet_.PageCount(); ++i) {
    if (auto* page = dynamic_cast<ptz::CAutoPosition*>(sheet_.GetPage(i))) page->ShowOffsets();
  }
}

void CKAPLOR09Dlg::PreviewLButtonDblClk(ui::Point at) { autoPosition_.CenterOn(at.x, at.y); }

void CKAPLOR09Dlg::OnPreviewCapture(const ui::Message&) {
  UpdateData(true);
  Item(id::kUp).SetFocus();
}

}  // namespace app
