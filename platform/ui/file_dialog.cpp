/*
 * Runs a modal Qt file dialog in save mode and turns its outcome into an optional path: the first
 * selected file when accepted, nullopt in every other case.
 */
#include "platform/ui/file_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"

namespace ui {
std::optional<std::string> SaveFileName(Dialog* owner, std::string_view folder,
                                        std::string_view defaultExtension,
                                        std::string_view proposedName) {
  QFileDialog dialog(owner != nullptr ? owner->Widget() : nullptr);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQ(defaultExtension));
  // A folder that is empty or does not exist is skipped, which leaves the dialog at Qt's own
  // starting directory.
  if (!folder.empty() && QDir(ToQ(folder)).exists()) dialog.setDirectory(ToQ(folder));
  dialog.selectFile(ToQ(proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace ui
