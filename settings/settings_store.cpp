/*
 * Loads the settings record from the registry and saves it back, driven by two tables that tie
 * value names to record members. A load walks kLoadRows in order, fills in and writes back missing
 * values, checks the numbers and tells the window about some of them; the crop size comes last
 * because it depends on the rotation. A save walks kSaveRows twice, once for the save key and once
 * for the load key. The functions at the end expose the load table's names and limits, so that
 * other code can predict what a load would make of a stored number.
 */
#include "settings/settings_store.h"
#include "platform/text.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <span>

#include "platform/registry.h"
#include "platform/registry_file.h"

namespace settings {
namespace {

using R = SettingsRecord;

// Selects which member pointer of a LoadRow is in use and how the stored bytes are turned into it.
enum class Kind : uint8_t { Text, Number, Signed8 };
// Range uses the row's own limits, Top and Left use the screen size, and Crop leaves the value to
// LoadCrop.
enum class Check : uint8_t { None, Range, Top, Left, Crop };
// What the window must be told right after the row's value has been loaded.
enum class Hook : uint8_t { None, FlashCaption, Rotation };

// One loaded value: where it lives, what it defaults to, how it is checked.
struct LoadRow {
  std::string_view name;
  Kind kind = Kind::Number;
  // The row builders set one of these three pointers, the one that matches kind. The loader
  // follows it without a null test, so a row with a mismatched kind would dereference a null
  // member pointer.
  std::string R::*text = nullptr;
  int32_t R::*number = nullptr;
  int8_t R::*small = nullptr;
  std::string_view textDefault;
  bool textInPictures = false;  // the default sits in the pictures folder
  int32_t numberDefault = 0;
  // The row of that member must stand earlier in the table, or its value would not be loaded yet
  // when it is copied.
  int32_t R::*defaultFrom = nullptr;  // default is that member's loaded value
  Check check = Check::None;
  // Read for Check::Range alone; both limits are themselves allowed.
  int32_t lo = 0, hi = 0, replacement = 0;
  Hook hook = Hook::None;

