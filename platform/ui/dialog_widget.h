// The Qt side of a Dialog (inside platform/ui only).
#ifndef TORVANE_PLATFORM_UI_DIALOG_WIDGET_H
#define TORVANE_PLATFORM_UI_DIALOG_WIDGET_H

#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace ui {

class Dialog;

// Widens a one-line static text whose text does not fit its box.
void FitLabel(QWidget* widget);
// The face and size that template units are measured in.
QFont TemplateFont();
// Qt's accessibility learns the station's own kinds of objects (once).
void InstallAccessibleFactories();

class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog& owner, QWidget* parent, Qt::WindowFlags flags);
  ~DialogWidget() override;
  Dialog& Owner() const { return owner_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ButtonAt(const QPointF& global) const;
  Dialog& owner_;
  // The key event last looked at, and the widget it went to first. Qt builds
  // each on the stack at the same address, and X stamps in milliseconds: a
  // release can share the last repeat's address and time, so the type tells
  // them apart. Wayland's repeats, made by Qt itself, all carry the stamp of
  // the first press: only the way up to the parents tells a key delivered
  // again from the next repeat, which starts at the focus widget anew.
  QPointer<QWidget> lastKeyTarget_;
  const QEvent* lastKey_ = nullptr;
  QEvent::Type lastKeyType_ = QEvent::None;
  unsigned long lastKeyTime_ = 0;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_DIALOG_WIDGET_H
