/*
 * Carries the output choices between the settings record and the page's controls by way of one
 * form of plain values. Opening fills the form from the record and shows it. A click reads the
 * controls back into the form, lets the logic write the choice to the record at once, and shows
 * the form again with its enabled states worked out afresh. The factor box goes its own way: each
 * edit is parsed, and a valid number is stored straight away. Closing reads the controls a last
 * time and brings the factor into its final range.
 */
#include "capture/capture_type_page.h"

#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "capture/output.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "platform/text.h"

namespace capture {
namespace {

// These ids must stay consecutive and in this order: OnMessage subtracts the first one to get the
// capture type, so 1211 - 1210 gives 1, JPG.
constexpr int kClipboardRadio = 1210, kJpgRadio = 1211, kBmpRadio = 1212;
constexpr int kFactorBox = 1011;
// Consecutive for the same reason: 1203 - 1202 gives 1, a name typed by the operator.
constexpr int kFixedNameRadio = 1202, kUserNameRadio = 1203;
constexpr int kFileNameField = 1204;
constexpr int kSelectPath = 1213;

// Two lower limits are at work. The box accepts 0 to 255 while typing, so a 1 on the way to 12
// raises no prompt; Open and Close then lift anything below 4 to 4.
constexpr int kMinFactor = 4, kMaxFactor = 255;
constexpr unsigned long long kMaxBoxValue = 255;

// The cast matters because isspace is undefined for negative values, which a plain char can hold
// for non-ASCII text.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int BringFactorIntoRange(int factor) { return std::clamp(factor, kMinFactor, kMaxFactor); }

FactorText ReadFactor(std::string_view text, int& value) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The empty test is needed because all_of is true for an empty range. An empty box or a lone "+"
  // therefore ends here.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return FactorText::kNotInteger;
  }
  unsigned long long magnitude = 0;
  // Too many digits for any integer is still an integer, just out of range.
  const bool fits = std::from_chars(text.data(), text.data() + text.size(), magnitude).ec == std::errc{};
  // The sign is judged apart from the digits: "-0" passes as 0, while "-5" and "256" are out of
  // range.
  if (!fits || magnitude > kMaxBoxValue || (negative && magnitude != 0)) return FactorText::kOutOfRange;
  value = static_cast<int>(magnitude);
  return FactorText::kValid;
}

std::string FolderOf(std::string_view fullPath) {
  // Either separator counts, whichever comes last: "/photos/a.JPG" gives "/photos/".
  const size_t cut = fullPath.find_last_of("/\\");
  if (cut == std::string_view::npos) return {};
  return std::string(fullPath.substr(0, cut + 1));
}

void CaptureTypeLogic::Open() {
  settings::SettingsRecord& r = host_.Settings();
  form.captureType = r.Capture_Type;
  form.path = r.Path;
  // The corrected factor goes into the record as well, so merely opening the page turns a stored 2
  // into 4.
  r.Compression_Factor = BringFactorIntoRange(r.Compression_Factor);
  form.factor = std::to_string(r.Compression_Factor);
  form.selectPathEnabled = r.Save_File_Type != 0;
  form.saveFileType = r.Save_File_Type;
  form.fileName = r.JPG_File_Name;
  form.fileNameRadiosEnabled = true;
  // The clipboard has no file, so this comes after the lines above and overrules what the stored
  // name choice enabled.
  if (r.Capture_Type == kCaptureClipboard) {
    form.selectPathEnabled = false;
    form.fileNameRadiosEnabled = false;
  }
}

void CaptureTypeLogic::ChooseCaptureType(int captureType) {
  form.captureType = captureType;
  host_.Settings().Capture_Type = captureType;
  // JPG and BMP enable Select Path even with fixed names, as the page always has.
  const bool files = captureType != kCaptureClipboard;
  form.selectPathEnabled = files;
  form.fileNameRadiosEnabled = files;
}

void CaptureTypeLogic::ChooseSaveFileType(int saveFileType) {
  form.saveFileType = saveFileType;
  host_.Settings().Save_File_Type = saveFileType;
  form.selectPathEnabled = saveFileType != 0;
}

// The factor is stored as typed, not yet raised to 4; Close does that. On either prompt the record
// keeps the last valid number.
void CaptureTypeLogic::FactorEdited() {
  int value = 0;
  switch (ReadFactor(form.factor, value)) {
    case FactorText::kValid:
      host_.Settings().Compression_Factor = value;
      break;
    case FactorText::kNotInteger:
      ui::MessageBox(host_.MainWindow(), QT_TRANSLATE_NOOP("Messages", "Please enter an integer."));
      break;
    case FactorText::kOutOfRange:
      ui::MessageBox(host_.MainWindow(), QT_TRANSLATE_NOOP("Messages", "Please enter an integer between 0 and 255."));
      break;
  }
}

