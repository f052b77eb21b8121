/*
 * Reads a new password and stores its hash, or stores the no-password value for an empty entry. A
 * terminal is asked twice with the echo off; other input gives one line. The stored value is
 * written in one place near the end, so each earlier return leaves it as it was.
 */
#include "app/set_password.h"

#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "settings/password.h"

namespace app {
namespace {

// One line without its line end; nothing at end of input.
std::optional<std::string> ReadLine(std::FILE* in) {
  std::string line;
  int c = 0;
  while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  // An empty line is a real entry, the one that removes the password, and differs from no input at
  // all. A last line without a newline still counts: "abc" and then end of input gives "abc".
  if (c == EOF && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Asks on the terminal with the echo off, and puts the echo back.
std::optional<std::string> AskHidden(std::FILE* in, std::FILE* err, const char* question) {
  std::fputs(question, err);
  std::fflush(err);
  const int fd = fileno(in);
  termios saved{};
  const bool haveTerminal = tcgetattr(fd, &saved) == 0;
  if (haveTerminal) {
    // Changed on a copy, so that `saved` can put back the earlier state exactly.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  std::optional<std::string> line = ReadLine(in);
  if (haveTerminal) tcsetattr(fd, TCSAFLUSH, &saved);
  // With the echo off, the user's Return did not move the cursor to a new line.
  std::fputs("\n", err);
  return line;
}

void Wipe(std::optional<std::string>& s) {
  if (s) std::fill(s->begin(), s->end(), '\0');
}

}  // namespace

int SetPassword(std::FILE* in, std::FILE* err) {
  std::optional<std::string> entry;
  if (isatty(fileno(in))) {
    entry = AskHidden(in, err, "New password (empty to remove it): ");
    std::optional<std::string> again = AskHidden(in, err, "The same again: ");
    // End of input at either question counts as a mismatch too, so `entry` holds a value from here
    // on.
    const bool same = entry && again && *entry == *again;
    Wipe(again);
    if (!same) {
      Wipe(entry);
      std::fputs("torvane-ptz: the two entries differ; the password is unchanged\n", err);
      return 1;
    }
  } else {
    entry = ReadLine(in);
    if (!entry) {
      std::fputs("torvane-ptz: no password on standard input; the password is unchanged\n", err);
      return 1;
    }
  }
  std::string value(settings::kNoPassword);
  if (!entry->empty()) {
    std::optional<std::string> hash = settings::HashPassword(*entry);
    if (!hash) {
      Wipe(entry);
      std::fputs("torvane-ptz: the password could not be hashed; it is unchanged\n", err);
      return 1;
    }
    value = *hash;
  }
  const bool cleared = entry->empty();
  Wipe(entry);
  if (!settings::StorePasswordValue(value)) {
    std::fputs("torvane-ptz: the password could not be written; it is unchanged\n", err);
    return 1;
  }
  std::fputs(cleared ? "torvane-ptz: password removed\n" : "torvane-ptz: password set\n", err);
  return 0;
}

}  // namespace app
