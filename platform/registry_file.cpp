/*
 * Turns the bytes of a .reg file into a Document and back. Parse settles the encoding, then Parser
 * draws physical lines from Lines; the header and the latest key line decide how the lines after
 * them are read. String values reach one in-memory form whichever header the file had, and
 * Serialize writes that form under the version 5 header. The first fault ends a parse with no
 * document. Parser and the lookup functions share one name comparison, so a key or value repeated
 * in other letter case lands in the same entry.
 */
#include "platform/registry_file.h"

#include <algorithm>
#include <cstdio>

namespace platform::regfile {
namespace {

constexpr uint32_t kSz = 1;
constexpr uint32_t kExpandSz = 2;
constexpr uint32_t kBinary = 3;
constexpr uint32_t kDword = 4;
constexpr uint32_t kMultiSz = 7;

constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr char32_t kReplacement = 0xFFFD;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameName(s.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Gives -1 for anything but a hex digit; callers test for it before they cast or shift the result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// --- UTF-8 / UTF-16LE -------------------------------------------------------

void AppendUtf8(std::string& out, char32_t cp) {
  // The ranges pick the shortest encoding: U+20AC is below 0x10000 and goes out as the three bytes
  // E2 82 AC.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Unpaired surrogates and a dangling odd byte become U+FFFD.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() / 2);
  size_t i = 0;
  // Reads a little-endian unit, so at + 1 must be in range; both calls are preceded by that check.
  auto unit = [&](size_t at) { return static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)); };
  while (i + 1 < bytes.size()) {
    char16_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
      char16_t low = unit(i);
      // Only a real low half is consumed here. Otherwise i stays on that unit, so it is decoded by
      // itself in the next round. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      if (low >= 0xDC00 && low <= 0xDFFF) {
        i += 2;
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : static_cast<char32_t>(u));
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

// Decodes one code point of strict UTF-8 at s[i]; an invalid byte yields U+FFFD
// and advances by one.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b0 = static_cast<uint8_t>(s[i]);
  size_t len = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes, used below to refuse longer encodings than
  // necessary.
  char32_t min = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end of the text costs one byte, so its remaining bytes are looked at
  // again and the caller's loop still moves forward.
  if (i + len > s.size()) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k < len; ++k) {
    auto b = static_cast<uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values beyond Unicode. C0 80, for example, decodes to
  // 0, which is below the two-byte minimum of 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

std::vector<uint8_t> Utf8ToUtf16Le(std::string_view s) {
  std::vector<uint8_t> out;
  out.reserve(s.size() * 2);
  auto put = [&](char32_t u) {
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>((u >> 8) & 0xFF));
  };
  for (size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    // Code points above the 16-bit range become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
    // whose upper ten bits give D83D and lower ten DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// --- Reading ------------------------------------------------------------------

// Walks the physical lines of the decoded text. Lines end in "\n" or "\r\n".
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool Next(std::string_view* line) {
    // A newline at the very end of the text yields no extra empty line, because pos_ then equals
    // the size. After a last line without a newline pos_ is one past the size, which this test
    // also covers.
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view l = text_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    *line = l;
    return true;
  }
  // The 1-based number of the line last handed out. Inside a continued hex list that is the latest
  // line read, not the one where the value began.
  size_t number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

// One parse of one text. It holds only views of the text, which must outlive it, and Run is meant
// for a single call because it moves the document out.
class Parser {
 public:
  Parser(std::string_view text, ParseError* err) : lines_(text), err_(err) {}

  std::optional<Document> Run() {
    std::string_view line;
    bool haveHeader = false;
    while (lines_.Next(&line)) {
      std::string_view t = Trim(line);
      if (t.empty()) continue;
      if (t == kHeader5) {
        unicode_ = true;
      } else if (t == kHeader4) {
        unicode_ = false;
      } else {
        Fail("the first line is not \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\"");
        return std::nullopt;
      }
      haveHeader = true;
      break;
    }
    // Nothing but blank lines was found, which counts as an empty file and not as a missing
    // header.
    if (!haveHeader) return Document{};  // empty file
    while (lines_.Next(&line)) {
      std::string_view t = Trim(line);
      // Comment lines are skipped only after the header; before it, a line starting with a
      // semicolon fails the parse.
      if (t.empty() || t.front() == ';') continue;
      if (t.front() == '[') {
        if (!Section(t)) return std::nullopt;
      } else if (t.front() == '"' || t.front() == '@') {
        if (!ValueLine(t)) return std::nullopt;
      } else {
        Fail("expected a [key] or a \"name\"=value line");
        return std::nullopt;
      }
    }
    return std::move(doc_);
  }

 private:
  // Records the fault at the current line; always false.
  bool Fail(std::string message) {
    if (err_ != nullptr) {
      err_->line = lines_.number();
      err_->message = std::move(message);
    }
    return false;
  }

  bool Section(std::string_view t) {
    // The minimum of three characters guarantees at least one between the brackets, so
    // path.front() below has something to read.
    if (t.size() < 3 || t.back() != ']') return Fail("a key line must be [path]");
    std::string_view path = t.substr(1, t.size() - 2);
    if (path.front() == '-') {
      path.remove_prefix(1);
      if (path.empty()) return Fail("empty key path");
      // [-path] removes the key and everything under it. The backslash test keeps siblings apart:
      // deleting A\B takes A\B\C but leaves A\BC. The size test must come first, as it guards the
      // index.
      std::erase_if(doc_.keys, [&](const Key& k) {
        return SameName(k.path, path) ||
               (k.path.size() > path.size() && k.path[path.size()] == '\\' &&
                StartsWithNoCase(k.path, path));
      });
      // The erase may have shifted or removed the current key, so no key is current now and a
      // value line before the next [path] is an error.
      current_ = -1;
      return true;
    }
    // A key listed twice is continued, not duplicated, and keeps the spelling of its first
    // appearance.
    Key* key = FindKey(doc_, path);
    if (key == nullptr) {
      doc_.keys.push_back(Key{std::string(path), {}});
      key = &doc_.keys.back();
    }
    // Kept as an index because later push_backs can move the keys in memory.
    current_ = key - doc_.keys.data();
    return true;
  }

  // Reads a quoted text at s[0] == '"'. Only \\ and \" are escapes; any other
  // backslash stays as it is, which is what a hand-written path expects.
  bool Quoted(std::string_view s, size_t* used, std::string* out) {
    out->clear();
    for (size_t i = 1; i < s.size(); ++i) {
      char c = s[i];
      if (c == '"') {
        *used = i + 1;
        return true;
      }
      // The pair is consumed together, so an escaped quote does not end the text. C:\new keeps its
      // single backslash, while C:\\new yields the same text.
      if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
        *out += s[i + 1];
        ++i;
        continue;
      }
      *out += c;
    }
    return Fail("a quoted text has no closing quote");
  }

  bool ValueLine(std::string_view t) {
    if (current_ < 0) return Fail("a value outside any key");
    std::string name;
    // For @ the name stays empty and one character is skipped; for a quoted name, Quoted sets pos
    // just past its closing quote.
    size_t pos = 1;
    if (t.front() == '"') {
      if (!Quoted(t, &pos, &name)) return false;
    }
    std::string_view rest = Trim(t.substr(pos));
    if (rest.empty() || rest.front() != '=') return Fail("expected = after the value name");
    rest = Trim(rest.substr(1));
    Key& key = doc_.keys[static_cast<size_t>(current_)];

    // name=- deletes a value set earlier in the file, and does nothing when there is none.
    if (rest == "-") {
      std::erase_if(key.values, [&](const Value& v) { return SameName(v.name, name); });
      return true;
    }
    if (!rest.empty() && rest.front() == '"') {
      std::string text;
      size_t used = 0;
      if (!Quoted(rest, &used, &text)) return false;
      if (!Trim(rest.substr(used)).empty()) return Fail("text after the closing quote");
      std::vector<uint8_t> data(text.begin(), text.end());
      // The file's text has no terminator, but a REG_SZ in memory ends with one; Serialize drops
      // it again.
      data.push_back(0);
      SetValue(key, name, kSz, std::move(data));
      return true;
    }
    if (StartsWithNoCase(rest, "dword:")) {
      std::string_view digits = rest.substr(6);
      // Eight digits fill 32 bits exactly, so the shifts below cannot push any out. dword:1a
      // becomes the bytes 1a 00 00 00.
      if (digits.empty() || digits.size() > 8) return Fail("a dword needs 1 to 8 hex digits");
      uint32_t v = 0;
      for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return Fail("a dword needs 1 to 8 hex digits");
        v = (v << 4) | static_cast<uint32_t>(d);
      }
      SetValue(key, name, kDword,
               {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 24)});
      return true;
    }
    if (StartsWithNoCase(rest, "hex")) {
      rest.remove_prefix(3);
      uint32_t type = kBinary;
      if (!rest.empty() && rest.front() == '(') {
        size_t close = rest.find(')');
        // With the opening bracket at 0, close is the digit count plus one, so this admits 1 to 8
        // digits: hex(7) has close 2, and hex() has 1 and is refused.
        if (close == std::string_view::npos || close < 2 || close > 9) return Fail("bad hex(type)");
        type = 0;
        for (char c : rest.substr(1, close - 1)) {
          int d = HexDigit(c);
          if (d < 0) return Fail("bad hex(type)");
          type = (type << 4) | static_cast<uint32_t>(d);
        }
        rest.remove_prefix(close + 1);
      }
      if (rest.empty() || rest.front() != ':') return Fail("expected : after hex");
      std::vector<uint8_t> bytes;
      if (!HexBytes(rest.substr(1), &bytes)) return false;
      SetValue(key, name, type, Normalise(type, std::move(bytes)));
      return true;
    }
    return Fail("unknown kind of value data");
  }

