#include "platform/ui/translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <vector>

namespace ui {
namespace {
//: "RTL" for a language written from right to left, else "LTR".
[[maybe_unused]] constexpr const char* kDirection = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

// The translators InstallTranslations installed.
std::vector<QTranslator*>& Installed() {
  static std::vector<QTranslator*> installed;
  return installed;
}
}  // namespace

std::string InstallTranslations() { return InstallTranslations(QLocale::system()); }

std::string InstallTranslations(const QLocale& locale) {
  std::string language;
  // Qt's first, so that the station's own catalogue wins where both know a text.
  auto* qt = new QTranslator(qApp);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    Installed().push_back(qt);
  } else {
    delete qt;
  }
  auto* own = new QTranslator(qApp);
  if (own->load(locale, QStringLiteral("torvane"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(own);
    Installed().push_back(own);
    language = own->language().toStdString();
  } else {
    delete own;
  }
  // Qt reads the direction from the catalogues it has; a language without
  // Qt's catalogue still reads the way its script does.
  if (!language.empty()) {
    QGuiApplication::setLayoutDirection(QLocale(QString::fromStdString(language)).textDirection());
  }
  return language;
}

void RemoveTranslations() {
  for (QTranslator* t : Installed()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  Installed().clear();
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QString Translate(std::string_view context, std::string_view source) {
  if (source.empty()) return {};
  const std::string c(context), s(source);
  return QCoreApplication::translate(c.c_str(), s.c_str());
}

QString Translate(const platform::Text& text) {
  if (text.context.empty()) return QString::fromStdString(text.source);
  // Qt puts the count in for %n itself, in the plural form the language has for it.
  const QString pattern = QCoreApplication::translate(text.context.c_str(), text.source.c_str(), nullptr, text.count);
  if (text.args.empty()) return pattern;
  std::vector<std::string> args;
  args.reserve(text.args.size());
  for (const platform::Text& a : text.args) args.push_back(Translate(a).toStdString());
  return QString::fromStdString(platform::FillPlaceholders(pattern.toStdString(), args, -1));
}

QString TranslateMessage(std::string_view text) {
  const QString whole = Translate(kMessagesContext, text);
  // A detail in a paragraph of its own stays as it is too.
  if (const size_t gap = text.find("\n\n"); gap != std::string_view::npos &&
                                             whole == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
    return TranslateMessage(text.substr(0, gap)) +
           QString::fromUtf8(text.data() + gap, static_cast<qsizetype>(text.size() - gap));
  }
  const size_t colon = text.find(": ");
  if (colon == std::string_view::npos || whole != QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
    return whole;
  }
  return Translate(kMessagesContext, text.substr(0, colon)) +
         QString::fromUtf8(text.data() + colon, static_cast<qsizetype>(text.size() - colon));
}

std::string TranslatedOr(const platform::Text& text, std::string_view otherwise) {
  if (text.context.empty() || Translate(text.context, text.source) == QString::fromStdString(text.source)) {
    return std::string(otherwise);
  }
  return TranslateUtf8(text);
}

std::string TranslateUtf8(const platform::Text& text) { return Translate(text).toStdString(); }

}  // namespace ui