  // Like the other modifiers, returns a changed copy, so that calls can be chained inside the
  // constexpr table.
  constexpr LoadRow From(int32_t R::*member) const {
    LoadRow r = *this;
    r.defaultFrom = member;
    return r;
  }
  // A value outside the limits becomes `outside`; it is not moved to the nearer limit. With
  // Range(0, 3, 2) a stored 7 loads as 2, not 3.
  constexpr LoadRow Range(int32_t low, int32_t high, int32_t outside) const {
    LoadRow r = *this;
    r.check = Check::Range;
    r.lo = low, r.hi = high, r.replacement = outside;
    return r;
  }
  constexpr LoadRow With(Check c) const {
    LoadRow r = *this;
    r.check = c;
    return r;
  }
  constexpr LoadRow Then(Hook h) const {
    LoadRow r = *this;
    r.hook = h;
    return r;
  }
};

// With inPictures the default is appended to the pictures folder, so an empty `def` stands for the
// folder itself.
constexpr LoadRow Text(std::string_view name, std::string R::*member, std::string_view def, bool inPictures) {
  LoadRow r;
  r.name = name;
  r.kind = Kind::Text;
  r.text = member;
  r.textDefault = def;
  r.textInPictures = inPictures;
  return r;
}

constexpr LoadRow Num(std::string_view name, int32_t R::*member, int32_t def = 0) {
  LoadRow r;
  r.name = name;
  r.kind = Kind::Number;
  r.number = member;
  r.numberDefault = def;
  return r;
}

// Takes no default, since the loader uses 0 when such a value is missing.
constexpr LoadRow Small(std::string_view name, int8_t R::*member) {
  LoadRow r;
  r.name = name;
  r.kind = Kind::Signed8;
  r.small = member;
  return r;
}

// The record in the order it is loaded. The crop values are read by the crop
// step after the others, as their defaults and checks depend on the rotation.
constexpr LoadRow kLoadRows[] = {
    Text("JPG File Name", &R::JPG_File_Name, "Torvane PTZ Identity Camera", true),
    Text("Path", &R::Path, "", true),
    Text(kPasswordName, &R::PassWord, "None", false),
    Text(kCameraDeviceName, &R::CameraDevice, "", false),
    Num("Interface", &R::Interface, 1),
    Num("PanSetting", &R::PanSetting),
    Num("TiltSetting", &R::TiltSetting),
    Num("ZoomSetting", &R::ZoomSetting),
    Num("ZoomPreset1", &R::ZoomPreset1),
    Num("ZoomPreset2", &R::ZoomPreset2),
    Num("ZoomPreset3", &R::ZoomPreset3),
    Num("Zoom Position", &R::Zoom_Position),
    Num("AutoFocus", &R::AutoFocus, 1),
    Num("DefaultSharpness", &R::DefaultSharpness, 2),
    Num("DefaultRedPreviewOffset", &R::DefaultRedPreviewOffset),
    Num("DefaultBluePreviewOffset", &R::DefaultBluePreviewOffset),
    Num("DefaultRedFlashOffset", &R::DefaultRedFlashOffset),
    Num("DefaultBlueFlashOffset", &R::DefaultBlueFlashOffset),
    Num("DefaultChromaPreviewLevel", &R::DefaultChromaPreviewLevel, 72),
    Num("DefaultChromaFlashLevel", &R::DefaultChromaFlashLevel, 74),
    Num("DefaultAperature", &R::DefaultAperature, 3),
    Num("DefaultFlashDelay", &R::DefaultFlashDelay, 500),
    Num("ChromaLevel", &R::ChromaLevel).From(&R::DefaultChromaPreviewLevel),
    Num("FlashChromaLevel", &R::FlashChromaLevel).From(&R::DefaultChromaFlashLevel),
    Num("Top", &R::Top).With(Check::Top),
    Num("Left", &R::Left).With(Check::Left),
    Num("FlashIrisLevel", &R::FlashIrisLevel, 17),
    Num("PreviewCapture", &R::PreviewCapture, 1).Range(0, 1, 1),
    Num("ZoomPreset", &R::ZoomPreset, 0).Range(0, 3, 2),
    Num("FlashCapture", &R::FlashCapture, 0).Range(0, 1, 1).Then(Hook::FlashCaption),
    Num("Sharpness", &R::Sharpness).From(&R::DefaultSharpness).Range(0, 3, 2),
    Num("RedPreviewOffset", &R::RedPreviewOffset).From(&R::DefaultRedPreviewOffset),
    Num("RedFlashOffset", &R::RedFlashOffset).From(&R::DefaultRedFlashOffset),
    Num("BluePreviewOffset", &R::BluePreviewOffset).From(&R::DefaultBluePreviewOffset),
    Num("BlueFlashOffset", &R::BlueFlashOffset).From(&R::DefaultBlueFlashOffset),
    Num("Brightness", &R::Brightness, 124),
    Num("Contrast", &R::Contrast, 64),
    Num("Aperature", &R::Aperature).From(&R::DefaultAperature).Range(0, 4, 3),
    Num("PTZSpeed", &R::PTZSpeed, 1),
    Num("CompressionLevel", &R::CompressionLevel, 75),
    Num("CropSelect", &R::CropSelect),
    Num("LiveCapture", &R::LiveCapture, 1).Range(0, 2, 1),
    Num("ZoomAutoPosition", &R::ZoomAutoPosition),
    Num("AutoPositionEnabled", &R::AutoPositionEnabled),
    Num("CalibrationError", &R::CalibrationError, 60),
    Num("m_PanReverse", &R::m_PanReverse),
    Num("m_TiltReverse", &R::m_TiltReverse),
    Num("XCenterOffset", &R::XCenterOffset),
    Num("YCenterOffset", &R::YCenterOffset),
    Num("Lock Zoom", &R::Lock_Zoom),
    Num("Lock Iris", &R::Lock_Iris),
    Num("Auto White", &R::Auto_White),
    Num("Red Lock Gain", &R::Red_Lock_Gain),
    Num("Blue Lock Gain", &R::Blue_Lock_Gain),
    Num("Flash Color Correction", &R::Flash_Color_Correction, 1),
    Small("RedFlashCorrection", &R::RedFlashCorrection),
    Small("BlueFlashCorrection", &R::BlueFlashCorrection),
    Small("RedLiveCorrection", &R::RedLiveCorrection),
    Small("BlueLiveCorrection", &R::BlueLiveCorrection),
    Num("ColorCorrectionLock", &R::ColorCorrectionLock),
    Num("Capture Type", &R::Capture_Type, 0).Range(0, 2, 0),
    Num("Compression Factor", &R::Compression_Factor, 10),
    Num("Save File Type", &R::Save_File_Type, 1),
    Num("Horizontal_DPI", &R::Horizontal_DPI, 96),
    Num("Vertical_DPI", &R::Vertical_DPI, 96),
    Num("FramingGuide", &R::FramingGuide, 1).Range(0, 1, 1),
    Num("FramingHeadMin", &R::FramingHeadMin, 70).Range(10, 100, 70),
    Num("FramingHeadMax", &R::FramingHeadMax, 80).Range(10, 100, 80),
    Num("FramingEyeMin", &R::FramingEyeMin, 50).Range(0, 100, 50),
    Num("FramingEyeMax", &R::FramingEyeMax, 70).Range(0, 100, 70),
    Num("FramingCentreTolerance", &R::FramingCentreTolerance, 5).Range(0, 50, 5),
    Num("QualitySharpnessMin", &R::QualitySharpnessMin, 32).Range(0, 500, 32),
    Num("QualityExposureMin", &R::QualityExposureMin, 20).Range(0, 255, 20),
    Num("QualityExposureMax", &R::QualityExposureMax, 250).Range(0, 255, 250),
    Num("QualityClippedMax", &R::QualityClippedMax, 5).Range(0, 100, 5),
    Num("QualityReferenceMin", &R::QualityReferenceMin, 110).Range(0, 255, 110),
    Num("QualityIlluminationMax", &R::QualityIlluminationMax, 25).Range(0, 100, 25),
    Num("QualityBackgroundMax", &R::QualityBackgroundMax, 20).Range(0, 255, 20),
    Num("QualityEyesOpenMin", &R::QualityEyesOpenMin, 20).Range(0, 100, 20),
    Num("QualityMouthOpenMax", &R::QualityMouthOpenMax, 20).Range(0, 100, 20),
    Num("QualitySmileLiftMax", &R::QualitySmileLiftMax, 5).Range(0, 100, 5),
    Num("QualityMouthWidthMax", &R::QualityMouthWidthMax, 100).Range(0, 300, 100),
    Num("QualityYawMax", &R::QualityYawMax, 5).Range(0, 45, 5),
    Num("QualityPitchMax", &R::QualityPitchMax, 5).Range(0, 45, 5),
    Num("QualityRollMax", &R::QualityRollMax, 8).Range(0, 45, 8),
    Num("QualityEyeDistanceMin", &R::QualityEyeDistanceMin, 90).Range(0, 600, 90),
    Num("QualityGlareMax", &R::QualityGlareMax, 3).Range(0, 100, 3),
    Num("QualityRedEyeMax", &R::QualityRedEyeMax, 20).Range(0, 100, 20),
    Num("QualityRequired", &R::QualityRequired, 0).Range(0, 1, 0),
    Num("QualityReport", &R::QualityReport, 0).Range(0, 1, 0),
    Num("ReadyTimeout", &R::ReadyTimeout, 10).Range(1, 120, 10),
    Num("RotationAngle", &R::RotationAngle).Then(Hook::Rotation),
    Num("CropWidth", &R::CropWidth).With(Check::Crop),
    Num("CropHeight", &R::CropHeight).With(Check::Crop),
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kLoadRows) == 94);

// Where a saved value comes from; AutoGain has no member pointer in its row, as the save reads
// m_AutoGain directly.
enum class Source : uint8_t { Number, Signed8, Text, AutoGain };

// One saved value. loadName is the load key's name for it ("" when the load
// never reads it, so it goes to the save key only).
struct SaveRow {
  std::string_view name;
  Source source = Source::Number;
  int32_t R::*number = nullptr;
  int8_t R::*small = nullptr;
  std::string R::*text = nullptr;
  // Differs from name where the two keys disagree: m_PanReverse is "Pan Reverse" in the save key
  // but "m_PanReverse" in the load key.
  std::string_view loadName;

