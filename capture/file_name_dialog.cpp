/*
 * Asks for the name of a photograph's file and does not accept it until it passes the name check
 * and, where such a file exists, the operator agrees to replace it. OK runs these tests in order,
 * and each refusal puts the focus back in the name box with the dialog still open. On success
 * m_FileName holds the bare name without its extension.
 */
#include "capture/file_name_dialog.h"

#include <QtGlobal>
#include <filesystem>
#include <system_error>

#include "capture/output.h"
#include "platform/ui/accessible.h"
#include "platform/ui/hooks.h"
#include "platform/ui/data_exchange.h"
#include "resources/resources.h"

namespace capture {
namespace {
constexpr int kPathBox = 1215, kFileNameBox = 1214, kFileTypeBox = 1217;
}

// The folder is both shown and used for the test whether the file exists; the capture type decides
// the extension.
CDialogEnterFileName::CDialogEnterFileName(ui::Dialog* parent, std::string folder, int captureType)
    : ui::Dialog(*resources::FindTemplate(resources::IDD_ENTER_FILE_NAME), parent),
      m_FileType(captureType),
      m_Path(std::move(folder)) {}

std::string_view CDialogEnterFileName::FileTypeText(int captureType) {
  switch (captureType) {
    case kCaptureClipboard: return "Clipboard";
    case kCaptureJpg: return "JPG";
    case kCaptureBmp: return "BMP";
    default: return "Undefined";
  }
}

// The members are set before the base call, since nothing later in this method copies them into
// the controls.
bool CDialogEnterFileName::OnInitDialog() {
  m_FileTypeText = std::string(FileTypeText(m_FileType));
  m_FileName.clear();
  ui::Dialog::OnInitDialog();
  Item(kFileNameBox).SetFocus();
  // By the usual dialog convention, false says the focus has already been placed and must not be
  // moved.
  return false;
}

void CDialogEnterFileName::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, kPathBox, m_Path);
  ui::DDX_Text(dx, kFileNameBox, m_FileName);
  ui::DDX_Text(dx, kFileTypeBox, m_FileTypeText);
}

void CDialogEnterFileName::OnOK() {
  UpdateData(true);
  // The dialog stays open until the name can be written without losing anything.
  const char* problem = ProblemText(TypedNameProblem(m_FileName, m_FileType));
  if (problem != nullptr) {
    ui::MessageBox(this, ui::Translate("CDialogEnterFileName", problem));
    Item(kFileNameBox).SetFocus();
    return;
  }
  // The path, the question and the result all use this stripped name, so they speak of the same
  // file.
  const std::string name = WithoutExtension(m_FileName);
  const std::string path = TypedFilePath(m_Path, name, m_FileType);
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as an
  // existing file and raises the question.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    std::string question = ui::Translate("CDialogEnterFileName", QT_TRANSLATE_NOOP("CDialogEnterFileName", "%1 already exists. Replace it?"));
    // Each translation has to keep "%1": without it find returns npos and replace throws.
    question.replace(question.find("%1"), 2, name + std::string(TypedExtension(m_FileType)));
    if (!ui::AskYesNo(this, question)) {
      Item(kFileNameBox).SetFocus();
      return;
    }
  }
  // Stored only after the last refusal is past; until then the member holds the text as typed.
  m_FileName = name;
  EndDialog(ui::IDOK);
}

// Returns the untranslated English, or nullptr for a good name. OnOK translates it, so the context
// here must match the one used there.
const char* CDialogEnterFileName::ProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::kNone: return nullptr;
    case NameProblem::kEmpty: return QT_TRANSLATE_NOOP("CDialogEnterFileName", "Enter the name of the photograph's file.");
    case NameProblem::kSlash: return QT_TRANSLATE_NOOP("CDialogEnterFileName", "A file name cannot contain \"/\": type the name alone, the folder is chosen on the Capture Type page.");
    case NameProblem::kLeadingDot: return QT_TRANSLATE_NOOP("CDialogEnterFileName", "A file name cannot start with \".\": such a file would be hidden.");
    case NameProblem::kTooLong: return QT_TRANSLATE_NOOP("CDialogEnterFileName", "The name is too long for a file: at most 251 characters.");
  }
  return nullptr;
}

bool CDialogEnterFileName::OnMessage(const ui::Message& message) {
  if (message.msg != ui::Msg::kCommand) return false;
  // Cancel closes without any check. After a refused OK m_FileName still holds the refused text,
  // so it counts only when the dialog ended with IDOK.
  if (message.id == ui::IDOK) OnOK();
  else if (message.id == ui::IDCANCEL) EndDialog(ui::IDCANCEL);
  else return false;
  return true;
}

}  // namespace capture
