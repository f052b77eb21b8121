// LoadSettings and SaveSettings against prepared registry files. The expected
// names, defaults, checks and save order below are the system's documented
// table, written out independently of the store's own table.
#include "settings/settings_keeper.h"
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_file.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using platform::REG_DWORD;
using platform::REG_SZ;
using platform::regfile::Document;
using platform::regfile::FindKey;
using platform::regfile::FindValue;
using platform::regfile::Value;
using R = SettingsRecord;

// The two keys play different parts: LoadSettings reads and completes the first, while
// SaveSettings writes the second and also updates the first, which is what the next start reads.
const std::string kLoadPath = "HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera";
const std::string kSavePath = "HKEY_CURRENT_USER\\Software\\Torvane PTZ";
// The trailing slash matters, because the default picture name is made by appending straight to
// this text.
const std::string kPictures = "/home/operator/Pictures/";

// A provisioned value: its name and its data as a .reg file writes it.
using Stored = std::pair<std::string, std::string>;

// Taking 64 bits lets callers pass negative numbers as well as unsigned ones above INT32_MAX. The
// cast wraps modulo 2^32, so -5 becomes dword:fffffffb.
std::string Dword(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<uint32_t>(v));
  return buf;
}
// Nothing is escaped here, so the text must not hold quotes or backslashes, which a .reg file
// writes with a backslash in front.
std::string Text(const std::string& s) { return "\"" + s + "\""; }

// Gives the four data bytes with the lowest first, whatever the byte order of the machine. 300 is
// 0x12c and becomes 2c 01 00 00.
std::vector<uint8_t> DwordBytes(int64_t v) {
  auto u = static_cast<uint32_t>(v);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}
// Registry text data includes its terminating zero, so "0" is the two bytes 30 00.
std::vector<uint8_t> TextBytes(const std::string& s) {
  std::vector<uint8_t> v(s.begin(), s.end());
  v.push_back(0);
  return v;
}

// Stands in for the window: it logs each call as a line of text, so a test can compare the full
// sequence in one check. At two of the calls it also copies values out of the record, which shows
// how far loading had got at that moment.
class FakeWindow : public SettingsWindow {
 public:
  explicit FakeWindow(const SettingsRecord* record) : record_(record) {}

  ScreenSize GetScreenSize() override {
    calls.push_back("screen");
    return screen;
  }
  void SetControlText(int controlId, std::string_view text) override {
    calls.push_back("text " + std::to_string(controlId) + " " + std::string(text));
  }
  void UpdateDistanceText() override {
    calls.push_back("distance update");
    // At this point the loader is still going through the values, so these two copies show which
    // of them had been read before the call.
    levelAtDistanceUpdate = record_->FlashIrisLevel;
    sharpnessAtDistanceUpdate = record_->Sharpness;
  }
  void SetDistanceText(std::string_view text) override { calls.push_back("distance " + std::string(text)); }
  void SetPreviewRotation(int rotationAngle) override {
    calls.push_back("rotation " + std::to_string(rotationAngle));
  }
  void PushToControls() override {
    calls.push_back("push");
    // Takes a copy of the whole record, because the loader goes on changing the original after the
    // push.
    atPush = *record_;
  }
  WindowOrigin GetWindowOrigin() override {
    calls.push_back("origin");
    return origin;
  }

  ScreenSize screen{1024, 768};
  WindowOrigin origin{};
  std::vector<std::string> calls;
  SettingsRecord atPush;
  // No test stores -100 in these settings, so finding it here means that UpdateDistanceText was
  // not called.
  int levelAtDistanceUpdate = -100;
  int sharpnessAtDistanceUpdate = -100;

 private:
  // Not owned. It must be the same record that is passed to LoadSettings, or the copies taken
  // above would show a record nobody is filling.
  const SettingsRecord* record_;
};

