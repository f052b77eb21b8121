/*
 * Ties the controls of a settings page to the main window's record and to the camera. Opening
 * loads the record into shown_, and ShowValues copies shown_ into the controls. After that
 * OnMessage routes notifications to handlers that change host_.Settings() at once, with no apply
 * step in between. Steps, fine zoom and defaults go through the functions of advanced_settings,
 * which also send the camera commands they need. shown_ is the page's own copy and does not follow
 * the record by itself.
 */
#include "ptz/advanced_page.h"

#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "ptz/presets.h"
#include "resources/resources.h"

namespace ptz {
namespace {

constexpr int kSharpnessUpDown = 1204, kAperatureUpDown = 1203;
constexpr int kSharpnessField = 1202, kAperatureField = 1200;
constexpr int kFastest = 1095, kMed = 1094, kBest = 1126;
constexpr int kLockIris = 1129, kLockZoom = 1193, kLockColor = 1205;
constexpr int kLawEnforcement = 1214, kStandard = 1215;
constexpr int kPreset1 = 1211, kPreset2 = 1212, kPreset3 = 1172;
constexpr int kZoomIn = 1004, kZoomOut = 1006;
constexpr int kPageDefaults = 1084;
// Positions added or taken per click; it equals the width of one gain table step in GainIndex.
constexpr int kFineZoomStep = 200;

// IDD_ADVANCED has to be among the resources, since the result is dereferenced at once.
const ui::DialogTemplate& Template187() { return *resources::FindTemplate(resources::IDD_ADVANCED); }

}  // namespace

CPropAdvanced::CPropAdvanced(AdvancedHost& host) : ui::PropertyPage(Template187()), host_(host) {}

void CPropAdvanced::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Control(dx, kSharpnessUpDown, sharpnessUpDown_);
  ui::DDX_Control(dx, kAperatureUpDown, aperatureUpDown_);
  ui::DDX_Radio(dx, kFastest, shown_.liveCapture);
  ui::DDX_Text(dx, kSharpnessField, shown_.sharpness);
  ui::DDX_Text(dx, kAperatureField, shown_.aperature);
  ui::DDX_Check(dx, kLockIris, shown_.lockIris);
  ui::DDX_Check(dx, kLockZoom, shown_.lockZoom);
  ui::DDX_Check(dx, kLockColor, shown_.colorLock);
  ui::DDX_Radio(dx, kLawEnforcement, shown_.interfaceMode);
}

// Values into the controls; the up-downs step from what their fields show.
void CPropAdvanced::ShowValues() {
  UpdateData(false);
  sharpnessUpDown_.SetPos(shown_.sharpness);
  aperatureUpDown_.SetPos(shown_.aperature);
}

bool CPropAdvanced::OnInitDialog() {
  const bool focus = ui::PropertyPage::OnInitDialog();
  // These ranges match the limits StepSharpness and StepAperature keep in the record, so change
  // them together.
  sharpnessUpDown_.SetRange(0, 3);
  aperatureUpDown_.SetRange(0, 4);
  // Opening is not read-only: this may correct Sharpness and Aperature in the record, and it sends
  // the auto focus command.
  shown_ = OpenAdvanced(host_.Settings());
  ShowValues();
  // A bitmap that is not found leaves the button as it is; the page still opens.
  if (const ui::BitmapData* in = resources::FindBitmap(resources::IDB_ZOOMIN)) Item(kZoomIn).SetBitmap(*in);
  if (const ui::BitmapData* out = resources::FindBitmap(resources::IDB_ZOOMOUT)) Item(kZoomOut).SetBitmap(*out);
  // Holds up the dialog for at least 350 ms of pauses, so the controls are filled before it. If
  // the read fails, fineZoom_ keeps its earlier value, 0 on a new page.
  ReadFineZoom(fineZoom_);
  ShowValues();
  return focus;
}

