// The settings export and import against registry files on disk: what a desk
// hands over, what another desk takes, and every way a file is refused.
#include "settings/settings_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "settings/password.h"
#include "settings/settings_store.h"
#include "tests/support/reg_text.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using platform::regfile::Document;
using platform::regfile::FindKey;
using platform::regfile::FindValue;
using platform::regfile::Value;
using testing_support::Utf16Le;

// Runs the settings export and import on real registry files in a temporary folder, where the
// TORVANE_REGISTRY variable names the file of the desk at hand. A test writes registry text with
// Provision or WriteRaw, calls ExportSettings or ImportSettings, then judges the Outcome, the raw
// bytes on disk and the values read back through Stored or Loaded. Pointing the variable at
// another file in the middle of a test turns the same process into a second desk. The refusals and
// the accepted forms are tables of rows, and the registry is reset before each row so that no row
// sees what an earlier one left.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n";
// The key of kSection without brackets and line end, as FindKey takes it; the two must name the
// same key or Stored finds nothing.
const std::string kDeskKey = "HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera";

// LoadSettings needs a window. This one drops what is sent to the controls and reports a fixed
// 1920 by 1080 screen, so a load gives the same result on whatever machine runs the test.
class NullWindow : public SettingsWindow {
 public:
  ScreenSize GetScreenSize() override { return {1920, 1080}; }
  void SetControlText(int, std::string_view) override {}
  void UpdateDistanceText() override {}
  void SetDistanceText(std::string_view) override {}
  void SetPreviewRotation(int) override {}
  void PushToControls() override {}
  WindowOrigin GetWindowOrigin() override { return {}; }
};

// Binary mode keeps the line ends as they are on disk, which the whole-file comparisons need. A
// file that cannot be opened gives an empty string, not a failure.
std::string ReadRaw(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteRaw(const fs::path& file, const std::string& text) {
  // The desk folders do not exist at first; writing a registry file is what creates them.
  fs::create_directories(file.parent_path());
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the code under test opens the file.
  std::ofstream(file, std::ios::binary) << text;
}

Document Parsed(const std::string& text) {
  auto doc = platform::regfile::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  // An EXPECT, because an ASSERT cannot return from a function with a result. After a failed parse
  // the test goes on with an empty document instead of reading an empty optional.
  EXPECT_TRUE(doc.has_value()) << text;
  return doc.value_or(Document{});
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The registry path is an environment variable and so belongs to the whole process: SetUp sets it,
// UseRegistry may move it during a test, and TearDown removes it so that it does not reach the
// next test.
class SettingsTransfer : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "settings-transfer-XXXXXX").string();
    // mkdtemp writes the final name over the XXXXXX in place, so tmpl holds the real folder only
    // after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // Only the path is set here. A test that provisions nothing starts with no registry file at
    // all.
    UseRegistry(dir_ / "desk-a" / "registry.reg");
    platform::SetRegistryMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be taken away before the fixture is destroyed.
    platform::SetRegistryMessageSink(nullptr);
    ::unsetenv("TORVANE_REGISTRY");
    std::error_code ec;
    // The overload with an error code does not throw when something cannot be removed, so cleaning
    // up cannot fail a test that passed.
    fs::remove_all(dir_, ec);
  }

  // The helpers read registry_ while the code under test goes by the environment variable. Both
  // change here together; setting one alone would make the checks look at another desk's file.
  void UseRegistry(const fs::path& file) {
    registry_ = file;
    ::setenv("TORVANE_REGISTRY", file.c_str(), 1);
  }
  // A desk whose load key holds these lines ("name"=data).
  void Provision(const std::string& lines) { WriteRaw(registry_, kHeader + kSection + lines); }
  // Parses the file anew on each call. The document is kept in doc_ because the returned pointer
  // leads into it, so a pointer from an earlier call is dead after the next one. Null means that
  // the key or the value is missing.
  const Value* Stored(const std::string& name) {
    doc_ = Parsed(ReadRaw(registry_));
    const auto* key = FindKey(doc_, kDeskKey);
    return key == nullptr ? nullptr : FindValue(*key, name);
  }
  // Runs the real load, which also writes: afterwards the registry holds a value for every row of
  // LoadedValues(). A check of what an import alone stored must therefore come before this call.
  SettingsRecord Loaded() {
    SettingsRecord record;
    NullWindow window;
    LoadSettings(record, window, "/home/desk/Pictures/");
    return record;
  }

  fs::path dir_;
  fs::path registry_;
  std::vector<std::string> messages_;
  Document doc_;
};

