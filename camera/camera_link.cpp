// Connection and register requests.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "camera/camera_internal.h"

namespace cam_internal {
namespace {

// The one connection of the process. The handle is the open/closed state.
struct Link {
  // Null while the link is closed. CamOpen fills it and CamClose resets it, so a pointer taken
  // from Handle() must not be kept across a close.
  std::unique_ptr<platform::Device> device;
  CameraState state{};
};

Link& TheLink() {
  static Link link;
  return link;
}

CamTestHooks& Hooks() {
  static CamTestHooks hooks;
  return hooks;
}

void StoreLe16(uint8_t* out, uint16_t value) {
  // Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

void ReleaseDecoder(CameraState& s) {
  // The pointer is tested as well as the flag, so a decoder left behind by a create call that
  // reported failure is destroyed too.
  if (s.decoderCreated || s.decoder) JpegDestroyDecoder(&s.decoder);
  s.decoder = nullptr;
}

// Relies on CamOpen having just reset the state, because fields not named here keep what
// CameraState{} gave them. Nothing reaches the camera until CamProgramDefaults sends these values.
void SetDefaults(CameraSettings& c) {
  c.commandArg2 = 125;  // register 4
  c.reg5 = 125;
  c.command = 125;      // register 7
  c.commandArg = 125;   // register 26
  c.reg35 = 125;
  c.reg36 = 125;
  c.mode = 1;
  c.reg9 = 1;
  c.sizeMode = 1;
  c.reg2 = 1;
  c.windowScale = 1;
  c.quality = 75;
  c.outputFormat = CAM_FORMAT_RGB565;
  c.toneCurve = 70;
  c.reg37 = 256;
}

}  // namespace

CameraState& State() { return TheLink().state; }

platform::Device* Handle() { return TheLink().device.get(); }

// Fills eight bytes, one little-endian word per field. Writing 125 to register 5 puts 7D 00 05 00
// in bytes 4 to 7.
void EncodeHeader(const ControlRequest& header, uint8_t out[kHeaderSize]) {
  StoreLe16(out + 0, header.direction);
  StoreLe16(out + 2, header.request);
  StoreLe16(out + 4, header.value);
  StoreLe16(out + 6, header.reg);
}

bool Control(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t* returned) {
  platform::Device* device = Handle();
  if (!device) return false;
  uint32_t got = 0;
  bool ok = device->Control(IOCTL_CAM_CONTROL, in, inSize, out, outSize, &got);
  // Cut to outSize so that callers can use the count as a copy length. With no device the count is
  // not touched, which is why callers start it at 0.
  if (returned) *returned = got < outSize ? got : outSize;
  return ok;
}

int CamFindDevice(platform::DeviceProvider* provider, char16_t* path) {
  if (!provider) return 1;
  std::vector<std::u16string> found = provider->Interfaces(kCameraInterfaceGuid);
  if (found.empty()) return 1;
  const std::u16string& first = found.front();  // interface index 0 only
  // A cut path would name another file, so one that does not fit is not found.
  if (first.size() + 1 > kDevicePathUnits) return 1;
  std::memcpy(path, first.data(), first.size() * sizeof(char16_t));
  path[first.size()] = u'\0';
  return 0;
}

// Replaces the whole set of hooks; a hook left empty falls through to the real call.
void SetTestHooks(const CamTestHooks& hooks) { Hooks() = hooks; }

const CamTestHooks& TestHooks() { return Hooks(); }

int CreateDecoder(JpegDecoder** handle, int kind) {
  if (Hooks().createDecoder) return Hooks().createDecoder(handle, kind);
  return JpegCreateDecoder(handle, kind);
}

// Zero bytes are raised to one because malloc(0) may return null, which would look like a failure.
// Callers release the block with std::free, so a hook must return memory that std::free accepts.
void* Allocate(size_t bytes) {
  if (Hooks().allocate) return Hooks().allocate(bytes);
  return std::malloc(bytes == 0 ? 1 : bytes);
}

// Can be called repeatedly: freeing null does nothing, and each size is cleared with its pointer.
void FreeFrameBuffers() {
  CameraState& s = State();
  std::free(s.decodeBuffer);
  s.decodeBuffer = nullptr;
  s.decodeBufferSize = 0;
  std::free(s.compressedBuffer);
  s.compressedBuffer = nullptr;
  s.compressedBufferSize = 0;
}

}  // namespace cam_internal

using namespace cam_internal;

// The list macro expands to one case per code, so names and texts come from the same list and two
// codes with equal values would not compile.
const char* CamResultName(int code) {
  switch (code) {
#define CAM_RESULT_NAME(name, value, text) \
  case value:                              \
    return #name;
    CAM_RESULT_CODES(CAM_RESULT_NAME)
#undef CAM_RESULT_NAME
  }
  return "CAM_UNKNOWN";
}

const char* CamResultText(int code) {
  switch (code) {
#define CAM_RESULT_TEXT(name, value, text) \
  case value:                              \
    return text;
    CAM_RESULT_CODES(CAM_RESULT_TEXT)
#undef CAM_RESULT_TEXT
  }
  return "unknown result code";
}

// An open link returns 0 at once and keeps its settings. Later failures leave through CamClose,
// which undoes whatever was set up.
int CamOpen() {
  Link& link = TheLink();
  if (link.device) return 0;

  std::shared_ptr<platform::DeviceProvider> provider = platform::GetDeviceProvider();
  char16_t path[kDevicePathUnits];
  if (CamFindDevice(provider.get(), path) != 0) {
    CamClose();
    return 1;
  }
  link.device = provider->Open(std::u16string(path));
  if (!link.device) {
    CamClose();
    return 1;
  }

  CameraState& s = link.state;
  // Buffers and decoder must go before the assignment below, which overwrites their pointers and
  // would leak them.
  FreeFrameBuffers();
  ReleaseDecoder(s);
  s = CameraState{};

  // The block is taken only from a request the driver accepted, so a refusal
  // leaves it all zero.
  DeviceInfo info{};
  uint32_t returned = 0;
  if (link.device->Control(IOCTL_CAM_GET_INFO, nullptr, 0, info.bytes, kDeviceInfoSize,
                           &returned)) {
    s.info = info;
  }

  SetDefaults(s.settings);
  CamProgramDefaults();

  if (CreateDecoder(&s.decoder, kJpegYuyv422) == 0 && s.decoder) {
    s.decoderCreated = 1;
    return 0;
  }
  s.decoderCreated = 0;
  CamClose();
  return 1;
}

int CamClose() {
  Link& link = TheLink();
  CameraState& s = link.state;
  if (link.device) {
    // These writes need the device, so they come before the reset.
    SetStreaming(0);
    s.reg23 = 0;
    CamWriteRegister(23, 0);
    link.device.reset();
  }
  // Needed for the paths where no device was opened and SetStreaming was not called.
  FreeFrameBuffers();
  ReleaseDecoder(s);
  return 0;
}

// The value in *out is also an input: bytes the driver does not report keep their old content.
// With 0x1234 in *out and a single byte 0x56 returned, the result is 0x1256. A failed request
// leaves *out unchanged.
int CamReadRegister(int reg, uint16_t* out) {
  if (!IsOpen() || !out) return 1;
  uint8_t request[kHeaderSize];
  EncodeHeader({kDirectionFromCamera, kRequestRead, 0, static_cast<uint16_t>(reg)}, request);
  // Only the bytes the driver reports are taken, as a buffered request would.
  uint8_t reply[2] = {static_cast<uint8_t>(*out), static_cast<uint8_t>(*out >> 8)};
  uint8_t value[2] = {reply[0], reply[1]};
  uint32_t returned = 0;
  if (!Control(request, kHeaderSize, reply, sizeof reply, &returned)) return 1;
  // Control has cut the count to the two bytes of reply, so this copy stays inside value.
  std::memcpy(value, reply, returned);
  *out = static_cast<uint16_t>(value[0] | (value[1] << 8));
  return 0;
}

int CamWriteRegister(int reg, uint16_t value) {
  if (!IsOpen()) return 1;
  uint8_t request[kHeaderSize];
  EncodeHeader({kDirectionToCamera, kRequestWrite, value, static_cast<uint16_t>(reg)}, request);
  return Control(request, kHeaderSize, nullptr, 0, nullptr) ? 0 : 1;
}

// The table follows the header as payload and the header's value word stays 0. The caller must
// supply kTableSize readable bytes.
int CamWriteTable(int reg, const uint8_t* table256) {
  if (!IsOpen() || !table256) return 1;
  uint8_t request[kHeaderSize + kTableSize];
  EncodeHeader({kDirectionToCamera, kRequestWrite, 0, static_cast<uint16_t>(reg)}, request);
  std::memcpy(request + kHeaderSize, table256, kTableSize);
  return Control(request, sizeof request, nullptr, 0, nullptr) ? 0 : 1;
}
