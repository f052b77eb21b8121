#include "platform/ui/hooks.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <utility>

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
}  // namespace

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
  QMessageBox box(QMessageBox::NoIcon, caption.empty() ? ToQ(shownCaption) : Translate(kMessagesContext, caption),
                  TranslateMessage(text), QMessageBox::Ok, owner != nullptr ? owner->Widget() : nullptr);
  box.exec();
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
