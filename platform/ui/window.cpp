/*
 * Connects a Window to the Qt widget that stands for it on the screen. Create makes the widget as
 * a child of the dialog's; paint, mouse move and left-button events then reach the widget, which
 * passes them to the Window's virtual handlers. The two have separate lifetimes, so the Window's
 * destructor detaches it from the widget.
 */
#include "platform/ui/window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"

namespace ui {

class WindowWidget : public QWidget {
 public:
  WindowWidget(Window& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    // No background brush: unpainted parts keep what was there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
  }
  // The Qt parent owns the widget, which can outlive its Window; events that still arrive then
  // find no owner and are dropped.
  void Detach() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_) return;
    QPainter painter(this);
    PaintContext dc(painter);
    owner_->OnPaint(dc);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (owner_ && e->button() == Qt::LeftButton) owner_->OnLButtonDown(At(e));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (owner_ && e->button() == Qt::LeftButton) owner_->OnLButtonUp(At(e));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (owner_ && e->button() == Qt::LeftButton) owner_->OnLButtonDblClk(At(e));
  }
  // Without mouse tracking Qt sends moves only while a button is held.
  void mouseMoveEvent(QMouseEvent* e) override {
    if (owner_) owner_->OnMouseMove(At(e));
  }

 private:
  static Point At(const QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
  }
  Window* owner_;
};

namespace {
// What the window shows is a picture, not an empty client area.
QAccessibleInterface* PictureFactory(const QString& key, QObject* object) {
  // WindowWidget has no Q_OBJECT, so Qt asks for it under its base class's name, and the cast
  // tells it from plain widgets.
  if (key != QLatin1String("QWidget")) return nullptr;
  if (auto* w = dynamic_cast<WindowWidget*>(object)) return new QAccessibleWidget(w, QAccessible::Graphic);
  return nullptr;
}
}  // namespace

Window::~Window() {
  if (widget_) widget_->Detach();
}

bool Window::Create(Dialog& parent, std::string_view text, int id, const Rect& rect) {
  if (widget_ || parent.Widget() == nullptr) return false;
  // The static initialiser runs once, so further windows do not install the factory again.
  static const bool pictures = (QAccessible::installFactory(PictureFactory), true);
  (void)pictures;
  widget_ = new WindowWidget(*this, parent.Widget());
  id_ = id;
  text_ = std::string(text);
  widget_->setObjectName(QString::number(id));
  widget_->setWindowTitle(QString::fromStdString(text_));
  widget_->setGeometry(rect.x, rect.y, rect.width, rect.height);
  // A child added to a parent already on screen stays hidden until it is shown.
  widget_->show();
  return true;
}

void Window::MoveWindow(const Rect& rect) {
  if (widget_) widget_->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

Rect Window::Geometry() const {
  if (!widget_) return {};
  const QRect r = widget_->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void Window::Show(bool show) {
  if (widget_) widget_->setVisible(show);
}

// Tests the window's own hidden flag, so it can be true while the dialog itself is not on screen.
bool Window::IsVisible() const { return widget_ && !widget_->isHidden(); }

void Window::Invalidate() {
  if (widget_) widget_->update();
}

void Window::SetAccessibleName(std::string_view name) {
  // Setting a name notifies accessibility clients, so an unchanged one is skipped.
  if (widget_ && widget_->accessibleName() != ToQ(name)) widget_->setAccessibleName(ToQ(name));
}

void Window::SetAccessibleDescription(std::string_view description) {
  if (widget_ && widget_->accessibleDescription() != ToQ(description)) {
    widget_->setAccessibleDescription(ToQ(description));
  }
}

std::string Window::AccessibleDescription() const {
  return widget_ ? widget_->accessibleDescription().toStdString() : std::string();
}

QWidget* Window::Widget() const { return widget_; }

}  // namespace ui
