/*
 * Stacked arrow buttons step a position held within a range. With a step handler set, a click only
 * calls it, and the position moves when Apply or SetPos is called; without one the click applies
 * the step.
 */
#include "platform/ui/up_down.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

UpDownWidget::UpDownWidget(QWidget* parent, int buddyId) : QWidget(parent), buddy_(buddyId) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int step : {+1, -1}) {
    auto* b = new QToolButton(this);
    b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setAutoRepeat(true);
    b->setAccessibleName(step > 0 ? QCoreApplication::translate("AccessibleName", "Step up")
                                  : QCoreApplication::translate("AccessibleName", "Step down"));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(b, &QToolButton::clicked, this, [this, step] {
      if (onStep_) onStep_(step);
      else Apply(step);
    });
    layout->addWidget(b);
  }
}

// At an end the step is dropped, not wrapped: 100 + 1 with the default maximum stays 100.
void UpDownWidget::Apply(int step) { pos_ = std::clamp(pos_ + step, min_, max_); }

void UpDownWidget::SetRange(int minimum, int maximum) {
  // std::clamp needs its lower bound first, so swapped ends are put in order.
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
  pos_ = std::clamp(pos_, min_, max_);
}

void UpDownWidget::SetPos(int position) { pos_ = std::clamp(position, min_, max_); }

}  // namespace ui
