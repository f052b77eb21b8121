// The .reg reader and writer: what each form of value becomes in memory, what
// a damaged file is refused for, and that our own writing reads back the same.
#include "platform/registry_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform::regfile {
namespace {

// Only a view: the string must outlive the span, and a temporary lasts just to the end of the full
// expression that calls Parse. The length comes from the string, so zero bytes inside it are kept.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Text values hold their closing zero as part of the data, so an empty text is one zero byte and
// not an empty vector.
std::vector<uint8_t> Sz(std::string_view s) {
  std::vector<uint8_t> v(s.begin(), s.end());
  v.push_back(0);
  return v;
}

// Writes the low byte of each unit first, after the mark FF FE that announces this order. The
// casts keep the raw bytes, so the string is a byte container here and not readable text.
std::string Utf16Le(std::u16string_view s, bool bom = true) {
  std::string out;
  if (bom) out += "\xFF\xFE";
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

const std::string kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\T]\n";

struct ValueCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within its suite.
  const char* label;
  std::string text;  // whole file
  std::string valueName;
  uint32_t type;
  std::vector<uint8_t> data;

  // Found by the test framework through the argument's type; without it a failing case would be
  // printed as raw bytes of the struct.
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.label; }
};

class ParseValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseValue, GivesTypeAndBytes) {
  const ValueCase& c = GetParam();
  ParseError err;
  auto doc = Parse(Bytes(c.text), &err);
  ASSERT_TRUE(doc.has_value()) << "line " << err.line << ": " << err.message;
  // The path is fixed, so each case's text must open this key. The checks that stop the test guard
  // the pointers used below them.
  const Key* key = FindKey(*doc, "HKEY_CURRENT_USER\\Software\\T");
  ASSERT_NE(key, nullptr);
  const Value* v = FindValue(*key, c.valueName);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, c.type);
  EXPECT_EQ(v->data, c.data);
}

// A dword is one hex number stored low byte first, so FfE becomes FE 0F 00 00. Type 1 ends up as
// UTF-8 however it is spelled: the hex(1) bytes 68,00,e9,00,00,00 are UTF-16 and become h, C3 A9
// and a zero. Type 2 stays at two bytes a character, which is why the single-byte 41,00 of a
// REGEDIT4 file is widened to 41,00,00,00. Key and value names match without regard to case, so
// "n" replaces "N".
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseValue,
    testing::Values(
        ValueCase{"text", kHead + "\"Path\"=\"C:\\\\\"\n", "Path", 1, Sz("C:\\")},
        ValueCase{"text_escaped_quote", kHead + "\"A\"=\"say \\\"hi\\\"\"\n", "A", 1, Sz("say \"hi\"")},
        ValueCase{"text_lone_backslash_kept", kHead + "\"A\"=\"C:\\Photos\"\n", "A", 1, Sz("C:\\Photos")},
        ValueCase{"text_empty", kHead + "\"A\"=\"\"\n", "A", 1, Sz("")},
        ValueCase{"text_utf8", kHead + "\"A\"=\"caf\xC3\xA9\"\n", "A", 1, Sz("caf\xC3\xA9")},
        ValueCase{"name_with_spaces", kHead + "\"Lock Zoom\"=dword:00000001\n", "Lock Zoom", 4, {1, 0, 0, 0}},
        ValueCase{"dword", kHead + "\"N\"=dword:0000000a\n", "N", 4, {10, 0, 0, 0}},
        ValueCase{"dword_upper_and_short", kHead + "\"N\"=DWORD:FfE\n", "N", 4, {0xFE, 0x0F, 0, 0}},
        ValueCase{"dword_all_ones", kHead + "\"N\"=dword:ffffffff\n", "N", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        ValueCase{"binary", kHead + "\"B\"=hex:0a,00\n", "B", 3, {10, 0}},
        ValueCase{"binary_empty", kHead + "\"B\"=hex:\n", "B", 3, {}},
        ValueCase{"binary_continued", kHead + "\"B\"=hex:01,02,\\\n  03,\\\n  04\n", "B", 3, {1, 2, 3, 4}},
        ValueCase{"qword", kHead + "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n", "Q", 11, {1, 0, 0, 0, 0, 0, 0, 0}},
        ValueCase{"expand_sz_kept_wide", kHead + "\"E\"=hex(2):41,00,00,00\n", "E", 2, {0x41, 0, 0, 0}},
        ValueCase{"sz_as_hex_made_narrow", kHead + "\"S\"=hex(1):68,00,e9,00,00,00\n", "S", 1, Sz("h\xC3\xA9")},
        ValueCase{"large_type", kHead + "\"X\"=hex(ffff0001):7f\n", "X", 0xFFFF0001u, {0x7F}},
        ValueCase{"default_value", kHead + "@=\"d\"\n", "", 1, Sz("d")},
        ValueCase{"last_of_two_wins", kHead + "\"N\"=dword:1\n\"n\"=dword:2\n", "N", 4, {2, 0, 0, 0}},
        ValueCase{"spaces_around_equals", kHead + "  \"N\" = dword:3  \n", "N", 4, {3, 0, 0, 0}},
        ValueCase{"crlf_and_comments",
                  "Windows Registry Editor Version 5.00\r\n\r\n; provisioned by hand\r\n"
                  "[HKEY_CURRENT_USER\\Software\\T]\r\n\"N\"=dword:00000004\r\n",
                  "N", 4, {4, 0, 0, 0}},
        ValueCase{"utf8_bom", "\xEF\xBB\xBF" + kHead + "\"N\"=dword:5\n", "N", 4, {5, 0, 0, 0}},
        ValueCase{"no_final_newline", kHead + "\"N\"=dword:6", "N", 4, {6, 0, 0, 0}},
        ValueCase{"regedit4_text", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n\"S\"=\"x\"\n", "S", 1, Sz("x")},
        ValueCase{"regedit4_expand_sz_widened",
                  "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n\"E\"=hex(2):41,00\n", "E", 2, {0x41, 0, 0, 0}},
        ValueCase{"key_case_merged",
                  kHead + "[hkey_current_user\\software\\t]\n\"N\"=dword:7\n", "N", 4, {7, 0, 0, 0}}),
    [](const testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.label); });

