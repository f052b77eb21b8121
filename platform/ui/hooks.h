// Message boxes, beeps and the application's name.
//
// Every modal message box and every beep of the station goes through these
// functions. Tests install hooks that record them instead of blocking on a
// box nobody will close or making a noise.
#ifndef TORVANE_PLATFORM_UI_HOOKS_H
#define TORVANE_PLATFORM_UI_HOOKS_H

#include <functional>
#include <string>
#include <string_view>

namespace ui {

class Dialog;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Caption used by a box that has none of its own: the executable's name.
void SetApplicationName(std::string name);
const std::string& ApplicationName();

using MessageBoxHook = std::function<int(std::string_view text, std::string_view caption)>;
using BeepHook = std::function<void(int frequency, int ms)>;

// Installs a hook; an empty one restores the real behaviour. Returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
BeepHook SetBeepHook(BeepHook hook);

// A modal box with one OK button; an empty caption shows the application's
// name. Returns IDOK once the box is closed.
int MessageBox(Dialog* owner, std::string_view text, std::string_view caption = {});

// A question with "Yes" and "No"; true for "Yes". `yesIsDefault` false makes
// "No" what Enter chooses; Escape and closing the box are "No". A hook set
// with SetQuestionHook answers instead.
using QuestionHook = std::function<bool(std::string_view text, std::string_view caption)>;
QuestionHook SetQuestionHook(QuestionHook hook);
bool AskYesNo(Dialog* owner, std::string_view text, std::string_view caption = {}, bool yesIsDefault = false);

// Ends every message box and modal dialog now open, innermost first, as if
// each were cancelled, so that the code that opened them goes on at once.
// For an orderly end of the program on a termination signal.
void EndModalRuns();

// How many boxes have been shown so far (also those a hook took).
int MessageBoxesShown();

// A beep; where the platform has no tone generator the frequency is only recorded.
void Beep(int frequency, int ms);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_HOOKS_H