  // An empty name keeps the row out of the load key, as for FlashDelay.
  constexpr SaveRow LoadedAs(std::string_view n) const {
    SaveRow r = *this;
    r.loadName = n;
    return r;
  }
};

// The three Save overloads are chosen by the member's type, so a table row cannot pair a member
// with the wrong source. Each starts with the same name for both keys.
constexpr SaveRow Save(std::string_view name, int32_t R::*member) {
  SaveRow r;
  r.name = name;
  r.source = Source::Number;
  r.number = member;
  r.loadName = name;
  return r;
}
constexpr SaveRow Save(std::string_view name, int8_t R::*member) {
  SaveRow r;
  r.name = name;
  r.source = Source::Signed8;
  r.small = member;
  r.loadName = name;
  return r;
}
constexpr SaveRow Save(std::string_view name, std::string R::*member) {
  SaveRow r;
  r.name = name;
  r.source = Source::Text;
  r.text = member;
  r.loadName = name;
  return r;
}

// The auto-positioning gain, saved as text and never loaded.
constexpr SaveRow SaveAutoGain(std::string_view name) {
  // loadName stays empty, which is what keeps the gain out of the load key.
  SaveRow r;
  r.name = name;
  r.source = Source::AutoGain;
  return r;
}

// Values without a row here, such as PassWord and "JPG File Name", are not touched by a save and
// keep what the load key holds. A new setting that must survive a restart after being changed
// needs a row in both tables, with loadName equal to the name in kLoadRows.
constexpr SaveRow kSaveRows[] = {
    Save("Zoom Position", &R::Zoom_Position),
    Save("Interface", &R::Interface),
    Save("CropWidth", &R::CropWidth),
    Save("CropHeight", &R::CropHeight),
    Save("AutoFocus", &R::AutoFocus),
    Save("FlashIrisLevel", &R::FlashIrisLevel),
    Save("Top", &R::Top),
    Save("Left", &R::Left),
    Save("FlashDelay", &R::FlashDelay).LoadedAs(""),
    Save("PreviewCapture", &R::PreviewCapture),
    Save("ZoomPreset", &R::ZoomPreset),
    Save("FlashCapture", &R::FlashCapture),
    Save("Sharpness", &R::Sharpness),
    Save("RedPreviewOffset", &R::RedPreviewOffset),
    Save("RedFlashOffset", &R::RedFlashOffset),
    Save("BluePreviewOffset", &R::BluePreviewOffset),
    Save("BlueFlashOffset", &R::BlueFlashOffset),
    Save("ChromaLevel", &R::ChromaLevel),
    Save("FlashChromaLevel", &R::FlashChromaLevel),
    Save("Brightness", &R::Brightness),
    Save("Contrast", &R::Contrast),
    Save("Aperature", &R::Aperature),
    Save("PTZSpeed", &R::PTZSpeed),
    Save("CompressionLevel", &R::CompressionLevel),
    Save("CropSelect", &R::CropSelect),
    Save("LiveCapture", &R::LiveCapture),
    SaveAutoGain("AutoCorrectionFactor"),
    Save("AutoPositionEnabled", &R::AutoPositionEnabled),
    Save("Pan Reverse", &R::m_PanReverse).LoadedAs("m_PanReverse"),
    Save("Tilt Reverse", &R::m_TiltReverse).LoadedAs("m_TiltReverse"),
    Save("XCenterOffset", &R::XCenterOffset),
    Save("YCenterOffset", &R::YCenterOffset),
    Save("Lock Zoom", &R::Lock_Zoom),
    Save("Lock Iris", &R::Lock_Iris),
    Save("RotationAngle", &R::RotationAngle),
    Save("Auto White", &R::Auto_White),
    Save("Red Lock Gain", &R::Red_Lock_Gain),
    Save("Blue Lock Gain", &R::Blue_Lock_Gain),
    Save("DefaultRedPreviewOffset", &R::DefaultRedPreviewOffset),
    Save("Flash Color Correction", &R::Flash_Color_Correction),
    Save("RedFlashCorrection", &R::RedFlashCorrection),
    Save("BlueFlashCorrection", &R::BlueFlashCorrection),
    Save("RedLiveCorrection", &R::RedLiveCorrection),
    Save("BlueLiveCorrection", &R::BlueLiveCorrection),
    Save("ColorCorrectionLock", &R::ColorCorrectionLock),
    Save("Capture Type", &R::Capture_Type),
    Save("Compression Factor", &R::Compression_Factor),
    Save("Path", &R::Path),
    Save(kCameraDeviceName, &R::CameraDevice),
    Save("Save File Type", &R::Save_File_Type),
    Save("TiltSetting", &R::TiltSetting),
    Save("PanSetting", &R::PanSetting),
    Save("ZoomSetting", &R::ZoomSetting),
    Save("ZoomPreset1", &R::ZoomPreset1),
    Save("ZoomPreset2", &R::ZoomPreset2),
    Save("ZoomPreset3", &R::ZoomPreset3),
    Save("FramingGuide", &R::FramingGuide),
    Save("FramingHeadMin", &R::FramingHeadMin),
    Save("FramingHeadMax", &R::FramingHeadMax),
    Save("FramingEyeMin", &R::FramingEyeMin),
    Save("FramingEyeMax", &R::FramingEyeMax),
    Save("FramingCentreTolerance", &R::FramingCentreTolerance),
    Save("QualitySharpnessMin", &R::QualitySharpnessMin),
    Save("QualityExposureMin", &R::QualityExposureMin),
    Save("QualityExposureMax", &R::QualityExposureMax),
    Save("QualityClippedMax", &R::QualityClippedMax),
    Save("QualityReferenceMin", &R::QualityReferenceMin),
    Save("QualityIlluminationMax", &R::QualityIlluminationMax),
    Save("QualityBackgroundMax", &R::QualityBackgroundMax),
    Save("QualityEyesOpenMin", &R::QualityEyesOpenMin),
    Save("QualityMouthOpenMax", &R::QualityMouthOpenMax),
    Save("QualitySmileLiftMax", &R::QualitySmileLiftMax),
    Save("QualityMouthWidthMax", &R::QualityMouthWidthMax),
    Save("QualityYawMax", &R::QualityYawMax),
    Save("QualityPitchMax", &R::QualityPitchMax),
    Save("QualityRollMax", &R::QualityRollMax),
    Save("QualityEyeDistanceMin", &R::QualityEyeDistanceMin),
    Save("QualityGlareMax", &R::QualityGlareMax),
    Save("QualityRedEyeMax", &R::QualityRedEyeMax),
    Save("QualityRequired", &R::QualityRequired),
    Save("QualityReport", &R::QualityReport),
    Save("ReadyTimeout", &R::ReadyTimeout),
};
// Guards this table's length in the same way as the load table's.
static_assert(std::size(kSaveRows) == 82);

// A key of the registry that may have failed to open: then every read fails
// and every write is dropped (the registry has already said why).
class Key {
 public:
  explicit Key(std::string_view path) {
    // The result is remembered instead of reported, so callers can read and write without testing
    // whether the key opened.
    open_ = platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, path, &handle_) == platform::kRegSuccess;
  }
  // A copy would close the same handle a second time.
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (open_) platform::RegCloseKey(handle_);
  }

  // Leaves *out alone on failure, so the caller decides on the default. The stored type is not
  // asked for; the length alone decides whether the data can be a number.
  bool ReadNumber(std::string_view name, int32_t* out) const {
    uint8_t buf[4];
    uint32_t size = sizeof buf;
    if (!open_ || platform::RegQueryValueEx(handle_, name, nullptr, buf, &size) != platform::kRegSuccess) {
      return false;
    }
    const std::optional<int32_t> v = ReadStoredNumber(std::span(buf, size));
    if (v) *out = *v;
    return v.has_value();
  }

  bool ReadText(std::string_view name, std::string* out) const {
    // One byte more than the longest text, for its terminator.
    uint8_t buf[kMaxTextBytes + 1];
    uint32_t size = sizeof buf;
    if (!open_ || platform::RegQueryValueEx(handle_, name, nullptr, buf, &size) != platform::kRegSuccess) {
      return false;
    }
    std::optional<std::string> v = ReadStoredText(std::span(buf, size));
    if (v) *out = std::move(*v);
    return v.has_value();
  }

  void WriteNumber(std::string_view name, int32_t value) {
    // Shifting the unsigned form makes the byte order independent of the machine, lowest byte
    // first: -2 is stored as FE FF FF FF.
    auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    if (open_) platform::RegSetValueEx(handle_, name, platform::REG_DWORD, bytes, sizeof bytes);
  }

  void WriteText(std::string_view name, const std::string& value) {
    if (open_) {
      // The size includes the terminator.
      platform::RegSetValueEx(handle_, name, platform::REG_SZ, value.c_str(),
                              static_cast<uint32_t>(value.size() + 1));
    }
  }

 private:
  platform::HKEY handle_{};
  bool open_ = false;
};

