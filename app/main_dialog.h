// CKAPLOR09Dlg: the station's main window. It owns the settings record and
// the main-window state, builds its controls and forwards their events; its
// initialisation is the start-up and its close handling the orderly shutdown.
// What the events do lives below it: the camera work in bringup.h, the
// framing, "When ready" and the badge desk in live_flows.h, the photograph in
// capture_window.h, the layouts in main_layout.h, the aiming controls in
// aiming_input.h, the sheet in admin_sheet.h, the preview in display_window.h.
#ifndef TORVANE_APP_MAIN_DIALOG_H
#define TORVANE_APP_MAIN_DIALOG_H

#include <optional>
#include <string>

#include "adjust/brightness.h"
#include "app/admin_sheet.h"
#include "app/aiming_input.h"
#include "app/bringup.h"
#include "app/camera_watch.h"
#include "app/capture_window.h"
#include "app/display_window.h"
#include "app/live_flows.h"
#include "app/main_layout.h"
#include "app/window_host.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_map.h"
#include "ptz/auto_position.h"
#include "ptz/motion.h"
#include "ptz/presets.h"
#include "settings/settings_keeper.h"
#include "settings/settings_store.h"

namespace app {

class CKAPLOR09Dlg : public ui::Dialog,
                     public CDisplayWindow::Owner,
                     private settings::SettingsWindow,
                     private Prompts,
                     private ptz::MotionOutput,
                     private ptz::PresetView,
                     private adjust::BrightnessView,
                     private CameraWatch::Host,
                     private LiveWindow {
 public:
  CKAPLOR09Dlg();
  ~CKAPLOR09Dlg() override;

  // ---- the settings record and the main-window state
  settings::SettingsRecord m_Settings;
  int m_CameraType = 0;
  int m_ReviewMode = 0;
  int m_PreviewRunning = 0;
  int m_CreatePreviewPending = 0;
  CDisplayWindow* m_PreviewWnd = nullptr;  // set once the preview window exists
  // The frame a photograph is grabbed into (capture_window.h makes and fills it).
  ui::BitmapInfoHeader m_FrameBitmapInfo;
  ui::DibSection m_FrameBitmap;
  uint8_t* m_FrameBits = nullptr;
  int m_FlashZone = 0;
  std::string m_DistanceText;
  int m_ManualIris = 0;
  int m_FlashBaseRed = 0;
  int m_FlashBaseBlue = 0;
  // Bound controls: the correction sliders and their value fields.
  ui::Control m_RedSlider, m_BlueSlider, m_RedValue, m_BlueValue;

  // ---- operations other parts of the station use
  int StartLive();
  int StopLive();
  void ApplyLawEnforcementLayout() { layout_.LawEnforcement(); }
  void ApplyStandardLayout() { layout_.Standard(); }
  // The one of the two the settings' interface names.
  void ApplyLayout() { layout_.ForInterface(); }
  void SetReviewLayout(bool live) { layout_.Review(live); }
  void ShowChecklist(const std::vector<capture::ChecklistLine>& lines) { layout_.Checklist(lines); }
  void SetVideoRotation(int choice) { layout_.VideoRotation(choice); }
  // "&Frame" is there only for a camera the framing can turn, outside the review.
  void ShowFrameButton();
  bool Initialised() const { return initialised_; }
  void UpdateDistanceText() override;

  CDisplayWindow& Preview() { return preview_; }
  // Held keys and buttons; the moves on the picture.
  ptz::MotionControl& Motion() { return motion_; }
  ptz::AutoPositioner& AutoPosition() { return autoPosition_; }
  // The photograph: capture, review and output.
  capture::CaptureSequence& Capture() { return capture_; }
  // A camera that stops delivering, and its reconnection.
  CameraWatch& Watch() { return watch_; }
  // The administrator's sheet ("&Adjust").
  settings::CMyPropSheet& Sheet() { return sheet_.Sheet(); }
  // The framing, "When ready" and the notes over the preview.
  LiveFlows& Flows() { return flows_; }
  FramingControl& Framing() { return flows_.Framing(); }
  ReadyControl& Ready() { return flows_.Ready(); }
  bool StartFraming() { return flows_.StartFraming(); }
  void LogLine(std::string_view line) { Log(line); }

  // ---- the host
  // A host's "show" and "hide" (without the window-message host's switch to the clipboard).
  void ShowForHost();
  void HideForHost();
  // A second start: with a photograph under way or in the review the window
  // is shown and raised and stays (true); otherwise it may be closed.
  bool KeepForReview();
  // ---- the badge-program service
  BadgeDesk& Desk() { return flows_; }
  // The camera is not known to be lost, and the window is not closing (the bus's Live).
  bool PicturesComing() const { return !closing_ && watch_.PicturesComing() && !preview_.NoPicture(); }
  using Events = StationEvents;
  void SetEvents(Events* events) { flows_.SetEvents(events); }

  // Sends message to the registered window host (bounded); capture uses it for kMsgPhotoDelivered.
  void NotifyHost(uint32_t message) { host_.Notify(message); }
  void SetHostSender(HostSender& sender) { host_.SetSender(sender); }

  // CDisplayWindow::Owner
  bool PreviewRunning() const override { return m_PreviewRunning == 1; }
  ui::Rect PreviewCrop() const override;
  void PreviewLButtonDown(ui::Point at) override;
  void PreviewLButtonUp(ui::Point at) override;
  void PreviewLButtonDblClk(ui::Point at) override;
  std::vector<ui::GuideBand> PreviewGuide() const override { return flows_.Guide(); }
  std::string PreviewNote() const override { return flows_.Note(); }
  std::string PreviewBusyNote() const override { return flows_.BusyNote(); }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool PreTranslateMessage(const ui::KeyMessage& key) override;
  bool OnMessage(const ui::Message& message) override;
  void OnOK() override {}  // Enter never closes the window
  void OnCancel() override;

 private:
  static const ui::MessageMap<CKAPLOR09Dlg>& Map();
  void OnTimer(const ui::Message&);
  void OnClose(const ui::Message&);
  void OnSysCommand(const ui::Message&);
  void OnPreviewCapture(const ui::Message&);
  void OnKeyDown(const ui::Message&);
  void OnDarker(const ui::Message&);
  void OnIris(const ui::Message&);
  void OnFlashOff(const ui::Message&);
  void OnFlashOn(const ui::Message&);
  void OnAdjust(const ui::Message&) { sheet_.Open(); }
  void PostClose();
  void InitFlashZone();
  // The distance for the camera type with the flash on, "NA" without it.
  void ShowSubjectDistance();
  bool CreatePreviewWindow();
  void ShowAbout();

  // settings::SettingsWindow
  settings::ScreenSize GetScreenSize() override;
  void SetControlText(int controlId, std::string_view text) override;
  void SetDistanceText(std::string_view text) override { m_DistanceText = std::string(text); }
  void SetPreviewRotation(int rotationAngle) override { preview_.SetRotation(rotationAngle); }
  void PushToControls() override { UpdateData(false); }
  settings::WindowOrigin GetWindowOrigin() override;

  // Prompts
  void Message(std::string_view text, std::string_view caption) override;
  void Beep(int frequency, int ms) override;

  // ptz::MotionOutput (Message is shared with Prompts)
  void Command(int code) override;
  void Pause(int ms) override;
  void FocusControl(int controlId) override { Item(controlId).SetFocus(); }

  // CameraWatch::Host
  void ShowNoPicture(bool show) override;
  bool Reconnect() override;
  void Log(std::string_view line) override;

  // LiveWindow
  bool LiveShown() const override { return m_ReviewMode == 0 && m_PreviewRunning == 1 && !preview_.NoPicture(); }
  bool InReview() const override { return m_ReviewMode != 0; }
  bool LiveForCalls() const override { return PicturesComing() && watch_.PictureSeen(); }
  void ShowForCall() override {
    if (!IsShown()) ShowForHost();
  }
  void RedrawPreview() override { preview_.Invalidate(); }
  bool WindowHostRegistered() const override { return host_.Registered(); }
  bool Closing() const override { return closing_; }

  // ptz::PresetView
  void TakeControls() override { UpdateData(true); }
  void PutControls() override { UpdateData(false); }
  void SetCheck(int controlId, bool checked) override { Item(controlId).SetCheck(checked); }

  CDisplayWindow preview_;
  ptz::MotionControl motion_{*this, m_Settings, m_CameraType, m_ReviewMode};
  AimingInput aiming_{*this, motion_, m_Settings, *this};
  ptz::AutoPositioner autoPosition_{m_Settings, m_CameraType,
                                    [](int frequency, int ms) { ui::Beep(frequency, ms); }};
  MainCaptureWindow captureWindow_{*this};
  capture::CaptureSequence capture_{captureWindow_, m_Settings, m_ManualIris};
  LiveFlows flows_{*this, m_Settings, m_CameraType, autoPosition_, capture_, captureWindow_.Notice(),
                   [this](std::string_view line) { Log(line); }};
  AdminSheet sheet_{*this, *this};
  CameraWatch watch_{*this};
  bool initialised_ = false;
  bool closing_ = false;
  bool closePending_ = false;  // asked for during the start-up
  bool cameraOpened_ = false;
  settings::SettingsKeeper keeper_{m_Settings, *this};
  MainLayout layout_{*this};
  WindowHost host_{*this};
};

}  // namespace app

#endif  // TORVANE_APP_MAIN_DIALOG_H
