// What the station tells a screen reader in words: the live picture's name
// and what the framing guide over it says, and the announcements of a
// photograph's end and of the camera's picture going and coming back. Texts
// in the operator's language.
#ifndef TORVANE_APP_ACCESSIBLE_TEXTS_H
#define TORVANE_APP_ACCESSIBLE_TEXTS_H

#include <string>
#include <vector>

#include "capture/capture_sequence.h"
#include "platform/ui/overlay.h"

namespace app {

// The picture's name: the live picture, or the photograph under review.
std::string PictureName(bool review);
// The guide in words, one part per band ("crown in place", "chin not in
// place"); empty while no guide is shown.
std::string GuideDescription(const std::vector<ui::GuideBand>& bands);
// What a photograph's end is announced as; empty for nothing to say.
std::string CaptureEndAnnouncement(const capture::CaptureEnd& end);
// What a screen reader says of a check's mark.
std::string CheckMarkName(bool pass);
// The camera's picture lost, or back.
std::string CameraPictureAnnouncement(bool lost);

}  // namespace app

#endif  // TORVANE_APP_ACCESSIBLE_TEXTS_H
