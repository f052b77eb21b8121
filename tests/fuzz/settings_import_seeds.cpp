// Writes the starting corpus of settings_import_fuzz into the folder given:
// an export as the station writes it, hand-made files with each kind of fault
// the import refuses, and the other forms the registry reads.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n";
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
  const std::string windowsExport = Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n" + key +
                                            "\"sharpness\"=dword:00000003\r\n\"Path\"=hex(1):61,00,62,00\r\n");
  const std::string regedit4 = "REGEDIT4\n" + key + "\"Left\"=dword:1388\n\"BlueFlashCorrection\"=dword:ffffff80\n";
  const std::vector<std::string> seeds = {exported, faults, windowsExport, regedit4};
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::string name = std::string(argv[1]) + "/seed-" + std::to_string(i) + ".reg";
    std::ofstream out(name, std::ios::binary);
    out << seeds[i];
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