// Corrects a loaded number in place. Crop rows pass through unchanged, because their limits need
// the rotation.
void ApplyCheck(const LoadRow& row, int32_t& v, ScreenSize screen) {
  switch (row.check) {
    case Check::Range:
      if (v < row.lo || v > row.hi) v = row.replacement;
      break;
    case Check::Top:
      // A negative top becomes 2, and one beyond the screen is put 2 above its lower edge: on a
      // screen 1080 high, 1200 becomes 1078. A top equal to the height is kept.
      if (v < 0) {
        v = 2;
      } else if (v > screen.height) {
        v = screen.height - 2;
      }
      break;
    case Check::Left:
      // The same for the left edge, but with 0 and a distance of 10: on a screen 1920 wide, 2500
      // becomes 1910.
      if (v < 0) {
        v = 0;
      } else if (v > screen.width) {
        v = screen.width - 10;
      }
      break;
    case Check::None:
    case Check::Crop:
      break;
  }
}

// Runs at the row's place in the load, so the window may rely on the rows above it but not on
// those below.
void RunHook(Hook hook, SettingsRecord& r, SettingsWindow& window) {
  switch (hook) {
    case Hook::FlashCaption:
      // FlashCapture has passed its range check by now, so it is 0 or 1 here.
      if (r.FlashCapture == 1) {
        window.UpdateDistanceText();
        window.SetControlText(kBrightnessGroupId, QT_TRANSLATE_NOOP("MainWindow", "Flash Brightness"));
      } else {
        window.SetDistanceText("NA");
        window.SetControlText(kBrightnessGroupId, "Live Brightness");
      }
      break;
    case Hook::Rotation:
      // RotationAngle stands after the other rows except the crop ones, so the controls are filled
      // from values that are already loaded.
      window.SetPreviewRotation(r.RotationAngle);
      window.PushToControls();
      break;
    case Hook::None:
      break;
  }
}

