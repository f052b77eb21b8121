// The up-down control: two arrow buttons stepping a position within a range
// (inside platform/ui only).
#ifndef TORVANE_PLATFORM_UI_UP_DOWN_H
#define TORVANE_PLATFORM_UI_UP_DOWN_H

#include <QWidget>
#include <functional>

namespace ui {

class UpDownWidget : public QWidget {
 public:
  UpDownWidget(QWidget* parent, int buddyId);
  // Called with +1 or -1 before the position moves.
  void SetOnStep(std::function<void(int)> onStep) { onStep_ = std::move(onStep); }
  void Apply(int step);
  void SetRange(int minimum, int maximum);
  void SetPos(int position);
  int Pos() const { return pos_; }
  int Buddy() const { return buddy_; }

 private:
  std::function<void(int)> onStep_;
  int buddy_;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_UP_DOWN_H
