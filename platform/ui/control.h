// A control of a dialog, reached by its id: show, hide, enable, move, size,
// text, check state, trackbar range and position, button image. A Control is
// a light handle; one for a missing id is empty and ignores every call.
#ifndef TORVANE_PLATFORM_UI_CONTROL_H
#define TORVANE_PLATFORM_UI_CONTROL_H

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog_template.h"
#include "platform/ui/geometry.h"

class QWidget;

namespace ui {

class Control {
 public:
  Control() = default;
  Control(QWidget* widget, ControlKind kind, int id) : widget_(widget), kind_(kind), id_(id) {}

  explicit operator bool() const { return widget_ != nullptr; }
  int Id() const { return id_; }
  ControlKind Kind() const { return kind_; }

  void Show(bool show);
  // Not hidden by the program (true even while the dialog itself is not shown).
  bool IsVisible() const;
  void Enable(bool enable);
  bool IsEnabled() const;
  void Move(int x, int y);                         // size kept
  void MoveResize(int x, int y, int width, int height);
  Rect Geometry() const;                           // in the parent's client pixels

  void SetText(std::string_view text);
  std::string Text() const;
  // Shown when the pointer rests on the control, also while it is disabled.
  void SetToolTip(std::string_view text);
  std::string ToolTip() const;

  void SetCheck(bool checked);                     // radios and check boxes
  bool IsChecked() const;

  void SetRange(int minimum, int maximum);         // trackbars and up-downs
  void SetPos(int position);
  int Pos() const;

  void SetBitmap(const BitmapData& bitmap);        // bitmap buttons
  // Room left free before a static text's first character, in pixels.
  void SetTextIndent(int pixels);
  // The colour of the control's text (0xRRGGBB).
  void SetTextColour(uint32_t rgb);
  uint32_t TextColour() const;
  void SetFocus();
  bool HasFocus() const;

  // What a screen reader says of the control (already in the operator's language).
  void SetAccessibleName(std::string_view name);
  std::string AccessibleName() const;
  void SetAccessibleDescription(std::string_view description);

  QWidget* Widget() const { return widget_; }

 private:
  QWidget* widget_ = nullptr;
  ControlKind kind_ = ControlKind::kStatic;
  int id_ = 0;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_CONTROL_H
