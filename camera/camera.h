// Camera link: the one connection to the camera's driver.
//
// C-style functions over one process-wide connection: at most one camera is
// open per process and no camera object is passed around. Every function
// returns an int result code (CamResult), 0 on success, and never throws.
// All calls are made from one thread; nothing here is locked.
//
// What the link owns while open: the device handle, the frame decoder
// (created by CamOpen), and two frame buffers (allocated by the first frame
// read after streaming starts, freed when streaming stops). CamClose releases
// all of them; nothing stays allocated on a closed link.
#ifndef TORVANE_CAMERA_CAMERA_H
#define TORVANE_CAMERA_CAMERA_H

#include <cstddef>
#include <cstdint>

#include "platform/device.h"

// Result codes of every Cam* function: code, value, text.
#define CAM_RESULT_CODES(X)                                                                  \
  X(CAM_OK, 0, "done")                                                                       \
  X(CAM_FAILED, 1,                                                                           \
    "camera not open, driver request failed, no buffer given, no memory, or text "           \
    "conversion failed")                                                                     \
  X(CAM_NO_SUCH_PROPERTY, 3, "no such property (or no such direction for it)")               \
  X(CAM_VALUE_REFUSED, 5, "value not acceptable")                                            \
  X(CAM_NOT_ALLOWED, 7, "not allowed in the current state (streaming on, or mode not 0)")    \
  X(CAM_BUFFER_TOO_SMALL, 8, "buffer too small")

enum CamResult : int {
#define CAM_RESULT_ENUM(name, value, text) name = value,
  CAM_RESULT_CODES(CAM_RESULT_ENUM)
#undef CAM_RESULT_ENUM
};

// "CAM_OK", ... and the texts above; an unknown code gives "CAM_UNKNOWN" and
// "unknown result code".
const char* CamResultName(int code);
const char* CamResultText(int code);

// The driver's device-interface class and its two device-control codes.
inline constexpr platform::Guid kCameraInterfaceGuid = {
    0x84DC854A, 0x0A93, 0x4557, {0xBB, 0x17, 0x71, 0xAB, 0x4B, 0x1A, 0x0C, 0xB9}};
inline constexpr uint32_t IOCTL_CAM_CONTROL =
    platform::CtlCode(0x22, 0x800, platform::kMethodBuffered, platform::kFileReadWriteAccess);
inline constexpr uint32_t IOCTL_CAM_GET_INFO =
    platform::CtlCode(0x22, 0x801, platform::kMethodBuffered, platform::kFileReadWriteAccess);
static_assert(IOCTL_CAM_CONTROL == 0x22E000 && IOCTL_CAM_GET_INFO == 0x22E004);

// Property numbers. 0..127 are the link's own (unlisted ones do not exist);
// 256..511 pass through as camera register numbers.
enum CamProperty : int {
  PROP_REG1 = 1,
  PROP_REG31 = 2,
  PROP_REG32 = 3,
  PROP_TONE_LIFT = 4,
  PROP_REG48 = 5,
  PROP_COMMAND_ARG2 = 6,
  PROP_REG5 = 7,
  PROP_STREAMING = 8,
  PROP_COMPRESSED = 9,
  PROP_QUALITY = 10,
  PROP_COMMAND = 11,
  PROP_REG9 = 12,
  PROP_OUTPUT_FORMAT = 13,
  PROP_TONE_CURVE = 14,
  PROP_REG42 = 15,
  PROP_REG14 = 16,
  PROP_REG15 = 17,
  PROP_REG17 = 18,
  PROP_REG18 = 19,
  PROP_INFO_WORD1 = 20,
  PROP_INFO_TEXT1 = 21,
  PROP_INFO_TEXT1_W = 22,
  PROP_REG19 = 23,
  PROP_REG20 = 24,
  PROP_REG23 = 25,
  PROP_INFO_WORD2 = 26,
  PROP_INFO_TEXT2 = 27,
  PROP_INFO_TEXT2_W = 28,
  PROP_COMMAND_ARG = 29,
  PROP_SIZE_CODE = 30,
  PROP_IMAGE_WIDTH = 31,
  PROP_IMAGE_HEIGHT = 32,
  PROP_WINDOW_WIDTH = 33,
  PROP_WINDOW_HEIGHT = 34,
  PROP_MAX_SIZE_CODE = 35,
  PROP_MAX_WIDTH = 36,
  PROP_MAX_HEIGHT = 37,
  PROP_REG35 = 38,
  PROP_INFO_TEXT3 = 39,
  PROP_INFO_TEXT3_W = 40,
  PROP_REG36 = 41,
  PROP_REG37 = 42,
  PROP_INFO_WORD0 = 43,
  PROP_REG8 = 44,
  PROP_REG16 = 45,
  PROP_REG2 = 46,
  PROP_WINDOW_SCALE = 47,
  PROP_LAST_READ_BYTES = 48,
  PROP_RAW_REGISTER = 256,       // first register passed through
  PROP_RAW_REGISTER_LAST = 511,  // last register passed through
};

// Pixel formats a frame read delivers (PROP_OUTPUT_FORMAT). All but the
// compressed one are written bottom-up (the picture's top row last), no padding.
enum CamOutputFormat : int {
  CAM_FORMAT_BGR24 = 2,        // blue, green, red
  CAM_FORMAT_RGB565 = 4,       // little-endian words, red in the top 5 bits
  CAM_FORMAT_LUMA8 = 6,        // the Y byte of each pixel
  CAM_FORMAT_COMPRESSED = 11,  // the driver's bytes as sent
};

