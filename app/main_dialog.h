// CKAPLOR09Dlg: the station's main window. It owns the settings record and
// the main-window state; its initialisation is the start-up (settings,
// placement, camera, layout, type detection, the frame timer) and its close
// handling the orderly shutdown. The camera work itself lives in bringup.h,
// the layouts in layout.h, the preview in display_window.h.
#ifndef TORVANE_APP_MAIN_DIALOG_H
#define TORVANE_APP_MAIN_DIALOG_H

#include <optional>
#include <string>

#include "adjust/brightness.h"
#include "app/bringup.h"
#include "app/camera_watch.h"
#include "app/capture_window.h"
#include "app/checklist_view.h"
#include "app/display_window.h"
#include "app/host_sender.h"
#include "app/live_flows.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_map.h"
#include "ptz/auto_position.h"
#include "adjust/flesh_tones_page.h"
#include "capture/capture_type_page.h"
#include "capture/crop_page.h"
#include "framing/framing_page.h"
#include "ptz/advanced_page.h"
#include "ptz/auto_position_page.h"
#include "settings/settings_sheet.h"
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
                     private ptz::AutoPositionHost,
                     private adjust::FleshTonesHost,
                     private ptz::AdvancedHost,
                     private capture::CaptureTypeHost,
                     private capture::CropHost,
                     private framing::FramingPageHost,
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
  ui::BitmapInfoHeader m_FrameBitmapInfo;
  ui::DibSection m_FrameBitmap;
  uint8_t* m_FrameBits = nullptr;
  int m_FlashZone = 0;
  std::string m_DistanceText;
  int m_ManualIris = 0;
  int m_FlashBaseRed = 0;
  int m_FlashBaseBlue = 0;
  uint64_t m_HostWnd = 0;  // the registered host's window; 0 while none
  // Bound controls: the correction sliders and their value fields.
  ui::Control m_RedSlider, m_BlueSlider, m_RedValue, m_BlueValue;

  // ---- operations other parts of the station use
  int StartLive();
  int StopLive();
  int ReadFrameBitmap();
  void ApplyLawEnforcementLayout() override;
  void ApplyStandardLayout() override;
  void SetReviewLayout(bool live);
  // The photograph's checklist in the review, the window widened for it;
  // an empty list hides it and gives the window its size back.
  void ShowChecklist(const std::vector<capture::ChecklistLine>& lines);
  void SetVideoRotation(int choice) override;
  void UpdateDistanceText() override;
  void InitFlashZone();
  // The distance for the camera type with the flash on, "NA" without it.
  void ShowSubjectDistance();
  bool CreatePreviewWindow();
  bool CreateFrameBitmap();
  void ShowAbout();

  CDisplayWindow& Preview() { return preview_; }
  // Held keys and buttons; the moves on the picture.
  ptz::MotionControl& Motion() { return motion_; }
  ptz::AutoPositioner& AutoPosition() { return autoPosition_; }
  // The photograph: capture, review and output.
  capture::CaptureSequence& Capture() { return capture_; }
  // A camera that stops delivering, and its reconnection.
  CameraWatch& Watch() { return watch_; }
  // The administrator's sheet ("&Adjust").
  settings::CMyPropSheet& Sheet() { return sheet_; }
  // The framing, "When ready" and the notes over the preview.
  LiveFlows& Flows() { return flows_; }
  FramingControl& Framing() { return flows_.Framing(); }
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

  // Sends message to the registered host and waits for it (bounded); nothing
  // while no host is registered. Capture uses it for kMsgPhotoDelivered.
  void NotifyHost(uint32_t message);
  void SetHostSender(HostSender& sender) { hostSender_ = &sender; }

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
  void OnRegisterHost(const ui::Message&);
  void OnHostShow(const ui::Message&);
  void OnHostHide(const ui::Message&);
  void OnHome(const ui::Message&);
  void OnPreset(const ui::Message&);
  void OnButtonDown(const ui::Message&);
  void OnButtonUp(const ui::Message&);
  void OnRButtonDown(const ui::Message&);
  void OnFocusLost(const ui::Message&);
  void OnKeyDown(const ui::Message&);
  void OnDarker(const ui::Message&);
  void OnIris(const ui::Message&);
  void OnFlashOff(const ui::Message&);
  void OnFlashOn(const ui::Message&);
  void OnAdjust(const ui::Message&);
  // "&Frame" is there only for a camera the framing can turn, outside the review.
  void ShowFrameButton();
  void AddSheetPages();
  void PlaceSheet();

  void LoadButtonBitmaps();
  ui::Rect PreviewArea() const;
  void FitPreview();
  void PostClose();
  // The close with a photograph in the review keeps it (logged where).
  void KeepUnsavedPhoto();
  void RecomputeCropOffsets();
  void SizeWindow();
  void Apply(const struct LayoutPlan& plan);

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

  // ptz::AutoPositionHost (Message is shared with Prompts)
  settings::SettingsRecord& Settings() override { return m_Settings; }
  int CameraType() const override { return m_CameraType; }
  void ArmSetOffset(bool armed) override { autoPosition_.m_SetOffsetArmed = armed ? 1 : 0; }
  ui::Dialog* MainWindow() override { return this; }

  // capture::CaptureTypeHost, capture::CropHost
  std::optional<std::string> AskSavePath(std::string_view defaultExtension,
                                         std::string_view proposedName) override;
  int CameraType() override { return m_CameraType; }
  void ApplyLayout() override;

  // framing::FramingPageHost
  void FramingChanged() override { preview_.Invalidate(); }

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
  bool WindowHostRegistered() const override { return m_HostWnd != 0; }
  bool Closing() const override { return closing_; }

  // ptz::PresetView
  void TakeControls() override { UpdateData(true); }
  void PutControls() override { UpdateData(false); }
  void SetCheck(int controlId, bool checked) override { Item(controlId).SetCheck(checked); }

  CDisplayWindow preview_;
  ptz::MotionControl motion_{*this, m_Settings, m_CameraType, m_ReviewMode};
  ptz::AutoPositioner autoPosition_{m_Settings, m_CameraType,
                                    [](int frequency, int ms) { ui::Beep(frequency, ms); }};
  MainCaptureWindow captureWindow_{*this};
  capture::CaptureSequence capture_{captureWindow_, m_Settings, m_ManualIris};
  LiveFlows flows_{*this,    m_Settings,           m_CameraType,
                   autoPosition_, capture_, captureWindow_.Notice(), [this](std::string_view line) { Log(line); }};
  settings::CMyPropSheet sheet_;
  CameraWatch watch_{*this};
  bool initialised_ = false;
  bool closing_ = false;
  bool closePending_ = false;  // asked for during the start-up
  bool cameraOpened_ = false;
  settings::SettingsKeeper keeper_{m_Settings, *this};
  ChecklistView checklist_{*this};
  HostSender* hostSender_ = &WindowMessageSender();
};

}  // namespace app

#endif  // TORVANE_APP_MAIN_DIALOG_H
