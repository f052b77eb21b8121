/*
 * Sends message boxes, questions and beeps to an installed hook or else to Qt, and keeps a list of
 * the QMessageBoxes now running. The state lives in function-local statics that the setters swap
 * and the other functions read. RunBox lists a box around its blocking exec(), and EndModalRuns,
 * called from inside such a nested loop, uses that list to end them. Nothing here is locked, so
 * calls belong on the GUI thread.
 */
#include "platform/ui/hooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/translation.h"

namespace ui {
namespace {
std::string& Name() {
  static std::string name = "torvane-ptz";
  return name;
}
MessageBoxHook& BoxHook() {
  static MessageBoxHook hook;
  return hook;
}
BeepHook& BeepHookRef() {
  static BeepHook hook;
  return hook;
}
int& BoxCount() {
  static int count = 0;
  return count;
}
QuestionHook& AskHook() {
  static QuestionHook hook;
  return hook;
}
// The boxes open now, innermost last.
std::vector<QMessageBox*>& OpenBoxes() {
  static std::vector<QMessageBox*> boxes;
  return boxes;
}
// The box is a local of the caller, so its pointer may stay in the list only while exec() blocks.
int RunBox(QMessageBox& box) {
  OpenBoxes().push_back(&box);
  const int answer = box.exec();
  std::erase(OpenBoxes(), &box);
  return answer;
}
}  // namespace

QuestionHook SetQuestionHook(QuestionHook hook) { return std::exchange(AskHook(), std::move(hook)); }

bool AskYesNo(Dialog* owner, std::string_view text, std::string_view caption, bool yesIsDefault) {
  ++BoxCount();
  const std::string_view shownCaption = caption.empty() ? std::string_view(Name()) : caption;
  // The hook gets neither the owner nor the default button, only the text and the final caption.
  if (AskHook()) return AskHook()(text, shownCaption);
  QMessageBox box(QMessageBox::Question, ToQ(shownCaption), ToQ(text), QMessageBox::Yes | QMessageBox::No,
                  owner != nullptr ? owner->Widget() : nullptr);
  box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return RunBox(box) == QMessageBox::Yes;
}

void EndModalRuns() {
  // Each box's run returns when it is done; those inside it then return in turn.
  const std::vector<QMessageBox*> boxes = OpenBoxes();
  // Walks a copy because RunBox erases from the live list as each exec() returns. AskYesNo then
  // gives false, while MessageBox ignores the answer and still returns IDOK.
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) (*it)->done(QMessageBox::No);
  // The save-file dialog and menus run on Qt's own modal loops.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(w);
    // A rejected dialog makes SaveFileName return nullopt, as a cancel does.
    if (dialog != nullptr && dialog->isVisible() && qobject_cast<QFileDialog*>(dialog) != nullptr) dialog->reject();
  }
  Dialog::EndModalDialogs();
}

int MessageBoxesShown() { return BoxCount(); }

void SetApplicationName(std::string name) { Name() = std::move(name); }
const std::string& ApplicationName() { return Name(); }

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  return std::exchange(BoxHook(), std::move(hook));
}

BeepHook SetBeepHook(BeepHook hook) { return std::exchange(BeepHookRef(), std::move(hook)); }

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption) {
  ++BoxCount();
  const std::string_view shownCaption = caption.empty() ? std::string_view(Name()) : caption;
  if (BoxHook()) return BoxHook()(text, shownCaption);
  // Only a caption the caller gave is translated; the application's name is shown as it stands. A
  // hook has already returned by now, so it sees untranslated strings.
  QMessageBox box(QMessageBox::NoIcon, caption.empty() ? ToQ(shownCaption) : Translate(kMessagesContext, caption),
                  TranslateMessage(text), QMessageBox::Ok, owner != nullptr ? owner->Widget() : nullptr);
  RunBox(box);
  return IDOK;
}

void Beep(int frequency, int ms) {
  if (BeepHookRef()) {
    BeepHookRef()(frequency, ms);
    return;
  }
  (void)frequency;
  (void)ms;
  QApplication::beep();
}

}  // namespace ui
