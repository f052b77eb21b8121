// The settings record of the main window and the two operations that move it
// to and from the registry: LoadSettings once at start-up, SaveSettings at
// close and whenever a host hides the window.
//
// Members carry the registry value names; a space in a name becomes '_'
// (`Lock Zoom` is Lock_Zoom). Values are read from the load key and missing
// ones are created there with their defaults. SaveSettings writes the save
// key, which a badge program may read, and the same values to the load key,
// so that the next start loads what was saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kLoadKey = "Software\\Torvane PTZ Identity Camera";
inline constexpr std::string_view kSaveKey = "Software\\Torvane PTZ";

// The load key's value that holds the administrator password (settings/password.h).
inline constexpr std::string_view kPasswordName = "PassWord";
// The value that remembers which V4L2 camera the desk uses; it belongs to
// this desk's camera, so an export leaves it out.
inline constexpr std::string_view kCameraDeviceName = "CameraDevice";

// Control 1095, the brightness group box, whose caption follows the flash choice.
inline constexpr int kBrightnessGroupId = 1095;

struct SettingsRecord {
  // Texts (narrow, at most 254 bytes when stored).
  std::string JPG_File_Name;
  std::string Path;  // ends in a separator
  std::string PassWord;  // "None" or empty: no password
  // The V4L2 camera's stable name (/dev/v4l/by-id/..., else "card@bus");
  // empty until one was opened.
  std::string CameraDevice;

  int32_t Interface = 0;  // 0 "Law Enforcement", 1 "Standard"
  int32_t PanSetting = 0;
  int32_t TiltSetting = 0;
  int32_t ZoomSetting = 0;
  int32_t ZoomPreset1 = 0;
  int32_t ZoomPreset2 = 0;
  int32_t ZoomPreset3 = 0;
  int32_t Zoom_Position = 0;
  int32_t AutoFocus = 0;
  int32_t DefaultSharpness = 0;
  int32_t DefaultRedPreviewOffset = 0;
  int32_t DefaultBluePreviewOffset = 0;
  int32_t DefaultRedFlashOffset = 0;
  int32_t DefaultBlueFlashOffset = 0;
  int32_t DefaultChromaPreviewLevel = 0;
  int32_t DefaultChromaFlashLevel = 0;
  int32_t DefaultAperature = 0;
  int32_t DefaultFlashDelay = 0;
  int32_t ChromaLevel = 0;
  int32_t FlashChromaLevel = 0;
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t FlashIrisLevel = 0;
  int32_t PreviewCapture = -1;
  int32_t ZoomPreset = -1;
  int32_t FlashCapture = -1;
  int32_t Sharpness = 0;
  int32_t RedPreviewOffset = 0;
  int32_t RedFlashOffset = 0;
  int32_t BluePreviewOffset = 0;
  int32_t BlueFlashOffset = 0;
  int32_t Brightness = 0;
  int32_t Contrast = 0;
  int32_t Aperature = 0;
  int32_t PTZSpeed = 0;
  int32_t CompressionLevel = 0;
  int32_t CropSelect = 0;
  int32_t LiveCapture = 0;
  int32_t ZoomAutoPosition = 0;
  int32_t AutoPositionEnabled = 0;
  int32_t CalibrationError = 0;
  int32_t m_PanReverse = 0;   // the setting `Pan Reverse`
  int32_t m_TiltReverse = 0;  // the setting `Tilt Reverse`
  int32_t XCenterOffset = 0;
  int32_t YCenterOffset = 0;
  int32_t Lock_Zoom = 0;
  int32_t Lock_Iris = 0;
  int32_t Auto_White = 0;
  int32_t Red_Lock_Gain = 0;
  int32_t Blue_Lock_Gain = 0;
  int32_t Flash_Color_Correction = 0;
  int8_t RedFlashCorrection = 0;
  int8_t BlueFlashCorrection = 0;
  int8_t RedLiveCorrection = 0;
  int8_t BlueLiveCorrection = 0;
  int32_t ColorCorrectionLock = 0;
  int32_t Capture_Type = 0;
  int32_t Compression_Factor = 0;
  int32_t Save_File_Type = 0;
  int32_t Horizontal_DPI = 0;
  int32_t Vertical_DPI = 0;
  int32_t RotationAngle = 0;  // 0 none, 1 = 90°, 2 = 270°
  int32_t CropWidth = 0;
  int32_t CropHeight = 0;

  // The framing guide and "Frame the face", in whole percent of the picture.
  int32_t FramingGuide = 1;  // 0 off, 1 the guide over the live picture
  int32_t FramingHeadMin = 70;
  int32_t FramingHeadMax = 80;
  int32_t FramingEyeMin = 50;  // eye line, from the bottom
  int32_t FramingEyeMax = 70;
  int32_t FramingCentreTolerance = 5;

