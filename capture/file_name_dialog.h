// CDialogEnterFileName: asks for the name of each picture when user file
// names are chosen (template 203). OK keeps it open, saying why, for a name
// that cannot be a file's (nothing, a '/', a leading '.', too long), and asks
// before an existing file would be replaced ("No" the default); the name is
// taken without its extension (from its last '.').
#ifndef TORVANE_CAPTURE_FILE_NAME_DIALOG_H
#define TORVANE_CAPTURE_FILE_NAME_DIALOG_H

#include <string>
#include <string_view>

#include "capture/output.h"
#include "platform/ui/dialog.h"

namespace capture {

class CDialogEnterFileName : public ui::Dialog {
 public:
  CDialogEnterFileName(ui::Dialog* parent, std::string folder, int captureType);

  // "Clipboard", "JPG", "BMP" for 0, 1, 2; "Undefined" otherwise.
  static std::string_view FileTypeText(int captureType);
  // What the operator is told for a name that cannot be used (untranslated).
  static const char* ProblemText(NameProblem problem);
  // After OK: the name as entered, without its extension.
  const std::string& FileName() const { return m_FileName; }

  int m_FileType;
  std::string m_Path;
  std::string m_FileName;
  std::string m_FileTypeText;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;
  bool OnMessage(const ui::Message& message) override;
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_FILE_NAME_DIALOG_H