// --- Export then import -------------------------------------------------------------

TEST_F(SettingsTransfer, ExportThenImportIntoAnEmptyRegistryGivesTheSameSettingsButThePassword) {
  // RedLiveCorrection fffffff6 is -10 as a signed 32-bit number. CropWidth 1d4 is 468 and
  // CropHeight 270 is 624, which fit the turned picture of 480 by 640 that RotationAngle 1
  // selects.
  Provision(
      "\"Path\"=\"/srv/badges/\"\n"
      "\"JPG File Name\"=\"/srv/badges/Visitor\"\n"
      "\"Interface\"=dword:00000000\n"
      "\"Sharpness\"=dword:00000003\n"
      "\"Brightness\"=dword:000000c8\n"
      "\"RedLiveCorrection\"=dword:fffffff6\n"
      "\"Lock Zoom\"=dword:00000001\n"
      "\"m_PanReverse\"=dword:00000001\n"
      "\"RotationAngle\"=dword:00000001\n"
      "\"CropWidth\"=dword:000001d4\n"
      "\"CropHeight\"=dword:00000270\n"
      "\"Top\"=dword:00000028\n"
      "\"QualityRequired\"=dword:00000001\n"
      "\"FramingHeadMin\"=dword:00000041\n"
      "\"CameraDevice\"=\"/dev/v4l/by-id/usb-Desk_A_Camera-video-index0\"\n");
  const std::string hash = HashPassword("desk secret").value();
  // Stored after Provision, which replaces the whole file and would drop the password again.
  ASSERT_TRUE(StorePasswordValue(hash));
  const SettingsRecord before = Loaded();  // as a desk that has run: every value stored

  const fs::path file = dir_ / "desk.reg";
  const Outcome exported = ExportSettings(file.string());
  ASSERT_TRUE(exported.done) << Joined(exported.lines);
  const std::string text = ReadRaw(file);
  EXPECT_EQ(text.find("PassWord"), std::string::npos) << text;
  EXPECT_EQ(text.find(hash), std::string::npos);
  EXPECT_EQ(text.find("CameraDevice"), std::string::npos) << "desk A's camera is not desk B's";
  // Taken before UseRegistry, since afterwards registry_ names desk B's file.
  const Document deskA = Parsed(ReadRaw(registry_));

  UseRegistry(dir_ / "desk-b" / "registry.reg");
  const Outcome imported = ImportSettings(file.string(), false);
  ASSERT_TRUE(imported.done) << Joined(imported.lines);
  // Has to come before Loaded(), because that load gives desk B a PassWord of its own, "None", and
  // the value would no longer be missing.
  EXPECT_EQ(Stored("PassWord"), nullptr) << "the password is not carried over";
  const SettingsRecord after = Loaded();
  const Document deskB = Parsed(ReadRaw(registry_));

  for (const LoadedValue& row : LoadedValues()) {
    SCOPED_TRACE(std::string(row.name));
    const Value* a = FindValue(*FindKey(deskA, kDeskKey), row.name);
    const Value* b = FindValue(*FindKey(deskB, kDeskKey), row.name);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // These two are left out of the export, so desk B holds what its own load stored while desk A
    // keeps the hash and its camera path. They must be present on both sides and differ.
    if (row.name == kPasswordName || row.name == kCameraDeviceName) {
      EXPECT_NE(a->data, b->data);
    } else {
      // The type is compared as well as the bytes, so a number that came back as another kind of
      // value would show.
      EXPECT_EQ(a->type, b->type);
      EXPECT_EQ(a->data, b->data);
    }
  }
  EXPECT_EQ(after.Path, "/srv/badges/");
  EXPECT_EQ(after.Sharpness, 3);
  EXPECT_EQ(after.RedLiveCorrection, -10);
  EXPECT_EQ(after.CropWidth, before.CropWidth);
  EXPECT_EQ(after.CropHeight, 624);
  EXPECT_EQ(after.PassWord, "None");
  // The registries differ in password and camera, but neither is in the export text, so the two
  // texts must match to the byte, order included.
  EXPECT_EQ(ExportText(deskA), ExportText(deskB));
}

