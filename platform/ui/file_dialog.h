// The save-file dialog (for choosing a folder by a proposed file in it).
#ifndef TORVANE_PLATFORM_UI_FILE_DIALOG_H
#define TORVANE_PLATFORM_UI_FILE_DIALOG_H

#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Dialog;

// A modal save-file dialog opening in `folder` with `proposedName`, adding
// `defaultExtension` to a name typed without one, asking before an existing
// file is chosen. The full path chosen, or nothing when cancelled.
std::optional<std::string> SaveFileName(Dialog* owner, std::string_view folder,
                                        std::string_view defaultExtension,
                                        std::string_view proposedName);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_FILE_DIALOG_H
