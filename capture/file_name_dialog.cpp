#include "capture/file_name_dialog.h"

#include "capture/output.h"
#include "platform/ui/data_exchange.h"
#include "resources/resources.h"

namespace capture {
namespace {
constexpr int kPathBox = 1215, kFileNameBox = 1214, kFileTypeBox = 1217;
}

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

bool CDialogEnterFileName::OnInitDialog() {
  m_FileTypeText = std::string(FileTypeText(m_FileType));
  m_FileName.clear();
  ui::Dialog::OnInitDialog();
  Item(kFileNameBox).SetFocus();
  return false;
}

void CDialogEnterFileName::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, kPathBox, m_Path);
  ui::DDX_Text(dx, kFileNameBox, m_FileName);
  ui::DDX_Text(dx, kFileTypeBox, m_FileTypeText);
}

void CDialogEnterFileName::OnOK() {
  UpdateData(true);
  if (m_FileName.empty()) return;
  m_FileName = WithoutExtension(m_FileName);
  EndDialog(ui::IDOK);
}

bool CDialogEnterFileName::OnMessage(const ui::Message& message) {
  if (message.msg != ui::Msg::kCommand) return false;
  if (message.id == ui::IDOK) OnOK();
  else if (message.id == ui::IDCANCEL) EndDialog(ui::IDCANCEL);
  else return false;
  return true;
}

}  // namespace capture
