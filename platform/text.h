// A text a person reads, kept as its English source and its arguments, so
// that the window shows it in the operator's language while logs, reports
// and the bus keep the English. No Qt here: platform/ui translates it.
//
// Sources are marked for Qt's lupdate where they are written: a literal in
// a table through QT_TRANSLATE_NOOP(context, text), a text made where it is
// used through Words(context, text), which lupdate reads as translate(), and
// Counted(context, text), read as QT_TRANSLATE_N_NOOP.
#ifndef TORVANE_PLATFORM_TEXT_H
#define TORVANE_PLATFORM_TEXT_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif

namespace platform {

struct Text {
  std::string context;     // empty: shown as it is (a number, a name, a path)
  std::string source;      // English, with %1..%9 for the arguments and %n for the count
  std::vector<Text> args;  // %1 is args[0]
  int count = -1;          // the number the plural form is chosen by; -1 none

  bool Empty() const { return source.empty(); }
  static Text Arg(Text t) { return t; }
  static Text Arg(std::string s) { return Text{{}, std::move(s), {}, -1}; }
  static Text Arg(const char* s) { return Text{{}, s, {}, -1}; }
  // The arguments, each a Text (translated too) or a string shown as it is.
  template <typename... Args>
  Text With(Args&&... a) const {
    Text t = *this;
    (t.args.push_back(Arg(std::forward<Args>(a))), ...);
    return t;
  }
  Text Of(int n) const {
    Text t = *this;
    t.count = n;
    return t;
  }
  // The English text with its arguments in place.
  std::string English() const;
};

// A text to translate; its arguments follow with With(...), a count with Of(n):
//   Words("PhotographChecks", "Head height %1").With(percent)
//   Counted("PhotographChecks", "%n faces in the picture").Of(n)
// (lupdate reads a call with two literals only, hence the chained parts).
inline Text Words(const char* context, const char* source) { return Text{context, source, {}, -1}; }
inline Text Counted(const char* context, const char* source) { return Text{context, source, {}, 0}; }
// Shown as it is, never translated.
inline Text Verbatim(std::string s) { return Text{{}, std::move(s), {}, -1}; }

// Replaces %1..%9 by args and %n by count in one pass, so that an
// argument's own "%1" stays as it is; for the English and every translation.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args, int count);

}  // namespace platform

#endif  // TORVANE_PLATFORM_TEXT_H
