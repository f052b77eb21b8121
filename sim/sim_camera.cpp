// The simulated camera's driver face: information block, register requests,
// the controller behind register 7, and frame reads paced by the clock.
#include "sim/sim_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "sim/sim_internal.h"

namespace sim {
namespace {

using namespace internal;

// The driver's codes and request header (little-endian 16-bit words:
// direction, request, value, register).
constexpr uint32_t kControlCode = 0x22E000;
constexpr uint32_t kInfoCode = 0x22E004;
constexpr platform::Guid kCameraGuid = {
    0x84DC854A, 0x0A93, 0x4557, {0xBB, 0x17, 0x71, 0xAB, 0x4B, 0x1A, 0x0C, 0xB9}};
constexpr uint16_t kDirectionIn = 0, kDirectionOut = 1;
constexpr uint16_t kRequestWrite = 0x60, kRequestRead = 0x61;
constexpr size_t kInfoSize = 1542;
constexpr size_t kTableSize = 256;

// Registers with a meaning to the camera.
enum : int {
  kRegArg2 = 4,
  kRegStream = 6,
  kRegCommand = 7,
  kRegCompression = 10,
  kRegTone = 13,
  kRegQuant = 25,
  kRegArg = 26,
  kRegWindowWidth = 27,
  kRegWindowHeight = 28,
  kRegImageWidth = 29,
  kRegImageHeight = 30,
  kRegMaxWidth = 33,
  kRegMaxHeight = 34,
};

// Motor speeds in controller units per second: slow, medium, fast.
constexpr double kPanTiltSpeed[3] = {60, 200, 600};
constexpr double kZoomSpeed[3] = {1000, 2500, 5000};
constexpr double kPanTiltMoveSpeed = 800;
constexpr double kZoomMoveSpeed = 5000;
constexpr int kStepUnits = 8;
constexpr int kPanLimit = 4000;
constexpr int kTiltLimit = 1500;

// Light: the room is a little warm, the flash a little blue. A white-balance
// gain of 160 is unity; automatic white balance picks the gains that make
// grey grey under the light of the moment.
constexpr std::array<double, 3> kRoomLight = {0.90, 1.0, 1.08};
constexpr std::array<double, 3> kFlashLight = {0.76, 1.0, 1.03};
constexpr double kUnityGain = 160.0;
constexpr double kExposureStep = 1.2599;  // a third of a stop
constexpr int kExposureLimit = 9;
constexpr int kManualIrisStart = -2;  // manual iris starts a little closed
constexpr int kFocusDepth = 500;      // zoom travel a fixed focus tolerates
constexpr int kSoftest = 144;         // sharpness code of the softest picture

uint16_t AutoGain(double light) { return static_cast<uint16_t>(std::lround(kUnityGain / light)); }

std::u16string ToU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string ModelName(int code) {
  switch (code) {
    case 2: return "Pantilt Mk1";
    case 8:
    case 13: return "Pantilt Mk2";
    case 14: return "Pantilt Mk3";
    case 26:
    case 27:
    case 62: return "Zoomonly Mk2";
    case 64: return "Enhanced Zoom";
    default: return "Model " + std::to_string(code);
  }
}

// The quantization tables of quality 75 (the standard tables doubled,
// scaled), which the camera uses until the station writes its own.
std::array<uint16_t, 128> PowerOnQuantTables() {
  constexpr uint8_t kLuma[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,
                                 58, 60, 55, 14, 13, 16, 24,  40,  57,  69,  56,  14, 17,
                                 22, 29, 51, 87, 80, 62, 18,  22,  37,  56,  68,  109, 103,
                                 77, 24, 35, 55, 64, 81, 104, 113, 92,  49, 64, 78, 87,
                                 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  std::array<uint16_t, 128> t{};
  for (int k = 0; k < 64; ++k) {
    const int n = kNaturalOrder[k];
    const int chroma = (n / 8 < 4 && n % 8 < 4) ? std::array<int, 16>{17, 18, 24, 47, 18, 21, 26, 66,
                                                                        24, 26, 56, 99, 47, 66, 99, 99}
                                                      [(n / 8) * 4 + n % 8]
                                                : 99;
    t[k] = static_cast<uint16_t>(std::max(1, kLuma[n] * 2 * 25 / 100));
    t[64 + k] = static_cast<uint16_t>(std::max(1, chroma * 2 * 25 / 100));
  }
  return t;
}

class SimCamera {
 public:
  // unplugAtMs: when on the clock this camera is pulled out (negative: never).
  SimCamera(const SimCameraConfig& config, int64_t unplugAtMs)
      : config_(config),
        createdMs_(platform::NowMs()),
        unplugAtMs_(unplugAtMs),
        pan_(-kPanLimit, kPanLimit, 0),
        tilt_(-kTiltLimit, kTiltLimit, 0),
        zoom_(kZoomMin, kZoomMax, 0),
        quant_(PowerOnQuantTables()),
        renderer_(config.seed) {
    for (int i = 0; i < 256; ++i) tone_[i] = static_cast<uint8_t>(i);
    regs_[kRegMaxWidth] = static_cast<uint16_t>(std::clamp(config.maxWidth, 0, 0xFFFF));
    regs_[kRegMaxHeight] = static_cast<uint16_t>(std::clamp(config.maxHeight, 0, 0xFFFF));
    autoFocus_ = !config.faults.autoFocusStuckOff;
    BuildInfo();
    const int64_t now = createdMs_;
    pan_.Update(now);
    tilt_.Update(now);
    zoom_.Update(now);
  }

  bool Present() {
    std::lock_guard<std::mutex> lock(mutex_);
    return PluggedIn(platform::NowMs());
  }

  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (returned != nullptr) *returned = 0;
    const int64_t now = platform::NowMs();
    if (!PluggedIn(now)) return false;
    if (code == kInfoCode) {
      if (out == nullptr || outSize < kInfoSize) return false;
      std::memcpy(out, info_.data(), kInfoSize);
      if (returned != nullptr) *returned = kInfoSize;
      return true;
    }
    if (code != kControlCode || in == nullptr || inSize < 8) return false;
    const auto* bytes = static_cast<const uint8_t*>(in);
    auto word = [bytes](int i) { return static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    const uint16_t direction = word(0), request = word(1), value = word(2), reg = word(3);
    UpdateMotors(now);
    if (direction == kDirectionOut && request == kRequestWrite) {
      return Write(reg, value, bytes + 8, inSize - 8, now);
    }
    if (direction == kDirectionIn && request == kRequestRead && inSize == 8) {
      return ReadRegister(reg, static_cast<uint8_t*>(out), outSize, returned);
    }
    return false;
  }

  bool Read(void* buffer, uint32_t size, uint32_t* read) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (read != nullptr) *read = 0;
    int64_t now = platform::NowMs();
    if (!PluggedIn(now) || !streaming_ || buffer == nullptr) return false;
    // Wait for the next frame time after the last frame delivered.
    const double period = 1000.0 / std::max(1, config_.framesPerSecond);
    int64_t index = static_cast<int64_t>(std::ceil(static_cast<double>(now - streamStartMs_) / period));
    index = std::max(index, lastFrameIndex_ + 1);
    const double due = static_cast<double>(streamStartMs_) + static_cast<double>(index) * period;
    const int wait = static_cast<int>(std::ceil(due - static_cast<double>(now))) +
                     std::max(0, config_.faults.slowFrameMs);
    lastFrameIndex_ = index;
    if (wait > 0) {
      lock.unlock();
      platform::Sleep(wait);
      lock.lock();
      now = platform::NowMs();
      if (!PluggedIn(now) || !streaming_) return false;
    }
    if (!ProduceFrame(now)) return false;
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(frame_.size(), size));
    std::memcpy(buffer, frame_.data(), n);
    if (read != nullptr) *read = n;
    return true;
  }