// Half the margin left by a picture area in a frame dimension, truncating
// toward zero; computed wide so that no stored value can overflow it.
int32_t Margin(int32_t frame, int32_t size) {
  // 640 and 624 give 8; an oversized 645 gives -5 / 2 = -2. The 64-bit difference matters for a
  // large negative size, which would overflow 32 bits before the halving.
  return static_cast<int32_t>((static_cast<int64_t>(frame) - size) / 2);
}

}  // namespace

namespace {

// The limits follow the frame of 640 by 480, whose sides change places when it is turned. The
// lower limits, 100 for the width and 1 for the height, stay the same.
KeptRange CropRange(bool width, bool turned) {
  if (width) return {100, turned ? 480 : 640};
  return {1, turned ? 640 : 480};
}

}  // namespace

// Any angle other than 0 counts as turned. A crop of 624 by 468 is kept upright, but turned its
// width drops to 480 while its height stays 468. The margins m_CropLeft and m_CropTop are not
// recomputed here.
void BringCropIntoRange(SettingsRecord& r) {
  const bool turned = r.RotationAngle != 0;
  const KeptRange w = CropRange(true, turned), h = CropRange(false, turned);
  r.CropWidth = std::clamp<int32_t>(r.CropWidth, w.lo, w.hi);
  r.CropHeight = std::clamp<int32_t>(r.CropHeight, h.lo, h.hi);
}

