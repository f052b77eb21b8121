/*
 * Connects the controls of the flesh tones page to the settings logic. One table ties each spin to
 * its up-down, its text box and its field in shown_, and the loops over it do the exchange, the
 * ranges and the step lookup. Handlers change the host's settings and shown_ together, and most
 * then call ShowValues to bring the controls into line.
 */
#include "adjust/flesh_tones_page.h"

#include <QWidget>
#include <iterator>

#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "resources/resources.h"

namespace adjust {
namespace {

struct SpinControl {
  ColourSpin spin;
  int upDown;
  int box;
  int FleshTonesValues::*value;
};

// The order matters, because ShowValues enables rows by index. Box ids cannot be worked out from
// the up-down ids: live red pairs 1111 with 1123, while the other rows use the next number.
constexpr SpinControl kSpins[] = {
    {ColourSpin::kLiveRed, 1111, 1123, &FleshTonesValues::liveRed},
    {ColourSpin::kLiveBlue, 1113, 1114, &FleshTonesValues::liveBlue},
    {ColourSpin::kLiveColour, 1115, 1116, &FleshTonesValues::liveColour},
    {ColourSpin::kFlashRed, 1117, 1118, &FleshTonesValues::flashRed},
    {ColourSpin::kFlashBlue, 1119, 1120, &FleshTonesValues::flashBlue},
    {ColourSpin::kFlashColour, 1121, 1122, &FleshTonesValues::flashColour},
};

constexpr int kAutoWhite = 1208, kManual = 1209;
constexpr int kDefaultCorrection = 1196, kFluorescent = 1197;
constexpr int kSlow = 1093, kMed = 1094, kFast = 1095;
constexpr int kPageDefaults = 1084;

// The template must exist in the resources, since the pointer found is dereferenced at once.
const ui::DialogTemplate& Template106() { return *resources::FindTemplate(resources::IDD_FLESH_TONES); }

}  // namespace

// The page keeps a reference to the host, so the host must outlive it.
CPropAdjust::CPropAdjust(FleshTonesHost& host) : ui::PropertyPage(Template106()), host_(host) {}

void CPropAdjust::DoDataExchange(ui::DataExchange& dx) {
  for (const SpinControl& s : kSpins) ui::DDX_Text(dx, s.box, shown_.*s.value);
  // Each radio line names the first button of its group, and the value is the position within it:
  // whiteBalance 1 selects kManual, speed 2 selects kFast.
  ui::DDX_Radio(dx, kAutoWhite, shown_.whiteBalance);
  ui::DDX_Radio(dx, kDefaultCorrection, shown_.flashCorrection);
  ui::DDX_Radio(dx, kSlow, shown_.speed);
}

// Values into the controls; the up-downs step from what their boxes show.
void CPropAdjust::ShowValues() {
  UpdateData(false);
  for (const SpinControl& s : kSpins) Item(s.upDown).SetPos(shown_.*s.value);
  const auto enable = [this](int index, bool on) {
    Item(kSpins[index].upDown).Enable(on);
    Item(kSpins[index].box).Enable(on);
  };
  // The numbers are rows of kSpins. Row 5, flash colour, has no flag and is left as it is.
  enable(0, shown_.liveOffsetsEnabled);
  enable(1, shown_.liveOffsetsEnabled);
  enable(2, shown_.liveColourEnabled);
  enable(3, shown_.flashOffsetsEnabled);
  enable(4, shown_.flashOffsetsEnabled);
}

bool CPropAdjust::OnInitDialog() {
  const bool focus = ui::PropertyPage::OnInitDialog();
  for (const SpinControl& s : kSpins) {
    // The ranges are set before ShowValues sets the positions, so each position meets its final
    // range.
    const SpinRange range = RangeOf(s.spin);
    Item(s.upDown).SetRange(range.minimum, range.maximum);
  }
  shown_ = OpenFleshTones(host_.Settings(), host_.CameraType());
  ShowValues();
  // The sheet opens left of the main window; make room for it.
  if (ui::Dialog* main = host_.MainWindow()) {
    const int width = Widget()->width();
    const ui::Point origin = main->WindowOrigin();
    // With a sheet 400 wide and the main window at x 300, the difference is -100 and the window
    // moves to x 402.
    if (origin.x - width < 0) main->MoveWindow(width + 2, origin.y);
  }
  return focus;
}

bool CPropAdjust::OnMessage(const ui::Message& message) {
  static const ui::MessageMap<CPropAdjust> map{{
      {ui::Msg::kDeltaPos, ui::kAnyId, &CPropAdjust::OnSpinStep},
      {ui::Msg::kCommand, kAutoWhite, &CPropAdjust::OnAutoWhite},
      {ui::Msg::kCommand, kManual, &CPropAdjust::OnManual},
      {ui::Msg::kCommand, kDefaultCorrection, &CPropAdjust::OnFlashCorrection},
      {ui::Msg::kCommand, kFluorescent, &CPropAdjust::OnFlashCorrection},
      {ui::Msg::kCommand, kSlow, &CPropAdjust::OnSpeed},
      {ui::Msg::kCommand, kMed, &CPropAdjust::OnSpeed},
      {ui::Msg::kCommand, kFast, &CPropAdjust::OnSpeed},
      {ui::Msg::kCommand, kPageDefaults, &CPropAdjust::OnPageDefaults},
  }};
  return map.Dispatch(*this, message);
}

void CPropAdjust::OnSpinStep(const ui::Message& message) {
  for (const SpinControl& s : kSpins) {
    if (s.upDown != message.id) continue;
    // The up-down moves (within its range) after this handler.
    const int value = Item(s.upDown).Pos() + static_cast<int>(message.wParam);
    StepColourSpin(s.spin, value, host_.Settings(), shown_);
  }
}

void CPropAdjust::OnAutoWhite(const ui::Message&) {
  ChooseAutoWhite(host_.Settings(), shown_);
  ShowValues();
}

void CPropAdjust::OnManual(const ui::Message&) {
  // Brings the boxes into shown_ first, because ChooseManualWhite subtracts the live offsets shown
  // there from the measured gains.
  UpdateData(true);
  ChooseManualWhite(host_.Settings(), shown_);
  ShowValues();
}

void CPropAdjust::OnFlashCorrection(const ui::Message& message) {
  shown_.flashCorrection = host_.Settings().Flash_Color_Correction = message.id == kFluorescent ? 1 : 0;
  ShowValues();
}

void CPropAdjust::OnSpeed(const ui::Message& message) {
  const int speed = message.id == kSlow ? 0 : message.id == kMed ? 1 : 2;
  shown_.speed = host_.Settings().PTZSpeed = speed;
}

void CPropAdjust::OnPageDefaults(const ui::Message&) {
  FleshTonesDefaults(host_.Settings(), shown_);
  ShowValues();
}

}  // namespace adjust