  // A comma-separated byte list; a trailing backslash continues it on the next line.
  bool HexBytes(std::string_view first, std::vector<uint8_t>* out) {
    std::string list;
    std::string_view part = Trim(first);
    // Joins all continuation lines before splitting at commas, so "01,\" followed by "02" becomes
    // "01,02". A blank line after a backslash ends the list.
    while (!part.empty() && part.back() == '\\') {
      list += part.substr(0, part.size() - 1);
      std::string_view next;
      if (!lines_.Next(&next)) return Fail("the file ends inside a hex list");
      part = Trim(next);
    }
    list += part;
    std::string_view rest = list;
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      std::string_view token = Trim(rest.substr(0, comma));
      bool last = comma == std::string_view::npos;
      rest = last ? std::string_view() : rest.substr(comma + 1);
      // Only the last token may be empty; two commas in a row fail at the next test.
      if (token.empty() && last) break;  // a trailing comma
      if (token.empty() || token.size() > 2) return Fail("a hex byte must be one or two hex digits");
      int v = 0;
      for (char c : token) {
        int d = HexDigit(c);
        if (d < 0) return Fail("a hex byte must be one or two hex digits");
        v = v * 16 + d;
      }
      out->push_back(static_cast<uint8_t>(v));
    }
    return true;
  }

  // Brings a hex(..) value into the in-memory form: REG_SZ narrow, the other
  // string types wide, whichever form the file's version used.
  std::vector<uint8_t> Normalise(uint32_t type, std::vector<uint8_t> bytes) const {
    // Version 5 files hold string bytes as UTF-16LE. hex(1):41,00,00,00 therefore becomes the two
    // bytes 41 00, the letter A and its terminator.
    if (unicode_ && type == kSz) {
      std::string s = Utf16LeToUtf8(bytes);
      return {s.begin(), s.end()};
    }
    // REGEDIT4 files hold these types as narrow text, so they are widened here, terminators
    // included.
    if (!unicode_ && (type == kExpandSz || type == kMultiSz)) {
      return Utf8ToUtf16Le(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return bytes;
  }

  Lines lines_;
  ParseError* err_;
  Document doc_;
  std::ptrdiff_t current_ = -1;
  bool unicode_ = true;
};

// --- Writing ------------------------------------------------------------------

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    // Escapes exactly the two characters that Quoted unescapes; the two must change together.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0) out += ',';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
}