struct BadCase {
  const char* label;
  std::string text;
  size_t line;  // 0: the file as a whole

  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }
};

class ParseRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(ParseRefuses, NamesTheLine) {
  const BadCase& c = GetParam();
  // The message is only required to be there, so its wording can change freely; the line number is
  // fixed by each case.
  ParseError err;
  EXPECT_FALSE(Parse(Bytes(c.text), &err).has_value());
  EXPECT_EQ(err.line, c.line);
  EXPECT_FALSE(err.message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, ParseRefuses,
    testing::Values(
        BadCase{"no_header", "[HKEY_CURRENT_USER\\Software\\T]\n", 1},
        BadCase{"garbage", "\x89PNG\r\n\x1a\n", 1},
        BadCase{"value_before_key", "Windows Registry Editor Version 5.00\n\"N\"=dword:1\n", 2},
        BadCase{"truncated_in_dword", kHead + "\"Interface\"=dwo", 4},
        BadCase{"truncated_in_text", kHead + "\"Path\"=\"C:\\\\Pho", 4},
        BadCase{"truncated_in_name", kHead + "\"Pa", 4},
        BadCase{"truncated_in_key", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_US", 3},
        BadCase{"truncated_in_hex_list", kHead + "\"B\"=hex:01,\\\n", 4},
        BadCase{"dword_too_long", kHead + "\"N\"=dword:123456789\n", 4},
        BadCase{"dword_not_hex", kHead + "\"N\"=dword:12g\n", 4},
        BadCase{"dword_empty", kHead + "\"N\"=dword:\n", 4},
        BadCase{"hex_byte_too_long", kHead + "\"B\"=hex:100\n", 4},
        BadCase{"hex_byte_not_hex", kHead + "\"B\"=hex:zz\n", 4},
        BadCase{"hex_empty_byte", kHead + "\"B\"=hex:01,,02\n", 4},
        BadCase{"hex_bad_type", kHead + "\"B\"=hex(q):01\n", 4},
        BadCase{"hex_type_unclosed", kHead + "\"B\"=hex(1:01\n", 4},
        BadCase{"unknown_data", kHead + "\"N\"=qword:1\n", 4},
        BadCase{"text_then_junk", kHead + "\"N\"=\"a\" b\n", 4},
        BadCase{"no_equals", kHead + "\"N\" dword:1\n", 4},
        BadCase{"stray_line", kHead + "Interface=1\n", 4},
        BadCase{"empty_key", "Windows Registry Editor Version 5.00\n[]\n", 2},
        BadCase{"zero_byte", kHead + std::string("\"N\"=\"a\0b\"\n", 10), 0},
        BadCase{"utf16_big_endian", "\xFE\xFF\0W", 0},
        BadCase{"utf16_odd_length", "\xFF\xFEW\0i", 0}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.label); });

TEST(RegFileParse, EmptyAndBlankFilesAreEmptyDocuments) {
  // The header is demanded only once there is something other than a byte order mark and blanks;
  // any other first line is an error, as in the no_header case.
  for (const char* text : {"", "\n\n", "\xEF\xBB\xBF", "  \r\n"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    auto doc = Parse(Bytes(std::string(text)));
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->keys.empty());
  }
}

TEST(RegFileParse, ReadsAWindowsExportInUtf16) {
  // The backslashes are escaped twice, once for C++ and once for the .reg format, so four here
  // stand for one in the value.
  std::string file = Utf16Le(
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
      u"\"JPG File Name\"=\"C:\\\\Fotos\\\\B\u00e9la\"\r\n"
      u"\"Interface\"=dword:00000000\r\n"
      u"\"Multi\"=hex(7):41,00,00,00,00,00\r\n\r\n");
  ParseError err;
  auto doc = Parse(Bytes(file), &err);
  ASSERT_TRUE(doc.has_value()) << err.message;
  const Key* key = FindKey(*doc, "HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera");
  ASSERT_NE(key, nullptr);
  // Values keep the order of the file, so they can be checked by index.
  ASSERT_EQ(key->values.size(), 3u);
  EXPECT_EQ(key->values[0].data, Sz("C:\\Fotos\\B\xC3\xA9la"));
  EXPECT_EQ(key->values[1].data, (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(key->values[2].type, 7u);
  // Only type 1 is narrowed to UTF-8; the type 7 list keeps its UTF-16 bytes as written.
  EXPECT_EQ(key->values[2].data, (std::vector<uint8_t>{0x41, 0, 0, 0, 0, 0}));
}

TEST(RegFileParse, DeletionLinesRemoveWhatCameBefore) {
  // Lines take effect in order. The second AB header reopens the existing key, and "W"=- removes
  // its value "w", since case does not count. The last line removes A with the subkeys below it.
  // AB shares the leading letters but has no backslash after them, so it must survive, now with no
  // values.
  std::string text =
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=dword:1\n\"y\"=dword:2\n"
      "[HKEY_CURRENT_USER\\Software\\A\\Sub]\n\"z\"=dword:3\n"
      "[HKEY_CURRENT_USER\\Software\\AB]\n\"w\"=dword:4\n"
      "[HKEY_CURRENT_USER\\Software\\AB]\n\"W\"=-\n"
      "[-HKEY_CURRENT_USER\\Software\\A]\n";
  auto doc = Parse(Bytes(text));
  ASSERT_TRUE(doc.has_value());
  ASSERT_EQ(doc->keys.size(), 1u);  // A and A\Sub gone; AB is another key
  EXPECT_EQ(doc->keys[0].path, "HKEY_CURRENT_USER\\Software\\AB");
  EXPECT_TRUE(doc->keys[0].values.empty());
}

TEST(RegFileSerialize, WritesTheRegeditForms) {
  // Each value calls for another written form. Short has type 4 but only two bytes, so it cannot
  // be a dword and falls back to hex(4). Lines holds a newline, which quoted text on a single line
  // cannot carry, so it goes out as hex(1) in UTF-16, where a, newline, b and the closing zero
  // take eight bytes. An empty name is written as @.
  Document doc;
  doc.keys.push_back(Key{"HKEY_CURRENT_USER\\Software\\T",
                         {Value{"Path", 1, Sz("C:\\\"x\"")},
                          Value{"Interface", 4, {1, 0, 0, 0}},
                          Value{"", 1, Sz("d")},
                          Value{"Short", 4, {1, 2}},
                          Value{"Bin", 3, {0xAB, 0x01}},
                          Value{"Q", 11, {1, 0, 0, 0, 0, 0, 0, 0}},
                          Value{"Lines", 1, Sz("a\nb")}}});
  EXPECT_EQ(Serialize(doc),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\T]\n"
            "\"Path\"=\"C:\\\\\\\"x\\\"\"\n"
            "\"Interface\"=dword:00000001\n"
            "@=\"d\"\n"
            "\"Short\"=hex(4):01,02\n"
            "\"Bin\"=hex:ab,01\n"
            "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"
            "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n");
}

TEST(RegFileSerialize, ReadsBackWhatItWrites) {
  Document doc;
  // These are values that a plain quoted form would change. NoTerminator would gain a closing zero
  // when read back, and InnerZero has a zero in the middle, which the parser refuses in a file.
  // The name with quotes and a backslash shows that names need escaping just as text does. None
  // has neither type number nor data, yet must not be dropped.
  doc.keys.push_back(Key{"HKEY_CURRENT_USER\\Software\\Torvane PTZ",
                         {Value{"Path", 1, Sz("/home/u/Pictures/")},
                          Value{"AutoCorrectionFactor", 1, Sz("0.125")},
                          Value{"Top", 4, {0xF6, 0xFF, 0xFF, 0xFF}},
                          Value{"Empty", 1, Sz("")},
                          Value{"NoTerminator", 1, {'a', 'b'}},
                          Value{"InnerZero", 1, {'a', 0, 'b', 0}},
                          Value{"Crlf", 1, Sz("a\r\nb")},
                          Value{"Tab \"q\" \\", 1, Sz("\t \\ \"")},
                          Value{"None", 0, {}},
                          Value{"Multi", 7, {0x41, 0, 0, 0, 0, 0}}}});
  doc.keys.push_back(Key{"HKEY_CURRENT_USER\\Software\\Other\\Deep", {Value{"", 4, {9, 0, 0, 0}}}});
  // A key without values still has to be written, or it would be missing from the document read
  // back.
  doc.keys.push_back(Key{"HKEY_CURRENT_USER\\Software\\EmptyKey", {}});
  std::string text = Serialize(doc);
  ParseError err;
  auto back = Parse(Bytes(text), &err);
  ASSERT_TRUE(back.has_value()) << err.message << "\n" << text;
  // Compares whole documents, so a lost key, a changed type or a single differing byte fails the
  // test.
  EXPECT_EQ(*back, doc);
}

}  // namespace
}  // namespace platform::regfile