TEST_F(SettingsTransfer, ImportSetsTheNamedValuesAndKeepsTheRestAndThePassword) {
  const std::string hash = HashPassword("desk b").value();
  Provision("\"Brightness\"=dword:000000c8\n\"Contrast\"=dword:0000000a\n\"PassWord\"=\"" + hash +
            "\"\n\"Unrelated\"=\"kept\"\n");
  // The argument is built in full before WriteRaw empties the same file, so this appends a second
  // key. It shows whether rewriting the registry keeps keys that the import has nothing to do
  // with.
  WriteRaw(registry_, ReadRaw(registry_) +
                          "\n[HKEY_CURRENT_USER\\Software\\Torvane PTZ\\Cameras\\usb-1]\n"
                          "\"PanTiltCalibration\"=\"0:1.0\"\n");
  const fs::path file = dir_ / "in.reg";
  // The name is in lower case on purpose: it must replace the stored "Contrast" of 10 with 50 (hex
  // 32), not be taken for an unknown setting.
  WriteRaw(file, kHeader + kSection + "\"contrast\"=dword:00000032\n\"Path\"=\"/srv/new/\"\n");

  const Outcome imported = ImportSettings(file.string(), false);
  ASSERT_TRUE(imported.done) << Joined(imported.lines);
  const SettingsRecord r = Loaded();
  EXPECT_EQ(r.Contrast, 50);
  EXPECT_EQ(r.Brightness, 200);
  EXPECT_EQ(r.Path, "/srv/new/");
  EXPECT_EQ(r.PassWord, hash);
  ASSERT_NE(Stored("Unrelated"), nullptr);
  // Read after Loaded(), so the camera key has to survive both the import's write and the load's.
  const std::string after = ReadRaw(registry_);
  EXPECT_NE(after.find("\"PanTiltCalibration\"=\"0:1.0\""), std::string::npos) << after;
}

// --- Refusals ---------------------------------------------------------------------------

