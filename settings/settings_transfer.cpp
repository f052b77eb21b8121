/*
 * Carries the settings of the load key out to a file in registry format and back in, judging each
 * value by the load table. ExportText and CheckImport work on data in memory; ExportSettings and
 * ImportSettings wrap them with file access and the messages for the user. An export rewrites
 * values as the load would read them, while an import refuses the whole file at the first sort of
 * problem but lists every one it finds. The crop ranges depend on the rotation, so both directions
 * settle RotationAngle before they look at a value.
 */
#include "settings/settings_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/imaging/atomic_file.h"
#include "platform/registry.h"
#include "settings/settings_store.h"

namespace settings {
namespace {

namespace regfile = platform::regfile;

// The leading semicolon makes this a comment line in a registry file, and the closing newline
// keeps the line after it intact.
constexpr std::string_view kComment =
    "; Settings of a Torvane PTZ station, without its password: torvane-ptz --import-settings FILE\n";

// Low byte first, the order of REG_DWORD data: 300 (0x12C) becomes 2C 01 00 00. Going through
// uint32_t keeps the bit pattern of negative numbers, so -1 becomes FF FF FF FF.
std::vector<uint8_t> DwordBytes(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// The inverse of DwordBytes. It indexes four bytes unchecked, so callers must have tested the size
// first. The top byte is widened as unsigned so that it can fill the sign bit: FF FF FF FF gives
// -1.
int32_t DwordValue(const std::vector<uint8_t>& data) {
  return static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24));
}

// A view, not a copy: the string must outlive the span.
std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// How a value of the file reads to someone who wrote it.
std::string Describe(const regfile::Value& v) {
  switch (v.type) {
    case platform::REG_SZ:
      return "text";
    case platform::REG_DWORD:
      // The type alone does not settle the length, so a REG_DWORD of two bytes is described as "a
      // number of 2 bytes" and the reader sees why it was refused.
      return v.data.size() == 4 ? "a number" : "a number of " + std::to_string(v.data.size()) + " bytes";
    case platform::REG_BINARY:
      return "binary data (hex:)";
    default:
      return "a value of type hex(" + std::to_string(v.type) + ")";
  }
}

// A name from the file as it may go to a terminal: control bytes as \xNN, and
// no longer than a line should be.
std::string Printable(std::string_view name) {
  // Counts bytes of the name, not of the output: an escaped byte takes four characters, so the
  // result can be longer than this.
  constexpr size_t kMost = 100;
  std::string out;
  for (size_t i = 0; i < name.size() && i < kMost; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // An escape byte, for instance, comes out as \x1b instead of acting on the terminal. Bytes
    // from 0x80 up pass through, which keeps UTF-8 names readable.
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kMost) out += "...";
  return out;
}

std::string Quoted(std::string_view name) { return "\"" + Printable(name) + "\""; }

std::string Wanted(const KeptRange& range) {
  // The upper limit of such a range is only the largest number there is, so quoting it would tell
  // the user nothing.
  if (range.screenBound) return "want 0 or more (the station keeps the window on the desk's screen)";
  return "want a number from " + std::to_string(range.lo) + " to " + std::to_string(range.hi);
}

// The file's RotationAngle when it names one as a number, else the desk's.
int32_t RotationFor(const regfile::Key& key, int32_t deskRotation) {
  // Looked up before the values are checked, so a file that sets both rotation and crop is judged
  // by the rotation it brings, wherever that line stands. A malformed value is passed over here
  // and reported by CheckValue.
  const regfile::Value* v = regfile::FindValue(key, "RotationAngle");
  if (v != nullptr && v->type == platform::REG_DWORD && v->data.size() == 4) return DwordValue(v->data);
  return deskRotation;
}

// The text a REG_SZ holds, without the terminating zero it may lack.
std::string_view TextOf(const regfile::Value& v) {
  // The result points into v.data and is valid only as long as that is. Just one trailing zero is
  // dropped; a second one stays and is then reported by TextFault as a control character.
  std::string_view text(reinterpret_cast<const char*>(v.data.data()), v.data.size());
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

// What keeps a text from being carried as it is: "" when nothing. A zero
// would cut it at load, a line break the registry file keeps only in a form
// that can change the rest of the text, and a longer one the load cannot read
// once it is stored with its zero.
std::string TextFault(std::string_view text) {
  // The cast matters where char is signed: without it, bytes from 0x80 up would compare as
  // negative and count as control characters.
  const auto control = std::find_if(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (control != text.end()) {
    return "the text holds the control character " + Printable(std::string_view(&*control, 1)) +
           "; want text without control characters";
  }
  // The length excludes the terminating zero: 254 bytes and the zero make the 255 that
  // ReadStoredText takes at most.
  if (text.size() > kMaxTextBytes) {
    return std::to_string(text.size()) + " bytes of text; want at most " + std::to_string(kMaxTextBytes);
  }
  return "";
}

// One value of the load key checked against its row: "" when the load keeps it as it is.
std::string CheckValue(const LoadedValue& row, const regfile::Value& v, int32_t rotation) {
  const std::string name = Quoted(row.name);
  if (row.kind == StoredKind::kText) {
    if (v.type != platform::REG_SZ) return name + ": want text (\"...\"), not " + Describe(v);
    const std::string fault = TextFault(TextOf(v));
    return fault.empty() ? "" : name + ": " + fault;
  }
  // Must come before DwordValue, which relies on there being four bytes.
  if (v.type != platform::REG_DWORD || v.data.size() != 4) {
    return name + ": want a number (dword:...), not " + Describe(v);
  }
  const int32_t number = DwordValue(v.data);
  // With the picture turned, a CropWidth of 600 fails against 100..480, while upright it passes
  // against 100..640. The message therefore names the rotation for the two crop values.
  const KeptRange range = KeptNumbers(row, rotation);
  if (number >= range.lo && number <= range.hi) return "";
  std::string why = name + ": " + std::to_string(number) + " is out of range; " + Wanted(range);
  if (row.name == "CropWidth" || row.name == "CropHeight") {
    why += rotation != 0 ? " with the picture turned (RotationAngle " + std::to_string(rotation) + ")"
                         : " with the picture upright (RotationAngle 0)";
  }
  return why;
}

// The text as the parser sees it, for finding lines by number: UTF-16LE is
// narrowed unit by unit (what matters here is ASCII).
std::string LineView(std::span<const uint8_t> bytes) {
  // FF FE is the byte order mark of UTF-16LE. A lone odd byte at the end is ignored.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    std::string out;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
      // A unit outside ASCII becomes one placeholder byte. Keeping its low byte instead would turn
      // U+010A into a line feed and shift the line numbers after it.
      out += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }
    return out;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Left in place, the UTF-8 mark would hide what the first line starts with.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return std::string(text);
}

// Whether a line of a file that parsed removes a key ([-path]) or a value
// ("name"=- or @=-). The parser applies removals to its own document, so
// they leave no trace there; an import only sets values, so they are refused.
bool RemovesSomething(std::string_view line) {
  // Lines are split at the line feed, so a file with CRLF endings leaves a carriage return on
  // each; it has to be trimmed for the final comparison with "-" to work.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  if (line.starts_with("[-")) return true;
  size_t pos = 0;
  if (line.starts_with('@')) {
    pos = 1;
  } else if (line.starts_with('"')) {
    // Finds the closing quote of the name. An escaped backslash or quote is stepped over as a
    // pair, so in "a\"=-b"=dword:1 the inner quote does not end the name and the line is not taken
    // for a removal.
    for (pos = 1; pos < line.size() && line[pos] != '"'; ++pos) {
      if (line[pos] == '\\' && pos + 1 < line.size() && (line[pos + 1] == '\\' || line[pos + 1] == '"')) ++pos;
    }
    ++pos;
  } else {
    return false;
  }
  // Without a closing quote pos ends up past the line's end, where substr would throw; hence the
  // test.
  std::string_view rest = pos < line.size() ? line.substr(pos) : std::string_view();
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  if (!rest.starts_with('=')) return false;
  rest.remove_prefix(1);
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  // Only the bare dash removes a value. The text "-" still has its quotes here and does not match.
  return rest == "-";
}

// With both members empty the file is missing; callers use that to word their message differently
// from a read error.
struct FileBytes {
  std::optional<std::string> bytes;  // nothing when the file is missing or unreadable
  std::string error;                 // why, when it is unreadable
};

FileBytes ReadFile(const std::string& path) {
  FileBytes out;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return out;
  // Opening a directory can succeed and fail only on reading, and opening a pipe can block, so
  // both are turned away first. A symbolic link to a regular file is accepted.
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.error = "not a regular file";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = std::strerror(errno);
    return out;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    out.error = std::strerror(errno);
    return out;
  }
  out.bytes = std::move(text);
  return out;
}

// The desk's RotationAngle as the load reads it; 0 (its default) when unknown.
int32_t DeskRotation(const regfile::Document* registry) {
  // Null stands for a registry that is missing or could not be parsed. Unlike RotationFor, which
  // wants a proper REG_DWORD, this reads the stored bytes whatever their type, as the load does.
  if (registry == nullptr) return 0;
  const regfile::Key* key = regfile::FindKey(*registry, LoadKeyPath());
  const regfile::Value* v = key != nullptr ? regfile::FindValue(*key, "RotationAngle") : nullptr;
  if (v == nullptr) return 0;
  return ReadStoredNumber(v->data).value_or(0);
}

}  // namespace

