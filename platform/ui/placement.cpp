#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

constexpr char kLogical[] = "torvaneLogicalGeometry";
constexpr char kBlock[] = "torvaneArrangementBlock";

bool Mirrored(const QWidget* w) { return w->parentWidget() != nullptr && w->parentWidget()->isRightToLeft(); }

int Block(const QWidget* w) { return w->property(kBlock).toInt(); }

// The block's members and their left-to-right bounds.
QRect BlockBounds(const QWidget* parent, int block) {
  QRect bounds;
  for (const QObject* o : parent->children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    if (c != nullptr && Block(c) == block) bounds = bounds.united(Placed(c));
  }
  return bounds;
}

void Show(QWidget* w) {
  const QRect logical = Placed(w);
  if (!Mirrored(w)) {
    w->setGeometry(logical);
    return;
  }
  const int width = w->parentWidget()->width();
  if (const int block = Block(w); block != 0) {
    const QRect bounds = BlockBounds(w->parentWidget(), block);
    const int left = width - bounds.x() - bounds.width();
    w->setGeometry(left + (logical.x() - bounds.x()), logical.y(), logical.width(), logical.height());
    return;
  }
  w->setGeometry(width - logical.x() - logical.width(), logical.y(), logical.width(), logical.height());
}

QString Shown(const QString& text) {
  QString s = text;
  // A mnemonic's '&' takes no room; "&&" shows one '&'.
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove(QLatin1Char('&'));
  s.replace(QChar(1), QLatin1Char('&'));
  return s;
}

}  // namespace

void Place(QWidget* w, const QRect& logical) {
  w->setProperty(kLogical, logical);
  if (Block(w) != 0 && w->parentWidget() != nullptr) {
    // The block's bounds may have moved with it.
    for (QObject* o : w->parentWidget()->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (c != nullptr && Block(c) == Block(w)) Show(c);
    }
    return;
  }
  Show(w);
}

QRect Placed(const QWidget* w) {
  const QVariant v = w->property(kLogical);
  return v.isValid() ? v.toRect() : w->geometry();
}

void PlaceChildrenAgain(QWidget* parent) {
  for (QObject* o : parent->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c != nullptr && !c->isWindow() && c->property(kLogical).isValid()) Show(c);
  }
}

void KeepArrangement(QWidget* w, int block) {
  w->setProperty(kBlock, block);
  if (w->property(kLogical).isValid()) Place(w, Placed(w));
}

int WidthForText(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return 0;
    return l->fontMetrics().horizontalAdvance(Shown(l->text())) + 2 * l->margin() + 2 * l->frameWidth() + 2;
  }
  if (qobject_cast<const QRadioButton*>(w) != nullptr || qobject_cast<const QCheckBox*>(w) != nullptr) {
    const auto* b = static_cast<const QAbstractButton*>(w);
    return b->text().isEmpty() ? 0 : b->sizeHint().width();
  }
  if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    if (b->text().isEmpty() || !b->icon().isNull()) return 0;
    // The style's margin and frame around the text, without its smallest button width.
    const QStyle* style = b->style();
    return b->fontMetrics().horizontalAdvance(Shown(b->text())) + style->pixelMetric(QStyle::PM_ButtonMargin) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return 0;
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.rect = QRect(0, 0, 10000, g->height());
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    // The frame's corner beside the title on both ends.
    return std::max(0, label.left()) * 2 + label.width();
  }
  return 0;
}

void FitText(QWidget* w) {
  const int needed = WidthForText(w);
  const QRect logical = Placed(w);
  if (needed <= logical.width()) return;
  Place(w, QRect(logical.x(), logical.y(), needed, logical.height()));
}

}  // namespace ui