namespace {

// Needs RotationAngle and Interface already loaded, since they choose the limits and the defaults.
// Missing sizes are written back to the key like other defaults.
void LoadCrop(SettingsRecord& r, Key& key) {
  bool haveWidth = key.ReadNumber("CropWidth", &r.CropWidth);
  if (r.RotationAngle == 0) {
    if (haveWidth) {
      r.m_CropLeft = Margin(640, r.CropWidth);
    } else {
      // The default width and its margin belong together: (640 - 624) / 2 = 8. Change one and the
      // other must follow.
      r.CropWidth = 624;
      r.m_CropLeft = 8;
      key.WriteNumber("CropWidth", r.CropWidth);
    }
    if (key.ReadNumber("CropHeight", &r.CropHeight)) {
      r.m_CropTop = Margin(480, r.CropHeight);
    } else {
      // Likewise for the height: (480 - 468) / 2 = 6.
      r.CropHeight = 468;
      r.m_CropTop = 6;
      key.WriteNumber("CropHeight", r.CropHeight);
    }
    // A size beyond the frame would give a negative margin: a width of 800 gives -80. These tests
    // must come before the clamp, which brings the size down to the frame and would hide the case.
    if (r.CropWidth > 640) r.m_CropLeft = 0;
    if (r.CropHeight > 480) r.m_CropTop = 0;
    BringCropIntoRange(r);
    return;
  }
  // Turned frame. Any Interface other than 0 is the standard layout, as the window treats it.
  const bool lawEnforcement = r.Interface == 0;
  // When turned, the defaults depend on the layout: 468 by 624 for Interface 0 and 480 by 600 for
  // the others. This path leaves the margins as they were.
  if (!haveWidth) {
    r.CropWidth = lawEnforcement ? 468 : 480;
    key.WriteNumber("CropWidth", r.CropWidth);
  }
  if (!key.ReadNumber("CropHeight", &r.CropHeight)) {
    r.CropHeight = lawEnforcement ? 624 : 600;
    key.WriteNumber("CropHeight", r.CropHeight);
  }
  BringCropIntoRange(r);
}

// Prefers HOME and falls back on the user database; empty when neither names a folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  // getpwuid_r also returns 0 when the user has no entry, and then leaves `found` null. pw_dir
  // points into buf, so it is copied into the returned string before buf goes away.
  if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return "";
}

