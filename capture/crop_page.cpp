/*
 * Turns a crop radio, a typed size or a rotation into a centred crop in the settings record and
 * has the main window laid out for it. Nearly every path ends in Resize, which reads the size
 * texts of the form, brings them into range, writes them back and works out the offsets. A
 * rotation drops the chosen crop and starts again from the uncropped size of the new orientation.
 * The page calls the logic for each click and then shows the form, so the boxes display the size
 * really in use.
 */
#include "capture/crop_page.h"

#include <QLineEdit>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "capture/camera_types.h"
#include "platform/clock.h"
#include "platform/ui/data_exchange.h"
#include "resources/resources.h"

namespace capture {
namespace {

// The ids do not follow the order of the choices (the square is 1216, custom 1107), so OnMessage
// names each choice instead of subtracting.
constexpr int kNoCroppingRadio = 1103, kFourFifthsRadio = 1104, kThreeQuartersRadio = 1105,
              kTwoThirdsRadio = 1106, kSquareRadio = 1216, kCustomRadio = 1107;
constexpr int kWidthBox = 1109, kHeightBox = 1108, kResize = 1110, kCameraTypeBox = 1131;
// These must stay consecutive: the rotation is the id minus 1193, so 1195 gives 2.
constexpr int kRotation0 = 1193, kRotation90 = 1194, kRotation270 = 1195;

// The pause the preview gets between two rotation steps.
constexpr int kRotationPauseMs = 30;

// Kept as text because the sizes go into the form's boxes, where Resize reads them like typed
// ones.
struct RatioSize {
  const char* width;
  const char* height;
};
// Sizes of the ratio radios "4/5", "3/4", "2/3", "1/1" (CropSelect 1..4).
constexpr std::array<RatioSize, 4> kRatioSizes{{{"376", "468"}, {"356", "475"}, {"312", "468"}, {"468", "468"}}};

// A size box read as a decimal integer; anything that does not start as one is 0.
int32_t ReadSize(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  // from_chars accepts a minus but no plus, so the plus is taken off by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  // Digits followed by other characters still count, so "12abc" reads as 12. A number too large
  // for 32 bits gives 0, which Resize then brings into range.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) return 0;
  return value;
}

}  // namespace

void CropLogic::Open() {
  const settings::SettingsRecord& r = host_.Settings();
  form.width = std::to_string(r.CropWidth);
  form.height = std::to_string(r.CropHeight);
  form.cropChoice = r.CropSelect;
  form.sizesEditable = r.CropSelect >= kCropCustom;
  form.cameraType = std::string(CameraTypeName(host_.CameraType()));
  form.rotation = r.RotationAngle;
  // With Interface 0, the law enforcement layout, a turned frame opens with the three ratios and
  // the square disabled.
  const bool turnedLaw = r.Interface == 0 && r.RotationAngle >= 1;
  form.ratiosEnabled = !turnedLaw;
  form.squareEnabled = !turnedLaw;
}

void CropLogic::ChooseCrop(int choice) {
  settings::SettingsRecord& r = host_.Settings();
  form.cropChoice = choice;
  r.CropSelect = choice;
  // Leaves before Resize: the size in force stays, and stands in the boxes as a starting point
  // until the Resize button is pressed.
  if (choice == kCropCustom) {
    form.sizesEditable = true;
    return;
  }
  if (choice == kNoCropping) {
    // Even uncropped, the picture is a little smaller than the frame: 624 x 468 out of 640 x 480,
    // or 480 x 600 out of 480 x 640 when turned.
    const bool turned = r.RotationAngle != 0;
    form.width = turned ? "480" : "624";
    form.height = turned ? "600" : "468";
  } else if (choice >= kCropFourFifths && choice <= kCropSquare) {
    // Choices 1 to 4 map to entries 0 to 3, so "3/4" (2) takes entry 1, 356 x 475. The range test
    // above keeps the index inside the table.
    form.width = kRatioSizes[choice - 1].width;
    form.height = kRatioSizes[choice - 1].height;
  }
  form.sizesEditable = false;
  Resize();
}

void CropLogic::Resize() {
  settings::SettingsRecord& r = host_.Settings();
  r.CropWidth = ReadSize(form.width);
  r.CropHeight = ReadSize(form.height);
  // Whatever was typed, nothing outside the frame may reach the preview or
  // the capture; the boxes then show what is used.
  settings::BringCropIntoRange(r);
  form.width = std::to_string(r.CropWidth);
  form.height = std::to_string(r.CropHeight);
  const bool turned = r.RotationAngle != 0;
  // Half of what is left over goes to each side, with the frame's sides swapped when turned. For
  // 376 x 468 unturned that is (640 - 376) / 2 = 132 and (480 - 468) / 2 = 6; an odd remainder
  // loses its half, so height 475 gives 2.
  r.m_CropLeft = ((turned ? 480 : 640) - r.CropWidth) / 2;
  r.m_CropTop = ((turned ? 640 : 480) - r.CropHeight) / 2;
  // Comes last, once size and offsets are both in the record the window works from.
  host_.ApplyLayout();
}

void CropLogic::ChooseRotation(int rotation) {
  settings::SettingsRecord& r = host_.Settings();
  // The angle has to be stored before any Resize below, which picks the frame's sides by it.
  r.RotationAngle = rotation;
  form.rotation = rotation;
  form.cropChoice = kNoCropping;
  r.CropSelect = kNoCropping;
  form.sizesEditable = false;
  if (rotation == 0) {
    form.width = "624";
    form.height = "468";
    // The size goes first here because the unrotated preview takes its dimensions from CropWidth
    // and CropHeight.
    Resize();
    host_.SetVideoRotation(0);
    platform::Sleep(kRotationPauseMs);
    Resize();
    form.ratiosEnabled = true;
    form.squareEnabled = true;
    return;
  }
  form.width = "480";
  form.height = "600";
  // The turned preview has a fixed 480 x 600 size, so it can be set before the record holds the
  // new crop. The pair of calls is then repeated after the pause.
  host_.SetVideoRotation(rotation);
  Resize();
  platform::Sleep(kRotationPauseMs);
  host_.SetVideoRotation(rotation);
  Resize();
  // "1/1" stays as it was: a square still fits the turned frame.
  form.ratiosEnabled = false;
}

// ---- the page

CPropPageCrop::CPropPageCrop(CropHost& host)
    : ui::PropertyPage(*resources::FindTemplate(resources::IDD_CROP)), logic_(host) {}

bool CPropPageCrop::OnInitDialog() {
  logic_.Open();
  ui::PropertyPage::OnInitDialog();
  Show();
  return true;
}

void CPropPageCrop::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, kWidthBox, logic_.form.width);
  ui::DDX_Text(dx, kHeightBox, logic_.form.height);
  ui::DDX_Radio(dx, kNoCroppingRadio, logic_.form.cropChoice);
  ui::DDX_Text(dx, kCameraTypeBox, logic_.form.cameraType);
  ui::DDX_Radio(dx, kRotation0, logic_.form.rotation);
}