// A REG_SZ goes out as "text" when that form reads back the same bytes.
bool PlainText(const std::vector<uint8_t>& data) {
  // The last byte must be the only zero. A further zero would make Parse refuse the file, and a
  // newline would split the value across physical lines; such data goes out as hex(1) instead.
  if (data.empty() || data.back() != 0) return false;
  return std::none_of(data.begin(), data.end() - 1, [](uint8_t b) { return b == 0 || b == '\n' || b == '\r'; });
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded. Bytes of non-ASCII letters must match exactly, so names differing in
    // the case of an accented letter are different names.
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

Key* FindKey(Document& doc, std::string_view path) {
  for (Key& k : doc.keys) {
    // The pointer goes into doc.keys and is good only until keys are added or removed.
    if (SameName(k.path, path)) return &k;
  }
  return nullptr;
}

const Key* FindKey(const Document& doc, std::string_view path) {
  return FindKey(const_cast<Document&>(doc), path);
}

Value* FindValue(Key& key, std::string_view name) {
  for (Value& v : key.values) {
    if (SameName(v.name, name)) return &v;
  }
  return nullptr;
}

const Value* FindValue(const Key& key, std::string_view name) { return FindValue(const_cast<Key&>(key), name); }

void SetValue(Key& key, std::string_view name, uint32_t type, std::vector<uint8_t> data) {
  // An existing value keeps its position and the spelling of its name. When a file sets a name
  // twice, the last data wins.
  if (Value* v = FindValue(key, name)) {
    v->type = type;
    v->data = std::move(data);
  } else {
    key.values.push_back(Value{std::string(name), type, std::move(data)});
  }
}

std::optional<Document> Parse(std::span<const uint8_t> bytes, ParseError* err) {
  auto fail = [&](const char* message) -> std::optional<Document> {
    if (err != nullptr) *err = ParseError{0, message};
    return std::nullopt;
  };
  // Declared out here because text may point into it and Parser reads through that view until Run
  // returns. The resulting Document owns copies of its strings.
  std::string decoded;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    if (bytes.size() % 2 != 0) return fail("UTF-16 text with an odd number of bytes");
    decoded = Utf16LeToUtf8(bytes.subspan(2));
    text = decoded;
  } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return fail("UTF-16 big-endian text is not supported");
  } else if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  // A zero byte has no place in a text file: it is damage, or UTF-16 without its mark.
  if (text.find('\0') != std::string_view::npos) return fail("a zero byte in the text");
  return Parser(text, err).Run();
}