// XDG_PICTURES_DIR from user-dirs.dirs: "$HOME/..." or an absolute path.
std::string PicturesFromUserDirs(const std::string& home) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored in favour of .config in the home folder.
  std::string config = (xdg != nullptr && xdg[0] == '/') ? std::string(xdg) : home + "/.config";
  // If the file cannot be opened, the first getline fails and the result is empty.
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  // The first line with a usable value wins; one with some other relative path is passed over and
  // the search goes on.
  while (std::getline(in, line)) {
    std::string_view v(line);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    // Commented lines start with '#' and so drop out here.
    if (!v.starts_with(kKey)) continue;
    v.remove_prefix(kKey.size());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    // The size test keeps a lone quote, which is both first and last character, from making size -
    // 2 wrap around.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // What follows must be a slash or nothing, so that "$HOMES/x" is not taken for the home
    // folder. With home "/home/u", "$HOME/Bilder" becomes "/home/u/Bilder".
    if (v.starts_with("$HOME") && (v.size() == 5 || v[5] == '/')) return home + std::string(v.substr(5));
    if (v.starts_with('/')) return std::string(v);
  }
  return "";
}

}  // namespace

// Falls back on "Pictures" in the home folder; empty when no home folder is known either.
std::string DefaultPicturesFolder() {
  std::string home = HomeFolder();
  std::string folder = PicturesFromUserDirs(home);
  if (folder.empty()) {
    if (home.empty()) return "";
    folder = home + "/Pictures";
  }
  // The loader appends file names directly to this folder, so without the slash the last folder's
  // name and the file name would run together.
  if (folder.back() != '/') folder += '/';
  return folder;
}

void LoadSettings(SettingsRecord& r, SettingsWindow& window) { LoadSettings(r, window, DefaultPicturesFolder()); }

// Loads row by row in table order, which matters twice: defaults may copy members loaded earlier,
// and hooks let the window see the record as filled so far. If the key cannot be opened, every
// value takes its default and the write-backs are dropped.
void LoadSettings(SettingsRecord& r, SettingsWindow& window, const std::string& picturesFolder) {
  const ScreenSize screen = window.GetScreenSize();
  Key key(kLoadKey);
  for (const LoadRow& row : kLoadRows) {
    // These rows are in the table for its lookup functions; LoadCrop reads their values.
    if (row.check == Check::Crop) continue;
    switch (row.kind) {
      case Kind::Text: {
        std::string& member = r.*row.text;
        if (!key.ReadText(row.name, &member)) {
          member = (row.textInPictures ? picturesFolder : std::string()) + std::string(row.textDefault);
          // Writing the default back leaves the key with an entry for each value that was read, so
          // the next load finds it there.
          key.WriteText(row.name, member);
        }
        break;
      }
      case Kind::Number: {
        int32_t& member = r.*row.number;
        if (!key.ReadNumber(row.name, &member)) {
          // A missing ChromaLevel copies DefaultChromaPreviewLevel, which is the stored value if
          // there was one and otherwise 72.
          member = row.defaultFrom != nullptr ? r.*row.defaultFrom : row.numberDefault;
          key.WriteNumber(row.name, member);
        }
        // Checked after the write-back, so a corrected value lives in the record alone, and the
        // key keeps the old number until the next save.
        ApplyCheck(row, member, screen);
        break;
      }
      case Kind::Signed8: {
        // Read through a local because the member holds one byte and ReadNumber fills four. A
        // stored FE FF FF FF ends up as -2, and 300 (0x12C) as 44.
        int32_t stored = 0;
        if (!key.ReadNumber(row.name, &stored)) {
          stored = 0;
          key.WriteNumber(row.name, stored);
        }
        // Only the low byte carries the value.
        r.*row.small = static_cast<int8_t>(static_cast<uint8_t>(stored & 0xFF));
        break;
      }
    }
    RunHook(row.hook, r, window);
  }
  // Must follow the loop, which has loaded the rotation and the layout by now.
  LoadCrop(r, key);
}

// Changes the record as well as storing it: the window's current position replaces Left and Top
// first, so both keys get the place where the window is now. The result is 1 in every case and
// says nothing about failed writes.
int SaveSettings(SettingsRecord& r, SettingsWindow& window) {
  const WindowOrigin origin = window.GetWindowOrigin();
  r.Left = origin.left;
  r.Top = origin.top;

  // The save key keeps its own names for a host program that may read it; the
  // load key gets the same values under the names the next start reads.
  for (bool toLoadKey : {false, true}) {
    // Each pass has its own Key, which is closed before the next pass opens the other one.
    Key key(toLoadKey ? kLoadKey : kSaveKey);
    for (const SaveRow& row : kSaveRows) {
      // Skips FlashDelay and the automatic gain, which a load does not read.
      if (toLoadKey && row.loadName.empty()) continue;
      std::string_view name = toLoadKey ? row.loadName : row.name;
      switch (row.source) {
        case Source::Number:
          key.WriteNumber(name, r.*row.number);
          break;
        case Source::Signed8:
          key.WriteNumber(name, r.*row.small);  // sign-extended; the load keeps the low byte
          break;
        case Source::Text:
          key.WriteText(name, r.*row.text);
          break;
        case Source::AutoGain: {
          // "%g" without the locale's decimal comma.
          char buf[32];
          // Six significant digits: 0.125 gives "0.125" and 1234567 gives "1.23457e+06".
          auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(r.m_AutoGain),
                                   std::chars_format::general, 6);
          // to_chars writes no terminator, so the end pointer has to bound the text.
          key.WriteText(name, std::string(buf, res.ptr));
          break;
        }
      }
    }
  }
  return 1;
}

