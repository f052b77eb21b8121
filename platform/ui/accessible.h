// What a screen reader is told beyond what the controls say themselves:
// names and descriptions set by the program, announcements of state changes
// that matter, the station's texts in the operator's language, and the
// contrast of a text colour against its background.
//
// Names and descriptions reach AT-SPI through Qt's accessibility bridge.
// Announcements go to a status object of the dialog (role "status bar"): its
// name becomes the announced text, which AT-SPI reports as a name change a
// screen reader speaks.
#ifndef TORVANE_PLATFORM_UI_ACCESSIBLE_H
#define TORVANE_PLATFORM_UI_ACCESSIBLE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class Dialog;

// `text` of `context` in the operator's language (the translation
// catalogues loaded), the English source text where there is none.
std::string Translate(const char* context, const char* text);

// Tells a screen reader `text` (already in the operator's language), as the
// dialog's status. The same text twice in a row is said twice.
void Announce(Dialog& dialog, std::string_view text);
// The text last announced in the dialog; empty when none yet.
std::string LastAnnouncement(const Dialog& dialog);

// The contrast ratio of two sRGB colours (0xRRGGBB), 1 to 21: text wants at
// least 4.5 against its background.
double ContrastRatio(uint32_t foreground, uint32_t background);
inline constexpr double kMinTextContrast = 4.5;

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_ACCESSIBLE_H
