/*
 * Builds the sentences given to a screen reader, translated at the moment of the call. Each
 * function picks a whole English phrase by state, looks it up through Words and, where a name or
 * path belongs in it, fills the placeholder afterwards. Filling after the translation lets a
 * translator move the placeholder within the sentence.
 */
#include "app/accessible_texts.h"

#include "platform/ui/accessible.h"

// The texts are marked for the translation tools and translated here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace app {
namespace {

// Must equal the context written in each QT_TRANSLATE_NOOP below, or the lookup would not match
// the marked texts.
constexpr char kContext[] = "Accessible";

std::string Words(const char* english) { return ui::Translate(kContext, english); }

// `pattern` with its "%1" replaced by `value`.
std::string WithArgument(std::string pattern, const std::string& value) {
  // Replaces the first "%1" only and does not scan the inserted value, so a path that itself
  // contains "%1" comes through unchanged. A pattern without a placeholder is returned as it is.
  if (const size_t at = pattern.find("%1"); at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

}  // namespace

std::string PictureName(bool review) {
  return review ? Words(QT_TRANSLATE_NOOP("Accessible", "Photograph under review"))
                : Words(QT_TRANSLATE_NOOP("Accessible", "Live picture"));
}

std::string GuideDescription(const std::vector<ui::GuideBand>& bands) {
  // Returns early so that no bare "Framing guide: " is spoken.
  if (bands.empty()) return {};
  std::string parts;
  for (const ui::GuideBand& band : bands) {
    // A met band labelled "crown" and an unmet one without a label give "Framing guide: crown in
    // place, face centre not in place". The label itself is inserted as it comes, without a lookup
    // here.
    const std::string what = band.label.empty() ? Words(QT_TRANSLATE_NOOP("Accessible", "face centre"))
                                                : std::string(band.label);
    if (!parts.empty()) parts += Words(QT_TRANSLATE_NOOP("Accessible", ", "));
    parts += WithArgument(band.met ? Words(QT_TRANSLATE_NOOP("Accessible", "%1 in place"))
                                   : Words(QT_TRANSLATE_NOOP("Accessible", "%1 not in place")),
                          what);
  }
  return WithArgument(Words(QT_TRANSLATE_NOOP("Accessible", "Framing guide: %1")), parts);
}

std::string CaptureEndAnnouncement(const capture::CaptureEnd& end) {
  using Result = capture::CaptureEnd::Result;
  switch (end.result) {
    case Result::kDelivered:
      // An empty path on a delivered photograph stands for the clipboard.
      if (end.path.empty()) return Words(QT_TRANSLATE_NOOP("Accessible", "Photograph delivered to the clipboard"));
      return WithArgument(Words(QT_TRANSLATE_NOOP("Accessible", "Photograph saved as %1")), end.path);
    case Result::kCancelled:
      return Words(QT_TRANSLATE_NOOP("Accessible", "Photograph discarded"));
    case Result::kNotSaved:
      return Words(QT_TRANSLATE_NOOP("Accessible", "Photograph not saved"));
    case Result::kNoPicture:
      return Words(QT_TRANSLATE_NOOP("Accessible", "No photograph: the camera gave no picture"));
  }
  // Reached for a result that has no case above; the empty text means nothing is announced.
  return {};
}

std::string CheckMarkName(bool pass) {
  return pass ? Words(QT_TRANSLATE_NOOP("Accessible", "Passed")) : Words(QT_TRANSLATE_NOOP("Accessible", "Failed"));
}

std::string CameraPictureAnnouncement(bool lost) {
  return lost ? Words(QT_TRANSLATE_NOOP("Accessible", "No picture from the camera"))
              : Words(QT_TRANSLATE_NOOP("Accessible", "The camera's picture is back"));
}

}  // namespace app
