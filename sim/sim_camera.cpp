// The simulated camera's head behind the shared protocol model: its
// information block, the controller behind register 7 driving motors on the
// clock, and frames of the scene paced by the clock.
#include "sim/sim_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "protocol/protocol_device.h"
#include "sim/sim_internal.h"

namespace sim {
namespace {

using namespace internal;
using namespace protocol;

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

class SimHead : public CameraHead {
 public:
  // unplugAtMs: when on the clock this camera is pulled out (negative: never).
  SimHead(const SimCameraConfig& config, int64_t unplugAtMs)
      : config_(config),
        unplugAtMs_(unplugAtMs),
        pan_(-kPanLimit, kPanLimit, 0),
        tilt_(-kTiltLimit, kTiltLimit, 0),
        zoom_(kZoomMin, kZoomMax, 0),
        renderer_(config.seed) {
    autoFocus_ = !config.faults.autoFocusStuckOff;
    const int64_t now = platform::NowMs();
    pan_.Update(now);
    tilt_.Update(now);
    zoom_.Update(now);
    lookStartMs_ = now;
  }

  std::vector<uint8_t> Info() override { return BuildInfo(); }
  int MaxWidth() override { return config_.maxWidth; }
  int MaxHeight() override { return config_.maxHeight; }
  bool Present(int64_t now) override { return PluggedIn(now); }
  void Advance(int64_t now) override { UpdateMotors(now); }

  bool StartStreaming(const StreamSetup& setup, Registers&, int64_t now) override {
    streaming_ = true;
    streamCompressed_ = setup.compressed;
    streamWidth_ = setup.width;
    streamHeight_ = setup.height;
    windowWidth_ = setup.windowWidth;
    windowHeight_ = setup.windowHeight;
    streamStartMs_ = now;
    lastFrameIndex_ = -1;
    return true;
  }
  void StopStreaming() override { streaming_ = false; }