// The full path with its root, as keys are named inside registry documents. RegCreateKeyEx takes
// the root as a handle and kLoadKey alone.
std::string LoadKeyPath() { return "HKEY_CURRENT_USER\\" + std::string(kLoadKey); }

// Walks the load table rather than the stored key, so the output follows the load's order and
// values unknown to the load are dropped. Types are normalised on the way: a number stored as
// binary leaves as a REG_DWORD. Returns "" when there is nothing to export; exported may be null
// and otherwise holds 0 in that case.
std::string ExportText(const regfile::Document& registry, int* exported) {
  if (exported != nullptr) *exported = 0;
  const regfile::Key* stored = regfile::FindKey(registry, LoadKeyPath());
  if (stored == nullptr) return "";
  const int32_t rotation = DeskRotation(&registry);
  regfile::Key out{LoadKeyPath(), {}};
  for (const LoadedValue& row : LoadedValues()) {
    if (row.name == kPasswordName || row.name == kCameraDeviceName) continue;
    const regfile::Value* v = regfile::FindValue(*stored, row.name);
    if (v == nullptr) continue;
    if (row.kind == StoredKind::kText) {
      // Left out when the import would refuse it.
      const std::optional<std::string> text = ReadStoredText(v->data);
      if (!text || !TextFault(*text).empty()) continue;
      std::vector<uint8_t> data(text->begin(), text->end());
      // ReadStoredText stops at the first zero, so the terminator has to be put back.
      data.push_back(0);
      out.values.push_back({std::string(row.name), platform::REG_SZ, std::move(data)});
    } else {
      const std::optional<int32_t> number = ReadStoredNumber(v->data);
      if (!number) continue;
      // AsLoaded applies the load's own check, so an out-of-range number is exported as the value
      // the station would use, not as the one stored.
      out.values.push_back({std::string(row.name), platform::REG_DWORD, DwordBytes(AsLoaded(row, *number, rotation))});
    }
  }
  if (out.values.empty()) return "";
  if (exported != nullptr) *exported = static_cast<int>(out.values.size());
  std::string text = regfile::Serialize(regfile::Document{{std::move(out)}});
  // Goes in after the first line because a registry file must begin with its signature line.
  text.insert(text.find('\n') + 1, kComment);
  return text;
}