TEST_F(SettingsTransfer, RefusedFilesImportNothingAndSayWhichValueAndWhatIsWanted) {
  struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> said;  // each in one line of its own
  };
  // One byte over the limit of 254; the table of accepted forms has a text of exactly 254.
  const std::string big(255, 'x');
  // Out-of-range rows sit close to a limit where they can: dword 80 is 128, one past the 127 of a
  // signed byte, fffffffb is -5 and 2bc is 700 against a width of 640. Bytes in hex(1) and hex(2)
  // are UTF-16 with the low byte first, so 61,00,00,00,62,00 is an "a", a zero and a "b". With
  // several faults in a file, the expected texts stand in the order of the file.
  const std::vector<Row> rows = {
      {"one bad value among good ones",
       kHeader + kSection + "\"Contrast\"=dword:00000032\n\"Sharpness\"=dword:00000007\n\"Path\"=\"/srv/\"\n",
       {"\"Sharpness\": 7 is out of range; want a number from 0 to 3"}},
      {"unknown name",
       kHeader + kSection + "\"Frobnicate\"=dword:00000001\n",
       {"\"Frobnicate\": not a setting of the station"}},
      {"control bytes in a name, shown as escapes", kHeader + kSection + "\"Bad\x1b[2J\"=dword:00000001\n",
       {"\"Bad\\x1b[2J\": not a setting of the station"}},
      {"a save-key name in the load key",
       kHeader + kSection + "\"Pan Reverse\"=dword:00000001\n",
       {"\"Pan Reverse\": not a setting of the station"}},
      {"the key's default value", kHeader + kSection + "@=\"x\"\n", {"@: not a setting of the station"}},
      {"password",
       kHeader + kSection + "\"PassWord\"=\"None\"\n",
       {"\"PassWord\": the password is not imported; set it at the desk with torvane-ptz --set-password"}},
      {"password in another case",
       kHeader + kSection + "\"password\"=\"secret\"\n",
       {"\"PassWord\": the password is not imported"}},
      {"malformed number",
       kHeader + kSection + "\"Sharpness\"=dword:2x\n",
       {"line 4: a dword needs 1 to 8 hex digits"}},
      {"no header",
       kSection + "\"Sharpness\"=dword:00000001\n",
       {"line 1: the first line is not \"Windows Registry Editor Version 5.00\""}},
      {"value outside a key", kHeader + "\"Sharpness\"=dword:00000001\n", {"line 3: a value outside any key"}},
      {"another key",
       kHeader + "[HKEY_CURRENT_USER\\Software\\Torvane PTZ]\n\"Sharpness\"=dword:00000001\n",
       {"[HKEY_CURRENT_USER\\Software\\Torvane PTZ]: not the station's key; want only [" + kDeskKey + "]"}},
      {"a key below the station's",
       kHeader + "[" + kDeskKey + "\\..\\..\\Other]\n\"Sharpness\"=dword:00000001\n",
       {"[" + kDeskKey + "\\..\\..\\Other]: not the station's key"}},
      {"removing a value",
       kHeader + kSection + "\"Contrast\"=dword:00000032\n\"Sharpness\" = -\n",
       {"line 5: removes a key or value; an import only sets values"}},
      {"removing the key",
       kHeader + "[-" + kDeskKey + "]\n" + kSection + "\"Contrast\"=dword:00000032\n",
       {"line 3: removes a key or value"}},
      {"removing in a Windows export",
       Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n" + kSection + "@=-\r\n\"Contrast\"=dword:00000032\r\n"),
       {"line 4: removes a key or value"}},
      {"text for a number",
       kHeader + kSection + "\"Sharpness\"=\"2\"\n",
       {"\"Sharpness\": want a number (dword:...), not text"}},
      {"binary for a number",
       kHeader + kSection + "\"Contrast\"=hex:01,02\n",
       {"\"Contrast\": want a number (dword:...), not binary data (hex:)"}},
      {"short dword",
       kHeader + kSection + "\"Contrast\"=hex(4):01,02\n",
       {"\"Contrast\": want a number (dword:...), not a number of 2 bytes"}},
      {"number for a text",
       kHeader + kSection + "\"Path\"=dword:00000001\n",
       {"\"Path\": want text (\"...\"), not a number"}},
      {"expandable text",
       kHeader + kSection + "\"Path\"=hex(2):41,00,00,00\n",
       {"\"Path\": want text (\"...\"), not a value of type hex(2)"}},
      {"text too long",
       kHeader + kSection + "\"JPG File Name\"=\"" + big + "\"\n",
       {"\"JPG File Name\": 255 bytes of text; want at most 254"}},
      {"zero inside a text",
       kHeader + kSection + "\"Path\"=hex(1):61,00,00,00,62,00,00,00\n",
       {"\"Path\": the text holds the control character \\x00; want text without control characters"}},
      {"a line break inside a text, which the registry file cannot keep as it is",
       kHeader + kSection + "\"JPG File Name\"=\"/srv/\xd1\r\rx\"\n",
       {"\"JPG File Name\": the text holds the control character \\x0d"}},
      {"8-bit correction too large",
       kHeader + kSection + "\"RedLiveCorrection\"=dword:00000080\n",
       {"\"RedLiveCorrection\": 128 is out of range; want a number from -128 to 127"}},
      {"window above the screen",
       kHeader + kSection + "\"Top\"=dword:fffffffb\n",
       {"\"Top\": -5 is out of range; want 0 or more"}},
      {"crop for the file's upright picture",
       kHeader + kSection + "\"RotationAngle\"=dword:00000000\n\"CropWidth\"=dword:000002bc\n",
       {"\"CropWidth\": 700 is out of range; want a number from 100 to 640 with the picture upright (RotationAngle "
        "0)"}},
      {"crop for the desk's turned picture",
       kHeader + kSection + "\"CropHeight\"=dword:00000000\n",
       {"\"CropHeight\": 0 is out of range; want a number from 1 to 640 with the picture turned (RotationAngle 2)"}},
      {"every fault at once",
       kHeader + kSection + "\"Sharpness\"=dword:00000009\n\"Aperature\"=dword:00000005\n\"Nope\"=\"x\"\n",
       {"\"Sharpness\": 9 is out of range", "\"Aperature\": 5 is out of range; want a number from 0 to 4",
        "\"Nope\": not a setting"}},
      {"empty file", "", {"no settings of the station in it"}},
      {"header only", kHeader, {"no settings of the station in it"}},
      {"the key without values", kHeader + kSection, {"no settings of the station in it"}},
  };
  // The desk itself is turned (RotationAngle 2). A file with a crop but no angle is judged by that
  // 2, while the row that brings its own RotationAngle 0 is judged as upright, so the file's angle
  // goes before the desk's.
  const std::string desk = kHeader + kSection + "\"RotationAngle\"=dword:00000002\n\"Sharpness\"=dword:00000001\n";
  const fs::path file = dir_ / "in.reg";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Written again for each row, so the comparison below starts from known bytes even if an
    // earlier row did write something.
    WriteRaw(registry_, desk);
    WriteRaw(file, row.file);
    const Outcome outcome = ImportSettings(file.string(), false);
    EXPECT_FALSE(outcome.done);
    // Compares the whole file, so an import has to be all or nothing: in the first row Contrast
    // and Path are good, yet the bad Sharpness between them must keep both out.
    EXPECT_EQ(ReadRaw(registry_), desk) << "nothing may be written";
    // One line per fault, then the one that says nothing was imported.
    ASSERT_EQ(outcome.lines.size(), row.said.size() + 1) << Joined(outcome.lines);
    for (size_t i = 0; i < row.said.size(); ++i) {
      EXPECT_NE(outcome.lines[i].find(row.said[i]), std::string::npos) << outcome.lines[i];
      // rfind from position 0 finds only a match at the very start, so this asks that each fault
      // line begins with the file's path.
      EXPECT_EQ(outcome.lines[i].rfind(file.string() + ": ", 0), 0u) << outcome.lines[i];
    }
    EXPECT_EQ(outcome.lines.back(), "nothing imported from " + file.string());
  }
}

