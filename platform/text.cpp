/*
 * Fills arguments and a count into English patterns; a text's arguments are themselves rendered
 * first, recursively, and then inserted as finished strings.
 */
#include "platform/text.h"

namespace platform {

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args, int count) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      // A number without a matching argument stays as written: with two arguments, %3 remains %3.
      if (next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < args.size()) {
        out += args[static_cast<size_t>(next - '1')];
        ++i;
        continue;
      }
      // A negative count leaves %n in place.
      if (next == 'n' && count >= 0) {
        out += std::to_string(count);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string Text::English() const {
  if (args.empty() && count < 0) return source;
  std::vector<std::string> filled;
  filled.reserve(args.size());
  for (const Text& a : args) filled.push_back(a.English());
  return FillPlaceholders(source, filled, count);
}

}  // namespace platform