// Gathers every problem instead of stopping at the first, so the user can mend the file in one go.
// The result holds either problems or values, never both.
ImportCheck CheckImport(std::span<const uint8_t> bytes, int32_t deskRotation) {
  ImportCheck result;
  regfile::ParseError error;
  const std::optional<regfile::Document> doc = regfile::Parse(bytes, &error);
  if (!doc) {
    result.problems.push_back(error.line == 0 ? error.message
                                              : "line " + std::to_string(error.line) + ": " + error.message);
    return result;
  }
  // A second pass over the raw text, made only once the parse has succeeded, as RemovesSomething
  // expects lines of a well-formed file.
  const std::string lines = LineView(bytes);
  size_t number = 0;
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    ++number;
    if (RemovesSomething(std::string_view(lines).substr(start, end - start))) {
      result.problems.push_back("line " + std::to_string(number) +
                                ": removes a key or value; an import only sets values");
    }
    // For a last line without a line feed this lands one past the end, which also stops the loop.
    start = end + 1;
  }

  const std::string loadKey = LoadKeyPath();
  for (const regfile::Key& key : doc->keys) {
    if (!regfile::SameName(key.path, loadKey)) {
      result.problems.push_back("[" + Printable(key.path) + "]: not the station's key; want only [" + loadKey + "]");
      // The values under a foreign key are not looked at, so it costs one message rather than one
      // for each value.
      continue;
    }
    const int32_t rotation = RotationFor(key, deskRotation);
    for (const regfile::Value& v : key.values) {
      // An empty name is the key's default value, written @ in the file; it has no row in the load
      // table.
      const LoadedValue* row = v.name.empty() ? nullptr : FindLoadedValue(v.name);
      if (row == nullptr) {
        result.problems.push_back((v.name.empty() ? std::string("@") : Quoted(v.name)) +
                                  ": not a setting of the station");
      } else if (row->name == kPasswordName) {
        result.problems.push_back(Quoted(kPasswordName) +
                                  ": the password is not imported; set it at the desk with torvane-ptz --set-password");
      } else if (std::string why = CheckValue(*row, v, rotation); !why.empty()) {
        result.problems.push_back(std::move(why));
      } else {
        // Takes the table's spelling of the name, since the lookup ignores case and the file may
        // write it differently.
        result.values.push_back({std::string(row->name), v.type, v.data});
        if (row->kind == StoredKind::kText) {
          // The view points into the parsed document, not into the copy just pushed, so assigning
          // to that copy does not disturb it. The stored text ends in exactly one zero, whether or
          // not the file had it.
          const std::string_view text = TextOf(v);
          result.values.back().data.assign(text.begin(), text.end());
          result.values.back().data.push_back(0);
        }
      }
    }
  }
  // Added only when nothing else was reported; otherwise the earlier messages already explain why
  // no value was taken.
  if (result.problems.empty() && result.values.empty()) result.problems.push_back("no settings of the station in it");
  if (!result.problems.empty()) result.values.clear();
  return result;
}

