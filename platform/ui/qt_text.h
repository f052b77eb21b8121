// Our text is UTF-8 in std::string; Qt's is QString.
#ifndef TORVANE_PLATFORM_UI_QT_TEXT_H
#define TORVANE_PLATFORM_UI_QT_TEXT_H

#include <QString>
#include <string_view>

namespace ui {

inline QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_QT_TEXT_H
