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
#include <map>

namespace ui {
namespace {

constexpr char kLogical[] = "torvaneLogicalGeometry";
constexpr char kBlock[] = "torvaneArrangementBlock";
constexpr char kGivenWidth[] = "torvaneGivenWidth";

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

void ShowAt(QWidget* w) {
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

// Shows w at `logical` without changing the width it was given.
void Reveal(QWidget* w, const QRect& logical) {
  w->setProperty(kLogical, logical);
  if (Block(w) != 0 && w->parentWidget() != nullptr) {
    // The block's bounds may have moved with it.
    for (QObject* o : w->parentWidget()->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (c != nullptr && Block(c) == Block(w)) ShowAt(c);
    }
    return;
  }
  ShowAt(w);
}

}  // namespace

void Place(QWidget* w, const QRect& logical) {
  w->setProperty(kGivenWidth, logical.width());
  Reveal(w, logical);
}

void MoveTo(QWidget* w, const QPoint& topLeft) { Reveal(w, QRect(topLeft, Placed(w).size())); }

QRect Placed(const QWidget* w) {
  const QVariant v = w->property(kLogical);
  return v.isValid() ? v.toRect() : w->geometry();
}

void PlaceChildrenAgain(QWidget* parent) {
  for (QObject* o : parent->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c != nullptr && !c->isWindow() && c->property(kLogical).isValid()) ShowAt(c);
  }
}

void KeepArrangement(QWidget* w, int block) {
  w->setProperty(kBlock, block);
  if (w->property(kLogical).isValid()) Reveal(w, Placed(w));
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
    option.direction = Qt::LeftToRight;  // measured from its own edge, whichever way it reads
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.rect = QRect(0, 0, 10000, g->height());
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    // The frame's corner beside the title on both ends.
    return std::max(0, label.left()) * 2 + label.width();
  }
  return 0;
}

void FitText(QWidget* w) { FitText(w, true); }

void FitText(QWidget* w, bool keepInside) {
  QRect logical = Placed(w);
  const QRect before = logical;
  // The width the template or the layout gave; more of it is the text's.
  const QVariant given = w->property(kGivenWidth);
  const int givenWidth = given.isValid() ? given.toInt() : logical.width();
  if (const auto* l = qobject_cast<const QLabel*>(w); l != nullptr && l->wordWrap()) {
    // A text of several lines that needs more of them grows down.
    if (l->text().isEmpty()) return;
    logical.setHeight(std::max(logical.height(), l->heightForWidth(logical.width())));
  } else {
    const int needed = WidthForText(w);
    if (needed == 0) return;
    logical.setWidth(std::max(givenWidth, needed));
  }
  // A control grown for its text stays inside its window: at the far edge it grows inwards.
  if (const QWidget* parent = w->parentWidget(); keepInside && parent != nullptr && logical.width() > givenWidth) {
    const int room = parent->width() - logical.width();
    if (logical.x() > room) logical.moveLeft(std::max(0, room));
  }
  if (logical != before) Reveal(w, logical);
}

namespace {

bool Frame(const QWidget* w) { return qobject_cast<const QGroupBox*>(w) != nullptr; }

bool SameRows(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

}  // namespace

void FitDialog(QWidget* dialog, bool mayWiden) {
  std::vector<QWidget*> all;
  for (QObject* o : dialog->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c != nullptr && !c->isWindow() && c->property(kLogical).isValid()) all.push_back(c);
  }
  // Each control's group box as the template drew it (the smallest that holds it), or none.
  std::map<const QWidget*, QWidget*> frameOf;
  for (QWidget* c : all) {
    QWidget* best = nullptr;
    for (QWidget* g : all) {
      if (g == c || !Frame(g) || !Placed(g).contains(Placed(c))) continue;
      if (best == nullptr || Placed(best).contains(Placed(g))) best = g;
    }
    frameOf[c] = best;
  }
  auto shift = [&](QWidget* w, int dx) {
    // A group box moves with what stands in it, and theirs.
    std::vector<QWidget*> moving{w};
    for (size_t i = 0; i < moving.size(); ++i) {
      for (QWidget* c : all) {
        if (frameOf[c] == moving[i]) moving.push_back(c);
      }
    }
    for (QWidget* m : moving) Reveal(m, Placed(m).translated(dx, 0));
  };
  const int gap = 3;
  for (QWidget* w : all) {
    const QRect before = Placed(w);
    FitText(w, !mayWiden);
    const QRect after = Placed(w);
    if (after.right() <= before.right() || Frame(w)) continue;
    // The controls after it on its line, in its group box, make room, each as far as the one before it needs.
    std::vector<QWidget*> row;
    for (QWidget* c : all) {
      const QRect r = Placed(c);
      if (c != w && !Frame(c) && frameOf[c] == frameOf[w] && SameRows(r, after) && r.left() >= before.right() - gap) {
        row.push_back(c);
      }
    }
    std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return Placed(a).x() < Placed(b).x(); });
    int right = after.right();
    for (QWidget* c : row) {
      const QRect r = Placed(c);
      if (r.left() < right + gap) Reveal(c, r.translated(right + gap - r.left(), 0));
      right = std::max(right, Placed(c).right());
    }
    // Its group box grows to hold the line, and pushes the group boxes beside it.
    for (QWidget* g = frameOf[w]; g != nullptr; g = frameOf[g]) {
      const QRect frame = Placed(g);
      if (right + 2 * gap <= frame.right()) break;
      const int grow = right + 2 * gap - frame.right();
      Reveal(g, frame.adjusted(0, 0, grow, 0));
      for (QWidget* beside : all) {
        const QRect b = Placed(beside);
        if (beside != g && frameOf[beside] == frameOf[g] && SameRows(b, frame) && b.left() > frame.right()) {
          shift(beside, grow);
        }
      }
      right = Placed(g).right();
    }
  }
  if (!mayWiden) return;
  // A dialog of its own (or a page) is as wide as what it holds needs.
  int right = dialog->width();
  for (QWidget* c : all) {
    if (WidthForText(c) > 0 || Frame(c)) right = std::max(right, Placed(c).right() + 1 + gap * 2);
  }
  if (right > dialog->width()) dialog->setFixedWidth(right);
}

}  // namespace ui