void CPropPageCrop::Show() {
  UpdateData(false);
  for (const int box : {kWidthBox, kHeightBox}) {
    // Read-only instead of disabled, so a size set by a radio can still be read while only the
    // custom choice lets it be typed.
    if (auto* edit = qobject_cast<QLineEdit*>(Item(box).Widget())) edit->setReadOnly(!logic_.form.sizesEditable);
  }
  for (const int radio : {kFourFifthsRadio, kThreeQuartersRadio, kTwoThirdsRadio}) {
    Item(radio).Enable(logic_.form.ratiosEnabled);
  }
  Item(kSquareRadio).Enable(logic_.form.squareEnabled);
}

bool CPropPageCrop::OnMessage(const ui::Message& message) {
  if (message.msg != ui::Msg::kCommand) return false;
  switch (message.id) {
    case kNoCroppingRadio: logic_.ChooseCrop(kNoCropping); break;
    case kFourFifthsRadio: logic_.ChooseCrop(kCropFourFifths); break;
    case kThreeQuartersRadio: logic_.ChooseCrop(kCropThreeQuarters); break;
    case kTwoThirdsRadio: logic_.ChooseCrop(kCropTwoThirds); break;
    case kSquareRadio: logic_.ChooseCrop(kCropSquare); break;
    case kCustomRadio: logic_.ChooseCrop(kCropCustom); break;
    case kResize:
      // Only this button needs the controls read: without it Resize would work with the sizes last
      // shown, not those just typed.
      UpdateData(true);
      logic_.Resize();
      break;
    case kRotation0:
    case kRotation90:
    case kRotation270:
      logic_.ChooseRotation(message.id - kRotation0);
      break;
    default:
      return false;
  }
  // Needed after each choice, since the logic may have changed sizes, radios and enabled states
  // that the controls do not show yet.
  Show();
  return true;
}

}  // namespace capture
