/*
 * Passes the calls of a small handle on to the Qt widget behind it, whose kind is found by casts
 * at run time. A check, position or image call on a widget of another kind changes nothing, and
 * the matching getters then give false or 0. Text, check mark and colour live in the widget, so
 * copies of a handle see the same state. The handle does not own the widget and must not be used
 * after the widget is deleted.
 */
#include "platform/ui/control.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "platform/ui/bitmap.h"
#include "platform/ui/dialog_widget.h"
#include "platform/ui/up_down.h"
#include "platform/ui/qt_text.h"

namespace ui {

void Control::Show(bool show) {
  if (widget_) widget_->setVisible(show);
}

// Asks for the control's own hidden flag, where isVisible() would also depend on its parents.
bool Control::IsVisible() const { return widget_ && !widget_->isHidden(); }

void Control::Enable(bool enable) {
  if (widget_) widget_->setEnabled(enable);
}

// Also false while a parent is disabled, since Qt passes that state down.
bool Control::IsEnabled() const { return widget_ && widget_->isEnabled(); }

void Control::SetToolTip(std::string_view text) {
  if (widget_) widget_->setToolTip(ToQ(text));
}

std::string Control::ToolTip() const { return widget_ ? widget_->toolTip().toStdString() : std::string(); }

void Control::Move(int x, int y) {
  if (widget_) widget_->move(x, y);
}

void Control::MoveResize(int x, int y, int width, int height) {
  if (widget_) widget_->setGeometry(x, y, width, height);
}

Rect Control::Geometry() const {
  if (!widget_) return {};
  const QRect r = widget_->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// Writes to whatever the widget's kind shows as text. A slider shows none and keeps it as its
// window title, where Text() finds it again.
void Control::SetText(std::string_view text) {
  const QString q = ToQ(text);
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setText(q);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) m->setPlainText(q);
  else if (auto* g = qobject_cast<QGroupBox*>(widget_)) g->setTitle(q);
  else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    l->setText(q);
    // A longer one-line text may need a wider box; a shorter one leaves the box as wide as it was.
    FitLabel(l);
  } else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
    // The property holds the words for Text() even while the button shows an icon in their place.
    b->setProperty("templateText", q);
    if (b->icon().isNull()) b->setText(q);
  } else if (widget_) widget_->setWindowTitle(q);
}

std::string Control::Text() const {
  QString q;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) q = e->text();
  else if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) q = m->toPlainText();
  else if (auto* g = qobject_cast<QGroupBox*>(widget_)) q = g->title();
  else if (auto* l = qobject_cast<QLabel*>(widget_)) q = l->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) q = b->property("templateText").toString();
  else if (widget_) q = widget_->windowTitle();
  return q.toStdString();
}

void Control::SetCheck(bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
    // Keeps a change made by the program from reaching listeners as a toggle.
    const QSignalBlocker block(b);
    b->setChecked(checked);
  }
}

bool Control::IsChecked() const {
  auto* b = qobject_cast<QAbstractButton*>(widget_);
  return b && b->isChecked();
}

void Control::SetRange(int minimum, int maximum) {
  if (auto* s = qobject_cast<QSlider*>(widget_)) {
    // A narrower range can move the value, which would reach the dialog as a scroll message: 80
    // becomes 50 when the range is set to 0 to 50.
    const QSignalBlocker block(s);
    s->setRange(minimum, maximum);
  } else if (auto* u = dynamic_cast<UpDownWidget*>(widget_)) {
    u->SetRange(minimum, maximum);
  }
}

void Control::SetPos(int position) {
  // Setting the position from the program is not an operator's scroll.
  if (auto* s = qobject_cast<QSlider*>(widget_)) {
    const QSignalBlocker block(s);
    // The slider clamps to its present range, so a wider range has to be set first: with 0 to 50,
    // a position of 80 is stored as 50.
    s->setValue(position);
  } else if (auto* u = dynamic_cast<UpDownWidget*>(widget_)) {
    u->SetPos(position);
  }
}

int Control::Pos() const {
  if (auto* s = qobject_cast<QSlider*>(widget_)) return s->value();
  if (auto* u = dynamic_cast<UpDownWidget*>(widget_)) return u->Pos();
  return 0;
}

void Control::SetBitmap(const BitmapData& bitmap) {
  if (auto* b = qobject_cast<QPushButton*>(widget_)) {
    // Only the shown text is cleared; the "templateText" property stays, so Text() still answers.
    b->setText(QString());
    b->setIcon(QIcon(QPixmap::fromImage(ToImage(bitmap))));
    // Without this a bitmap larger than the style's icon size would be scaled down.
    b->setIconSize(QSize(bitmap.width, bitmap.height));
  }
}

void Control::SetTextIndent(int pixels) {
  // Not QLabel's indent, which a top-aligned text also takes from the top.
  if (auto* l = qobject_cast<QLabel*>(widget_)) l->setContentsMargins(pixels, 0, 0, 0);
}

void Control::SetTextColour(uint32_t rgb) {
  if (!widget_) return;
  QPalette palette = widget_->palette();
  const QColor colour = QColor::fromRgb(rgb & 0xFFFFFFu);
  // Labels draw with WindowText and edit fields with Text, so both roles are set and TextColour()
  // reads the one that fits.
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget_->setPalette(palette);
}

uint32_t Control::TextColour() const {
  if (!widget_) return 0;
  const QPalette::ColorRole role = qobject_cast<QLineEdit*>(widget_) || qobject_cast<QPlainTextEdit*>(widget_)
                                       ? QPalette::Text
                                       : QPalette::WindowText;
  // Drops the alpha byte: 0xFF112233 is returned as 0x112233.
  return widget_->palette().color(role).rgb() & 0xFFFFFFu;
}

void Control::SetFocus() {
  if (widget_) widget_->setFocus();
}

bool Control::HasFocus() const { return widget_ && widget_->hasFocus(); }

void Control::SetAccessibleName(std::string_view name) {
  // An equal name is not set again, so repeated refreshes give a screen reader no name change to
  // speak.
  if (widget_ && widget_->accessibleName() != ToQ(name)) widget_->setAccessibleName(ToQ(name));
}

std::string Control::AccessibleName() const {
  return widget_ ? widget_->accessibleName().toStdString() : std::string();
}

void Control::SetAccessibleDescription(std::string_view description) {
  if (widget_ && widget_->accessibleDescription() != ToQ(description)) {
    widget_->setAccessibleDescription(ToQ(description));
  }
}

}  // namespace ui