Outcome ExportSettings(const std::string& file) {
  Outcome out;
  const std::string registry = platform::RegistryFilePath();
  if (registry.empty()) {
    out.lines.push_back("no location for the registry file (set TORVANE_REGISTRY or HOME); nothing exported");
    return out;
  }
  const FileBytes stored = ReadFile(registry);
  // A missing registry file is an ordinary case, a station that has saved nothing yet, and gets a
  // different message from one that cannot be read.
  if (!stored.bytes) {
    out.lines.push_back(stored.error.empty() ? "no settings to export: " + registry + " does not exist"
                                             : "cannot read " + registry + ": " + stored.error);
    return out;
  }
  regfile::ParseError error;
  const std::optional<regfile::Document> doc = regfile::Parse(Bytes(*stored.bytes), &error);
  if (!doc) {
    out.lines.push_back(registry + " cannot be parsed (line " + std::to_string(error.line) + ": " + error.message +
                        "); nothing exported");
    return out;
  }
  int count = 0;
  const std::string text = ExportText(*doc, &count);
  if (text.empty()) {
    out.lines.push_back("no settings to export: " + registry + " has none of the station's values");
    return out;
  }
  std::string why;
  if (!imaging::ReplaceFile(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &why)) {
    out.lines.push_back("cannot write " + file + ": " + why);
    return out;
  }
  out.done = true;
  out.lines.push_back("exported " + std::to_string(count) + " settings from " + registry + " to " + file +
                      " (the password is not among them)");
  return out;
}

Outcome ImportSettings(const std::string& file, bool stationRunning) {
  Outcome out;
  // A running station calls SaveSettings when it closes, which writes its own record to the load
  // key and would overwrite the imported values.
  if (stationRunning) {
    out.lines.push_back("a station is running; close the station first (nothing imported)");
    return out;
  }
  const FileBytes given = ReadFile(file);
  if (!given.bytes) {
    out.lines.push_back("cannot read " + file + ": " +
                        (given.error.empty() ? std::string("no such file") : given.error));
    return out;
  }
  const std::string registry = platform::RegistryFilePath();
  if (registry.empty()) {
    out.lines.push_back("no location for the registry file (set TORVANE_REGISTRY or HOME); nothing imported");
    return out;
  }
  const FileBytes current = ReadFile(registry);
  // Stays empty when the registry is missing or does not parse; the crop is then checked for
  // rotation 0 unless the file names its own RotationAngle.
  std::optional<regfile::Document> desk;
  if (current.bytes) desk = regfile::Parse(Bytes(*current.bytes));

  // The whole file is checked before the registry is opened for writing, so a refused file leaves
  // the desk's settings untouched.
  ImportCheck check = CheckImport(Bytes(*given.bytes), DeskRotation(desk ? &*desk : nullptr));
  if (!check.problems.empty()) {
    for (std::string& p : check.problems) out.lines.push_back(file + ": " + p);
    out.lines.push_back("nothing imported from " + file);
    return out;
  }

  platform::HKEY key{};
  int result = platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, kLoadKey, &key);
  if (result == platform::kRegSuccess) {
    // Names from the load table and an open handle: setting cannot fail, and
    // the one commit at the close takes the values to the file together or not at all.
    for (const regfile::Value& v : check.values) {
      platform::RegSetValueEx(key, v.name, v.type, v.data.data(), static_cast<uint32_t>(v.data.size()));
    }
    // This result decides success, since the values reach the file only at the close. If creating
    // the key failed, result still holds that error and the same message below reports it.
    result = platform::RegCloseKey(key);
  }
  if (result != platform::kRegSuccess) {
    out.lines.push_back("the settings could not be written to " + registry + " (" + platform::RegResultText(result) +
                        "); nothing imported");
    return out;
  }
  out.done = true;
  out.lines.push_back("imported " + std::to_string(check.values.size()) + " settings from " + file + " into " +
                      registry + "; the password and the settings the file does not name are unchanged");
  return out;
}

}  // namespace settings
