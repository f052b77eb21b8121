#include "framing/framing_page.h"

#include <algorithm>
#include <string>

#include "platform/text.h"
#include "platform/ui/message_map.h"
#include "platform/ui/translation.h"
#include "resources/resources.h"

namespace framing {
namespace {

constexpr int kGuide = 1301, kPageDefaults = 1312;

// The check boxes of the page and the 0/1 setting each stands for.
struct Switch {
  int id;
  int32_t settings::SettingsRecord::*value;
};
constexpr Switch kSwitches[] = {
    {kGuide, &settings::SettingsRecord::FramingGuide},
    {1313, &settings::SettingsRecord::QualityRequired},
    {1314, &settings::SettingsRecord::QualityReport},
};

// One slider of the page: the setting it moves, its range, the label showing
// it, and the slider it must stay at or below (min) or above (max) of.
struct BandSlider {
  int slider, label;
  int32_t settings::SettingsRecord::*value;
  int lo, hi;
  int partner;       // 0: none
  bool isMin;        // stays at or below its partner
  // The value as the label shows it, in the operator's language.
  const char* shown = QT_TRANSLATE_NOOP("FramingPage", "%1 %");
};
constexpr BandSlider kSliders[] = {
    {1302, 1303, &settings::SettingsRecord::FramingHeadMin, 10, 100, 1304, true},
    {1304, 1305, &settings::SettingsRecord::FramingHeadMax, 10, 100, 1302, false},
    {1306, 1307, &settings::SettingsRecord::FramingEyeMin, 0, 100, 1308, true},
    {1308, 1309, &settings::SettingsRecord::FramingEyeMax, 0, 100, 1306, false},
    {1310, 1311, &settings::SettingsRecord::FramingCentreTolerance, 0, 50, 0, false},
    // The photograph's face checks: the pose either way, the eyes apart.
    {1315, 1316, &settings::SettingsRecord::QualityYawMax, 0, 45, 0, false, QT_TRANSLATE_NOOP("FramingPage", "%1°")},
    {1317, 1318, &settings::SettingsRecord::QualityPitchMax, 0, 45, 0, false, QT_TRANSLATE_NOOP("FramingPage", "%1°")},
    {1319, 1320, &settings::SettingsRecord::QualityRollMax, 0, 45, 0, false, QT_TRANSLATE_NOOP("FramingPage", "%1°")},
    {1321, 1322, &settings::SettingsRecord::QualityEyeDistanceMin, 0, 600, 0, false, QT_TRANSLATE_NOOP("FramingPage", "%1 px")},
    // How long "Capture when ready" waits for the subject before it gives up.
    {1323, 1324, &settings::SettingsRecord::ReadyTimeout, 1, 120, 0, false, QT_TRANSLATE_NOOP("FramingPage", "%1 s")},
};

const BandSlider* SliderFor(int id) {
  for (const BandSlider& s : kSliders) {
    if (s.slider == id) return &s;
  }
  return nullptr;
}

}  // namespace

CPropFraming::CPropFraming(FramingPageHost& host)
    : ui::PropertyPage(*resources::FindTemplate(resources::IDD_FRAMING)), host_(host) {}

bool CPropFraming::OnInitDialog() {
  const bool focus = ui::PropertyPage::OnInitDialog();
  for (const BandSlider& s : kSliders) Item(s.slider).SetRange(s.lo, s.hi);
  ShowValues();
  return focus;
}

void CPropFraming::ShowValues() {
  showing_ = true;
  const settings::SettingsRecord& r = host_.Settings();
  for (const Switch& s : kSwitches) Item(s.id).SetCheck(r.*s.value != 0);
  for (const BandSlider& s : kSliders) {
    Item(s.slider).SetPos(r.*s.value);
    Item(s.label).SetText(ui::TranslateUtf8(platform::Words("FramingPage", s.shown).With(std::to_string(r.*s.value))));
  }
  showing_ = false;
}

bool CPropFraming::OnMessage(const ui::Message& message) {
  static const ui::MessageMap<CPropFraming> map{{
      {ui::Msg::kCommand, kGuide, &CPropFraming::OnSwitch},
      {ui::Msg::kCommand, 1313, &CPropFraming::OnSwitch},
      {ui::Msg::kCommand, 1314, &CPropFraming::OnSwitch},
      {ui::Msg::kHScroll, ui::kAnyId, &CPropFraming::OnBand},
      {ui::Msg::kCommand, kPageDefaults, &CPropFraming::OnPageDefaults},
  }};
  return map.Dispatch(*this, message);
}

void CPropFraming::OnSwitch(const ui::Message& message) {
  for (const Switch& s : kSwitches) {
    if (s.id == message.id) host_.Settings().*s.value = Item(s.id).IsChecked() ? 1 : 0;
  }
  host_.FramingChanged();
}

void CPropFraming::OnBand(const ui::Message& message) {
  const BandSlider* s = SliderFor(message.id);
  if (s == nullptr || showing_) return;
  settings::SettingsRecord& r = host_.Settings();
  const int value = std::clamp(static_cast<int>(message.wParam), s->lo, s->hi);
  r.*s->value = value;
  // A band's min never passes its max: the other end is pushed along.
  if (const BandSlider* other = SliderFor(s->partner)) {
    int32_t& theirs = r.*other->value;
    if (s->isMin ? theirs < value : theirs > value) theirs = value;
  }
  ShowValues();
  host_.FramingChanged();
}

void CPropFraming::OnPageDefaults(const ui::Message&) {
  const settings::SettingsRecord defaults;
  settings::SettingsRecord& r = host_.Settings();
  for (const Switch& s : kSwitches) r.*s.value = defaults.*s.value;
  for (const BandSlider& s : kSliders) r.*s.value = defaults.*s.value;
  ShowValues();
  host_.FramingChanged();
}

}  // namespace framing
