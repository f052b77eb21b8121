// Delivering the photograph: to the clipboard, or as a JPG or BMP file under
// the fixed name or a name the operator types for each picture.
#ifndef TORVANE_CAPTURE_OUTPUT_H
#define TORVANE_CAPTURE_OUTPUT_H

#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/imaging.h"
#include "settings/settings_store.h"

namespace capture {

inline constexpr int kCaptureClipboard = 0, kCaptureJpg = 1, kCaptureBmp = 2;

// What the output needs of the window.
class OutputView {
 public:
  virtual ~OutputView() = default;
  // False when there is no clipboard to put it on (not reported).
  virtual bool CopyToClipboard(const imaging::Bitmap& picture) = 0;
  // The "Enter file Name" dialog for `folder`: the name as entered without
  // its extension, or nothing when the operator cancelled.
  virtual std::optional<std::string> AskFileName(const std::string& folder, int captureType) = 0;
  // A modal box with an OK button; an empty caption shows the application's name.
  virtual void Message(std::string_view text, std::string_view caption) = 0;
};

// The file-name part (after the last '/' or '\') with its extension, from
// its last '.', replaced by ".BMP"; ".BMP" appended when it has none.
std::string WithBmpExtension(const std::string& path);

// A typed file name cut at its last '.'; a name without one stays whole.
std::string WithoutExtension(const std::string& name);

// Delivers the picture by Capture Type (anything but JPG and BMP goes to the
// clipboard) and frees it. A file that cannot be written is reported
// ("Error in JPG file save" / "Error in BMP file save"); a cancelled name
// writes nothing and says nothing. Returns the last operation's result
// (1 done, below 1 not). `savedPath`, when given, gets the file written
// (empty for the clipboard and when nothing was written).
// `namedPath`, when not empty, is the file to write instead of the one the
// settings name (no name is asked); its extension is the caller's. With the
// clipboard as the output it is written too, as a JPG, and its result is
// the result.
int OutputImage(imaging::Bitmap& picture, const settings::SettingsRecord& record,
                OutputView& view, std::string* savedPath = nullptr, const std::string& namedPath = {});

}  // namespace capture

#endif  // TORVANE_CAPTURE_OUTPUT_H