namespace {

// The public view of kLoadRows, built at compile time in the same order. Each entry carries its
// row's index, by which KeptNumbers and AsLoaded find the limits again.
constexpr auto kLoadedValues = [] {
  std::array<LoadedValue, std::size(kLoadRows)> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    const LoadRow& row = kLoadRows[i];
    const StoredKind kind = row.kind == Kind::Text     ? StoredKind::kText
                            : row.kind == Kind::Number ? StoredKind::kNumber
                                                       : StoredKind::kSigned8;
    values[i] = LoadedValue{row.name, kind, i};
  }
  return values;
}();

}  // namespace

// The span refers to static data and stays valid for the whole run.
std::span<const LoadedValue> LoadedValues() { return kLoadedValues; }

// Compares names by the registry file's own rule instead of plain equality. Null when the load
// reads no value of that name, as for "Pan Reverse", which belongs to the save key.
const LoadedValue* FindLoadedValue(std::string_view name) {
  for (const LoadedValue& v : kLoadedValues) {
    if (platform::regfile::SameName(v.name, name)) return &v;
  }
  return nullptr;
}

// The numbers a load would leave unchanged, taken from the same row and the same crop limits that
// the load uses. `value` must come from LoadedValues or FindLoadedValue, because its row is used
// as an index without a check.
KeptRange KeptNumbers(const LoadedValue& value, int32_t rotationAngle) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  const LoadRow& row = kLoadRows[value.row];
  if (row.kind == Kind::Signed8) return {std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()};
  switch (row.check) {
    case Check::Range:
      return {row.lo, row.hi};
    case Check::Top:
    case Check::Left:
      // The upper limit depends on the screen, which is not known here, so the largest number
      // stands in its place.
      return {0, kMax, true};
    case Check::Crop:
      // The member pointer tells the two crop rows apart.
      return CropRange(row.number == &R::CropWidth, rotationAngle != 0);
    case Check::None:
      break;
  }
  return {kMin, kMax};
}

// What a load would make of `stored`, without touching the registry or the window. The crop sizes
// depend on the rotation: a CropWidth of 700 gives 640 at angle 0 and 480 at any other.
int32_t AsLoaded(const LoadedValue& value, int32_t stored, int32_t rotationAngle) {
  const LoadRow& row = kLoadRows[value.row];
  if (row.kind == Kind::Signed8) return static_cast<int8_t>(static_cast<uint8_t>(stored & 0xFF));
  if (row.check == Check::Crop) {
    const KeptRange range = KeptNumbers(value, rotationAngle);
    return std::clamp(stored, range.lo, range.hi);
  }
  // A screen no window position reaches, so only the lower bounds act.
  constexpr ScreenSize kAnyScreen{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  // Works on the by-value parameter, so the caller's number stays as it was. FramingHeadMin stored
  // as 5 comes out as 70, its replacement.
  ApplyCheck(row, stored, kAnyScreen);
  return stored;
}

// Reads the lowest byte first and accepts fewer than four bytes, taking the absent ones as zero:
// 2C 01 gives 300, and no data gives 0.
std::optional<int32_t> ReadStoredNumber(std::span<const uint8_t> data) {
  // Longer data is refused rather than cut; the loader then treats the value as missing. The limit
  // also keeps the shift below at 24 bits or less.
  if (data.size() > 4) return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 0; i < data.size(); ++i) v |= static_cast<uint32_t>(data[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

std::optional<std::string> ReadStoredText(std::span<const uint8_t> data) {
  // The same limit as the buffer in Key::ReadText: the longest text plus its terminator.
  if (data.size() > kMaxTextBytes + 1) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(data.data());
  // Stops at the first zero byte or at the end of the data, so text stored without a terminator is
  // read correctly too.
  return std::string(text, ::strnlen(text, data.size()));
}

}  // namespace settings
