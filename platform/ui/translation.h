// The station in the operator's language: the catalogues, and the one way a
// text on the screen is translated.
//
// Sources are the English texts; a text of a dialog template is translated
// in the template's context when the dialog is built, a message box's in
// "Messages", a platform::Text in its own context. With no catalogue
// installed (tests, an English desk) every text stays its English source.
#ifndef TORVANE_PLATFORM_UI_TRANSLATION_H
#define TORVANE_PLATFORM_UI_TRANSLATION_H

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace ui {

// The context of message-box texts and captions.
inline constexpr char kMessagesContext[] = "Messages";
// The context of a property sheet's caption.
inline constexpr char kSheetContext[] = "PropertySheet";

// Installs the station's catalogue and Qt's own (qtbase_*) for the system
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG as Qt reads them), before the
// first window is made; the layout turns right to left where the language
// reads so. Returns the station's catalogue's language ("de", "pt_BR"), or
// an empty string where the station stays English.
std::string InstallTranslations();
// The same for a given locale; RemoveTranslations takes them back (tests).
std::string InstallTranslations(const QLocale& locale);
void RemoveTranslations();

// A text in the given context, in the operator's language.
QString Translate(std::string_view context, std::string_view source);
QString Translate(const platform::Text& text);
std::string TranslateUtf8(const platform::Text& text);
// The text in the operator's language where a catalogue has it, else `otherwise`
// exactly (an English text kept as it always was shown, blanks and all).
std::string TranslatedOr(const platform::Text& text, std::string_view otherwise);
// A message box's text: one text of the catalogue, or one followed by ": "
// and a detail (a system's reason, a path) that stays as it is.
QString TranslateMessage(std::string_view text);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_TRANSLATION_H
