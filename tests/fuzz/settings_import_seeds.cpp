// Writes the starting corpus of settings_import_fuzz into the folder given:
// an export as the station writes it, hand-made files with each kind of fault
// the import refuses, and the other forms the registry reads.
#include <string>
#include <vector>

#include "tests/fuzz/seed_files.h"
#include "tests/support/reg_text.h"

using testing_support::Utf16Le;

int main(int argc, char** argv) {
  // Both pieces end in a bare newline and are shared by the seeds below, so a change here alters
  // several of them.
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n";
  // The crop is 0x1e0 by 0x258, that is 480 by 600, stored beside a RotationAngle of 1, on which
  // the crop's range depends.
  const std::string exported =
      header + "; Settings of a Torvane PTZ station, without its password: torvane-ptz --import-settings FILE\n\n" +
      key +
      "\"JPG File Name\"=\"/home/op/Pictures/Torvane PTZ Identity Camera\"\n"
      "\"Path\"=\"/home/op/Pictures/\"\n"
      "\"Interface\"=dword:00000001\n"
      "\"Top\"=dword:00000028\n"
      "\"Sharpness\"=dword:00000002\n"
      "\"Lock Zoom\"=dword:00000001\n"
      "\"RedLiveCorrection\"=dword:fffffff6\n"
      "\"FramingHeadMin\"=dword:00000046\n"
      "\"QualityRequired\"=dword:00000001\n"
      "\"RotationAngle\"=dword:00000001\n"
      "\"CropWidth\"=dword:000001e0\n"
      "\"CropHeight\"=dword:00000258\n";
  // The faults are gathered in one file because the import reports a line for each, and a single
  // one is enough to leave nothing to set. Among them are a removed key, a removed value, the
  // password, an unnamed value, a number where Path needs text, and a second key.
  const std::string faults = header + "[-HKEY_CURRENT_USER\\Software\\Old]\n" + key +
                             "\"PassWord\"=\"None\"\n"
                             "\"Frobnicate\"=dword:00000001\n"
                             "\"Sharpness\"=dword:00000007\n"
                             "\"Path\"=dword:00000001\n"
                             "\"Contrast\"=hex:01,02\n"
                             "\"JPG File Name\"=hex(1):61,00,00,00,62,00,00,00\n"
                             "\"CropHeight\"=dword:00000000\n"
                             "\"Top\"=-\n"
                             "@=\"x\"\n"
                             "\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ]\n\"Pan Reverse\"=dword:00000001\n";
  // The shared key line keeps its bare newline among CRLF lines, so the line ends are mixed. The
  // lower-case name tests spelling: the fuzzer demands that an accepted value bear the name
  // exactly as the settings table has it.
  const std::string windowsExport = Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n" + key +
                                            "\"sharpness\"=dword:00000003\r\n\"Path\"=hex(1):61,00,62,00\r\n");
  // The dword of four digits, 1388, is 5000, and ffffff80 is -128 as a signed number. The key
  // follows the signature without a blank line.
  const std::string regedit4 = "REGEDIT4\n" + key + "\"Left\"=dword:1388\n\"BlueFlashCorrection\"=dword:ffffff80\n";
  const std::vector<std::string> seeds = {exported, faults, windowsExport, regedit4};
  return fuzz_seeds::WriteAll(argc, argv, seeds, ".reg");
}