TEST_F(SettingsTransfer, ImportWhileAStationRunsIsRefusedBeforeAnythingIsRead) {
  const fs::path file = dir_ / "in.reg";
  // A file that would import without fault, so the refusal can only come from the flag passed as
  // true below.
  WriteRaw(file, kHeader + kSection + "\"Contrast\"=dword:00000032\n");
  const Outcome outcome = ImportSettings(file.string(), true);
  EXPECT_FALSE(outcome.done);
  ASSERT_EQ(outcome.lines.size(), 1u);
  EXPECT_NE(outcome.lines[0].find("close the station first"), std::string::npos);
  // Nothing in this test creates the registry, so a file here could only come from the import.
  EXPECT_FALSE(fs::exists(registry_));
}

TEST_F(SettingsTransfer, ImportThatCannotBeReadOrWrittenSaysWhy) {
  const Outcome missing = ImportSettings((dir_ / "absent.reg").string(), false);
  EXPECT_FALSE(missing.done);
  ASSERT_EQ(missing.lines.size(), 1u);
  EXPECT_NE(missing.lines[0].find("cannot read"), std::string::npos);

  const fs::path file = dir_ / "in.reg";
  WriteRaw(file, kHeader + kSection + "\"Contrast\"=dword:00000032\n");
  Provision("\"Contrast\"=dword:0000000a\n");
  // Replaces all permission bits, so the registry can still be read but not opened for writing.
  // The file to import is valid, which takes the import as far as its write.
  fs::permissions(registry_, fs::perms::owner_read);
  const Outcome readOnly = ImportSettings(file.string(), false);
  EXPECT_FALSE(readOnly.done);
  EXPECT_NE(Joined(readOnly.lines).find("could not be written"), std::string::npos) << Joined(readOnly.lines);
  // The old Contrast of 10 must still be there: a write that fails may not leave the registry
  // emptied or half changed.
  EXPECT_NE(ReadRaw(registry_).find("dword:0000000a"), std::string::npos);
}

// --- Accepted forms -----------------------------------------------------------------------

