// A child window of a dialog with its own paint and mouse handlers (the
// preview window). It has no background brush: what a paint handler leaves
// unpainted keeps its previous content.
#ifndef TORVANE_PLATFORM_UI_WINDOW_H
#define TORVANE_PLATFORM_UI_WINDOW_H

#include <string>
#include <string_view>

#include "platform/ui/dib.h"
#include "platform/ui/geometry.h"

class QWidget;

namespace ui {

class Dialog;
class WindowWidget;

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the child window inside the dialog's client area; false when the
  // dialog has no window or this one exists already.
  bool Create(Dialog& parent, std::string_view text, int id, const Rect& rect);
  bool Exists() const { return widget_ != nullptr; }
  int Id() const { return id_; }
  std::string Text() const { return text_; }
  void MoveWindow(const Rect& rect);
  Rect Geometry() const;
  void Show(bool show);
  bool IsVisible() const;
  // Asks for a repaint of the whole window.
  void Invalidate();
  // A screen reader sees the window as a picture with this name and
  // description (already in the operator's language).
  void SetAccessibleName(std::string_view name);
  void SetAccessibleDescription(std::string_view description);
  std::string AccessibleDescription() const;
  QWidget* Widget() const;

 protected:
  virtual void OnPaint(PaintContext&) {}
  virtual void OnLButtonDown(Point) {}
  virtual void OnLButtonUp(Point) {}
  virtual void OnLButtonDblClk(Point) {}
  virtual void OnMouseMove(Point) {}

 private:
  friend class WindowWidget;
  WindowWidget* widget_ = nullptr;  // owned by the parent dialog's window
  int id_ = 0;
  std::string text_;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_WINDOW_H