 private:
  bool PluggedIn(int64_t now) {
    if (!unplugged_ && unplugAtMs_ >= 0 && now >= unplugAtMs_) {
      unplugged_ = true;
      streaming_ = false;
    }
    return !unplugged_;
  }

  void BuildInfo() {
    info_.assign(kInfoSize, 0);
    auto put16 = [this](size_t at, uint16_t v) {
      info_[at] = static_cast<uint8_t>(v);
      info_[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto putText = [this](size_t at, const std::u16string& text) {
      for (size_t i = 0; i < text.size() && i < 255; ++i) {
        info_[at + 2 * i] = static_cast<uint8_t>(text[i]);
        info_[at + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
      }
    };
    char serial[32];
    std::snprintf(serial, sizeof serial, "SIM-%08llX",
                  static_cast<unsigned long long>(Mix(config_.seed) & 0xFFFFFFFFu));
    put16(0, 0x0110);  // interface revision 1.10
    put16(2, static_cast<uint16_t>(config_.modelCode));
    putText(4, ToU16("Torvane PTZ Identity Camera " + ModelName(config_.modelCode) + " (simulated)"));
    put16(516, 0x0203);  // firmware 2.3
    putText(518, u"Firmware 2.3 (simulator)");
    putText(1030, ToU16(serial));
  }

  bool Write(uint16_t reg, uint16_t value, const uint8_t* payload, uint32_t payloadSize, int64_t now) {
    if (reg >= 256 && reg <= 511) {
      std::vector<uint8_t>& stored = extended_[reg - 256];
      if (payloadSize == 0) {
        stored = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
      } else {
        stored.assign(payload, payload + payloadSize);
      }
      return true;
    }
    if (reg >= 256) return false;
    if (reg == kRegTone || reg == kRegQuant) {
      if (payloadSize != kTableSize) return false;
      if (reg == kRegTone) {
        std::memcpy(tone_.data(), payload, kTableSize);
      } else {
        for (int i = 0; i < 128; ++i) quant_[i] = static_cast<uint16_t>(payload[2 * i] | payload[2 * i + 1] << 8);
      }
      return true;
    }
    if (payloadSize != 0) return false;
    if (reg == kRegMaxWidth || reg == kRegMaxHeight) return false;  // fixed by the sensor
    regs_[reg] = value;
    if (reg == kRegStream) {
      if (value != 0) StartStreaming(now);
      else streaming_ = false;
    } else if (reg == kRegCommand) {
      RunCommand(value, now);
    }
    return true;
  }

  bool ReadRegister(uint16_t reg, uint8_t* out, uint32_t outSize, uint32_t* returned) {
    if (out == nullptr) return false;
    if (reg >= 256 && reg <= 511) {
      const std::vector<uint8_t>& stored = extended_[reg - 256];
      const std::vector<uint8_t> zero(2, 0);
      const std::vector<uint8_t>& v = stored.empty() ? zero : stored;
      const uint32_t n = static_cast<uint32_t>(std::min<size_t>(v.size(), outSize));
      std::memcpy(out, v.data(), n);
      if (returned != nullptr) *returned = n;
      return true;
    }
    if (reg >= 256 || outSize < 2) return false;
    out[0] = static_cast<uint8_t>(regs_[reg]);
    out[1] = static_cast<uint8_t>(regs_[reg] >> 8);
    if (returned != nullptr) *returned = 2;
    return true;
  }

  void StartStreaming(int64_t now) {
    streaming_ = true;
    streamCompressed_ = regs_[kRegCompression] != 0;
    streamWidth_ = regs_[kRegImageWidth];
    streamHeight_ = regs_[kRegImageHeight];
    windowWidth_ = regs_[kRegWindowWidth] != 0 ? regs_[kRegWindowWidth] : streamWidth_;
    windowHeight_ = regs_[kRegWindowHeight] != 0 ? regs_[kRegWindowHeight] : streamHeight_;
    windowWidth_ = std::min<int>(windowWidth_, regs_[kRegMaxWidth]);
    windowHeight_ = std::min<int>(windowHeight_, regs_[kRegMaxHeight]);
    streamStartMs_ = now;
    lastFrameIndex_ = -1;
  }

  void UpdateMotors(int64_t now) {
    pan_.Update(now);
    tilt_.Update(now);
    zoom_.Update(now);
  }

  int16_t Arg() const { return static_cast<int16_t>(regs_[kRegArg]); }
  int16_t Arg2() const { return static_cast<int16_t>(regs_[kRegArg2]); }

  std::array<uint16_t, 2> AutoGains() const {
    const std::array<double, 3>& light = flashArmed_ ? kFlashLight : kRoomLight;
    return {AutoGain(light[0]), AutoGain(light[2])};
  }
  uint16_t RedGain() const { return autoWhite_ ? AutoGains()[0] : redGain_; }
  uint16_t BlueGain() const { return autoWhite_ ? AutoGains()[1] : blueGain_; }

  void RunPanTilt(Axis& axis, int speedClass, int direction) {
    if (!HasPanTilt(config_.modelCode)) return;
    axis.Run(direction * kPanTiltSpeed[speedClass]);
  }

  void RunCommand(uint16_t command, int64_t now) {
    const int model = config_.modelCode;
    switch (command) {
      // Zoom at medium, slow, fast speed; stop.
      case 1: zoom_.Run(kZoomSpeed[1]); break;
      case 2: zoom_.Run(-kZoomSpeed[1]); break;
      case 21: zoom_.Run(kZoomSpeed[0]); break;
      case 22: zoom_.Run(-kZoomSpeed[0]); break;
      case 23: zoom_.Run(kZoomSpeed[2]); break;
      case 24: zoom_.Run(-kZoomSpeed[2]); break;
      case 3: zoom_.Stop(); break;
      // Tilt up/down and pan left/right at medium, slow, fast speed; stop both.
      case 61: RunPanTilt(tilt_, 1, 1); break;
      case 62: RunPanTilt(tilt_, 1, -1); break;
      case 69: RunPanTilt(tilt_, 0, 1); break;
      case 70: RunPanTilt(tilt_, 0, -1); break;
      case 71: RunPanTilt(tilt_, 2, 1); break;
      case 72: RunPanTilt(tilt_, 2, -1); break;
      case 63: RunPanTilt(pan_, 1, -1); break;
      case 64: RunPanTilt(pan_, 1, 1); break;
      case 73: RunPanTilt(pan_, 0, -1); break;
      case 74: RunPanTilt(pan_, 0, 1); break;
      case 75: RunPanTilt(pan_, 2, -1); break;
      case 76: RunPanTilt(pan_, 2, 1); break;
      case 65:
        pan_.Stop();
        tilt_.Stop();
        break;
      // Single steps up, down, right, left.
      case 161: Step(tilt_, kStepUnits); break;
      case 162: Step(tilt_, -kStepUnits); break;
      case 163: Step(pan_, kStepUnits); break;
      case 164: Step(pan_, -kStepUnits); break;
      // Positions.
      case 155: regs_[kRegArg] = static_cast<uint16_t>(zoom_.Position()); break;
      case 156:
        regs_[kRegArg] = static_cast<uint16_t>(pan_.Position());
        regs_[kRegArg2] = static_cast<uint16_t>(tilt_.Position());
        break;
      case 157: zoom_.MoveTo(regs_[kRegArg], kZoomMoveSpeed); break;
      case 160:
        if (HasPanTilt(model)) {
          pan_.MoveTo(Arg(), kPanTiltMoveSpeed);
          tilt_.MoveTo(Arg2(), kPanTiltMoveSpeed);
        }
        break;
      case 159:
        if (HasMeasuredMoves(model)) {
          pan_.MoveTo(pan_.Position() + Arg(), kPanTiltMoveSpeed);
          tilt_.MoveTo(tilt_.Position() + Arg2(), kPanTiltMoveSpeed);
        }
        break;
      // Controller state.
      case 137:
        if (!config_.faults.neverReady) regs_[kRegArg2] = 175;
        break;
      case 9:
        if (!config_.faults.autoFocusStuckOff) autoFocus_ = true;
        break;
      case 10:
        if (autoFocus_) focusZoom_ = zoom_.Position();
        autoFocus_ = false;
        break;
      case 170: regs_[kRegArg] = autoFocus_ ? 2 : 1; break;
      case 152: regs_[kRegArg] = static_cast<uint16_t>(model); break;
      // Exposure and iris.
      case 5: exposure_ = std::max(exposure_ - 1, -kExposureLimit); break;
      case 6: exposure_ = std::min(exposure_ + 1, kExposureLimit); break;
      case 29:
        if (!manualIris_) {
          manualIris_ = true;
          exposure_ = std::max(exposure_ + kManualIrisStart, -kExposureLimit);
        }
        break;
      case 27:
        if (manualIris_) exposure_ = std::min(exposure_ + 1, kExposureLimit);
        break;
      // White balance and picture.
      case 7: autoWhite_ = true; break;
      case 12:
        if (autoWhite_) {
          redGain_ = RedGain();
          blueGain_ = BlueGain();
          autoWhite_ = false;
        }
        break;
      case 142: redGain_ = regs_[kRegArg]; break;
      case 143: blueGain_ = regs_[kRegArg2]; break;
      case 144: regs_[kRegArg] = RedGain(); break;
      case 145: regs_[kRegArg2] = BlueGain(); break;
      case 146: colourLevel_ = regs_[kRegArg]; break;
      case 147: brightness_ = regs_[kRegArg]; break;
      case 148: contrast_ = regs_[kRegArg]; break;
      case 151: sharpness_ = regs_[kRegArg]; break;
      // Flash.
      case 140: flashArmed_ = true; break;
      case 141:
        flashArmed_ = false;
        manualIris_ = false;
        break;
      default:
        if (command >= 100 && command <= 132) flashLevel_ = command - 100;
        break;
    }
    (void)now;
  }

  void Step(Axis& axis, int units) {
    if (!HasMeasuredMoves(config_.modelCode)) return;
    axis.MoveTo(axis.Position() + units, kPanTiltMoveSpeed);
  }

  Look CurrentLook(bool flash, bool lit) const {
    Look look;
    look.exposure = std::pow(kExposureStep, exposure_);
    look.illuminant = flash ? kFlashLight : kRoomLight;
    if (flash) {
      // The flash outshines the room; the unlit field sees almost nothing.
      look.exposure = lit ? 0.35 + 0.035 * flashLevel_ : 0.06;
    }
    look.gain = {RedGain() / kUnityGain, 1.0, BlueGain() / kUnityGain};
    look.tone = tone_.data();
    look.brightness = brightness_;
    look.contrast = contrast_;
    look.colourLevel = colourLevel_;
    return look;
  }

  bool ProduceFrame(int64_t now) {
    if (streamWidth_ == 0 || streamHeight_ == 0 || streamWidth_ > regs_[kRegMaxWidth] ||
        streamHeight_ > regs_[kRegMaxHeight]) {
      return false;
    }
    UpdateMotors(now);
    const uint64_t frameNumber = frameNumber_++;
    const uint64_t frameSeed = Mix(config_.seed ^ Mix(frameNumber));
    View view;
    view.pan = pan_.Position();
    view.tilt = tilt_.Position();
    // A sensor pixel spans the gain table's units whatever the sensor's size,
    // so the station's 640 x 480 window agrees with its tables on any sensor.
    const double unit = UnitsPerPixel(config_.modelCode, zoom_.Position());
    view.unitsPerPixelX = unit * windowWidth_ / streamWidth_;
    view.unitsPerPixelY = unit * windowHeight_ / streamHeight_;
    const bool flash = flashArmed_;
    Palette even, odd;
    if (flash) {
      // One interlaced field was exposed during the flash, the other after it.
      const bool oddLit = (flashCount_++ % 2) == 0;
      even = MakePalette(CurrentLook(true, !oddLit));
      odd = MakePalette(CurrentLook(true, oddLit));
      flashArmed_ = false;
    } else {
      even = odd = MakePalette(CurrentLook(false, false));
    }
    planes_.Resize(streamWidth_, streamHeight_);
    // Without auto focus the lens stays focused for the zoom it had; far
    // from it the picture goes soft, whatever the sharpness setting.
    const bool outOfFocus = !autoFocus_ && std::abs(zoom_.Position() - focusZoom_) > kFocusDepth;
    renderer_.Render(view, even, odd, outOfFocus ? kSoftest : sharpness_, frameSeed, &planes_);
    if (streamCompressed_) {
      if (!encoder_.Encode(planes_, quant_.data(), &frame_)) return false;
    } else {
      PackYuyv(planes_, &frame_);
    }
    Damage(frameSeed);
    return true;
  }

  // Corrupt and truncated frames, chosen per frame by the seed.
  void Damage(uint64_t frameSeed) {
    const uint64_t pick = Mix(frameSeed ^ 0xD1B54A32D192ED03ull);
    const double u = static_cast<double>(pick >> 11) / 9007199254740992.0;
    const double corrupt = std::clamp(config_.faults.corruptFrameRate, 0.0, 1.0);
    const double truncated = std::clamp(config_.faults.truncatedFrameRate, 0.0, 1.0);
    if (u < corrupt) {
      // Damage the second half, past the headers, so the frame still starts like a frame.
      uint64_t state = pick;
      const size_t start = frame_.size() / 2;
      for (int i = 0; i < 32 && start < frame_.size(); ++i) {
        state = Mix(state);
        uint8_t& b = frame_[start + state % (frame_.size() - start)];
        b = static_cast<uint8_t>(b ^ (0x5A + i));
      }
    } else if (u < corrupt + truncated) {
      const size_t keep = frame_.size() * (20 + Mix(pick) % 60) / 100;
      frame_.resize(keep);
    }
  }

  const SimCameraConfig config_;
  std::mutex mutex_;
  const int64_t createdMs_;
  const int64_t unplugAtMs_;
  bool unplugged_ = false;
  std::vector<uint8_t> info_;
  std::array<uint16_t, 256> regs_{};
  std::array<std::vector<uint8_t>, 256> extended_{};
  std::array<uint8_t, 256> tone_{};

  Axis pan_, tilt_, zoom_;
  std::array<uint16_t, 128> quant_;

  bool streaming_ = false;
  bool streamCompressed_ = true;
  int streamWidth_ = 0, streamHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
  int64_t streamStartMs_ = 0;
  int64_t lastFrameIndex_ = -1;
  uint64_t frameNumber_ = 0;

  bool autoFocus_ = true;
  int focusZoom_ = 0;
  int exposure_ = 0;
  bool manualIris_ = false;
  bool autoWhite_ = true;
  uint16_t redGain_ = AutoGain(kRoomLight[0]);
  uint16_t blueGain_ = AutoGain(kRoomLight[2]);
  int colourLevel_ = 72;
  int brightness_ = 124;
  int contrast_ = 64;
  int sharpness_ = 149;
  int flashLevel_ = 17;
  bool flashArmed_ = false;
  uint64_t flashCount_ = 0;

  SceneRenderer renderer_;
  FrameEncoder encoder_;
  YuvPlanes planes_;
  std::vector<uint8_t> frame_;
};

class SimHandle : public platform::Device {
 public:
  explicit SimHandle(std::shared_ptr<SimCamera> camera) : camera_(std::move(camera)) {}
  bool Control(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
               uint32_t* returned) override {
    return camera_->Control(code, in, inSize, out, outSize, returned);
  }
  bool Read(void* buffer, uint32_t size, uint32_t* read) override {
    return camera_->Read(buffer, size, read);
  }

 private:
  std::shared_ptr<SimCamera> camera_;
};

// When the camera is pulled out and plugged back in, on the provider's own
// time scale (milliseconds since it was made).
class PlugSchedule {
 public:
  explicit PlugSchedule(const SimCameraFaults& f)
      : unplug_(f.unplugAfterMs),
        replug_(f.unplugAfterMs >= 0 && f.replugAfterMs > f.unplugAfterMs ? f.replugAfterMs : -1),
        cycle_(replug_ >= 0 && f.plugCycleMs > replug_ - unplug_ ? f.plugCycleMs : 0) {}

  // Which plugging-in `t` falls in (0 the first) and whether the camera is
  // in at all; the camera of plugging-in n is pulled out at UnplugAt(n).
  struct State {
    int64_t generation;
    bool present;
  };
  State At(int64_t t) const {
    if (unplug_ < 0 || t < unplug_) return {0, true};
    if (replug_ < 0) return {0, false};
    int64_t n = 0;  // completed cycles before t
    if (cycle_ > 0) n = (t - unplug_) / cycle_;
    const int64_t offset = t - n * cycle_;
    if (offset < replug_) return {n, false};
    return {n + 1, true};
  }
  int64_t UnplugAt(int64_t generation) const {
    if (unplug_ < 0) return -1;
    if (generation == 0) return unplug_;
    if (cycle_ == 0) return -1;  // plugged back for good
    return unplug_ + generation * cycle_;
  }

 private:
  int64_t unplug_, replug_, cycle_;
};

class SimProvider : public platform::DeviceProvider {
 public:
  explicit SimProvider(const SimCameraConfig& config)
      : config_(config), present_(config.present), createdMs_(platform::NowMs()), schedule_(config.faults) {
    camera_ = MakeCamera(0);
  }

  std::vector<std::u16string> Interfaces(const platform::Guid& cls) override {
    if (!present_ || !(cls == kCameraGuid) || !Current()) return {};
    return {kSimCameraPath};
  }
  std::unique_ptr<platform::Device> Open(const std::u16string& path) override {
    if (!present_ || path != kSimCameraPath) return nullptr;
    std::shared_ptr<SimCamera> camera = Current();
    if (!camera) return nullptr;
    return std::make_unique<SimHandle>(std::move(camera));
  }

 private:
  std::shared_ptr<SimCamera> MakeCamera(int64_t generation) {
    const int64_t unplugAt = schedule_.UnplugAt(generation);
    return std::make_shared<SimCamera>(config_, unplugAt < 0 ? -1 : createdMs_ + unplugAt);
  }

  // The camera plugged in now, nullptr while none is.
  std::shared_ptr<SimCamera> Current() {
    std::lock_guard<std::mutex> lock(mutex_);
    const PlugSchedule::State state = schedule_.At(platform::NowMs() - createdMs_);
    if (!state.present) return nullptr;
    if (state.generation != generation_) {
      generation_ = state.generation;
      camera_ = MakeCamera(generation_);
    }
    return camera_->Present() ? camera_ : nullptr;
  }

  const SimCameraConfig config_;
  const bool present_;
  const int64_t createdMs_;
  const PlugSchedule schedule_;
  std::mutex mutex_;
  int64_t generation_ = 0;
  std::shared_ptr<SimCamera> camera_;
};

}  // namespace

std::shared_ptr<platform::DeviceProvider> MakeSimCameraProvider(const SimCameraConfig& config) {
  return std::make_shared<SimProvider>(config);
}

}  // namespace sim