TEST_F(SettingsTransfer, ImportTakesEveryFormOfTheFileTheRegistryReads) {
  struct Row {
    const char* name;
    std::string file;
    const char* value;   // the stored value checked afterwards
    std::string stored;  // its line as the registry writes it
  };
  // The stored lines show how the registry writes a value back: names in the station's own
  // spelling and numbers with eight digits, so dword:2 becomes dword:00000002. Left 1388 is 5000,
  // beyond a 1920 screen, and is still taken. CropHeight 280 is 640 and fits only because the same
  // file turns the picture on a later line, so a crop cannot be judged before the whole file is
  // read.
  const std::vector<Row> rows = {
      {"names in any case", kHeader + kSection + "\"sHARPNESS\"=dword:00000003\n", "Sharpness",
       "\"Sharpness\"=dword:00000003"},
      {"Windows export in UTF-16",
       Utf16Le("Windows Registry Editor Version 5.00\r\n\r\n" + kSection + "\"Contrast\"=dword:00000033\r\n"),
       "Contrast", "\"Contrast\"=dword:00000033"},
      {"REGEDIT4 and comments", "REGEDIT4\n; copied by hand\n" + kSection + "\"Path\"=\"/srv/x/\"\n", "Path",
       "\"Path\"=\"/srv/x/\""},
      {"text as hex(1) without its zero", kHeader + kSection + "\"Path\"=hex(1):61,00,62,00\n", "Path",
       "\"Path\"=\"ab\""},
      {"text at its longest", kHeader + kSection + "\"Path\"=\"" + std::string(254, 'p') + "\"\n", "Path",
       "\"Path\"=\"" + std::string(254, 'p') + "\""},
      {"window far right: the screen is the desk's", kHeader + kSection + "\"Left\"=dword:00001388\n", "Left",
       "\"Left\"=dword:00001388"},
      {"turned crop with its rotation",
       kHeader + kSection + "\"CropHeight\"=dword:00000280\n\"RotationAngle\"=dword:00000001\n", "CropHeight",
       "\"CropHeight\"=dword:00000280"},
      {"8-bit correction at its least", kHeader + kSection + "\"BlueFlashCorrection\"=dword:ffffff80\n",
       "BlueFlashCorrection", "\"BlueFlashCorrection\"=dword:ffffff80"},
      {"unchecked number at its extremes",
       kHeader + kSection + "\"PanSetting\"=dword:80000000\n\"TiltSetting\"=dword:7fffffff\n", "PanSetting",
       "\"PanSetting\"=dword:80000000"},
      {"a value named twice: the last one", kHeader + kSection + "\"Contrast\"=dword:1\n\"Contrast\"=dword:2\n",
       "Contrast", "\"Contrast\"=dword:00000002"},
  };
  const fs::path file = dir_ / "in.reg";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // With no registry left, the stored line can only come from this row, and the import has to
    // create the file itself. Removing a file that is not there is no error.
    fs::remove(registry_);
    WriteRaw(file, row.file);
    const Outcome outcome = ImportSettings(file.string(), false);
    EXPECT_TRUE(outcome.done) << Joined(outcome.lines);
    EXPECT_NE(ReadRaw(registry_).find(row.stored), std::string::npos) << ReadRaw(registry_);
    EXPECT_NE(Stored(row.value), nullptr);
  }
}

// --- Export -----------------------------------------------------------------------------------