  // The photograph's quality checks (quality/quality.h): their pass ranges in
  // whole units, and what the station does with the verdict.
  int32_t QualitySharpnessMin = 32;     // hundredths of the sharpness figure
  int32_t QualityExposureMin = 20;      // outer bounds on the face's mean grey level, 0..255
  int32_t QualityExposureMax = 250;
  int32_t QualityClippedMax = 5;        // % of the face black, and apart % burnt out
  int32_t QualityReferenceMin = 110;    // grey level the picture's brightest 2 % reach at least
  int32_t QualityIlluminationMax = 25;  // % one half of the face is darker than the other
  int32_t QualityBackgroundMax = 20;    // grey levels of spread around the head
  int32_t QualityEyesOpenMin = 20;      // hundredths: the less open eye's opening over its width
  int32_t QualityMouthOpenMax = 20;     // hundredths: the lips' gap over the mouth's width
  int32_t QualitySmileLiftMax = 5;      // hundredths of the eye distance the mouth's corners rise
  int32_t QualityMouthWidthMax = 100;   // hundredths of the eye distance
  int32_t QualityYawMax = 5;            // degrees either way
  int32_t QualityPitchMax = 5;
  int32_t QualityRollMax = 8;
  int32_t QualityEyeDistanceMin = 90;   // pixels between the eye centres on the photograph
  int32_t QualityGlareMax = 3;          // % of a lens area burnt out
  int32_t QualityRedEyeMax = 20;        // % of a pupil red, flash photographs
  int32_t QualityRequired = 0;          // 1: only save photographs that pass
  int32_t QualityReport = 0;            // 1: write a quality report beside each file
  int32_t ReadyTimeout = 10;            // seconds "When ready" waits for the subject before it gives up

  // Derived from the crop values, not stored: the picture area's offsets in the frame.
  int32_t m_CropLeft = 0;
  int32_t m_CropTop = 0;

  // Saved, never loaded. The flash delay starts at the value "Page Defaults"
  // gives it; the auto-positioning gain at 0 until a move computes one.
  int32_t FlashDelay = 500;
  float m_AutoGain = 0.0f;  // saved as the text AutoCorrectionFactor

  bool operator==(const SettingsRecord&) const = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct WindowOrigin {
  int left = 0;
  int top = 0;
};

// What LoadSettings and SaveSettings need of the main window. The window owns
// the record, so the calls that act on the window's data read it there.
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  // The screen size in pixels.
  virtual ScreenSize GetScreenSize() = 0;
  // Sets the text of a control (the brightness group box, 1095).
  virtual void SetControlText(int controlId, std::string_view text) = 0;
  // Recomputes the subject-distance text from FlashIrisLevel (flash on).
  virtual void UpdateDistanceText() = 0;
  // Sets the subject-distance text ("NA" with the flash off).
  virtual void SetDistanceText(std::string_view text) = 0;
  // Hands the rotation code to the preview window.
  virtual void SetPreviewRotation(int rotationAngle) = 0;
  // Copies the record's values into the window's bound controls.
  virtual void PushToControls() = 0;
  // The window's top-left corner on the screen, in pixels.
  virtual WindowOrigin GetWindowOrigin() = 0;
};

// The folder that stands for the original's "C:\": the user's XDG pictures
// folder (from user-dirs.dirs, else ~/Pictures), ending in '/'.
std::string DefaultPicturesFolder();

// Brings CropWidth and CropHeight into the frame for RotationAngle: width
// 100..640 and height 1..480 unrotated, width 100..480 and height 1..640
// turned. The load applies it, and so does every later change of the size.
void BringCropIntoRange(SettingsRecord& record);

// Loads every value from the load key (see the table in settings_store.cpp).
// Missing or unreadable values take their defaults, which are written back;
// the range checks are applied to the record only. The output paths default
// into picturesFolder (which must end in a separator).
void LoadSettings(SettingsRecord& record, SettingsWindow& window, const std::string& picturesFolder);
void LoadSettings(SettingsRecord& record, SettingsWindow& window);

// Takes Left and Top from the window, then writes the save list to the save
// key and the loadable ones of those values to the load key. Write failures
// are told on standard error by the registry and otherwise ignored; always
// returns 1.
int SaveSettings(SettingsRecord& record, SettingsWindow& window);

// ---- The load table for programs that move settings without the window
// (settings/settings_transfer.h). They see the same rows LoadSettings reads.

// The longest text the load reads (its buffer holds 254 bytes and a zero).
inline constexpr size_t kMaxTextBytes = 254;

enum class StoredKind : uint8_t { kText, kNumber, kSigned8 };

struct LoadedValue {
  std::string_view name;
  StoredKind kind = StoredKind::kNumber;
  size_t row = 0;  // its place in the load's order
};

// Every value LoadSettings reads from the load key, in its order, the password among them.
std::span<const LoadedValue> LoadedValues();

// The row of that name (any ASCII case, as the registry compares names); null when the load reads none.
const LoadedValue* FindLoadedValue(std::string_view name);

// The numbers the load takes as they are; it replaces or clamps the others.
struct KeptRange {
  int32_t lo = 0;
  int32_t hi = 0;
  // Top and Left: hi is only the most a number can be, as the real bound is
  // the desk's screen, which the load asks of the window.
  bool screenBound = false;
};

// For the crop the range follows the rotation (turned when rotationAngle is
// not 0), as BringCropIntoRange has it. Texts have no range.
KeptRange KeptNumbers(const LoadedValue& value, int32_t rotationAngle);

// What the load makes of a stored number: replaced or clamped by its check
// (the screen left out), the 8-bit ones cut to their low byte.
int32_t AsLoaded(const LoadedValue& value, int32_t stored, int32_t rotationAngle);

// How the load reads stored bytes, whatever their type: a number from at most
// 4 bytes, zero-extended; a text from at most kMaxTextBytes + 1 bytes, up to
// the first zero. Nothing when the load would take the default instead.
std::optional<int32_t> ReadStoredNumber(std::span<const uint8_t> data);
std::optional<std::string> ReadStoredText(std::span<const uint8_t> data);

}  // namespace settings
