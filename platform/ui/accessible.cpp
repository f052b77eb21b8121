#include "platform/ui/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_widget.h"
#include "platform/ui/qt_text.h"

namespace ui {
namespace {

constexpr char kStatusObjectName[] = "announcements";

// A status object: one pixel in the dialog's corner, which takes neither
// focus nor clicks, only there to carry what is announced.
class StatusWidget : public QWidget {
 public:
  explicit StatusWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(kStatusObjectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
};

class StatusAccessible : public QAccessibleWidget {
 public:
  explicit StatusAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

// The framework's radios keep their groups themselves (not Qt's automatic
// exclusivity, which knows no groups within one window), and Qt then calls
// them check boxes: a screen reader must hear radio buttons.
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}
  QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      QString name = Radio()->text();
      name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      return name;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Radio()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (Radio()->isEnabled()) Radio()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* StationFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("QRadioButton")) {
    // Asked as the radio is made, before the framework turns Qt's exclusivity off.
    auto* radio = qobject_cast<QRadioButton*>(object);
    if (radio != nullptr && dynamic_cast<DialogWidget*>(radio->parentWidget()) != nullptr) {
      return new RadioAccessible(radio);
    }
    return nullptr;
  }
  if (key != QLatin1String("QWidget")) return nullptr;
  if (auto* status = dynamic_cast<StatusWidget*>(object)) return new StatusAccessible(status);
  return nullptr;
}

StatusWidget* StatusOf(const Dialog& dialog, bool make) {
  QWidget* window = dialog.Widget();
  if (window == nullptr) return nullptr;
  for (QObject* child : window->children()) {
    if (auto* status = dynamic_cast<StatusWidget*>(child)) return status;
  }
  if (!make) return nullptr;
  auto* status = new StatusWidget(window);
  status->setGeometry(window->width() - 1, window->height() - 1, 1, 1);
  status->show();
  return status;
}

double Linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

}  // namespace

void InstallAccessibleFactories() {
  static const bool installed = (QAccessible::installFactory(StationFactory), true);
  (void)installed;
}

std::string Translate(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

void Announce(Dialog& dialog, std::string_view text) {
  StatusWidget* status = StatusOf(dialog, true);
  if (status == nullptr) return;
  QWidget* window = dialog.Widget();
  status->setGeometry(window->width() - 1, window->height() - 1, 1, 1);
  // A name that does not change is no event: clear it first, so a repeated
  // announcement is heard again.
  if (status->accessibleName() == ToQ(text)) status->setAccessibleName(QString());
  status->setAccessibleName(ToQ(text));
  if (QAccessible::isActive()) {
    QAccessibleEvent alert(status, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
}

std::string LastAnnouncement(const Dialog& dialog) {
  const StatusWidget* status = StatusOf(dialog, false);
  return status != nullptr ? status->accessibleName().toStdString() : std::string();
}

double ContrastRatio(uint32_t foreground, uint32_t background) {
  const double a = Luminance(foreground), b = Luminance(background);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace ui
