// The .reg text form of the registry stand-in: parsing and writing of
// "Windows Registry Editor Version 5.00" (and "REGEDIT4") files.
//
// Internal to platform/registry; exposed for the registry's tests and fuzzer.
//
// In memory a value is its type and its raw bytes, as the registry keeps them:
// a REG_SZ holds narrow text (UTF-8 here, where the original had the ANSI code
// page) with its terminating zero; every other type keeps its bytes as they
// are (REG_EXPAND_SZ and REG_MULTI_SZ stay UTF-16LE, as a Windows export has
// them). Key paths and value names compare without regard to ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::regfile {

struct Value {
  std::string name;  // "" is the key's default value, written as @
  uint32_t type = 0;
  std::vector<uint8_t> data;

  bool operator==(const Value&) const = default;
};

struct Key {
  std::string path;  // full path with its root, e.g. "HKEY_CURRENT_USER\Software\X"
  std::vector<Value> values;  // in file order; new values go last

  bool operator==(const Key&) const = default;
};

struct Document {
  std::vector<Key> keys;  // in file order; new keys go last

  bool operator==(const Document&) const = default;
};

struct ParseError {
  size_t line = 0;  // 1-based physical line of the fault (0 = the file as a whole)
  std::string message;
};

// Parses a whole file. Accepts UTF-8 (with or without a byte-order mark) and
// UTF-16LE with its byte-order mark, as a Windows export produces. An empty
// file is an empty document. On failure returns nullopt and, when err is not
// null, fills it; nothing of a file that fails is taken.
std::optional<Document> Parse(std::span<const uint8_t> bytes, ParseError* err = nullptr);

// Writes a document as UTF-8 "Windows Registry Editor Version 5.00" text,
// one value per line. Parse(Serialize(d)) gives d back for every document
// whose REG_SZ values are valid UTF-8 or contain no line breaks or zeros.
std::string Serialize(const Document& doc);

bool SameName(std::string_view a, std::string_view b);  // ASCII case-insensitive

Key* FindKey(Document& doc, std::string_view path);
const Key* FindKey(const Document& doc, std::string_view path);
Value* FindValue(Key& key, std::string_view name);
const Value* FindValue(const Key& key, std::string_view name);

// Replaces the value of that name in place, or appends it.
void SetValue(Key& key, std::string_view name, uint32_t type, std::vector<uint8_t> data);

}  // namespace platform::regfile
