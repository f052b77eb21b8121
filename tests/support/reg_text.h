// Settings files as a Windows export writes them, for tests and seed tools.
#ifndef TORVANE_TESTS_SUPPORT_REG_TEXT_H
#define TORVANE_TESTS_SUPPORT_REG_TEXT_H

#include <string>

namespace testing_support {

// ASCII text as UTF-16LE with its byte-order mark.
inline std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace testing_support

#endif  // TORVANE_TESTS_SUPPORT_REG_TEXT_H