// Silent counterpart of FactorEdited: text that is not valid leaves the stored factor alone and
// raises no prompt.
void CaptureTypeLogic::TakeFactor() {
  int value = 0;
  if (ReadFactor(form.factor, value) == FactorText::kValid) host_.Settings().Compression_Factor = value;
}

void CaptureTypeLogic::SelectPath() {
  settings::SettingsRecord& r = host_.Settings();
  std::string_view extension;
  std::string_view proposed;
  if (form.captureType == kCaptureJpg) {
    extension = "JPG";
    proposed = "KOV Default.JPG";
  } else if (form.captureType == kCaptureBmp) {
    extension = "BMP";
    proposed = "KOV Default.BMP";
  } else {
    return;  // the button is disabled for the clipboard
  }
  // A cancelled dialog leaves Path as it was, and the steps after it still run.
  if (const std::optional<std::string> chosen = host_.AskSavePath(extension, proposed)) {
    // Only the folder is kept; a path without one leaves Path as it was.
    if (std::string folder = FolderOf(*chosen); !folder.empty()) r.Path = std::move(folder);
  }
  form.path = r.Path;
  TakeFactor();
}

void CaptureTypeLogic::Close() {
  settings::SettingsRecord& r = host_.Settings();
  // Starts from the stored factor because ReadFactor leaves the value alone when the text is not
  // valid. Typing "300" digit by digit stores 3, then 30, and refuses 300, so closing keeps 30.
  int value = r.Compression_Factor;
  ReadFactor(form.factor, value);
  r.Compression_Factor = BringFactorIntoRange(value);
  r.JPG_File_Name = form.fileName;
}

// ---- the page

CCaptureType::CCaptureType(CaptureTypeHost& host)
    : ui::PropertyPage(*resources::FindTemplate(resources::IDD_CAPTURE_TYPE)), logic_(host) {}

bool CCaptureType::OnInitDialog() {
  logic_.Open();
  ui::PropertyPage::OnInitDialog();
  Show();
  // Only the operator's edits are checked; the page's own setText is not one.
  if (auto* edit = qobject_cast<QLineEdit*>(Item(kFactorBox).Widget())) {
    // The box is also the context object, so the connection cannot outlive it; OnDestroy cuts it
    // earlier.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { OnFactorEdited(); });
  }
  return true;
}

void CCaptureType::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Radio(dx, kClipboardRadio, logic_.form.captureType);
  ui::DDX_Text(dx, kFactorBox, logic_.form.factor);
  ui::DDX_Radio(dx, kFixedNameRadio, logic_.form.saveFileType);
  ui::DDX_Text(dx, kFileNameField, logic_.form.fileName);
}

void CCaptureType::Show() {
  UpdateData(false);
  Item(kSelectPath).Enable(logic_.form.selectPathEnabled);
  Item(kFixedNameRadio).Enable(logic_.form.fileNameRadiosEnabled);
  Item(kUserNameRadio).Enable(logic_.form.fileNameRadiosEnabled);
}

void CCaptureType::OnFactorEdited() {
  // The new text has to reach the form first, since FactorEdited parses the form and not the
  // control.
  UpdateData(true);
  logic_.FactorEdited();
}

bool CCaptureType::OnMessage(const ui::Message& message) {
  if (message.msg != ui::Msg::kCommand) return false;
  switch (message.id) {
    case kClipboardRadio:
    case kJpgRadio:
    case kBmpRadio:
      // The controls are read before the choice is made because Show afterwards writes the whole
      // form back over them.
      UpdateData(true);
      logic_.ChooseCaptureType(message.id - kClipboardRadio);
      break;
    case kFixedNameRadio:
    case kUserNameRadio:
      UpdateData(true);
      logic_.ChooseSaveFileType(message.id - kFixedNameRadio);
      break;
    case kSelectPath:
      // SelectPath takes the file type and the factor from the form, so both must be current here.
      UpdateData(true);
      logic_.SelectPath();
      break;
    default:
      return false;
  }
  Show();
  return true;
}

void CCaptureType::OnDestroy() {
  // Disconnected before the last read, so that no edit signal can call into a page that is going
  // away.
  if (auto* edit = qobject_cast<QLineEdit*>(Item(kFactorBox).Widget())) {
    QObject::disconnect(edit, &QLineEdit::textEdited, nullptr, nullptr);
  }
  UpdateData(true);
  logic_.Close();
}

}  // namespace capture
