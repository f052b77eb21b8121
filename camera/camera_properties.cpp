// Properties by number: the link's own (0..127) and raw registers (256..511).
#include <array>
#include <cstdlib>
#include <cstring>

#include "camera/camera_internal.h"
#include "camera/camera_trace.h"

using namespace cam_internal;

namespace {

// Selects the branch CamGetPropertyImpl takes. Table slots that MakeTable does not fill keep kNone
// and are answered with CAM_NO_SUCH_PROPERTY.
enum class GetKind : uint8_t {
  kNone,      // no such property
  kWord,      // a word of CameraSettings
  kReg23,     // the register-23 shadow
  kLive,      // a register read now
  kInfoWord,  // a word of DeviceInfo
  kText,      // a DeviceInfo text, multibyte (UTF-8)
  kTextW,     // a DeviceInfo text, UTF-16
  kLastRead,  // bytes of the last frame read, 4 bytes
};

// Selects the branch CamSetPropertyImpl takes. Here kNone covers read-only properties as well as
// empty slots.
enum class SetKind : uint8_t {
  kNone,         // no such direction
  kStoreWrite,   // store the word, write the register
  kWriteOnly,    // write the register, store nothing
  kReg23,        // the register-23 shadow and register 23
  kToneLift,
  kToneCurve,
  kQuality,
  kStreaming,
  kCompressed,   // store only; used at the next start of streaming
  kOutputFormat,
  kSizeCode,
  kImageWidth,   // refused while streaming
  kSizeApplied,  // applied even while streaming, which is then reported
  kReg37,        // only while the mode word is 0
  kWindowScale,
};

using Word = uint16_t CameraSettings::*;

// MakeTable fills this by position, so the order of the members matters; members left off the end
// of an initializer keep the defaults given here.
struct Entry {
  GetKind get = GetKind::kNone;
  SetKind set = SetKind::kNone;
  Word word = nullptr;   // the stored word
  int reg = 0;           // the register read live or written
  size_t info = 0;       // offset in DeviceInfo
  Word limit = nullptr;  // the maximum a size is checked against
};

constexpr int kOwnCount = 49;  // 0..48; 49..127 do not exist

// Such a property is read back from the settings and not from the camera, so a read gives the last
// value set even if the driver refused the write.
constexpr Entry StoredRegister(Word word, int reg) {
  return {GetKind::kWord, SetKind::kStoreWrite, word, reg, 0, nullptr};
}

// Runs at compile time, so an index outside the array stops the build. Two assignments to one
// index would compile, and the later one would win.
constexpr std::array<Entry, kOwnCount> MakeTable() {
  using C = CameraSettings;
  std::array<Entry, kOwnCount> t{};
  t[PROP_REG1] = StoredRegister(&C::mode, 1);
  t[PROP_REG31] = StoredRegister(&C::reg31, 31);
  t[PROP_REG32] = StoredRegister(&C::reg32, 32);
  t[PROP_TONE_LIFT] = {GetKind::kWord, SetKind::kToneLift, &C::toneLift};
  t[PROP_REG48] = StoredRegister(&C::reg48, 48);
  // A read asks the camera while a write also keeps a copy in the settings, so the two can differ.
  // Register 26 further down works the same way.
  t[PROP_COMMAND_ARG2] = {GetKind::kLive, SetKind::kStoreWrite, &C::commandArg2, 4};
  t[PROP_REG5] = StoredRegister(&C::reg5, 5);
  t[PROP_STREAMING] = {GetKind::kWord, SetKind::kStreaming, &C::streaming};
  t[PROP_COMPRESSED] = {GetKind::kWord, SetKind::kCompressed, &C::compressed};
  t[PROP_QUALITY] = {GetKind::kWord, SetKind::kQuality, &C::quality};
  t[PROP_COMMAND] = StoredRegister(&C::command, 7);
  t[PROP_REG9] = StoredRegister(&C::reg9, 9);
  t[PROP_OUTPUT_FORMAT] = {GetKind::kWord, SetKind::kOutputFormat, &C::outputFormat};
  t[PROP_TONE_CURVE] = {GetKind::kWord, SetKind::kToneCurve, &C::toneCurve};
  // There is no stored word, so a write leaves no trace in the settings and a read has to go to
  // the camera.
  t[PROP_REG42] = {GetKind::kLive, SetKind::kWriteOnly, nullptr, 42};
  t[PROP_REG14] = {GetKind::kLive, SetKind::kNone, nullptr, 14};
  t[PROP_REG15] = StoredRegister(&C::reg15, 15);
  t[PROP_REG17] = StoredRegister(&C::reg17, 17);
  t[PROP_REG18] = StoredRegister(&C::reg18, 18);
  t[PROP_INFO_WORD1] = {GetKind::kInfoWord, SetKind::kNone, nullptr, 0, kDeviceInfoWord1Offset};
  t[PROP_INFO_TEXT1] = {GetKind::kText, SetKind::kNone, nullptr, 0, kDeviceInfoText1Offset};
  t[PROP_INFO_TEXT1_W] = {GetKind::kTextW, SetKind::kNone, nullptr, 0, kDeviceInfoText1Offset};
  t[PROP_REG19] = StoredRegister(&C::reg19, 19);
  t[PROP_REG20] = StoredRegister(&C::reg20, 20);
  t[PROP_REG23] = {GetKind::kReg23, SetKind::kReg23, nullptr, 23};
  t[PROP_INFO_WORD2] = {GetKind::kInfoWord, SetKind::kNone, nullptr, 0, kDeviceInfoWord2Offset};
  t[PROP_INFO_TEXT2] = {GetKind::kText, SetKind::kNone, nullptr, 0, kDeviceInfoText2Offset};
  t[PROP_INFO_TEXT2_W] = {GetKind::kTextW, SetKind::kNone, nullptr, 0, kDeviceInfoText2Offset};
  t[PROP_COMMAND_ARG] = {GetKind::kLive, SetKind::kStoreWrite, &C::commandArg, 26};
  t[PROP_SIZE_CODE] = {GetKind::kWord, SetKind::kSizeCode, &C::sizeMode};
  // The 0 only fills the info slot so that the limit lands in its own place.
  t[PROP_IMAGE_WIDTH] = {GetKind::kWord, SetKind::kImageWidth, &C::imageWidth, 29, 0, &C::maxWidth};
  t[PROP_IMAGE_HEIGHT] = {GetKind::kWord, SetKind::kSizeApplied, &C::imageHeight, 30, 0, &C::maxHeight};
  t[PROP_WINDOW_WIDTH] = {GetKind::kWord, SetKind::kSizeApplied, &C::windowWidth, 27, 0, &C::maxWidth};
  t[PROP_WINDOW_HEIGHT] = {GetKind::kWord, SetKind::kSizeApplied, &C::windowHeight, 28, 0, &C::maxHeight};
  // The three maxima have no set branch; CamProgramDefaults works them out from the camera when
  // the link opens.
  t[PROP_MAX_SIZE_CODE] = {GetKind::kWord, SetKind::kNone, &C::maxSizeCode};
  t[PROP_MAX_WIDTH] = {GetKind::kWord, SetKind::kNone, &C::maxWidth};
  t[PROP_MAX_HEIGHT] = {GetKind::kWord, SetKind::kNone, &C::maxHeight};
  t[PROP_REG35] = StoredRegister(&C::reg35, 35);
  t[PROP_INFO_TEXT3] = {GetKind::kText, SetKind::kNone, nullptr, 0, kDeviceInfoText3Offset};
  t[PROP_INFO_TEXT3_W] = {GetKind::kTextW, SetKind::kNone, nullptr, 0, kDeviceInfoText3Offset};
  t[PROP_REG36] = StoredRegister(&C::reg36, 36);
  t[PROP_REG37] = {GetKind::kLive, SetKind::kReg37, &C::reg37, 37};
  t[PROP_INFO_WORD0] = {GetKind::kInfoWord, SetKind::kNone, nullptr, 0, kDeviceInfoWord0Offset};
  t[PROP_REG8] = {GetKind::kLive, SetKind::kNone, nullptr, 8};
  t[PROP_REG16] = {GetKind::kLive, SetKind::kNone, nullptr, 16};
  t[PROP_REG2] = StoredRegister(&C::reg2, 2);
  t[PROP_WINDOW_SCALE] = {GetKind::kWord, SetKind::kWindowScale, &C::windowScale};
  t[PROP_LAST_READ_BYTES] = {GetKind::kLastRead, SetKind::kNone};
  return t;
}

constexpr std::array<Entry, kOwnCount> kProperties = MakeTable();

bool IsRawRegister(int number) { return number >= PROP_RAW_REGISTER && number <= PROP_RAW_REGISTER_LAST; }

// Writes single bytes, so the caller's buffer needs no alignment and the result does not depend on
// the host's byte order.
void PutLe16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

// The offset counts bytes, not units, and is not checked here: offset and offset + 1 must both lie
// inside the block.
uint16_t InfoUnit(const DeviceInfo& info, size_t offset) {
  return static_cast<uint16_t>(info.bytes[offset] | (info.bytes[offset + 1] << 8));
}

// Length in code units of a DeviceInfo text; a driver may fill all 256 units
// without a terminator, and the text then ends with the field.
size_t TextUnits(const DeviceInfo& info, size_t offset) {
  size_t n = 0;
  while (n < kDeviceInfoTextUnits && InfoUnit(info, offset + 2 * n) != 0) ++n;
  return n;
}

// UTF-16 text to UTF-8. Returns the byte count, or -1 for a lone surrogate.
// out holds at least 3 bytes per unit.
int ToUtf8(const DeviceInfo& info, size_t offset, size_t units, uint8_t* out) {
  int bytes = 0;
  for (size_t k = 0; k < units; ++k) {
    uint32_t cp = InfoUnit(info, offset + 2 * k);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // A high surrogate in the last unit has no partner to read.
      if (k + 1 >= units) return -1;
      uint32_t low = InfoUnit(info, offset + 2 * (k + 1));
      if (low < 0xDC00 || low > 0xDFFF) return -1;
      // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      // Steps over the low half, since the loop itself advances by a single unit.
      ++k;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      // A low half is consumed together with its high half above, so one met here stands alone.
      return -1;
    }
    if (cp < 0x80) {
      out[bytes++] = static_cast<uint8_t>(cp);
    } else if (cp < 0x800) {
      // Two bytes carry 5 + 6 bits: 0xE9 becomes C3 A9.
      out[bytes++] = static_cast<uint8_t>(0xC0 | (cp >> 6));
      out[bytes++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // Three bytes carry 4 + 6 + 6 bits: 0x20AC becomes E2 82 AC. This is the worst case per unit
      // and sets the size the caller must provide.
      out[bytes++] = static_cast<uint8_t>(0xE0 | (cp >> 12));
      out[bytes++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      out[bytes++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    } else {
      // Four bytes come from a pair of units, so they stay within three bytes per unit: 0x1F600
      // becomes F0 9F 98 80.
      out[bytes++] = static_cast<uint8_t>(0xF0 | (cp >> 18));
      out[bytes++] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
      out[bytes++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      out[bytes++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
    }
  }
  return bytes;
}

// The buffer has been zeroed (or is absent with size 0).
int GetText(size_t offset, uint8_t* out, uint32_t size, uint32_t* outLength) {
  const DeviceInfo& info = State().info;
  const size_t units = TextUnits(info, offset);
  // Sized for the worst case of three bytes per unit. No room is kept for a terminator because the
  // length travels separately.
  uint8_t text[kDeviceInfoTextUnits * 3];
  const int bytes = ToUtf8(info, offset, units, text);
  // Size 0 is a length query and works without a buffer.
  if (size == 0) {
    // The room a caller must offer, terminator included.
    if (outLength) *outLength = static_cast<uint32_t>((bytes < 0 ? units : bytes) + 1);
    return CAM_OK;
  }
  // UTF-8 text is refused rather than cut: five bytes of text need a size of at least 6. GetTextW
  // differs here and shortens the text.
  if (bytes < 0 || static_cast<uint32_t>(bytes) + 1 > size) return CAM_FAILED;
  // The terminator is not copied. It is already there because CamGetPropertyImpl cleared the
  // buffer, and the reported length counts it.
  std::memcpy(out, text, bytes);
  if (outLength) *outLength = static_cast<uint32_t>(bytes + 1);
  return CAM_OK;
}

// Copies the units as they lie in the block, low byte first, without checking surrogates. A cut
// text still returns CAM_OK, so a caller that needs all of it should ask for the length with size
// 0 first.
int GetTextW(size_t offset, uint8_t* out, uint32_t size, uint32_t* outLength) {
  const DeviceInfo& info = State().info;
  const uint32_t units = static_cast<uint32_t>(TextUnits(info, offset));
  // Bytes with the terminator included: three units need 8.
  const uint32_t needed = 2 * (units + 1);
  if (size == 0) {
    if (outLength) *outLength = needed;
    return CAM_OK;
  }
  if (size >= needed) {
    std::memcpy(out, info.bytes + offset, 2 * units);
    if (outLength) *outLength = needed;
  } else {
    // Cut to fit, keeping the last two bytes as the terminator.
    if (size >= 2) std::memcpy(out, info.bytes + offset, size - 2);
    // With size 8 and a text needing 12, six bytes of text are copied and 8 is reported.
    if (outLength) *outLength = size;
  }
  return CAM_OK;
}

// The reply is as wide as the caller's buffer, and the reported length is the driver's count
// rather than the buffer size. Raw numbers are dispatched before the common null check and
// clearing, so both are done here.
int GetRaw(int reg, uint8_t* out, uint32_t size, uint32_t* outLength) {
  if (!out && size > 0) return CAM_FAILED;
  if (size) std::memset(out, 0, size);
  uint8_t request[kHeaderSize];
  EncodeHeader({kDirectionFromCamera, kRequestRead, 0, static_cast<uint16_t>(reg)}, request);
  uint32_t returned = 0;
  if (!Control(request, kHeaderSize, out, size, &returned)) return CAM_FAILED;
  if (outLength) *outLength = returned;
  return CAM_OK;
}

// Up to two bytes travel in the header's value word; larger sizes travel as payload behind a
// header whose value word is 0. With size 2, 0x12345678 sends 0x5678; with size 3, the payload is
// 78 56 34.
int SetRaw(int reg, int value, uint32_t size) {
  if (size <= 2) {
    uint8_t request[kHeaderSize];
    const ControlRequest header = {kDirectionToCamera, kRequestWrite, static_cast<uint16_t>(value),
                                   static_cast<uint16_t>(reg)};
    EncodeHeader(header, request);
    return Control(request, kHeaderSize, nullptr, 0, nullptr) ? CAM_OK : CAM_FAILED;
  }
  // Without this test the sum below could wrap, and the allocation would be smaller than the bytes
  // written to it.
  if (size > UINT32_MAX - kHeaderSize) return CAM_VALUE_REFUSED;
  const uint32_t total = kHeaderSize + size;
  auto* request = static_cast<uint8_t*>(Allocate(total));
  if (!request) return CAM_FAILED;
  std::memset(request, 0, total);
  EncodeHeader({kDirectionToCamera, kRequestWrite, 0, static_cast<uint16_t>(reg)}, request);
  // The value's bytes, little-endian; an int has four, the rest stay zero.
  const uint32_t v = static_cast<uint32_t>(value);
  // The limit of four also keeps the shift below 32, beyond which it would be undefined.
  for (uint32_t i = 0; i < size && i < 4; ++i) request[kHeaderSize + i] = static_cast<uint8_t>(v >> (8 * i));
  const bool ok = Control(request, total, nullptr, 0, nullptr);
  std::free(request);
  return ok ? CAM_OK : CAM_FAILED;
}

// Sends what the settings hold, so callers update them first. Results are ignored and the settings
// stand even if a write is refused.
void WriteGeometry(const CameraSettings& c) {
  CamWriteRegister(29, c.imageWidth);
  CamWriteRegister(30, c.imageHeight);
  CamWriteRegister(27, c.windowWidth);
  CamWriteRegister(28, c.windowHeight);
}

int SelectSizeCode(CameraSettings& c, uint16_t code) {
  if (c.streaming) return CAM_NOT_ALLOWED;
  // A table size makes the window equal to the image, which is a scale of 1.
  c.windowScale = 1;
  for (const FrameSize& row : FrameSizeTable) {
    // A matching row larger than the camera's maximum is skipped like any other, and as no other
    // row has its code the call ends in a refusal. Code 8, 1024 by 768, is refused when the
    // maximum is 800 by 600.
    if (row.code != code || row.width > c.maxWidth || row.height > c.maxHeight) continue;
    c.imageWidth = c.windowWidth = static_cast<uint16_t>(row.width);
    c.imageHeight = c.windowHeight = static_cast<uint16_t>(row.height);
    WriteGeometry(c);
    return CAM_OK;
  }
  return CAM_VALUE_REFUSED;
}

// Makes the window a whole multiple of the image. With a 320 by 240 image and a 1280 by 1024
// maximum, 4 gives 1280 by 960 and is taken, while 5 gives a width of 1600 and is refused.
int SetWindowScale(CameraSettings& c, uint16_t k) {
  if (c.streaming) return CAM_NOT_ALLOWED;
  if (k == 0) return CAM_VALUE_REFUSED;
  // The product of two 16-bit values fits in 32 bits, so the comparison sees the true size. Once
  // it has passed, the casts to 16 bits lose nothing.
  const uint32_t width = uint32_t{c.imageWidth} * k;
  const uint32_t height = uint32_t{c.imageHeight} * k;
  if (width > c.maxWidth || height > c.maxHeight) return CAM_VALUE_REFUSED;
  c.windowWidth = static_cast<uint16_t>(width);
  c.windowHeight = static_cast<uint16_t>(height);
  c.windowScale = k;
  WriteGeometry(c);
  return CAM_OK;
}

}  // namespace

namespace cam_internal {

// Starting fixes the sizes of the stream from the current settings; stopping frees the frame
// buffers. Register results are not checked, so both paths return CAM_OK.
int SetStreaming(uint16_t on) {
  CameraState& s = State();
  CameraSettings& c = s.settings;
  // The value is kept as given, and any nonzero one counts as on: it blocks the setters that test
  // streaming, while the register receives 1.
  c.streaming = on;
  if (!on) {
    CamWriteRegister(kRegStreaming, 0);
    FreeFrameBuffers();
    return CAM_OK;
  }
  // The flag counts only when it is exactly 1, whereas the compressed output format selects JPEG
  // by itself.
  const bool compressedStream = c.outputFormat == CAM_FORMAT_COMPRESSED || c.compressed == 1;
  // The compression mode is written before streaming is switched on below; keep that order.
  CamWriteRegister(kRegCompression, compressedStream ? kCompressionJpeg : kCompressionRaw);
  // Taken in 64 bits because 65535 by 65535 pixels at three bytes each would overflow 32.
  const uint64_t pixels = uint64_t{c.imageWidth} * c.imageHeight;
  // Room for one frame: 640 by 480 is 307200 pixels, so 921600 bytes compressed or 614400 raw.
  const uint64_t readSize = pixels * (compressedStream ? 3 : 2);
  CamWriteRegister(kRegStreaming, 1);
  uint64_t outputSize = 0;
  switch (c.outputFormat) {
    case CAM_FORMAT_BGR24: outputSize = pixels * 3; break;
    case CAM_FORMAT_RGB565: outputSize = pixels * 2; break;
    case CAM_FORMAT_LUMA8: outputSize = pixels; break;
    // Reached for the compressed format, the one accepted format without a case of its own.
    default: outputSize = 0; break;
  }
  // Frames that cannot be counted in 32 bits cannot be read; such a stream
  // is started but every frame read fails.
  s.streamTooLarge = pixels * 3 > UINT32_MAX;
  // Three bytes per pixel is the largest of the sizes computed here, so this single test covers
  // the casts below.
  const bool fits = !s.streamTooLarge;
  // Copies, because the image height can still be set while streaming and must not alter the size
  // of the running stream.
  s.streamWidth = fits ? c.imageWidth : 0;
  s.streamHeight = fits ? c.imageHeight : 0;
  s.readSize = fits ? static_cast<uint32_t>(readSize) : 0;
  s.outputSize = fits ? static_cast<uint32_t>(outputSize) : 0;
  s.decodeSize = fits ? static_cast<uint32_t>(pixels * 2) : 0;
  return CAM_OK;
}

}  // namespace cam_internal

// The order of the checks shows in the result: raw registers go first, then numbers outside 0 to
// 127 are refused with the buffer untouched, while 49 to 127 are refused after it has been
// cleared.
static int CamGetPropertyImpl(int number, void* buffer, uint32_t size, uint32_t* outLength) {
  if (!IsOpen()) return CAM_FAILED;
  auto* out = static_cast<uint8_t*>(buffer);
  // The number goes into the request as it is, without subtracting 256.
  if (IsRawRegister(number)) return GetRaw(number, out, size, outLength);
  if (number < 0 || number > 127) return CAM_NO_SUCH_PROPERTY;
  if (!out && size > 0) return CAM_FAILED;
  if (size) std::memset(out, 0, size);
  if (number >= kOwnCount) return CAM_NO_SUCH_PROPERTY;

  const Entry& e = kProperties[number];
  const CameraState& s = State();
  uint16_t word = 0;
  switch (e.get) {
    case GetKind::kNone:
      return CAM_NO_SUCH_PROPERTY;
    case GetKind::kText:
      return GetText(e.info, out, size, outLength);
    case GetKind::kTextW:
      return GetTextW(e.info, out, size, outLength);
    case GetKind::kLastRead:
      if (size < 4) return CAM_BUFFER_TOO_SMALL;
      // The low word goes first, so the four bytes are one little-endian count: 614400, or
      // 0x00096000, is stored as 00 60 09 00.
      PutLe16(out, static_cast<uint16_t>(s.lastReadCount));
      PutLe16(out + 2, static_cast<uint16_t>(s.lastReadCount >> 16));
      if (outLength) *outLength = size;
      return CAM_OK;
    case GetKind::kWord:
      word = s.settings.*e.word;
      break;
    case GetKind::kReg23:
      word = s.reg23;
      break;
    case GetKind::kInfoWord:
      word = InfoUnit(s.info, e.info);
      break;
    case GetKind::kLive:
      // Tested before the read so that a buffer too small for the answer causes no request to the
      // camera.
      if (size < 2) return CAM_BUFFER_TOO_SMALL;
      CamReadRegister(e.reg, &word);  // a refused read reads as 0
      break;
  }
  // Words take two bytes; a smaller buffer would be overrun.
  if (size < 2) return CAM_BUFFER_TOO_SMALL;
  PutLe16(out, word);
  // Reports the whole buffer and not just the two bytes of the word; the rest was cleared above.
  if (outLength) *outLength = size;
  return CAM_OK;
}

// The size argument matters for raw registers alone; the numbered properties ignore it.
static int CamSetPropertyImpl(int number, int value, uint32_t size) {
  if (!IsOpen()) return CAM_FAILED;
  if (IsRawRegister(number)) return SetRaw(number, value, size);
  if (number < 0 || number >= kOwnCount) return CAM_NO_SUCH_PROPERTY;

  const Entry& e = kProperties[number];
  CameraState& s = State();
  CameraSettings& c = s.settings;
  // Values are cut to 16 bits before any check: 65537 acts as 1, and a quality of -1 becomes
  // 65535, which CamSendQuantTables then clamps to 100.
  const auto v = static_cast<uint16_t>(value);
  switch (e.set) {
    case SetKind::kNone:
      return CAM_NO_SUCH_PROPERTY;
    case SetKind::kStoreWrite:
      // Stored whether or not the camera takes the write, and CAM_OK is returned either way.
      c.*e.word = v;
      CamWriteRegister(e.reg, v);
      return CAM_OK;
    case SetKind::kWriteOnly:
      CamWriteRegister(e.reg, v);
      return CAM_OK;
    case SetKind::kReg23:
      s.reg23 = v;
      CamWriteRegister(e.reg, v);
      return CAM_OK;
    case SetKind::kToneLift:
      // The tone table depends on lift and curve together, so the half that is not being set comes
      // from the settings.
      return CamSendToneTable(v, c.toneCurve);
    case SetKind::kToneCurve:
      return CamSendToneTable(c.toneLift, v);
    case SetKind::kQuality:
      return CamSendQuantTables(v);
    case SetKind::kStreaming:
      return SetStreaming(v);
    case SetKind::kCompressed:
      c.compressed = v;
      return CAM_OK;
    case SetKind::kOutputFormat:
      // SetStreaming derives its output size from the stored format and relies on it being one of
      // these four.
      if (v != CAM_FORMAT_BGR24 && v != CAM_FORMAT_RGB565 && v != CAM_FORMAT_LUMA8 &&
          v != CAM_FORMAT_COMPRESSED) {
        return CAM_VALUE_REFUSED;
      }
      c.outputFormat = v;
      return CAM_OK;
    case SetKind::kSizeCode:
      return SelectSizeCode(c, v);
    case SetKind::kImageWidth:
      if (c.streaming) return CAM_NOT_ALLOWED;
      if (v > c.*e.limit) return CAM_VALUE_REFUSED;
      c.*e.word = v;
      // No row of FrameSizeTable has code 255, so the size code stops naming a table size once a
      // dimension is set by hand.
      c.sizeMode = 255;
      CamWriteRegister(e.reg, v);
      return CAM_OK;
    case SetKind::kSizeApplied:
      if (v > c.*e.limit) return CAM_VALUE_REFUSED;
      c.*e.word = v;
      c.sizeMode = 255;
      CamWriteRegister(e.reg, v);
      return c.streaming ? CAM_NOT_ALLOWED : CAM_OK;
    case SetKind::kReg37:
      if (c.mode != 0) return CAM_NOT_ALLOWED;
      c.*e.word = v;
      CamWriteRegister(e.reg, v);
      return CAM_OK;
    case SetKind::kWindowScale:
      return SetWindowScale(c, v);
  }
  // Every listed kind returns inside the switch, so this serves a value outside the enum.
  return CAM_NO_SUCH_PROPERTY;
}

// Tracing follows the call so that it can show the result and what was put in the buffer.
int CamGetProperty(int number, void* buffer, uint32_t size, uint32_t* outLength) {
  const int result = CamGetPropertyImpl(number, buffer, size, outLength);
  if (Tracing()) TraceGet(number, buffer, size, result);
  return result;
}

// CamProgramDefaults sends some registers through here, so those appear in the trace as well.
int CamSetProperty(int number, int value, uint32_t size) {
  const int result = CamSetPropertyImpl(number, value, size);
  if (Tracing()) TraceSet(number, value, result);
  return result;
}