// Gives each test its own temporary folder and registry file, and collects the messages of the
// registry layer so that tests can count them. The variable TORVANE_REGISTRY leads the code under
// test to that file.
class SettingsStore : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and dir_ can
    // be set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // The torvane-ptz folder is left uncreated on purpose: a test that doesn't provision a file
    // also covers creating the folder.
    file_ = dir_ / "torvane-ptz" / "registry.reg";
    ::setenv("TORVANE_REGISTRY", file_.c_str(), 1);
    // The sink captures this fixture, so TearDown must take it out before the fixture is
    // destroyed.
    platform::SetRegistryMessageSink([this](std::string_view m) { messages_.emplace_back(m); });
  }
  void TearDown() override {
    platform::SetRegistryMessageSink(nullptr);
    ::unsetenv("TORVANE_REGISTRY");
    // With an error code, remove_all reports a failure through it instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes a complete new file holding the load key with the given values in the given order.
  // Whatever was in the file before is gone, so a test can call this once per round. The extra
  // text follows the last value and can open further keys.
  void Provision(const std::vector<Stored>& load, const std::string& extra = "") {
    std::string text = "Windows Registry Editor Version 5.00\n\n[" + kLoadPath + "]\n";
    for (const auto& [name, data] : load) text += "\"" + name + "\"=" + data + "\n";
    text += extra;
    WriteRaw(text);
  }
  void WriteRaw(const std::string& text) {
    fs::create_directories(file_.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next reader sees all of the text.
    std::ofstream(file_, std::ios::binary) << text;
  }
  std::string ReadRaw() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Text that can't be parsed fails the test but still returns an empty document, so the caller's
  // lookups find nothing instead of crashing.
  Document ReadDoc() const {
    std::string text = ReadRaw();
    auto doc = platform::regfile::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    EXPECT_TRUE(doc.has_value()) << text;
    return doc.value_or(Document{});
  }
  // The result points into doc_, which each call replaces. A pointer from an earlier call must not
  // be used after the next one. A missing key and a missing value both give null.
  const Value* StoredValue(const std::string& key, const std::string& name) {
    doc_ = ReadDoc();
    const auto* k = FindKey(doc_, key);
    return k == nullptr ? nullptr : FindValue(*k, name);
  }
  // Returns a copy of the data, so unlike the result of StoredValue it stays valid after the next
  // read. No value at all is nullopt, which differs from a value with empty data.
  std::optional<std::vector<uint8_t>> LoadKeyData(const std::string& name) {
    const Value* v = StoredValue(kLoadPath, name);
    if (v == nullptr) return std::nullopt;
    return v->data;
  }

  // Clears the call log so that a test sees the calls of this load alone. The record is not reset:
  // some tests preset members first, and tests that load in a loop reset it themselves where old
  // values would matter.
  void Load() {
    window_.calls.clear();
    LoadSettings(record_, window_, kPictures);
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> messages_;
  SettingsRecord record_;
  // Takes the address of record_, the record that Load() fills, so the fake's copies match what
  // the loader is doing.
  FakeWindow window_{&record_};
  Document doc_;
};

// --- The documented table ----------------------------------------------------

struct DocumentedRow {
  const char* name;
  uint32_t type;
  int32_t number;       // default of a number (first start, nothing stored)
  std::string text;     // default of a text
  int32_t R::*member;   // where a number lands (nullptr: text or 8-bit)
};

// The order counts: the first-start test compares the file with these rows position by position.
// The four colour corrections have no member here because they are 8-bit in the record and the
// pointer type is int32_t; CorrectionsKeepOnlyTheLowByte covers them. CropWidth and CropHeight
// show the defaults for an unturned picture.
std::vector<DocumentedRow> DocumentedRows() {
  return {
      {"JPG File Name", REG_SZ, 0, kPictures + "Torvane PTZ Identity Camera", nullptr},
      {"Path", REG_SZ, 0, kPictures, nullptr},
      {"PassWord", REG_SZ, 0, "None", nullptr},
      {"CameraDevice", REG_SZ, 0, "", nullptr},
      {"Interface", REG_DWORD, 1, "", &R::Interface},
      {"PanSetting", REG_DWORD, 0, "", &R::PanSetting},
      {"TiltSetting", REG_DWORD, 0, "", &R::TiltSetting},
      {"ZoomSetting", REG_DWORD, 0, "", &R::ZoomSetting},
      {"ZoomPreset1", REG_DWORD, 0, "", &R::ZoomPreset1},
      {"ZoomPreset2", REG_DWORD, 0, "", &R::ZoomPreset2},
      {"ZoomPreset3", REG_DWORD, 0, "", &R::ZoomPreset3},
      {"Zoom Position", REG_DWORD, 0, "", &R::Zoom_Position},
      {"AutoFocus", REG_DWORD, 1, "", &R::AutoFocus},
      {"DefaultSharpness", REG_DWORD, 2, "", &R::DefaultSharpness},
      {"DefaultRedPreviewOffset", REG_DWORD, 0, "", &R::DefaultRedPreviewOffset},
      {"DefaultBluePreviewOffset", REG_DWORD, 0, "", &R::DefaultBluePreviewOffset},
      {"DefaultRedFlashOffset", REG_DWORD, 0, "", &R::DefaultRedFlashOffset},
      {"DefaultBlueFlashOffset", REG_DWORD, 0, "", &R::DefaultBlueFlashOffset},
      {"DefaultChromaPreviewLevel", REG_DWORD, 72, "", &R::DefaultChromaPreviewLevel},
      {"DefaultChromaFlashLevel", REG_DWORD, 74, "", &R::DefaultChromaFlashLevel},
      {"DefaultAperature", REG_DWORD, 3, "", &R::DefaultAperature},
      {"DefaultFlashDelay", REG_DWORD, 500, "", &R::DefaultFlashDelay},
      {"ChromaLevel", REG_DWORD, 72, "", &R::ChromaLevel},
      {"FlashChromaLevel", REG_DWORD, 74, "", &R::FlashChromaLevel},
      {"Top", REG_DWORD, 0, "", &R::Top},
      {"Left", REG_DWORD, 0, "", &R::Left},
      {"FlashIrisLevel", REG_DWORD, 17, "", &R::FlashIrisLevel},
      {"PreviewCapture", REG_DWORD, 1, "", &R::PreviewCapture},
      {"ZoomPreset", REG_DWORD, 0, "", &R::ZoomPreset},
      {"FlashCapture", REG_DWORD, 0, "", &R::FlashCapture},
      {"Sharpness", REG_DWORD, 2, "", &R::Sharpness},
      {"RedPreviewOffset", REG_DWORD, 0, "", &R::RedPreviewOffset},
      {"RedFlashOffset", REG_DWORD, 0, "", &R::RedFlashOffset},
      {"BluePreviewOffset", REG_DWORD, 0, "", &R::BluePreviewOffset},
      {"BlueFlashOffset", REG_DWORD, 0, "", &R::BlueFlashOffset},
      {"Brightness", REG_DWORD, 124, "", &R::Brightness},
      {"Contrast", REG_DWORD, 64, "", &R::Contrast},
      {"Aperature", REG_DWORD, 3, "", &R::Aperature},
      {"PTZSpeed", REG_DWORD, 1, "", &R::PTZSpeed},
      {"CompressionLevel", REG_DWORD, 75, "", &R::CompressionLevel},
      {"CropSelect", REG_DWORD, 0, "", &R::CropSelect},
      {"LiveCapture", REG_DWORD, 1, "", &R::LiveCapture},
      {"ZoomAutoPosition", REG_DWORD, 0, "", &R::ZoomAutoPosition},
      {"AutoPositionEnabled", REG_DWORD, 0, "", &R::AutoPositionEnabled},
      {"CalibrationError", REG_DWORD, 60, "", &R::CalibrationError},
      {"m_PanReverse", REG_DWORD, 0, "", &R::m_PanReverse},
      {"m_TiltReverse", REG_DWORD, 0, "", &R::m_TiltReverse},
      {"XCenterOffset", REG_DWORD, 0, "", &R::XCenterOffset},
      {"YCenterOffset", REG_DWORD, 0, "", &R::YCenterOffset},
      {"Lock Zoom", REG_DWORD, 0, "", &R::Lock_Zoom},
      {"Lock Iris", REG_DWORD, 0, "", &R::Lock_Iris},
      {"Auto White", REG_DWORD, 0, "", &R::Auto_White},
      {"Red Lock Gain", REG_DWORD, 0, "", &R::Red_Lock_Gain},
      {"Blue Lock Gain", REG_DWORD, 0, "", &R::Blue_Lock_Gain},
      {"Flash Color Correction", REG_DWORD, 1, "", &R::Flash_Color_Correction},
      {"RedFlashCorrection", REG_DWORD, 0, "", nullptr},
      {"BlueFlashCorrection", REG_DWORD, 0, "", nullptr},
      {"RedLiveCorrection", REG_DWORD, 0, "", nullptr},
      {"BlueLiveCorrection", REG_DWORD, 0, "", nullptr},
      {"ColorCorrectionLock", REG_DWORD, 0, "", &R::ColorCorrectionLock},
      {"Capture Type", REG_DWORD, 0, "", &R::Capture_Type},
      {"Compression Factor", REG_DWORD, 10, "", &R::Compression_Factor},
      {"Save File Type", REG_DWORD, 1, "", &R::Save_File_Type},
      {"Horizontal_DPI", REG_DWORD, 96, "", &R::Horizontal_DPI},
      {"Vertical_DPI", REG_DWORD, 96, "", &R::Vertical_DPI},
      {"FramingGuide", REG_DWORD, 1, "", &R::FramingGuide},
      {"FramingHeadMin", REG_DWORD, 70, "", &R::FramingHeadMin},
      {"FramingHeadMax", REG_DWORD, 80, "", &R::FramingHeadMax},
      {"FramingEyeMin", REG_DWORD, 50, "", &R::FramingEyeMin},
      {"FramingEyeMax", REG_DWORD, 70, "", &R::FramingEyeMax},
      {"FramingCentreTolerance", REG_DWORD, 5, "", &R::FramingCentreTolerance},
      {"QualitySharpnessMin", REG_DWORD, 32, "", &R::QualitySharpnessMin},
      {"QualityExposureMin", REG_DWORD, 20, "", &R::QualityExposureMin},
      {"QualityExposureMax", REG_DWORD, 250, "", &R::QualityExposureMax},
      {"QualityClippedMax", REG_DWORD, 5, "", &R::QualityClippedMax},
      {"QualityReferenceMin", REG_DWORD, 110, "", &R::QualityReferenceMin},
      {"QualityIlluminationMax", REG_DWORD, 25, "", &R::QualityIlluminationMax},
      {"QualityBackgroundMax", REG_DWORD, 20, "", &R::QualityBackgroundMax},
      {"QualityEyesOpenMin", REG_DWORD, 20, "", &R::QualityEyesOpenMin},
      {"QualityMouthOpenMax", REG_DWORD, 20, "", &R::QualityMouthOpenMax},
      {"QualitySmileLiftMax", REG_DWORD, 5, "", &R::QualitySmileLiftMax},
      {"QualityMouthWidthMax", REG_DWORD, 100, "", &R::QualityMouthWidthMax},
      {"QualityYawMax", REG_DWORD, 5, "", &R::QualityYawMax},
      {"QualityPitchMax", REG_DWORD, 5, "", &R::QualityPitchMax},
      {"QualityRollMax", REG_DWORD, 8, "", &R::QualityRollMax},
      {"QualityEyeDistanceMin", REG_DWORD, 90, "", &R::QualityEyeDistanceMin},
      {"QualityGlareMax", REG_DWORD, 3, "", &R::QualityGlareMax},
      {"QualityRedEyeMax", REG_DWORD, 20, "", &R::QualityRedEyeMax},
      {"QualityRequired", REG_DWORD, 0, "", &R::QualityRequired},
      {"QualityReport", REG_DWORD, 0, "", &R::QualityReport},
      {"ReadyTimeout", REG_DWORD, 10, "", &R::ReadyTimeout},
      {"RotationAngle", REG_DWORD, 0, "", &R::RotationAngle},
      {"CropWidth", REG_DWORD, 624, "", &R::CropWidth},
      {"CropHeight", REG_DWORD, 468, "", &R::CropHeight},
  };
}

// Some names differ from those under the load key: "Pan Reverse" and "Tilt Reverse" stand here for
// m_PanReverse and m_TiltReverse. FlashDelay and AutoCorrectionFactor have no counterpart in the
// load table. Both the order and the number of names are checked.
const std::vector<std::string> kSaveList = {
    "Zoom Position", "Interface", "CropWidth", "CropHeight", "AutoFocus", "FlashIrisLevel", "Top", "Left",
    "FlashDelay", "PreviewCapture", "ZoomPreset", "FlashCapture", "Sharpness", "RedPreviewOffset",
    "RedFlashOffset", "BluePreviewOffset", "BlueFlashOffset", "ChromaLevel", "FlashChromaLevel", "Brightness",
    "Contrast", "Aperature", "PTZSpeed", "CompressionLevel", "CropSelect", "LiveCapture", "AutoCorrectionFactor",
    "AutoPositionEnabled", "Pan Reverse", "Tilt Reverse", "XCenterOffset", "YCenterOffset", "Lock Zoom",
    "Lock Iris", "RotationAngle", "Auto White", "Red Lock Gain", "Blue Lock Gain", "DefaultRedPreviewOffset",
    "Flash Color Correction", "RedFlashCorrection", "BlueFlashCorrection", "RedLiveCorrection",
    "BlueLiveCorrection", "ColorCorrectionLock", "Capture Type", "Compression Factor", "Path", "CameraDevice", "Save File Type",
    "TiltSetting", "PanSetting", "ZoomSetting", "ZoomPreset1", "ZoomPreset2", "ZoomPreset3",
    "FramingGuide", "FramingHeadMin", "FramingHeadMax", "FramingEyeMin", "FramingEyeMax",
    "FramingCentreTolerance", "QualitySharpnessMin", "QualityExposureMin", "QualityExposureMax",
    "QualityClippedMax", "QualityReferenceMin", "QualityIlluminationMax", "QualityBackgroundMax", "QualityEyesOpenMin",
    "QualityMouthOpenMax", "QualitySmileLiftMax", "QualityMouthWidthMax", "QualityYawMax", "QualityPitchMax",
    "QualityRollMax", "QualityEyeDistanceMin", "QualityGlareMax", "QualityRedEyeMax", "QualityRequired",
    "QualityReport", "ReadyTimeout"};

// --- First start -----------------------------------------------------------------

TEST_F(SettingsStore, FirstStartCreatesEveryValueWithItsDefaultInTableOrder) {
  // No file exists yet, so each value counts as missing and the load has to create all of them.
  Load();
  Document doc = ReadDoc();
  const auto* key = FindKey(doc, kLoadPath);
  ASSERT_NE(key, nullptr);
  std::vector<DocumentedRow> rows = DocumentedRows();
  // The fixed count catches a row dropped from the expected table itself. The next check then
  // makes indexing the file's values by row number valid.
  ASSERT_EQ(rows.size(), 94u);
  ASSERT_EQ(key->values.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const DocumentedRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const Value& v = key->values[i];
    EXPECT_EQ(v.name, row.name);
    EXPECT_EQ(v.type, row.type);
    // Text is compared with its terminating zero and numbers as four bytes, so a default written
    // in the wrong form fails even if it would read back correctly.
    EXPECT_EQ(v.data, row.type == REG_SZ ? TextBytes(row.text) : DwordBytes(row.number));
    // Checks the record as well as the file, since a value could be written under the right name
    // but land in the wrong member.
    if (row.member != nullptr) {
      EXPECT_EQ(record_.*row.member, row.number);
    }
  }
  EXPECT_EQ(FindKey(doc, kSavePath), nullptr) << "loading never writes the save key";

  EXPECT_EQ(record_.JPG_File_Name, kPictures + "Torvane PTZ Identity Camera");
  EXPECT_EQ(record_.Path, kPictures);
  EXPECT_EQ(record_.PassWord, "None");
  // The default crop is centred in a 640 x 480 frame: (640 - 624) / 2 = 8 from the left and (480 -
  // 468) / 2 = 6 from the top.
  EXPECT_EQ(record_.m_CropLeft, 8);
  EXPECT_EQ(record_.m_CropTop, 6);
  EXPECT_EQ(record_.RedLiveCorrection, 0);
  // FlashCapture defaults to 0, so the distance reads "NA" and label 1095 speaks of live
  // brightness. Comparing the complete list also fails on extra calls or a changed order.
  EXPECT_EQ(window_.calls,
            (std::vector<std::string>{"screen", "distance NA", "text 1095 Live Brightness", "rotation 0", "push"}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SettingsStore, SecondStartWritesNothing) {
  Load();
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  // A fresh record makes sure that the values checked at the end come from the file and not from
  // the first load.
  SettingsRecord again;
  FakeWindow w(&again);
  LoadSettings(again, w, kPictures);
  struct stat after {};
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  // A save that puts a new file in place of the old one changes the inode number, so equal numbers
  // show that no such replacement took place.
  EXPECT_EQ(before.st_ino, after.st_ino) << "all values present: the file is not replaced";
  EXPECT_EQ(again.Interface, 1);
  EXPECT_EQ(again.CropWidth, 624);
}

TEST_F(SettingsStore, DefaultPicturesFolderFollowsUserDirs) {
  const char* oldHome = std::getenv("HOME");
  // Copied into a string because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  std::string savedHome = oldHome != nullptr ? oldHome : "";
  fs::create_directories(dir_ / "cfg");
  ::setenv("HOME", (dir_ / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
  // With no user-dirs.dirs in the configuration folder, the result falls back to Pictures below
  // the home folder, with a slash at the end.
  EXPECT_EQ(DefaultPicturesFolder(), (dir_ / "home" / "Pictures").string() + "/");
  std::ofstream(dir_ / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // The comment line and the desktop entry must be passed over, and $HOME has to be replaced by
  // the current home folder.
  EXPECT_EQ(DefaultPicturesFolder(), (dir_ / "home" / "Bilder").string() + "/");
  std::ofstream(dir_ / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/photos/\"\n";
  // An absolute path is taken as it is, and its trailing slash must not be doubled.
  EXPECT_EQ(DefaultPicturesFolder(), "/srv/photos/");
  ::unsetenv("XDG_CONFIG_HOME");
  // The environment belongs to the whole test process, so HOME goes back to what it was, including
  // not being set at all.
  if (oldHome != nullptr) {
    ::setenv("HOME", savedHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

// --- Checks at load ----------------------------------------------------------------

struct CheckCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique within its suite.
  const char* label;
  // The last entry is the one whose stored form the test checks, so the value under test must come
  // last.
  std::vector<Stored> stored;
  int32_t R::*member;
  int32_t expected;

  // GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
  // struct.
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.label; }
};

class LoadCheck : public SettingsStore, public testing::WithParamInterface<CheckCase> {};

// A value out of range is corrected in the record alone, and the file keeps what was stored. On
// the 1024 x 768 screen a Top of 769 loads as 766, while 768 itself is still accepted. The
// replacement isn't always the default: ZoomPreset defaults to 0, but a stored 7 loads as 2.
TEST_P(LoadCheck, CorrectsTheMemberButNotTheStoredValue) {
  const CheckCase& c = GetParam();
  Provision(c.stored);
  // Taken before loading, because the load adds the missing values and so rewrites the file.
  const std::string before = ReadRaw();
  Load();
  EXPECT_EQ(record_.*c.member, c.expected);
  const auto& [name, data] = c.stored.back();
  Document doc = ReadDoc();
  const auto* key = FindKey(doc, kLoadPath);
  ASSERT_NE(key, nullptr);
  const Value* v = FindValue(*key, name);
  ASSERT_NE(v, nullptr);
  std::string line = "\"" + name + "\"=" + data + "\n";
  // Confirms that the value was provisioned in exactly this form, so the comparison at the end has
  // something real to compare with.
  EXPECT_NE(before.find(line), std::string::npos);
  // The file as a whole has changed, since defaults were added, so both versions are parsed and
  // just this value's data is compared.
  auto original = platform::regfile::Parse({reinterpret_cast<const uint8_t*>(before.data()), before.size()});
  ASSERT_TRUE(original);
  EXPECT_EQ(v->data, FindValue(*FindKey(*original, kLoadPath), name)->data) << "the check is not written back";
}

// The fake screen is 1024 x 768.
INSTANTIATE_TEST_SUITE_P(
    Documented, LoadCheck,
    testing::Values(CheckCase{"top_negative", {{"Top", Dword(-5)}}, &R::Top, 2},
                    CheckCase{"left_negative", {{"Left", Dword(-5)}}, &R::Left, 0},
                    CheckCase{"top_beyond_screen", {{"Top", Dword(769)}}, &R::Top, 766},
                    CheckCase{"left_beyond_screen", {{"Left", Dword(5000)}}, &R::Left, 1014},
                    CheckCase{"top_at_screen_edge", {{"Top", Dword(768)}}, &R::Top, 768},
                    CheckCase{"left_at_screen_edge", {{"Left", Dword(1024)}}, &R::Left, 1024},
                    CheckCase{"top_inside", {{"Top", Dword(300)}}, &R::Top, 300},
                    CheckCase{"zoom_preset_7", {{"ZoomPreset", Dword(7)}}, &R::ZoomPreset, 2},
                    CheckCase{"zoom_preset_negative", {{"ZoomPreset", Dword(-1)}}, &R::ZoomPreset, 2},
                    CheckCase{"zoom_preset_manual", {{"ZoomPreset", Dword(3)}}, &R::ZoomPreset, 3},
                    CheckCase{"flash_capture_5", {{"FlashCapture", Dword(5)}}, &R::FlashCapture, 1},
                    CheckCase{"flash_capture_negative", {{"FlashCapture", Dword(-1)}}, &R::FlashCapture, 1},
                    CheckCase{"preview_capture_2", {{"PreviewCapture", Dword(2)}}, &R::PreviewCapture, 1},
                    CheckCase{"preview_capture_0", {{"PreviewCapture", Dword(0)}}, &R::PreviewCapture, 0},
                    CheckCase{"sharpness_4", {{"Sharpness", Dword(4)}}, &R::Sharpness, 2},
                    CheckCase{"sharpness_negative", {{"Sharpness", Dword(-1)}}, &R::Sharpness, 2},
                    CheckCase{"sharpness_3", {{"Sharpness", Dword(3)}}, &R::Sharpness, 3},
                    CheckCase{"aperature_5", {{"Aperature", Dword(5)}}, &R::Aperature, 3},
                    CheckCase{"aperature_0", {{"Aperature", Dword(0)}}, &R::Aperature, 0},
                    CheckCase{"live_capture_3", {{"LiveCapture", Dword(3)}}, &R::LiveCapture, 1},
                    CheckCase{"live_capture_2", {{"LiveCapture", Dword(2)}}, &R::LiveCapture, 2},
                    CheckCase{"capture_type_3", {{"Capture Type", Dword(3)}}, &R::Capture_Type, 0},
                    CheckCase{"capture_type_negative", {{"Capture Type", Dword(-1)}}, &R::Capture_Type, 0},
                    CheckCase{"capture_type_bmp", {{"Capture Type", Dword(2)}}, &R::Capture_Type, 2},
                    CheckCase{"framing_guide_2", {{"FramingGuide", Dword(2)}}, &R::FramingGuide, 1},
                    CheckCase{"framing_guide_off", {{"FramingGuide", Dword(0)}}, &R::FramingGuide, 0},
                    CheckCase{"head_min_9", {{"FramingHeadMin", Dword(9)}}, &R::FramingHeadMin, 70},
                    CheckCase{"head_min_10", {{"FramingHeadMin", Dword(10)}}, &R::FramingHeadMin, 10},
                    CheckCase{"head_max_101", {{"FramingHeadMax", Dword(101)}}, &R::FramingHeadMax, 80},
                    CheckCase{"head_max_100", {{"FramingHeadMax", Dword(100)}}, &R::FramingHeadMax, 100},
                    CheckCase{"eye_min_negative", {{"FramingEyeMin", Dword(-1)}}, &R::FramingEyeMin, 50},
                    CheckCase{"eye_min_0", {{"FramingEyeMin", Dword(0)}}, &R::FramingEyeMin, 0},
                    CheckCase{"eye_max_101", {{"FramingEyeMax", Dword(101)}}, &R::FramingEyeMax, 70},
                    CheckCase{"centre_tolerance_51", {{"FramingCentreTolerance", Dword(51)}}, &R::FramingCentreTolerance, 5},
                    CheckCase{"centre_tolerance_50", {{"FramingCentreTolerance", Dword(50)}}, &R::FramingCentreTolerance, 50},
                    CheckCase{"sharpness_min_501", {{"QualitySharpnessMin", Dword(501)}}, &R::QualitySharpnessMin, 32},
                    CheckCase{"sharpness_min_500", {{"QualitySharpnessMin", Dword(500)}}, &R::QualitySharpnessMin, 500},
                    CheckCase{"sharpness_min_negative", {{"QualitySharpnessMin", Dword(-1)}}, &R::QualitySharpnessMin, 32},
                    CheckCase{"sharpness_min_0", {{"QualitySharpnessMin", Dword(0)}}, &R::QualitySharpnessMin, 0},
                    CheckCase{"exposure_min_256", {{"QualityExposureMin", Dword(256)}}, &R::QualityExposureMin, 20},
                    CheckCase{"exposure_min_0", {{"QualityExposureMin", Dword(0)}}, &R::QualityExposureMin, 0},
                    CheckCase{"exposure_max_256", {{"QualityExposureMax", Dword(256)}}, &R::QualityExposureMax, 250},
                    CheckCase{"exposure_max_255", {{"QualityExposureMax", Dword(255)}}, &R::QualityExposureMax, 255},
                    CheckCase{"exposure_min_70_kept", {{"QualityExposureMin", Dword(70)}}, &R::QualityExposureMin, 70},
                    CheckCase{"exposure_max_210_kept", {{"QualityExposureMax", Dword(210)}}, &R::QualityExposureMax, 210},
                    CheckCase{"reference_min_256", {{"QualityReferenceMin", Dword(256)}}, &R::QualityReferenceMin, 110},
                    CheckCase{"reference_min_negative", {{"QualityReferenceMin", Dword(-1)}}, &R::QualityReferenceMin, 110},
                    CheckCase{"reference_min_255", {{"QualityReferenceMin", Dword(255)}}, &R::QualityReferenceMin, 255},
                    CheckCase{"reference_min_0", {{"QualityReferenceMin", Dword(0)}}, &R::QualityReferenceMin, 0},
                    CheckCase{"clipped_max_101", {{"QualityClippedMax", Dword(101)}}, &R::QualityClippedMax, 5},
                    CheckCase{"clipped_max_100", {{"QualityClippedMax", Dword(100)}}, &R::QualityClippedMax, 100},
                    CheckCase{"illumination_max_101", {{"QualityIlluminationMax", Dword(101)}}, &R::QualityIlluminationMax, 25},
                    CheckCase{"illumination_max_negative", {{"QualityIlluminationMax", Dword(-1)}}, &R::QualityIlluminationMax, 25},
                    CheckCase{"illumination_max_0", {{"QualityIlluminationMax", Dword(0)}}, &R::QualityIlluminationMax, 0},
                    CheckCase{"background_max_256", {{"QualityBackgroundMax", Dword(256)}}, &R::QualityBackgroundMax, 20},
                    CheckCase{"background_max_255", {{"QualityBackgroundMax", Dword(255)}}, &R::QualityBackgroundMax, 255},
                    CheckCase{"yaw_max_46", {{"QualityYawMax", Dword(46)}}, &R::QualityYawMax, 5},
                    CheckCase{"yaw_max_45", {{"QualityYawMax", Dword(45)}}, &R::QualityYawMax, 45},
                    CheckCase{"roll_max_negative", {{"QualityRollMax", Dword(-1)}}, &R::QualityRollMax, 8},
                    CheckCase{"eye_distance_min_601", {{"QualityEyeDistanceMin", Dword(601)}}, &R::QualityEyeDistanceMin, 90},
                    CheckCase{"eye_distance_min_0", {{"QualityEyeDistanceMin", Dword(0)}}, &R::QualityEyeDistanceMin, 0},
                    CheckCase{"mouth_width_max_301", {{"QualityMouthWidthMax", Dword(301)}}, &R::QualityMouthWidthMax, 100},
                    CheckCase{"glare_max_101", {{"QualityGlareMax", Dword(101)}}, &R::QualityGlareMax, 3},
                    CheckCase{"quality_required_2", {{"QualityRequired", Dword(2)}}, &R::QualityRequired, 0},
                    CheckCase{"quality_required_on", {{"QualityRequired", Dword(1)}}, &R::QualityRequired, 1},
                    CheckCase{"quality_report_negative", {{"QualityReport", Dword(-1)}}, &R::QualityReport, 0},
                    CheckCase{"quality_report_on", {{"QualityReport", Dword(1)}}, &R::QualityReport, 1},
                    CheckCase{"ready_timeout_0", {{"ReadyTimeout", Dword(0)}}, &R::ReadyTimeout, 10},
                    CheckCase{"ready_timeout_121", {{"ReadyTimeout", Dword(121)}}, &R::ReadyTimeout, 10},
                    CheckCase{"ready_timeout_120", {{"ReadyTimeout", Dword(120)}}, &R::ReadyTimeout, 120},
                    CheckCase{"unchecked_kept", {{"Brightness", Dword(-300)}}, &R::Brightness, -300}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.label); });

// The stored 5 is out of range and is corrected to 1, and both rounds expect the same calls. This
// shows that the check comes before the choice between the flash and the live texts.
TEST_F(SettingsStore, FlashOnAsksForTheDistanceTextWithTheLevelAlreadyLoaded) {
  for (int stored : {1, 5}) {
    SCOPED_TRACE(stored);
    Provision({{"FlashCapture", Dword(stored)}, {"FlashIrisLevel", Dword(20)}, {"Sharpness", Dword(1)}});
    // Without the reset, the second round would start with Sharpness 1 left from the first, and
    // the expectation of 0 at the distance update would fail.
    record_ = SettingsRecord{};
    Load();
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"screen", "distance update", "text 1095 Flash Brightness",
                                                       "rotation 0", "push"}));
    // FlashIrisLevel comes before FlashCapture in the load order and Sharpness after it. The
    // copies show this: the stored 20 has arrived, while the stored 1 has not and the record still
    // holds its initial 0.
    EXPECT_EQ(window_.levelAtDistanceUpdate, 20);
    EXPECT_EQ(window_.sharpnessAtDistanceUpdate, 0) << "Sharpness comes after FlashCapture";
  }
}

TEST_F(SettingsStore, ControlsGetTheValuesRightAfterRotationAndBeforeTheCrop) {
  Provision({{"RotationAngle", Dword(2)}, {"Vertical_DPI", Dword(300)}, {"CropWidth", Dword(400)}});
  Load();
  // Index 3 follows from the sequence screen, distance, text, rotation, push. An extra call
  // earlier in the load would shift it.
  EXPECT_EQ(window_.calls[3], "rotation 2");
  EXPECT_EQ(window_.atPush.RotationAngle, 2);
  EXPECT_EQ(window_.atPush.Vertical_DPI, 300);
  // The stored 400 is not in the record yet at this point; 0 is what a new record holds.
  EXPECT_EQ(window_.atPush.CropWidth, 0) << "the crop values are read after the push";
  EXPECT_EQ(record_.CropWidth, 400);
}

// --- The crop step -------------------------------------------------------------------

struct CropCase {
  const char* label;
  // 0 is the unturned frame, while 1 and 2 are the two turned ones.
  int32_t rotation;
  // Matters for the defaults of a turned frame: 0 gives 468 x 624, while 1 and the unknown value 5
  // both give 480 x 600.
  int32_t interface;
  // Left empty, the value is not provisioned at all, so the load has to supply the default and
  // write it.
  std::optional<int64_t> storedWidth, storedHeight;
  // Expected record contents after loading. For a turned frame left and top are the preset -77,
  // meaning that the load did not touch them.
  int32_t width, height, left, top;

  friend void PrintTo(const CropCase& c, std::ostream* os) { *os << c.label; }
};

class LoadCrop : public SettingsStore, public testing::WithParamInterface<CropCase> {};

TEST_P(LoadCrop, GivesTheAreaAndOffsets) {
  const CropCase& c = GetParam();
  // Interface and rotation are provisioned each time because the crop defaults and limits depend
  // on them.
  std::vector<Stored> stored = {{"Interface", Dword(c.interface)}, {"RotationAngle", Dword(c.rotation)}};
  if (c.storedWidth) stored.emplace_back("CropWidth", Dword(*c.storedWidth));
  if (c.storedHeight) stored.emplace_back("CropHeight", Dword(*c.storedHeight));
  Provision(stored);
  record_.m_CropLeft = -77;  // the turned frame leaves the offsets to the layout
  record_.m_CropTop = -77;
  Load();
  EXPECT_EQ(record_.CropWidth, c.width);
  EXPECT_EQ(record_.CropHeight, c.height);
  EXPECT_EQ(record_.m_CropLeft, c.left);
  EXPECT_EQ(record_.m_CropTop, c.top);
  // A missing value is written with its default; a stored one is left as it was.
  EXPECT_EQ(LoadKeyData("CropWidth"), DwordBytes(c.storedWidth.value_or(c.width)));
  // The file and the record may differ: a stored height of 600 stays 600 in the file while the
  // record gets 480. Falling back to the expected height works because the defaults lie within the
  // limits and are not changed by them.
  EXPECT_EQ(LoadKeyData("CropHeight"), DwordBytes(c.storedHeight.value_or(c.height)));
}

// Unturned, the width is held to 100..640 and the height to 1..480; turned, to 100..480 and
// 1..640. The offsets follow the stored size, not the limited one: a width of 50 loads as 100, but
// left is (640 - 50) / 2 = 295. For INT32_MIN it is (640 + 2147483648) / 2 = 1073742144, a
// difference that needs more than 32 bits. An odd margin rounds down, so 601 gives 39 / 2 = 19,
// and a size beyond the frame gives offset 0.
INSTANTIATE_TEST_SUITE_P(
    Documented, LoadCrop,
    testing::Values(CropCase{"landscape_defaults", 0, 1, {}, {}, 624, 468, 8, 6},
                    CropCase{"landscape_defaults_law", 0, 0, {}, {}, 624, 468, 8, 6},
                    CropCase{"landscape_narrow", 0, 1, 50, 400, 100, 400, 295, 40},
                    CropCase{"landscape_too_wide", 0, 1, 700, 400, 640, 400, 0, 40},
                    CropCase{"landscape_too_high", 0, 1, 600, 600, 600, 480, 20, 0},
                    CropCase{"landscape_odd_margin_truncates", 0, 1, 601, 467, 601, 467, 19, 6},
                    CropCase{"landscape_extreme_values", 0, 1, INT32_MIN, INT32_MAX, 100, 480, 1073742144, 0},
                    CropCase{"landscape_flat_keeps_a_row", 0, 1, 400, 0, 400, 1, 120, 240},
                    CropCase{"turned_law_defaults", 1, 0, {}, {}, 468, 624, -77, -77},
                    CropCase{"turned_standard_defaults", 1, 1, {}, {}, 480, 600, -77, -77},
                    CropCase{"turned_270_standard_defaults", 2, 1, {}, {}, 480, 600, -77, -77},
                    CropCase{"turned_other_interface_is_standard", 1, 5, {}, {}, 480, 600, -77, -77},
                    CropCase{"turned_too_wide_and_high", 1, 0, 500, 700, 480, 640, -77, -77},
                    CropCase{"turned_narrow", 1, 0, 50, 100, 100, 100, -77, -77},
                    CropCase{"turned_negative_height_keeps_a_row", 2, 1, 300, -5, 300, 1, -77, -77},
                    CropCase{"turned_within", 1, 1, 420, 560, 420, 560, -77, -77}),
    [](const testing::TestParamInfo<CropCase>& i) { return std::string(i.param.label); });

// --- Chained defaults, corrections, texts, odd stored data -----------------------------

struct ChainCase {
  const char* label;
  Stored stored;           // the default value provisioned
  std::string missing;     // the value that takes it
  int32_t R::*member;
  int32_t loaded;          // after the check
  int32_t written;         // written back (before the check)

  friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.label; }
};

class LoadChain : public SettingsStore, public testing::WithParamInterface<ChainCase> {};

// A missing setting takes the Default... value just loaded from the file, not the fixed default
// from the table. The default must therefore be read before the setting that depends on it.
TEST_P(LoadChain, MissingValueTakesTheLoadedDefault) {
  const ChainCase& c = GetParam();
  Provision({c.stored});
  Load();
  EXPECT_EQ(record_.*c.member, c.loaded);
  // What goes into the file is the value before the range check, which is why loaded and written
  // are separate fields.
  EXPECT_EQ(LoadKeyData(c.missing), DwordBytes(c.written));
}

// The two "checked_after" cases show the order of steps. With DefaultSharpness 7 stored and
// Sharpness missing, Sharpness takes 7, 7 is written to the file, and the range check then sets
// the record to 2. In the other cases the default passes through unchanged, negative offsets
// included.
INSTANTIATE_TEST_SUITE_P(
    Documented, LoadChain,
    testing::Values(
        ChainCase{"chroma", {"DefaultChromaPreviewLevel", Dword(80)}, "ChromaLevel", &R::ChromaLevel, 80, 80},
        ChainCase{"flash_chroma", {"DefaultChromaFlashLevel", Dword(90)}, "FlashChromaLevel", &R::FlashChromaLevel,
                  90, 90},
        ChainCase{"sharpness", {"DefaultSharpness", Dword(1)}, "Sharpness", &R::Sharpness, 1, 1},
        ChainCase{"sharpness_checked_after", {"DefaultSharpness", Dword(7)}, "Sharpness", &R::Sharpness, 2, 7},
        ChainCase{"aperature_checked_after", {"DefaultAperature", Dword(9)}, "Aperature", &R::Aperature, 3, 9},
        ChainCase{"red_preview", {"DefaultRedPreviewOffset", Dword(-5)}, "RedPreviewOffset", &R::RedPreviewOffset,
                  -5, -5},
        ChainCase{"blue_preview", {"DefaultBluePreviewOffset", Dword(4)}, "BluePreviewOffset",
                  &R::BluePreviewOffset, 4, 4},
        ChainCase{"red_flash", {"DefaultRedFlashOffset", Dword(-3)}, "RedFlashOffset", &R::RedFlashOffset, -3, -3},
        ChainCase{"blue_flash", {"DefaultBlueFlashOffset", Dword(12)}, "BlueFlashOffset", &R::BlueFlashOffset, 12,
                  12}),
    [](const testing::TestParamInfo<ChainCase>& i) { return std::string(i.param.label); });

// The stored value has 32 bits but the member has 8, so the upper 24 bits are dropped and bit 7
// becomes the sign. 266 is 0x10a and loads as 10, 128 loads as -128, and 4294967286 is 0xfffffff6
// and loads as -10.
TEST_F(SettingsStore, CorrectionsKeepOnlyTheLowByte) {
  struct Case {
    uint32_t stored;
    int8_t loaded;
  };
  const Case cases[] = {{4294967286u, -10}, {266, 10}, {127, 127}, {128, -128}, {0xFFFFFF80u, -128}, {255, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each of the four gets a different number, so a value that lands in the wrong member is
    // noticed.
    Provision({{"RedLiveCorrection", Dword(c.stored)},
               {"BlueLiveCorrection", Dword(c.stored + 1)},
               {"RedFlashCorrection", Dword(c.stored + 2)},
               {"BlueFlashCorrection", Dword(c.stored + 3)}});
    Load();
    EXPECT_EQ(record_.RedLiveCorrection, c.loaded);
    // The sum is formed as int and must wrap like the stored byte: for 127 the neighbour is stored
    // as 128, and 127 + 1 has to become -128.
    EXPECT_EQ(record_.BlueLiveCorrection, static_cast<int8_t>(c.loaded + 1));
    EXPECT_EQ(record_.RedFlashCorrection, static_cast<int8_t>(c.loaded + 2));
    EXPECT_EQ(record_.BlueFlashCorrection, static_cast<int8_t>(c.loaded + 3));
  }
}

// With its terminating zero, a text of 254 characters takes 255 bytes, the longest that is still
// read. One character more and the text counts as missing: it is not cut short, but replaced by
// the default both in the record and in the file.
TEST_F(SettingsStore, TextsLongerThan254CharactersCountAsUnreadable) {
  struct Case {
    const char* name;
    size_t length;
    // The marker works because no case here has an empty text as its real expectation.
    std::string expected;  // "" = the stored text itself
  };
  const Case cases[] = {{"PassWord", 254, ""},
                        {"PassWord", 255, "None"},
                        {"Path", 300, kPictures},
                        {"JPG File Name", 254, ""},
                        {"JPG File Name", 255, kPictures + "Torvane PTZ Identity Camera"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length));
    // A run of plain letters needs no escaping in the file, so its length there is the length
    // under test.
    std::string text(c.length, 'x');
    Provision({{c.name, Text(text)}});
    record_ = SettingsRecord{};
    Load();
    std::string expected = c.expected.empty() ? text : c.expected;
    // Picks the member by name. Any name other than PassWord and Path falls through to
    // JPG_File_Name, so a case for another setting needs its own branch.
    std::string& member = std::string(c.name) == "PassWord" ? record_.PassWord
                          : std::string(c.name) == "Path"   ? record_.Path
                                                            : record_.JPG_File_Name;
    EXPECT_EQ(member, expected);
    EXPECT_EQ(LoadKeyData(c.name), TextBytes(expected)) << "an unreadable text is replaced by its default";
  }
}

// Stored data for a number that is not an ordinary dword, with the number it should load as and
// whether the default takes its place.
struct OddCase {
  const char* label;
  std::string data;  // as the file writes it
  int32_t loaded;
  bool replaced;  // counted as missing: the default is written over it

  friend void PrintTo(const OddCase& c, std::ostream* os) { *os << c.label; }
};

class LoadOddNumber : public SettingsStore, public testing::WithParamInterface<OddCase> {};

// What decides is the length of the data, not its type: up to four bytes are read as a number,
// lowest byte first, with absent bytes taken as zero. More than four bytes count as unreadable,
// and the default 64 is written instead.
TEST_P(LoadOddNumber, ReadsAnyFourBytesWhateverTheType) {
  const OddCase& c = GetParam();
  Provision({{"Interface", "dword:00000000"}, {"Contrast", c.data}});
  Load();
  EXPECT_EQ(record_.Contrast, c.loaded);
  const Value* v = StoredValue(kLoadPath, "Contrast");
  ASSERT_NE(v, nullptr);
  if (c.replaced) {
    // Replacing the value changes its type too, so a former text or binary value becomes a proper
    // dword.
    EXPECT_EQ(v->type, REG_DWORD);
    EXPECT_EQ(v->data, DwordBytes(64));
  } else {
    // Searching the raw text covers the type as well as the data, since the hex or quote form is
    // part of the line.
    EXPECT_NE(ReadRaw().find("\"Contrast\"=" + c.data + "\n"), std::string::npos) << "left as stored";
  }
}

// "1" as text is stored as the bytes 31 00 and so loads as 0x31, which is 49, not 1. The bytes 01
// 00 00 80 form 0x80000001, which is INT32_MIN + 1. The qword holds 10, which would fit into a
// number, but its eight bytes are too many and it is replaced. "12345" takes six bytes with its
// terminating zero.
INSTANTIATE_TEST_SUITE_P(
    Odd, LoadOddNumber,
    testing::Values(OddCase{"short_binary", "hex:0a,00", 10, false},
                    OddCase{"one_byte", "hex:05", 5, false},
                    OddCase{"empty_binary", "hex:", 0, false},
                    OddCase{"four_byte_binary", "hex:01,00,00,80", INT32_MIN + 1, false},
                    OddCase{"text_of_one_digit", "\"1\"", 0x31, false},
                    OddCase{"five_bytes", "hex:01,02,03,04,05", 64, true},
                    OddCase{"qword", "hex(b):0a,00,00,00,00,00,00,00", 64, true},
                    OddCase{"long_text", "\"12345\"", 64, true}),
    [](const testing::TestParamInfo<OddCase>& i) { return std::string(i.param.label); });

// --- Damaged or unusable storage at load --------------------------------------------------

TEST_F(SettingsStore, DamagedFileLoadsDefaultsAndIsKeptAside) {
  // The second text is valid up to a value that breaks off in the middle. Its readable Interface
  // of 0 must not be used either: the checks below expect the default 1, so a file with one
  // damaged line is given up as a whole.
  for (const std::string& damaged : {std::string("\x01\x02garbage\xff"), std::string(
                                        "Windows Registry Editor Version 5.00\n\n[" + kLoadPath +
                                        "]\n\"Interface\"=dword:00000000\n\"Top\"=dwor")}) {
    SCOPED_TRACE(damaged);
    // Clears the folder so that the copy set aside in the first round can't be taken for the one
    // from the second.
    fs::remove_all(file_.parent_path());
    messages_.clear();
    WriteRaw(damaged);
    record_ = SettingsRecord{};
    Load();
    EXPECT_EQ(record_.Interface, 1);
    EXPECT_EQ(record_.CropWidth, 624);
    ASSERT_EQ(FindKey(ReadDoc(), kLoadPath)->values.size(), 94u);
    bool kept = false;
    for (const auto& e : fs::directory_iterator(file_.parent_path())) {
      // The name continues after this prefix with a part the test doesn't know, so it looks
      // through the folder instead of opening a fixed name.
      if (e.path().filename().string().starts_with("registry.reg.bad-")) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        // The copy must hold the damaged bytes unchanged, so that whatever can still be read from
        // them is not lost.
        kept = s.str() == damaged;
      }
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(messages_.empty());
  }
}

TEST_F(SettingsStore, UnusableRegistryLocationStillGivesDefaults) {
  fs::create_directories(dir_);
  // A regular file stands where the path needs a folder, so the registry file can be neither
  // opened nor created.
  std::ofstream(dir_ / "plain-file") << "x";
  ::setenv("TORVANE_REGISTRY", (dir_ / "plain-file" / "registry.reg").c_str(), 1);
  Load();
  EXPECT_EQ(record_.Interface, 1);
  EXPECT_EQ(record_.Brightness, 124);
  EXPECT_EQ(record_.CropHeight, 468);
  // The window still gets its complete sequence of calls, so the program can start without any
  // storage.
  EXPECT_EQ(window_.calls.size(), 5u);
  // One message for the whole load, not one for each value that could not be written.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("plain-file"), std::string::npos) << messages_[0];
  // The result is 1 even though nothing was written, so the messages are what tells a failed save
  // apart.
  EXPECT_EQ(SaveSettings(record_, window_), 1);
  // The one message from the load, plus one each for the save key and the load key.
  EXPECT_EQ(messages_.size(), 3u) << "each key that could not be written is told";
}

TEST_F(SettingsStore, ReadOnlyFileLoadsWhatItHasAndWritesNothing) {
  Provision({{"Interface", Dword(0)}, {"Top", Dword(40)}});
  // Replaces the whole mode, leaving just the owner's read permission.
  fs::permissions(file_, fs::perms::owner_read);
  const std::string before = ReadRaw();
  Load();
  EXPECT_EQ(record_.Interface, 0);
  EXPECT_EQ(record_.Top, 40);
  // Brightness is not in the file. The default still reaches the record although it can't be
  // written back.
  EXPECT_EQ(record_.Brightness, 124);
  EXPECT_EQ(ReadRaw(), before);
  // The load wants to add its missing values and can't, which is told once. The save below adds
  // two more messages, one for each key.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("read-only"), std::string::npos) << messages_[0];

  EXPECT_EQ(SaveSettings(record_, window_), 1);
  EXPECT_EQ(ReadRaw(), before);
  EXPECT_EQ(messages_.size(), 3u);
}

// --- Save ----------------------------------------------------------------------------------

TEST_F(SettingsStore, SaveKeyHoldsExactlyTheListInOrder) {
  Load();
  // This float is saved as text under AutoCorrectionFactor, one of the three text values in the
  // list.
  record_.m_AutoGain = 0.125f;
  EXPECT_EQ(SaveSettings(record_, window_), 1);
  Document doc = ReadDoc();
  const auto* key = FindKey(doc, kSavePath);
  ASSERT_NE(key, nullptr);
  // Stops here on a different count, because the loop below uses the same index for both lists.
  ASSERT_EQ(key->values.size(), kSaveList.size());
  for (size_t i = 0; i < kSaveList.size(); ++i) {
    SCOPED_TRACE(kSaveList[i]);
    EXPECT_EQ(key->values[i].name, kSaveList[i]);
    bool text = kSaveList[i] == "AutoCorrectionFactor" || kSaveList[i] == "Path" || kSaveList[i] == "CameraDevice";
    EXPECT_EQ(key->values[i].type, text ? REG_SZ : REG_DWORD);
    if (!text) {
      // Also holds for the 8-bit corrections, which are widened to four bytes when they are saved.
      EXPECT_EQ(key->values[i].data.size(), 4u);
    }
  }
}

TEST_F(SettingsStore, SaveWritesTheWindowPlaceAndEachValueForm) {
  Load();
  // Set after loading, so that the place saved must come from the window at the time of saving and
  // not from the loaded Left and Top.
  window_.origin = {33, 44};
  record_.RedLiveCorrection = -10;
  record_.BlueFlashCorrection = 50;
  record_.m_PanReverse = 1;
  record_.m_TiltReverse = 0;
  record_.FlashDelay = 750;
  record_.Path = "/srv/badges/";
  SaveSettings(record_, window_);
  // Saving also changes the record: the window's current place is stored in Left and Top, not just
  // in the file.
  EXPECT_EQ(record_.Left, 33);
  EXPECT_EQ(record_.Top, 44);
  EXPECT_EQ(window_.calls.back(), "origin");

  // The 8-bit -10 is written with its sign extended, as 0xfffffff6 or 4294967286, so that reading
  // it as a 32-bit number gives -10 again. The gain was not set here, and its initial 0 is written
  // as "0".
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> expected = {
      {"Left", DwordBytes(33)},
      {"Top", DwordBytes(44)},
      {"RedLiveCorrection", DwordBytes(4294967286u)},
      {"BlueFlashCorrection", DwordBytes(50)},
      {"Pan Reverse", DwordBytes(1)},
      {"Tilt Reverse", DwordBytes(0)},
      {"FlashDelay", DwordBytes(750)},
      {"Path", TextBytes("/srv/badges/")},
      {"AutoCorrectionFactor", TextBytes("0")},
  };
  for (const auto& [name, data] : expected) {
    SCOPED_TRACE(name);
    const Value* v = StoredValue(kSavePath, name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->data, data);
  }
}

// %g gives at most six significant digits and drops trailing zeros. 1234567 is rounded to
// 1.23457e+06, because its exponent of 6 reaches the precision, while 100000 stays in plain form.
// At the small end 0.0001 is still plain and 0.00001 becomes 1e-05.
TEST_F(SettingsStore, AutoCorrectionFactorIsFormattedAsPercentG) {
  struct Case {
    float gain;
    const char* text;
  };
  const Case cases[] = {{0.0f, "0"},          {0.125f, "0.125"},         {1.5f, "1.5"},   {-2.25f, "-2.25"},
                        {0.1f, "0.1"},        {1234567.0f, "1.23457e+06"}, {1e-5f, "1e-05"}, {100000.0f, "100000"},
                        {0.0001f, "0.0001"}, {3.0f, "3"}};
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    record_.m_AutoGain = c.gain;
    SaveSettings(record_, window_);
    // Each round saves over the value from the round before, so a value that is not updated shows
    // up at the second case.
    const Value* v = StoredValue(kSavePath, "AutoCorrectionFactor");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->data, TextBytes(c.text));
  }
}

TEST_F(SettingsStore, WhatIsSavedIsWhatTheNextStartLoads) {
  // The settings here that a save doesn't write get values unlike their defaults, so the checks at
  // the end can tell a kept value from one that was reset. m_PanReverse starts at 0 and is later
  // saved as 1.
  Provision({{"PassWord", Text("desk")}, {"DefaultSharpness", Dword(1)}, {"Horizontal_DPI", Dword(300)},
             {"CalibrationError", Dword(42)}, {"m_PanReverse", Dword(0)}});
  Load();
  // Left and Top are expected to be 120 and 80 afterwards, although the test doesn't set them in
  // the record.
  window_.origin = {120, 80};
  record_.Interface = 0;
  record_.Zoom_Position = 1500;
  record_.ZoomAutoPosition = 1500;  // loaded but not saved: stays as provisioned
  record_.FlashIrisLevel = 25;
  record_.ZoomPreset = 3;
  record_.FlashCapture = 1;
  // The values chosen from here on differ from the defaults and pass the range checks. Otherwise
  // the next load would correct them, and the comparison would say nothing about saving.
  record_.Sharpness = 3;
  record_.ChromaLevel = 55;
  record_.Aperature = 4;
  record_.LiveCapture = 2;
  record_.m_PanReverse = 1;
  record_.m_TiltReverse = 1;
  record_.Lock_Zoom = 1;
  record_.BlueLiveCorrection = -42;
  record_.Capture_Type = 1;
  record_.Path = "/srv/badges/";
  record_.RotationAngle = 1;
  record_.CropWidth = 420;
  record_.CropHeight = 560;
  record_.ZoomPreset3 = 7000;
  record_.FramingGuide = 0;
  record_.FramingHeadMin = 65;
  record_.FramingHeadMax = 85;
  record_.FramingEyeMin = 55;
  record_.FramingEyeMax = 65;
  record_.FramingCentreTolerance = 3;
  record_.QualitySharpnessMin = 40;
  record_.QualityExposureMin = 60;
  record_.QualityExposureMax = 220;
  record_.QualityClippedMax = 2;
  record_.QualityReferenceMin = 95;
  record_.QualityIlluminationMax = 15;
  record_.QualityBackgroundMax = 12;
  record_.QualityRequired = 1;
  record_.QualityReport = 1;
  record_.PassWord = "changed in memory";  // nothing saves the password
  // Changed in memory only, like the password. The next start must still find the provisioned 1.
  record_.DefaultSharpness = 3;
  SaveSettings(record_, window_);

  // A fresh record and window play the next start of the program, so the file is the only way for
  // the values to get there.
  SettingsRecord next;
  FakeWindow w(&next);
  LoadSettings(next, w, kPictures);
  EXPECT_EQ(next.Left, 120);
  EXPECT_EQ(next.Top, 80);
  EXPECT_EQ(next.Interface, 0);
  EXPECT_EQ(next.Zoom_Position, 1500);
  EXPECT_EQ(next.FlashIrisLevel, 25);
  EXPECT_EQ(next.ZoomPreset, 3);
  EXPECT_EQ(next.FlashCapture, 1);
  EXPECT_EQ(next.Sharpness, 3);
  EXPECT_EQ(next.ChromaLevel, 55);
  EXPECT_EQ(next.Aperature, 4);
  EXPECT_EQ(next.LiveCapture, 2);
  EXPECT_EQ(next.m_PanReverse, 1);
  EXPECT_EQ(next.m_TiltReverse, 1);
  EXPECT_EQ(next.Lock_Zoom, 1);
  EXPECT_EQ(next.BlueLiveCorrection, -42);
  EXPECT_EQ(next.Capture_Type, 1);
  EXPECT_EQ(next.Path, "/srv/badges/");
  EXPECT_EQ(next.RotationAngle, 1);
  EXPECT_EQ(next.CropWidth, 420);
  EXPECT_EQ(next.CropHeight, 560);
  EXPECT_EQ(next.ZoomPreset3, 7000);
  EXPECT_EQ(next.FramingGuide, 0);
  EXPECT_EQ(next.FramingHeadMin, 65);
  EXPECT_EQ(next.FramingHeadMax, 85);
  EXPECT_EQ(next.FramingEyeMin, 55);
  EXPECT_EQ(next.FramingEyeMax, 65);
  EXPECT_EQ(next.FramingCentreTolerance, 3);
  EXPECT_EQ(next.QualitySharpnessMin, 40);
  EXPECT_EQ(next.QualityExposureMin, 60);
  EXPECT_EQ(next.QualityExposureMax, 220);
  EXPECT_EQ(next.QualityClippedMax, 2);
  EXPECT_EQ(next.QualityReferenceMin, 95);
  EXPECT_EQ(next.QualityIlluminationMax, 15);
  EXPECT_EQ(next.QualityBackgroundMax, 12);
  EXPECT_EQ(next.QualityRequired, 1);
  EXPECT_EQ(next.QualityReport, 1);
  // Loaded but never saved: as provisioned.
  EXPECT_EQ(next.PassWord, "desk");
  EXPECT_EQ(next.DefaultSharpness, 1);
  EXPECT_EQ(next.Horizontal_DPI, 300);
  EXPECT_EQ(next.CalibrationError, 42);
  // 0 is the default that the first load wrote into the file. The 1500 set in memory must not have
  // reached it.
  EXPECT_EQ(next.ZoomAutoPosition, 0);

  // The load key gets the loadable values under its own names only.
  Document doc = ReadDoc();
  const auto* load = FindKey(doc, kLoadPath);
  ASSERT_NE(load, nullptr);
  // These three names belong to the save key. The reversal of the pan is stored in the load key as
  // m_PanReverse, which is how the next start found it.
  EXPECT_EQ(FindValue(*load, "Pan Reverse"), nullptr);
  EXPECT_EQ(FindValue(*load, "FlashDelay"), nullptr);
  EXPECT_EQ(FindValue(*load, "AutoCorrectionFactor"), nullptr);
  // Still the 94 values from the load table, so the save updated existing values and added none.
  EXPECT_EQ(load->values.size(), 94u);
}

TEST_F(SettingsStore, SaveKeepsEverythingItDoesNotWrite) {
  // Another program's key in the same file, with one text and one binary value. Both must outlive
  // the load as well as the save.
  const std::string otherKey =
      "\n[HKEY_CURRENT_USER\\Software\\Badge Desk]\n\"Station\"=\"4\"\n\"Blob\"=hex:de,ad,be,ef\n";
  // "Operator Note" and "Expand" are not in the load table. They sit in the load key itself, so
  // that key has to be updated value by value and not written anew from the table.
  Provision({{"PassWord", Text("desk")}, {"Operator Note", Text("ask Sam")}, {"Expand", "hex(2):25,00,00,00"}},
            otherKey);
  Load();
  // Someone else edits the file while the station runs.
  WriteRaw(ReadRaw() + "\n[HKEY_CURRENT_USER\\Software\\Later]\n\"Added\"=dword:00000001\n");
  // Read again after the key was added, so the second edit builds on the first and doesn't undo
  // it.
  std::string edited = ReadRaw();
  size_t at = edited.find("\"PassWord\"=\"desk\"");
  ASSERT_NE(at, std::string::npos);
  // 17 is the length of the text being replaced: 10 characters for the quoted name, 1 for the
  // equals sign and 6 for the quoted desk.
  edited.replace(at, 17, "\"PassWord\"=\"desk2\"");
  WriteRaw(edited);

  // The record still holds the old password, and the file changed after it was loaded. The save
  // must start from the file as it is now, or both edits would be lost.
  SaveSettings(record_, window_);
  Document doc = ReadDoc();
  const auto* badge = FindKey(doc, "HKEY_CURRENT_USER\\Software\\Badge Desk");
  ASSERT_NE(badge, nullptr);
  ASSERT_EQ(badge->values.size(), 2u);
  EXPECT_EQ(badge->values[1].data, (std::vector<uint8_t>{0xde, 0xad, 0xbe, 0xef}));
  EXPECT_NE(FindKey(doc, "HKEY_CURRENT_USER\\Software\\Later"), nullptr);
  const auto* load = FindKey(doc, kLoadPath);
  ASSERT_NE(load, nullptr);
  // Finding desk2 shows that the save did not write the password from memory over the newer one.
  EXPECT_EQ(FindValue(*load, "PassWord")->data, TextBytes("desk2"));
  EXPECT_EQ(FindValue(*load, "Operator Note")->data, TextBytes("ask Sam"));
  // Type 2 is the expandable string type. Writing it back as an ordinary text would change how its
  // owner reads it.
  EXPECT_EQ(FindValue(*load, "Expand")->type, 2u);
}

// Two processes load and save settings while a third adds its own values to the same file. A
// process that read the file, let another write, and then wrote its older copy back would lose the
// other's values; the counts at the end would show it.
TEST_F(SettingsStore, ConcurrentStationsAndAnotherProgramLoseNothing) {
  // Creates the file with its full set of values first, so the children compete over updates and
  // not over the first creation.
  Load();
  constexpr int kRounds = 20;
  std::vector<pid_t> children;
  for (int child = 0; child < 3; ++child) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit. Returning would let it run the fixture's cleanup, which
    // deletes the shared folder, and then carry on with the remaining tests.
    if (pid == 0) {
      if (child < 2) {  // a station: load, change, save
        for (int r = 0; r < kRounds; ++r) {
          SettingsRecord mine;
          FakeWindow w(&mine);
          LoadSettings(mine, w, kPictures);
          // Gives each save a different window place, so that there is a real change to write each
          // time.
          w.origin = {child, r};
          SaveSettings(mine, w);
        }
      } else {  // another program keeping its own values beside ours
        for (int r = 0; r < kRounds; ++r) {
          platform::HKEY key{};
          platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, "Software\\Badge Desk", &key);
          uint32_t v = static_cast<uint32_t>(r);
          // A new name each round: a single lost write leaves fewer than 20 values, whereas
          // writing one name over and over would hide it.
          platform::RegSetValueEx(key, "Round" + std::to_string(r), REG_DWORD, &v, sizeof v);
          platform::RegCloseKey(key);
        }
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  // The file may be read only after all three children have finished, since the counts below
  // expect the final state.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Catches a child that crashed or was killed by a signal. Checks made inside a child would not
    // be seen by this process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Document doc = ReadDoc();
  ASSERT_NE(FindKey(doc, kLoadPath), nullptr);
  EXPECT_EQ(FindKey(doc, kLoadPath)->values.size(), 94u);
  ASSERT_NE(FindKey(doc, kSavePath), nullptr);
  EXPECT_EQ(FindKey(doc, kSavePath)->values.size(), kSaveList.size());
  const auto* badge = FindKey(doc, "HKEY_CURRENT_USER\\Software\\Badge Desk");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->values.size(), static_cast<size_t>(kRounds));
  // Covers the parent's own messages. After the fork each child has its own copy of the list, so
  // what is told there doesn't arrive here.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SettingsStore, SaveCreatesAMissingFolder) {
  // Two levels of folders are missing, so creating just the last one would not be enough.
  fs::path deep = dir_ / "a" / "b" / "registry.reg";
  ::setenv("TORVANE_REGISTRY", deep.c_str(), 1);
  // Saves without loading first: the record holds its initial values, and what is tested is that
  // the file comes into being.
  SaveSettings(record_, window_);
  EXPECT_TRUE(fs::exists(deep));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SettingsStore, FailedSaveIsToldOnStandardError) {
  Load();
  // Done after the load, so the file is complete and the save is the step that fails.
  fs::permissions(file_, fs::perms::owner_read);
  const std::string before = ReadRaw();
  // With no sink set, messages go to standard error. The fixture's sink would otherwise catch
  // them, and the captured text would be empty.
  platform::SetRegistryMessageSink(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveSettings(record_, window_), 1);
  std::string err = testing::internal::GetCapturedStderr();
  // A save writes two keys and tells of each one separately. The first message must also name the
  // file and the reason.
  EXPECT_NE(err.find("Torvane PTZ were not saved: " + file_.string() + " is read-only"), std::string::npos) << err;
  EXPECT_NE(err.find("Torvane PTZ Identity Camera were not saved"), std::string::npos) << err;
  EXPECT_EQ(ReadRaw(), before);
}


// A change on the sheet reaches the file at once, and only a change does:
// the keeper's every call costs a comparison, not a commit.
TEST_F(SettingsStore, TheKeeperWritesAChangeAtOnceAndNothingElse) {
  Load();
  settings::SettingsKeeper keeper(record_, window_);
  // Marks the record as it stands as already stored, which is what later calls of Changed()
  // compare against. The next call must therefore find nothing to do.
  keeper.Written();
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  EXPECT_FALSE(keeper.Changed());
  struct stat same {};
  ASSERT_EQ(::stat(file_.c_str(), &same), 0);
  EXPECT_EQ(before.st_ino, same.st_ino) << "nothing changed: the file is not replaced";

  record_.Capture_Type = 2;
  // Changed() does more than answer: when the record differs from what was last stored it saves it
  // and returns true. The file is read directly afterwards, with no call to SaveSettings in
  // between.
  EXPECT_TRUE(keeper.Changed());
  EXPECT_NE(ReadRaw().find("\"Capture Type\"=dword:00000002"), std::string::npos) << ReadRaw();
  // Writing makes the new state the one to compare with, so the same change is not saved a second
  // time.
  EXPECT_FALSE(keeper.Changed()) << "written once";
  // What the next start reads.
  SettingsRecord next;
  FakeWindow w(&next);
  LoadSettings(next, w, kPictures);
  // The raw search above would also be met by the save key. Loading again proves that the change
  // reached the load key as well.
  EXPECT_EQ(next.Capture_Type, 2);
}

}  // namespace
}  // namespace settings
