// Writes the starting corpus of registry_fuzz into the folder given: the
// forms a settings file takes in practice (our own writing, a hand-made file,
// a Windows export in UTF-16LE, the older REGEDIT4 form).
#include <string>
#include <vector>

#include "tests/fuzz/seed_files.h"
#include "tests/support/reg_text.h"

using testing_support::Utf16Le;

int main(int argc, char** argv) {
  // Negative settings are stored as 32-bit two's complement, so dword:fffffffb stands for -5 and
  // dword:fffffff6 for -10.
  const std::string settings =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n"
      "\"JPG File Name\"=\"/home/op/Pictures/Torvane PTZ Identity Camera\"\n"
      "\"Path\"=\"/home/op/Pictures/\"\n"
      "\"PassWord\"=\"None\"\n"
      "\"Interface\"=dword:00000001\n"
      "\"Top\"=dword:fffffffb\n"
      "\"RedLiveCorrection\"=dword:fffffff6\n"
      "\"Contrast\"=hex:0a,00\n"
      "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
      "\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ]\n"
      "\"AutoCorrectionFactor\"=\"0.125\"\n"
      "\"Pan Reverse\"=dword:00000001\n";
  // What a person's editor may leave: a byte order mark, CRLF ends, a comment, spaces around the
  // equals sign, a hex list continued after a backslash, and removals of a value and of a key. The
  // C++ escapes halve the backslashes, so in the file a single one stands right before the closing
  // quote of Path.
  const std::string handMade =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n; provisioned by the administrator\r\n"
      "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
      "  \"Path\" = \"C:\\Photos\\\"\r\n"
      "@=\"default\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n  03,04\r\n"
      "\"Q\"=hex(b):01,00,00,00,00,00,00,00\r\n"
      "\"Gone\"=-\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Old]\r\n";
  // The types hex(2) and hex(7), expandable and multiple strings, spell their text in two-byte
  // units here.
  const std::string windowsExport = Utf16Le(
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
      "\"Interface\"=dword:00000000\r\n"
      "\"Expand\"=hex(2):25,00,55,00,00,00\r\n"
      "\"Multi\"=hex(7):61,00,00,00,00,00\r\n");
  // In this older form hex(2) has one byte per character, and the dword has one digit instead of
  // eight.
  const std::string regedit4 =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\T]\n\"S\"=\"x\"\n\"E\"=hex(2):41,42,00\n\"N\"=dword:1\n";
  const std::vector<std::string> seeds = {settings, handMade, windowsExport, regedit4};
  return fuzz_seeds::WriteAll(argc, argv, seeds, ".reg");
}
