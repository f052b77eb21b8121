// One desk's settings copied to others: `torvane-ptz --export-settings FILE`
// and `--import-settings FILE`.
//
// The file is a .reg text like the registry file (platform/registry_file.h)
// holding the one key the station loads from (kLoadKey under
// HKEY_CURRENT_USER). Its values are the rows of the load table
// (settings_store.h); the password is never in it.
//
// Export: every value of the load key the desk has stored, in the load's
// order, as the load takes it (a number the load would replace is written as
// its replacement). A value the desk never stored is left out, so the desk
// importing the file keeps its own.
//
// Import: all or nothing. Every value the file names is checked against the
// load table; any fault (a name the load does not read, the password, a wrong
// type, a number the load would not keep, a text too long, another key, a line
// that removes something, a malformed line) refuses the whole file, with one
// line per fault naming the value and what is wanted. When all are good they
// are set in one atomic commit of the registry; the values the file does not
// name, the password among them, keep theirs.
#ifndef TORVANE_SETTINGS_SETTINGS_TRANSFER_H
#define TORVANE_SETTINGS_SETTINGS_TRANSFER_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/registry_file.h"

namespace settings {

// The load key as a .reg file names it, with its root.
std::string LoadKeyPath();

// The export's text from a registry document (what the registry file holds).
// Nothing when the document has no load key or no values of the load table in it.
std::string ExportText(const platform::regfile::Document& registry, int* exported = nullptr);

struct ImportCheck {
  std::vector<platform::regfile::Value> values;  // to set, named as the load names them
  std::vector<std::string> problems;             // one line each; empty when all are good
};

// Parses and checks an import file's bytes. deskRotation is the desk's
// RotationAngle, which decides the crop's range when the file names none.
// Touches nothing.
ImportCheck CheckImport(std::span<const uint8_t> bytes, int32_t deskRotation);

// What a command did: lines for the user (without the program's name).
struct Outcome {
  bool done = false;
  std::vector<std::string> lines;
};

// Writes the desk's settings (the registry file at platform::RegistryFilePath())
// to `file`, replacing it atomically. Reads the registry without changing it.
Outcome ExportSettings(const std::string& file);

// Imports `file` into the registry. stationRunning: a station of this user is
// open, which would save its own values over the import when it closes, so
// the import is refused.
Outcome ImportSettings(const std::string& file, bool stationRunning);

}  // namespace settings

#endif  // TORVANE_SETTINGS_SETTINGS_TRANSFER_H
