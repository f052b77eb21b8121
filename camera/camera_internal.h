// Internals of the camera link shared by its source files and its tests.
#ifndef TORVANE_CAMERA_CAMERA_INTERNAL_H
#define TORVANE_CAMERA_CAMERA_INTERNAL_H

#include <cstddef>
#include <cstdint>

#include "camera/camera.h"
#include "jpeg/jpeg_decoder.h"

// The link's one state, zero-filled by CamOpen.
struct CameraState {
  uint16_t reg23;  // last value written to register 23
  CameraSettings settings;
  int decoderCreated;
  JpegDecoder* decoder;  // kind 1 (packed 4:2:2)
  uint32_t outputSize;     // bytes a frame read delivers, fixed when streaming starts
  uint32_t decodeSize;     // image width x height x 2
  uint32_t readSize;       // bytes asked of the driver per frame
  uint32_t lastReadCount;  // bytes the driver returned on the last frame read
  uint8_t* decodeBuffer;
  uint32_t decodeBufferSize;
  uint8_t* compressedBuffer;
  uint32_t compressedBufferSize;
  DeviceInfo info;
  // Geometry of the last start of streaming. Frames are converted in this
  // geometry, since the buffers were sized for it; a size changed while
  // streaming takes effect at the next start.
  uint16_t streamWidth;
  uint16_t streamHeight;
  bool streamTooLarge;  // the sizes above would not fit in 32 bits: frames cannot be read
};

namespace cam_internal {

// The 8-byte header that starts every control request: four little-endian
// 16-bit fields.
struct ControlRequest {
  uint16_t direction;  // kDirectionToCamera or kDirectionFromCamera
  uint16_t request;    // kRequestWrite or kRequestRead
  uint16_t value;      // the value written; 0 for reads and table writes
  uint16_t reg;        // register number
};
inline constexpr uint16_t kDirectionFromCamera = 0;
inline constexpr uint16_t kDirectionToCamera = 1;
inline constexpr uint16_t kRequestWrite = 0x60;
inline constexpr uint16_t kRequestRead = 0x61;
inline constexpr uint32_t kHeaderSize = 8;
inline constexpr uint32_t kTableSize = 256;

// Registers the link itself uses by number.
inline constexpr int kRegStreaming = 6;
inline constexpr int kRegToneTable = 13;
inline constexpr int kRegCompression = 10;
inline constexpr int kRegQuantTables = 25;

inline constexpr uint16_t kCompressionJpeg = 16;
inline constexpr uint16_t kCompressionRaw = 0;

// Path buffer of the enumeration, in UTF-16 code units with the terminator.
inline constexpr size_t kDevicePathUnits = 512;

CameraState& State();
platform::Device* Handle();  // nullptr while closed
inline bool IsOpen() { return Handle() != nullptr; }

void EncodeHeader(const ControlRequest& header, uint8_t out[kHeaderSize]);
// One control request; returned (may be null) gets the driver's claim, capped at outSize.
bool Control(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t* returned);

// Writes the first present interface's path with its terminator into path
// (kDevicePathUnits units). 0 found; 1 no provider, no interface, or a path
// that does not fit.
int CamFindDevice(platform::DeviceProvider* provider, char16_t* path);

// Tables.
extern const uint8_t ToneCurve1[256];
extern const uint8_t ToneCurve2[256];
extern const uint8_t ToneCurve3[256];
extern const uint8_t ToneCurve4[256];

// The 256-byte quantization payload for quality 0..100.
void BuildQuantPayload(int quality, uint8_t payload[256]);
// The lift function for lift 0..255 and input 0..255 (0..255).
int LiftLevel(int lift, int input);
// The tone table for lift and curve 0..255.
void BuildToneTable(int lift, int curve, uint8_t table[256]);

// Streaming on or off exactly as property 8 does it.
int SetStreaming(uint16_t on);
// Frees both frame buffers.
void FreeFrameBuffers();

// Seams for failures that cannot be provoked otherwise. nullptr members keep
// the real function. Tests only.
struct CamTestHooks {
  int (*createDecoder)(JpegDecoder** handle, int kind) = nullptr;
  void* (*allocate)(size_t bytes) = nullptr;
  bool scalarOnly = false;  // convert frames without the vector path
};
void SetTestHooks(const CamTestHooks& hooks);
const CamTestHooks& TestHooks();
int CreateDecoder(JpegDecoder** handle, int kind);
void* Allocate(size_t bytes);  // std::free releases it

}  // namespace cam_internal

#endif  // TORVANE_CAMERA_CAMERA_INTERNAL_H