TEST_F(SettingsTransfer, ExportWritesWhatTheLoadWouldTakeAndLeavesTheRestOut) {
  std::string longText = "\"JPG File Name\"=hex(1):78,00";  // 255 bytes and no zero: read, but not writable
  // The first x is in the text above, so counting from 1 to 254 brings it to 255, one more than an
  // import accepts.
  for (int i = 1; i < 255; ++i) longText += ",78,00";
  // Each value needs a different treatment. Top and Left are -10 and Sharpness is 9, all out of
  // range. RedFlashCorrection 1ff keeps only its low byte ff, which is -1. Contrast 05,01 is two
  // bytes, low byte first, giving 105 in hex. Brightness has five bytes, too many for a number,
  // and is left out. CropWidth 2ee is 750 and comes down to 480, the width of the turned picture.
  Provision(longText + "\n" +
      "\"PassWord\"=\"plain\"\n"
      "\"Top\"=dword:fffffff6\n"
      "\"Left\"=dword:fffffff6\n"
      "\"Sharpness\"=dword:00000009\n"
      "\"RedFlashCorrection\"=dword:000001ff\n"
      "\"Contrast\"=hex:05,01\n"
      "\"Brightness\"=hex:01,02,03,04,05\n"
      "\"CropWidth\"=dword:000002ee\n"
      "\"RotationAngle\"=dword:00000001\n"
      "\"Path\"=hex(1):61,00,00,00,62,00,00,00\n"
      "\"Unrelated\"=dword:00000001\n");
  const fs::path file = dir_ / "out.reg";
  const Outcome outcome = ExportSettings(file.string());
  ASSERT_TRUE(outcome.done) << Joined(outcome.lines);
  const std::string text = ReadRaw(file);
  const std::vector<std::string> want = {
      "\"Path\"=\"a\"",          // up to the zero, as the load reads it
      "\"Top\"=dword:00000002",  // the load's replacements
      "\"Sharpness\"=dword:00000002",
      "\"Contrast\"=dword:00000105",            // any 4 bytes or fewer, zero-extended
      "\"RedFlashCorrection\"=dword:ffffffff",  // the low byte, signed
      "\"RotationAngle\"=dword:00000001",
      "\"CropWidth\"=dword:000001e0",  // into the turned frame
  };
  // Holds the place of the last line found, so each line must come after the one before it. Path
  // is provisioned near the end yet wanted first, which shows that the order is the load's and not
  // the registry's. A line that is missing leaves the place as it was and does not upset the later
  // checks.
  size_t at = 0;
  for (const std::string& line : want) {
    const size_t found = text.find(line);
    EXPECT_NE(found, std::string::npos) << line << "\n" << text;
    EXPECT_GE(found, at) << line << ": the load's order";
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(text.find("\"Left\"=dword:00000000"), std::string::npos) << text;
  // Looks for the password's text as well as its name, so it may not appear under another name
  // either.
  for (const char* absent : {"PassWord", "plain", "Brightness", "Unrelated", "JPG File Name"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  }
  // The seven lines of want and Left, which is checked apart from the order.
  EXPECT_NE(outcome.lines[0].find("exported 8 settings"), std::string::npos) << outcome.lines[0];

  // What it wrote imports as it is.
  UseRegistry(dir_ / "desk-b" / "registry.reg");
  // Goes to a desk with no registry, so the replaced values themselves must pass the import's
  // range checks.
  const Outcome imported = ImportSettings(file.string(), false);
  EXPECT_TRUE(imported.done) << Joined(imported.lines);
}

TEST_F(SettingsTransfer, ExportRefusesWhenThereIsNothingToExportOrNoPlaceToWrite) {
  struct Row {
    const char* name;
    std::optional<std::string> registry;  // nothing: no registry file
    std::string target;                   // relative to the test folder
    std::string said;
  };
  // The folder "missing" is never made, so an export does not create folders for its target.
  // "desk-a" exists as a folder because writing the registry file created it.
  const std::vector<Row> rows = {
      {"no registry file", std::nullopt, "out.reg", "does not exist"},
      {"registry without the station's key", kHeader + "[HKEY_CURRENT_USER\\Software\\Other]\n\"A\"=dword:1\n",
       "out.reg", "has none of the station's values"},
      {"only the password", kHeader + kSection + "\"PassWord\"=\"x\"\n", "out.reg", "has none of the station's values"},
      {"damaged registry", "garbage\n", "out.reg", "cannot be parsed (line 1"},
      {"no such folder", kHeader + kSection + "\"Contrast\"=dword:1\n", "missing/out.reg", "cannot write"},
      {"a folder in the way", kHeader + kSection + "\"Contrast\"=dword:1\n", "desk-a", "cannot write"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the file of the row before, so a row without registry text really has no registry.
    fs::remove(registry_);
    if (row.registry) WriteRaw(registry_, *row.registry);
    const std::string before = row.registry.value_or("");
    const Outcome outcome = ExportSettings((dir_ / row.target).string());
    EXPECT_FALSE(outcome.done);
    ASSERT_EQ(outcome.lines.size(), 1u) << Joined(outcome.lines);
    EXPECT_NE(outcome.lines[0].find(row.said), std::string::npos) << outcome.lines[0];
    EXPECT_EQ(fs::exists(registry_), row.registry.has_value()) << "the export reads the registry only";
    if (row.registry) {
      EXPECT_EQ(ReadRaw(registry_), before);
    }
  }
  // Checked once after all rows: no refused export may leave a file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(dir_ / "out.reg"));
}

}  // namespace
}  // namespace settings