std::string Serialize(const Document& doc) {
  std::string out;
  out += kHeader5;
  out += '\n';
  for (const Key& key : doc.keys) {
    // Written for keys without values too, so an empty key survives a round trip.
    out += "\n[";
    out += key.path;
    out += "]\n";
    for (const Value& v : key.values) {
      if (v.name.empty()) {
        out += '@';
      } else {
        AppendQuoted(out, v.name);
      }
      out += '=';
      if (v.type == kSz && PlainText(v.data)) {
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
      } else if (v.type == kSz) {
        // Goes through UTF-16LE because the version 5 header makes the parser narrow hex(1) data
        // on reading.
        out += "hex(1):";
        AppendHex(out, Utf8ToUtf16Le(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size())));
      } else if (v.type == kDword && v.data.size() == 4) {
        char buf[16];
        // The top byte is cast first because it would otherwise be shifted as a signed int, into
        // the sign bit.
        uint32_t d = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<uint32_t>(v.data[3]) << 24);
        std::snprintf(buf, sizeof buf, "dword:%08x", d);
        out += buf;
      } else {
        if (v.type == kBinary) {
          out += "hex:";
        } else {
          char buf[24];
          // The type is printed in hex, as ValueLine reads it: REG_QWORD, 11, becomes hex(b).
          std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
          out += buf;
        }
        AppendHex(out, v.data);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace platform::regfile