  bool ReadFrame(Registers& regs, std::unique_lock<std::mutex>& lock, std::vector<uint8_t>& frame) override {
    int64_t now = platform::NowMs();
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
    if (!ProduceFrame(regs, now, frame)) return false;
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

  std::vector<uint8_t> BuildInfo() const {
    std::vector<uint8_t> info(kInfoSize, 0);
    auto put16 = [&info](size_t at, uint16_t v) {
      info[at] = static_cast<uint8_t>(v);
      info[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto putText = [&info](size_t at, const std::u16string& text) {
      for (size_t i = 0; i < text.size() && i < 255; ++i) {
        info[at + 2 * i] = static_cast<uint8_t>(text[i]);
        info[at + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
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
    return info;
  }

  void UpdateMotors(int64_t now) {
    pan_.Update(now);
    tilt_.Update(now);
    zoom_.Update(now);
  }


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

  void RunCommand(uint16_t command, Registers& regs, int64_t now) override {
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
      case 155: regs.words[kRegArg] = static_cast<uint16_t>(zoom_.Position()); break;
      case 156:
        regs.words[kRegArg] = static_cast<uint16_t>(pan_.Position());
        regs.words[kRegArg2] = static_cast<uint16_t>(tilt_.Position());
        break;
      case 157: zoom_.MoveTo(regs.words[kRegArg], kZoomMoveSpeed); break;
      case 160:
        if (HasPanTilt(model)) {
          pan_.MoveTo(regs.Arg(), kPanTiltMoveSpeed);
          tilt_.MoveTo(regs.Arg2(), kPanTiltMoveSpeed);
        }
        break;
      case 159:
        if (HasMeasuredMoves(model)) {
          pan_.MoveTo(pan_.Position() + regs.Arg(), kPanTiltMoveSpeed);
          tilt_.MoveTo(tilt_.Position() + regs.Arg2(), kPanTiltMoveSpeed);
        }
        break;
      // Controller state.
      case 137:
        if (!config_.faults.neverReady) regs.words[kRegArg2] = 175;
        break;
      case 9:
        if (!config_.faults.autoFocusStuckOff) autoFocus_ = true;
        break;
      case 10:
        if (autoFocus_) focusZoom_ = zoom_.Position();
        autoFocus_ = false;
        break;
      case 170: regs.words[kRegArg] = autoFocus_ ? 2 : 1; break;
      case 152: regs.words[kRegArg] = static_cast<uint16_t>(model); break;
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
      case 142: redGain_ = regs.words[kRegArg]; break;
      case 143: blueGain_ = regs.words[kRegArg2]; break;
      case 144: regs.words[kRegArg] = RedGain(); break;
      case 145: regs.words[kRegArg2] = BlueGain(); break;
      case 146: colourLevel_ = regs.words[kRegArg]; break;
      case 147: brightness_ = regs.words[kRegArg]; break;
      case 148: contrast_ = regs.words[kRegArg]; break;
      case 151: sharpness_ = regs.words[kRegArg]; break;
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

  Look CurrentLook(const Registers& regs, bool flash, bool lit) const {
    Look look;
    look.exposure = std::pow(kExposureStep, exposure_);
    look.illuminant = flash ? kFlashLight : kRoomLight;
    if (flash) {
      // The flash outshines the room; the unlit field sees almost nothing.
      look.exposure = lit ? 0.35 + 0.035 * flashLevel_ : 0.06;
    }
    look.gain = {RedGain() / kUnityGain, 1.0, BlueGain() / kUnityGain};
    look.tone = regs.tone.data();
    look.brightness = brightness_;
    look.contrast = contrast_;
    look.colourLevel = colourLevel_;
    look.skin = config_.look.skin;
    look.flash = flash;
    return look;
  }

  bool ProduceFrame(const Registers& regs, int64_t now, std::vector<uint8_t>& frame_) {
    if (streamWidth_ == 0 || streamHeight_ == 0 || streamWidth_ > config_.maxWidth ||
        streamHeight_ > config_.maxHeight) {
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
    view.mount = config_.mount;
    view.subject = config_.subject;
    view.light = config_.light;
    view.look = config_.look;
    view.eyes = EyesAt(config_.look, now - lookStartMs_);
    const bool flash = flashArmed_;
    Palette even, odd;
    if (flash) {
      // One interlaced field was exposed during the flash, the other after it.
      const bool oddLit = (flashCount_++ % 2) == 0;
      even = MakePalette(CurrentLook(regs, true, !oddLit));
      odd = MakePalette(CurrentLook(regs, true, oddLit));
      flashArmed_ = false;
    } else {
      even = odd = MakePalette(CurrentLook(regs, false, false));
    }
    planes_.Resize(streamWidth_, streamHeight_);
    // Without auto focus the lens stays focused for the zoom it had; far
    // from it the picture goes soft, whatever the sharpness setting.
    const bool outOfFocus = !autoFocus_ && std::abs(zoom_.Position() - focusZoom_) > kFocusDepth;
    renderer_.Render(view, even, odd, outOfFocus ? kSoftest : sharpness_, frameSeed, &planes_);
    Defocus(&planes_, config_.faults.defocusPx);
    if (streamCompressed_) {
      if (!encoder_.Encode(planes_, regs.quant.data(), &frame_)) return false;
    } else {
      PackYuyv(planes_, &frame_);
    }
    Damage(frameSeed, frame_);
    return true;
  }

  // Corrupt and truncated frames, chosen per frame by the seed.
  void Damage(uint64_t frameSeed, std::vector<uint8_t>& frame_) const {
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
  const int64_t unplugAtMs_;
  int64_t lookStartMs_ = 0;  // the person's blinks count from here
  bool unplugged_ = false;
  std::array<std::vector<uint8_t>, 256> extended_{};

  Axis pan_, tilt_, zoom_;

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
    std::shared_ptr<ProtocolDevice> camera = Current();
    if (!camera) return nullptr;
    return OpenHandle(std::move(camera));
  }

 private:
  std::shared_ptr<ProtocolDevice> MakeCamera(int64_t generation) {
    const int64_t unplugAt = schedule_.UnplugAt(generation);
    return std::make_shared<ProtocolDevice>(
        std::make_unique<SimHead>(config_, unplugAt < 0 ? -1 : createdMs_ + unplugAt), PowerOnQuantTables());
  }

  // The camera plugged in now, nullptr while none is.
  std::shared_ptr<ProtocolDevice> Current() {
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
  std::shared_ptr<ProtocolDevice> camera_;
};

}  // namespace

std::shared_ptr<platform::DeviceProvider> MakeSimCameraProvider(const SimCameraConfig& config) {
  return std::make_shared<SimProvider>(config);
}

}  // namespace sim