// The driver's information block, kept verbatim (little-endian words, texts
// of 256 UTF-16 code units, NUL-terminated when shorter).
inline constexpr size_t kDeviceInfoSize = 1542;
inline constexpr size_t kDeviceInfoWord0Offset = 0;
inline constexpr size_t kDeviceInfoWord1Offset = 2;
inline constexpr size_t kDeviceInfoText1Offset = 4;
inline constexpr size_t kDeviceInfoWord2Offset = 516;
inline constexpr size_t kDeviceInfoText2Offset = 518;
inline constexpr size_t kDeviceInfoText3Offset = 1030;
inline constexpr size_t kDeviceInfoTextUnits = 256;
struct DeviceInfo {
  uint8_t bytes[kDeviceInfoSize];
};
static_assert(sizeof(DeviceInfo) == kDeviceInfoSize);

// Register shadows and stream parameters: 33 unsigned 16-bit words, in order.
struct CameraSettings {
  uint16_t mode;          // register 1; register 37 is settable only while this is 0
  uint16_t reg31;
  uint16_t reg32;
  uint16_t toneLift;      // 0..255
  uint16_t reg48;
  uint16_t commandArg2;   // last value written to register 4
  uint16_t reg5;
  uint16_t streaming;     // 1 while the frame stream is on
  uint16_t compressed;    // 1: JPEG frames; otherwise raw
  uint16_t quality;       // 0..100
  uint16_t command;       // last command code written to register 7
  uint16_t reg9;
  uint16_t outputFormat;  // CamOutputFormat
  uint16_t toneCurve;     // 0..255
  uint16_t reg15;
  uint16_t reg17;
  uint16_t reg18;
  uint16_t reg19;
  uint16_t reg20;
  uint16_t commandArg;    // last value written to register 26
  uint16_t sizeMode;      // 255 once a size was set directly (properties 31..34)
  uint16_t imageWidth;    // register 29
  uint16_t imageHeight;   // register 30
  uint16_t windowWidth;   // register 27
  uint16_t windowHeight;  // register 28
  uint16_t maxSizeCode;   // largest frame-size code within the maximum size
  uint16_t maxWidth;      // register 33, read at open
  uint16_t maxHeight;     // register 34, read at open
  uint16_t reg35;
  uint16_t reg36;
  uint16_t reg37;
  uint16_t reg2;
  uint16_t windowScale;   // window size / image size
};
static_assert(sizeof(CameraSettings) == 33 * 2);

// Frame sizes the camera knows, searched front to back.
struct FrameSize {
  int code;
  int width;
  int height;
};
inline constexpr int kFrameSizeCount = 13;
extern const FrameSize FrameSizeTable[kFrameSizeCount];

// ---- Connection -------------------------------------------------------------

// Opens the first interface of kCameraInterfaceGuid offered by the installed
// device provider, reads the information block (a refusal leaves it zero),
// sets the defaults, programs the camera (CamProgramDefaults) and creates the
// frame decoder. Already open: 0 at once, nothing sent. Failure (no device,
// open refused, decoder not created): 1, the link left closed and empty.
int CamOpen();

// Stops streaming, writes 0 to register 23 and closes the handle (when open),
// then frees the frame buffers and the decoder. Always 0; on a closed link
// nothing is sent to the driver.
int CamClose();

// ---- Register requests (1 on a closed link or when the driver refuses) -------

// Reads a 16-bit register into *out; *out is unchanged unless the driver
// accepted the request.
int CamReadRegister(int reg, uint16_t* out);
// Writes the low 16 bits of value to a register.
int CamWriteRegister(int reg, uint16_t value);
// Writes a 256-byte table to a register (one 264-byte request).
int CamWriteTable(int reg, const uint8_t* table256);
// Clamps quality to 100, stores it, sends both quantization tables to register 25.
int CamSendQuantTables(int quality);
// Clamps lift and curve to 255, stores them, sends the tone table to register 13.
int CamSendToneTable(int lift, int curve);
// Reads the maximum size, then writes every register of the settings record
// in the camera's start-up order. Results of the single steps are not
// examined: 0 when open.
int CamProgramDefaults();

// ---- Properties ---------------------------------------------------------------

// Reads property `number` into buffer (size bytes). For 0..127 the first
// `size` bytes are zeroed first; word properties store a little-endian 16-bit
// value (size at least 2, else 8) and set *outLength (may be null) to size.
// Texts: size 0 asks for the needed length. 256..511: the register's bytes as
// the driver returns them, *outLength = their count.
int CamGetProperty(int number, void* buffer, uint32_t size, uint32_t* outLength);

// Sets property `number`. For 0..127 the low 16 bits of value are used and
// size is ignored. For 256..511 size 0..2 sends the value in the request
// header; larger sizes send the value's little-endian bytes (zero beyond the
// fourth) as payload.
int CamSetProperty(int number, int value, uint32_t size);

// ---- Frames -------------------------------------------------------------------

// Reads one frame and writes it to buffer in the current output format.
// Formats 2, 4, 6: the picture in the geometry streaming was started with;
// `size` must cover it (else 1, nothing read); *outBytes = bytes written.
// Format 11: at most `size` bytes of the driver's frame; *outBytes = bytes read.
// On any failure (closed link, driver read failed, no memory) the result is 1
// and, except for a failed format-11 read, the buffer is untouched.
int CamReadFrame(uint8_t* buffer, uint32_t size, uint32_t* outBytes);

#endif  // TORVANE_CAMERA_CAMERA_H
