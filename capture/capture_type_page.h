// CCaptureType: the "Capture Type" page of the settings sheet (template 202):
// clipboard, JPG or BMP output, the JPG compression factor, fixed or
// operator-typed file names and the folder for the typed ones. The rules live
// in CaptureTypeLogic, which works on plain values; the page only moves them
// to and from its controls.
#ifndef TORVANE_CAPTURE_CAPTURE_TYPE_PAGE_H
#define TORVANE_CAPTURE_CAPTURE_TYPE_PAGE_H

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/property_sheet.h"
#include "settings/settings_store.h"

namespace capture {

// What the page needs of the main window.
class CaptureTypeHost {
 public:
  virtual ~CaptureTypeHost() = default;
  // The main window's settings record; the page changes it directly.
  virtual settings::SettingsRecord& Settings() = 0;
  // The owner of the page's prompts (ui::MessageBox); may be nullptr.
  virtual ui::Dialog* MainWindow() = 0;
  // The save-file dialog for "Select Path": default extension ("JPG" or
  // "BMP"), the proposed file name, no filter, no read-only box, asking
  // before overwriting an existing file. The chosen full path, or nothing
  // when the operator cancelled.
  virtual std::optional<std::string> AskSavePath(std::string_view defaultExtension,
                                                 std::string_view proposedName) = 0;
};

// The page's values as its controls show them.
struct CaptureTypeForm {
  int captureType = 0;   // radios 1210, 1211, 1212
  std::string factor;    // box 1011
  int saveFileType = 0;  // radios 1202, 1203
  std::string fileName;  // box 1204, read-only
  std::string path;      // the page's copy of Path
  bool selectPathEnabled = false;
  bool fileNameRadiosEnabled = true;
};

// The compression factor kept by the page: below 4 becomes 4, above 255 255.
int BringFactorIntoRange(int factor);

enum class FactorText { kValid, kNotInteger, kOutOfRange };
// A box text as the factor box takes it: an integer (spaces around it
// allowed) from 0 to 255. `value` is set for kValid only.
FactorText ReadFactor(std::string_view text, int& value);

// What the page keeps of a chosen file: the folder, up to and with its last
// '/' or '\'; empty when there is none.
std::string FolderOf(std::string_view fullPath);

class CaptureTypeLogic {
 public:
  explicit CaptureTypeLogic(CaptureTypeHost& host) : host_(host) {}

  // The form from the settings; the factor is brought into range there too.
  void Open();
  // 0 clipboard, 1 JPG, 2 BMP.
  void ChooseCaptureType(int captureType);
  // 0 fixed, 1 typed by the operator.
  void ChooseSaveFileType(int saveFileType);
  // form.factor was changed by the operator: taken when valid, else prompted.
  void FactorEdited();
  void SelectPath();
  // The page goes: the factor (brought into range) and the file name back.
  void Close();

  CaptureTypeForm form;

 private:
  // The form's factor when it is a valid entry.
  void TakeFactor();

  CaptureTypeHost& host_;
};

class CCaptureType : public ui::PropertyPage {
 public:
  explicit CCaptureType(CaptureTypeHost& host);

  const CaptureTypeForm& Form() const { return logic_.form; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnMessage(const ui::Message& message) override;
  void OnDestroy() override;

 private:
  void Show();
  void OnFactorEdited();

  CaptureTypeLogic logic_;
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_CAPTURE_TYPE_PAGE_H
