/*
 * Delivers one picture to the clipboard or to a file. OutputImage chooses by Capture_Type; both
 * file types go through SaveFile, which settles the path before it writes. A path from the caller
 * wins over a typed name, and that over the fixed name in the settings. The picture is freed at
 * the end whatever the outcome, a cancelled name included.
 */
#include "capture/output.h"

namespace capture {
namespace {
// Dots before this index belong to folders: for "a.b/photo" it is 4, so WithBmpExtension ignores
// the dot at 1 and gives "a.b/photo.BMP".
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
    // No separator is put in between, so Path has to end with one.
    path = record.Path + *name + (jpg ? ".JPG" : ".BMP");
  } else {
    path = jpg ? record.JPG_File_Name : WithBmpExtension(record.JPG_File_Name);
  }
  const int result = jpg ? imaging::SaveJpeg(picture, path, record.Compression_Factor)
                         : imaging::SaveBmp(picture, path);
  if (result < 1) view.Message(jpg ? "Error in JPG file save" : "Error in BMP file save", {});
  else if (savedPath) *savedPath = path;
  return result;
}
}  // namespace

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
  // SaveFile sets it only after a successful write, so an earlier picture's path is cleared first.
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
  // The clipboard case may still save a file from the picture, so it is freed only here.
  picture.Free();
  return result;
}

}  // namespace capture