bool CPropAdvanced::OnMessage(const ui::Message& message) {
  // Built once and shared by all pages of this class, which is why the page itself is passed to
  // Dispatch. A new control needs an entry here to reach its handler.
  static const ui::MessageMap<CPropAdvanced> map{{
      {ui::Msg::kDeltaPos, kAperatureUpDown, &CPropAdvanced::OnAperatureStep},
      {ui::Msg::kDeltaPos, kSharpnessUpDown, &CPropAdvanced::OnSharpnessStep},
      {ui::Msg::kCommand, kLockIris, &CPropAdvanced::OnLock},
      {ui::Msg::kCommand, kLockZoom, &CPropAdvanced::OnLock},
      {ui::Msg::kCommand, kLockColor, &CPropAdvanced::OnLock},
      {ui::Msg::kCommand, kFastest, &CPropAdvanced::OnLiveCapture},
      {ui::Msg::kCommand, kMed, &CPropAdvanced::OnLiveCapture},
      {ui::Msg::kCommand, kBest, &CPropAdvanced::OnLiveCapture},
      {ui::Msg::kCommand, kLawEnforcement, &CPropAdvanced::OnInterface},
      {ui::Msg::kCommand, kStandard, &CPropAdvanced::OnInterface},
      {ui::Msg::kCommand, kPreset1, &CPropAdvanced::OnPreset},
      {ui::Msg::kCommand, kPreset2, &CPropAdvanced::OnPreset},
      {ui::Msg::kCommand, kPreset3, &CPropAdvanced::OnPreset},
      {ui::Msg::kCommand, kZoomIn, &CPropAdvanced::OnFineZoom},
      {ui::Msg::kCommand, kZoomOut, &CPropAdvanced::OnFineZoom},
      {ui::Msg::kCommand, kPageDefaults, &CPropAdvanced::OnPageDefaults},
      {ui::Msg::kHScroll, ui::kAnyId, &CPropAdvanced::OnHScroll},
  }};
  return map.Dispatch(*this, message);
}

// The up-down itself moves (within 0..4) after this, so at 4 a step up shows
// 4 while Aperature falls back to 3.
void CPropAdvanced::OnAperatureStep(const ui::Message& message) {
  // wParam carries the step: -1 is down, and StepAperature takes any other value as up.
  StepAperature(static_cast<int>(message.wParam), host_.Settings());
}

void CPropAdvanced::OnSharpnessStep(const ui::Message& message) {
  StepSharpness(static_cast<int>(message.wParam), host_.Settings());
}

void CPropAdvanced::OnLock(const ui::Message& message) {
  // Has to come before the switch, which reads the lock values from shown_. It takes in all the
  // controls listed in DoDataExchange, not just the box that was clicked.
  UpdateData(true);
  settings::SettingsRecord& record = host_.Settings();
  switch (message.id) {
    case kLockZoom: record.Lock_Zoom = shown_.lockZoom ? 1 : 0; break;
    case kLockIris: record.Lock_Iris = shown_.lockIris ? 1 : 0; break;
    // Stands for kLockColor, the one other id the map sends here.
    default: record.ColorCorrectionLock = shown_.colorLock; break;
  }
}

void CPropAdvanced::OnLiveCapture(const ui::Message& message) {
  // The choice is taken from the button's id, not from shown_, so it does not depend on the
  // UpdateData below. kBest is what remains and stores 2.
  host_.Settings().LiveCapture = message.id == kFastest ? 0 : message.id == kMed ? 1 : 2;
  UpdateData(true);
}

void CPropAdvanced::OnInterface(const ui::Message& message) {
  if (message.id == kLawEnforcement) {
    // Interface is stored before the layout call because the host lays the window out for the mode
    // already in the record.
    host_.Settings().Interface = 0;
    host_.ApplyLawEnforcementLayout();
  } else {
    host_.Settings().Interface = 1;
    host_.ApplyStandardLayout();
  }
}

void CPropAdvanced::OnPreset(const ui::Message& message) {
  // The map sends three ids here, so whatever is neither preset 1 nor preset 2 is preset 3.
  const int n = message.id == kPreset1 ? 1 : message.id == kPreset2 ? 2 : 3;
  StorePreset(n, host_.Settings());
}

void CPropAdvanced::OnFineZoom(const ui::Message& message) {
  FineZoom(message.id == kZoomIn ? kFineZoomStep : -kFineZoomStep, fineZoom_, host_.Settings());
}

void CPropAdvanced::OnPageDefaults(const ui::Message&) {
  // Of shown_ this changes just sharpness and aperature; the locks, mode and capture quality stay
  // as they were when ShowValues writes them out again.
  AdvancedDefaults(host_.Settings(), shown_);
  ShowValues();
}

void CPropAdvanced::OnHScroll(const ui::Message&) { ShowValues(); }

}  // namespace ptz
