// Delivering the photograph: to the clipboard, or as a JPG or BMP file under
// the fixed name or a name the operator types for each picture.
#ifndef TORVANE_CAPTURE_OUTPUT_H
#define TORVANE_CAPTURE_OUTPUT_H

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Why a name typed into "Enter file Name" cannot name a file (before its
// extension is cut): nothing typed, a folder separator, a hidden file's
// leading '.', or longer than a file name may be with the extension.
enum class NameProblem { kNone, kEmpty, kSlash, kLeadingDot, kTooLong };
inline constexpr size_t kMaxFileNameBytes = 255;
NameProblem TypedNameProblem(const std::string& typed, int captureType);
// ".JPG", or ".BMP" for Capture Type 2.
std::string_view TypedExtension(int captureType);
// The file a typed name (without extension) goes to.
std::string TypedFilePath(const std::string& folder, const std::string& name, int captureType);

// A photograph left in the review when the station closes is kept under a
// name that replaces nothing: the fixed file name with a number ("badge.jpg"
// gives "badge-1.jpg", "badge-2.jpg" ...), or, with typed names or the
// clipboard, "unsaved-YYYYMMDD-HHMMSS.JPG" (BMP: ".BMP") in Path, numbered
// too when taken. The names tried, in order:
inline constexpr int kUnsavedTries = 999;
std::vector<std::string> UnsavedNames(const settings::SettingsRecord& record, std::time_t when);
// Writes it under the first free one: the file, or empty with `why`.
std::string KeepUnsavedPhoto(const imaging::Bitmap& picture, const settings::SettingsRecord& record,
                             std::time_t when, std::string* why);

// Delivers the picture by Capture Type (anything but JPG and BMP goes to the
// clipboard) and frees it once delivered. A file that cannot be written is
// reported ("Error in JPG file save" / "Error in BMP file save", then the
// file and the system's reason) and the picture is kept; a cancelled name
// writes nothing, says nothing and keeps it too. Returns the last operation's result
// (1 done, below 1 not). `savedPath`, when given, gets the file written
// (empty for the clipboard and when nothing was written).
// `namedPath`, when not empty, is the file to write instead of the one the
// settings name (no name is asked); its extension is the caller's.
int OutputImage(imaging::Bitmap& picture, const settings::SettingsRecord& record,
                OutputView& view, std::string* savedPath = nullptr, const std::string& namedPath = {});

}  // namespace capture

#endif  // TORVANE_CAPTURE_OUTPUT_H
