#include "app/main_dialog.h"

#include <algorithm>
#include <cstdio>

#include "app/about_dialog.h"
#include "app/accessible_texts.h"
#include "app/camera_abilities_view.h"
#include "app/layout.h"
#include "platform/ui/translation.h"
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
  sheet_.OnChanged(nullptr);
}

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
      {ui::Msg::kCommand, id::kDarker, &CKAPLOR09Dlg::OnDarker},
      {ui::Msg::kCommand, id::kIris, &CKAPLOR09Dlg::OnIris},
      {ui::Msg::kCommand, id::kFlashOff, &CKAPLOR09Dlg::OnFlashOff},
      {ui::Msg::kCommand, id::kFlashOn, &CKAPLOR09Dlg::OnFlashOn},
      {ui::Msg::kCommand, id::kAdjust, &CKAPLOR09Dlg::OnAdjust},
  }};
  return map;
}

bool CKAPLOR09Dlg::OnMessage(const ui::Message& message) {
  return flows_.Hand(message) || Map().Dispatch(*this, message);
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
  cameraOpened_ = true;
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
  sheet_.OnChanged([this] { keeper_.Changed(); });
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
  KeepUnsavedPhoto();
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

void CKAPLOR09Dlg::KeepUnsavedPhoto() {
  std::string why;
  const std::string kept = capture_.KeepUnsaved(&why);
  if (!kept.empty()) Log("the photograph left in the review is kept as " + kept);
  else if (!why.empty()) Log("the photograph left in the review could not be kept: " + why);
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

void CKAPLOR09Dlg::NotifyHost(uint32_t message) {
  if (m_HostWnd != 0) hostSender_->Send(m_HostWnd, message);
}

void CKAPLOR09Dlg::OnRegisterHost(const ui::Message& message) {
  m_HostWnd = static_cast<uint64_t>(message.wParam);
  m_Settings.Capture_Type = 0;
}

void CKAPLOR09Dlg::OnHostShow(const ui::Message&) {
  m_Settings.Capture_Type = 0;
  ShowForHost();
}

void CKAPLOR09Dlg::OnHostHide(const ui::Message&) {
  m_Settings.Capture_Type = 0;
  HideForHost();
}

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
  ui::MessageBox(this, QT_TRANSLATE_NOOP("Messages", "Save PTZ Position"),
                 QT_TRANSLATE_NOOP("Messages", "Save PTZ Position"));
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

void CKAPLOR09Dlg::ShowFrameButton() {
  Item(id::kFrame).Show(m_ReviewMode == 0 && flows_.Framing().CanFrame());
}

void CKAPLOR09Dlg::ShowNoPicture(bool show) {
  if (show) flows_.CameraLost();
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

// ---- preview ---------------------------------------------------------------------

void CKAPLOR09Dlg::OnTimer(const ui::Message&) {
  KillTimer(kFrameTimer);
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
    watch_.FrameRead(read == CAM_OK, now);
    flows_.FrameRead(bits, read == CAM_OK, now);
    preview_.Invalidate();
  }
  SetTimer(kFrameTimer, kTickMs);
}

ui::Rect CKAPLOR09Dlg::PreviewArea() const {
  return PreviewRect(m_Settings.CropWidth, m_Settings.CropHeight, m_Settings.RotationAngle);
}

bool CKAPLOR09Dlg::CreatePreviewWindow() {
  if (!preview_.Create(*this, "ChildPreviewWindow", id::kPreview, PreviewArea())) return false;
  m_PreviewWnd = &preview_;
  return true;
}

bool CKAPLOR09Dlg::CreateFrameBitmap() {
  m_FrameBitmapInfo = {};
  m_FrameBitmapInfo.biWidth = kFrameWidth;
  m_FrameBitmapInfo.biHeight = kFrameHeight;
  m_FrameBitmapInfo.biSizeImage = kFrameBytes;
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

int CKAPLOR09Dlg::StopLive() {
  flows_.LiveStopped();
  KillTimer(kFrameTimer);
  m_PreviewRunning = 0;
  CamSetProperty(PROP_STREAMING, 0, 4);
  return 1;
}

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

// ---- layout -----------------------------------------------------------------------

void CKAPLOR09Dlg::LoadButtonBitmaps() {
  const struct {
    int control;
    int bitmap;
  } buttons[] = {
      {id::kZoomIn, resources::IDB_ZOOMIN}, {id::kZoomOut, resources::IDB_ZOOMOUT},
      {id::kUp, resources::IDB_UP},         {id::kDown, resources::IDB_DOWN},
      {id::kRight, resources::IDB_RIGHT},   {id::kLeft, resources::IDB_LEFT},
      {id::kIris, resources::IDB_IRIS},     {id::kDarker, resources::IDB_DARKER},
  };
  for (const auto& b : buttons) {
    if (const ui::BitmapData* bitmap = resources::FindBitmap(b.bitmap)) Item(b.control).SetBitmap(*bitmap);
  }
}

void CKAPLOR09Dlg::RecomputeCropOffsets() {
  const ui::Point offsets =
      CropOffsets(m_Settings.CropWidth, m_Settings.CropHeight, m_Settings.RotationAngle);
  m_Settings.m_CropLeft = offsets.x;
  m_Settings.m_CropTop = offsets.y;
}

void CKAPLOR09Dlg::SizeWindow() {
  const ui::Size size = MainWindowSize(m_Settings.CropWidth, m_Settings.CropHeight);
  SetClientSize(size.width, size.height);
  SetTopmost(true);
  // During start-up the window is shown once the initialisation succeeded.
  if (initialised_) Show();
}

void CKAPLOR09Dlg::Apply(const LayoutPlan& plan) { ApplyPlan(*this, plan); }

void CKAPLOR09Dlg::ApplyStandardLayout() {
  LayoutPlan plan = StandardLayout(m_Settings.CropWidth, m_Settings.CropHeight);
  for (int control : plan.hide) Item(control).Show(false);
  plan.hide.clear();
  RecomputeCropOffsets();
  SizeWindow();
  RecomputeCropOffsets();
  Apply(plan);
  FitPreview();
  ShowFrameButton();
  Invalidate();
}

void CKAPLOR09Dlg::ApplyLawEnforcementLayout() {
  RecomputeCropOffsets();
  SizeWindow();
  Apply(LawEnforcementLayout(m_Settings.CropWidth, m_Settings.CropHeight, m_Settings.RotationAngle));
  RecomputeCropOffsets();
  FitPreview();
  ShowFrameButton();
  Invalidate();
}

void CKAPLOR09Dlg::FitPreview() {
  // After a crop, rotation or layout change on the sheet too, as at a start.
  if (m_PreviewWnd == nullptr) return;
  preview_.MoveWindow(PreviewArea());
  preview_.Invalidate();
}

void CKAPLOR09Dlg::SetReviewLayout(bool live) {
  m_ReviewMode = live ? 0 : 1;
  if (!live) flows_.ReviewShown();
  Apply(ReviewLayout(live, m_Settings.Interface, m_Settings.CropWidth,
                     m_Settings.ColorCorrectionLock));
  if (live) ShowChecklist({});
  ShowFrameButton();
}

void CKAPLOR09Dlg::ShowChecklist(const std::vector<capture::ChecklistLine>& lines) {
  checklist_.Show(lines, m_Settings.CropWidth, m_Settings.CropHeight);
}

void CKAPLOR09Dlg::SetVideoRotation(int choice) {
  const int code = (choice == 1 || choice == 2) ? choice : 0;
  m_Settings.RotationAngle = code;
  preview_.MoveWindow(PreviewArea());
  preview_.Show(true);
  preview_.SetRotation(code);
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
