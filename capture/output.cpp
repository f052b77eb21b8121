#include "capture/output.h"
#include "platform/text.h"

#include <cerrno>
#include <ctime>

namespace capture {
namespace {
size_t FileNameStart(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

int SaveFile(imaging::Bitmap& picture, const settings::SettingsRecord& record, OutputView& view,
             bool jpg, std::string* savedPath, const std::string& namedPath) {
  std::string path;
  if (!namedPath.empty()) {
    path = namedPath;
  } else if (record.Save_File_Type == 1) {
    const std::optional<std::string> name =
        view.AskFileName(record.Path, jpg ? kCaptureJpg : kCaptureBmp);
    if (!name) return 0;
    path = record.Path + *name + (jpg ? ".JPG" : ".BMP");
  } else {
    path = jpg ? record.JPG_File_Name : WithBmpExtension(record.JPG_File_Name);
  }
  std::string why;
  const int result = jpg ? imaging::SaveJpeg(picture, path, record.Compression_Factor, &why)
                         : imaging::SaveBmp(picture, path, &why);
  if (result < 1) {
    // The operator must know which file and why, to choose another place or name.
    const std::string text = jpg ? QT_TRANSLATE_NOOP("Messages", "Error in JPG file save")
                                  : QT_TRANSLATE_NOOP("Messages", "Error in BMP file save");
    view.Message(why.empty() ? text : text + "\n\n" + why, {});
  } else if (savedPath) {
    *savedPath = path;
  }
  return result;
}

std::string NumberedName(const std::string& path, int n) {
  const size_t start = FileNameStart(path);
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > start;
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  return stem + "-" + std::to_string(n) + (hasExtension ? path.substr(dot) : std::string());
}

std::string TimeName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "unsaved-%Y%m%d-%H%M%S", &local);
  return text;
}
}  // namespace

NameProblem TypedNameProblem(const std::string& typed, int captureType) {
  if (typed.empty()) return NameProblem::kEmpty;
  if (typed.find('/') != std::string::npos) return NameProblem::kSlash;
  if (typed.front() == '.') return NameProblem::kLeadingDot;
  const std::string name = WithoutExtension(typed);
  if (name.empty()) return NameProblem::kEmpty;
  if (name.size() + TypedExtension(captureType).size() > kMaxFileNameBytes) return NameProblem::kTooLong;
  return NameProblem::kNone;
}

std::string_view TypedExtension(int captureType) { return captureType == kCaptureBmp ? ".BMP" : ".JPG"; }

std::string TypedFilePath(const std::string& folder, const std::string& name, int captureType) {
  return folder + name + std::string(TypedExtension(captureType));
}

std::vector<std::string> UnsavedNames(const settings::SettingsRecord& record, std::time_t when) {
  const bool bmp = record.Capture_Type == kCaptureBmp;
  std::vector<std::string> names;
  if ((record.Capture_Type == kCaptureJpg || bmp) && record.Save_File_Type == 0 &&
      !record.JPG_File_Name.empty()) {
    const std::string fixed = bmp ? WithBmpExtension(record.JPG_File_Name) : record.JPG_File_Name;
    for (int n = 1; n <= kUnsavedTries; ++n) names.push_back(NumberedName(fixed, n));
    return names;
  }
  const std::string first = record.Path + TimeName(when) + (bmp ? ".BMP" : ".JPG");
  names.push_back(first);
  for (int n = 2; n <= kUnsavedTries; ++n) names.push_back(NumberedName(first, n));
  return names;
}

std::string KeepUnsavedPhoto(const imaging::Bitmap& picture, const settings::SettingsRecord& record,
                             std::time_t when, std::string* why) {
  const bool bmp = record.Capture_Type == kCaptureBmp;
  std::string lastWhy;
  for (const std::string& path : UnsavedNames(record, when)) {
    lastWhy.clear();
    const int result = bmp ? imaging::SaveBmp(picture, path, &lastWhy, false)
                           : imaging::SaveJpeg(picture, path, record.Compression_Factor, &lastWhy, false);
    if (result >= 1) return path;
    // Only a name that is taken is worth the next number; any other failure is the folder's.
    if (errno != EEXIST) break;
  }
  if (why) *why = lastWhy.empty() ? "no name left to keep it under" : lastWhy;
  return {};
}

std::string WithBmpExtension(const std::string& path) {
  const size_t start = FileNameStart(path);
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot >= start;
  return (hasExtension ? path.substr(0, dot) : path) + ".BMP";
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int OutputImage(imaging::Bitmap& picture, const settings::SettingsRecord& record,
                OutputView& view, std::string* savedPath, const std::string& namedPath) {
  if (savedPath) savedPath->clear();
  int result = 0;
  switch (record.Capture_Type) {
    case kCaptureJpg:
      result = SaveFile(picture, record, view, true, savedPath, namedPath);
      break;
    case kCaptureBmp:
      result = SaveFile(picture, record, view, false, savedPath, namedPath);
      break;
    default:
      result = view.CopyToClipboard(picture) ? 1 : 0;
      // Asked for by name: the file too, whoever switched the output to the clipboard.
      if (!namedPath.empty()) result = SaveFile(picture, record, view, true, savedPath, namedPath);
      break;
  }
  // A picture that did not arrive stays, so that it can still be saved or discarded.
  if (result >= 1) picture.Free();
  return result;
}

}  // namespace capture
