// Producing one compressed 640 x 480 frame in the simulated camera, measured
// at the driver port (scene, sensor, JPEG), against TurboJPEG compressing an
// RGB picture of the same size at 4:2:2 quality 75 in the same run.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "sim/sim_camera.h"
#include "tests/support/test_pictures.h"

namespace {

constexpr uint32_t kControl = 0x22E000;

void WriteRegister(platform::Device& device, uint16_t reg, uint16_t value) {
  const std::array<uint8_t, 8> h = {1, 0, 0x60, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(reg), static_cast<uint8_t>(reg >> 8)};
  device.Control(kControl, h.data(), 8, nullptr, 0, nullptr);
}

void SimCompressedFrame(benchmark::State& state, const sim::SimCameraConfig& config) {
  // The virtual clock makes the frame pacing free, so only the frame is timed.
  platform::ScopedClock clock(std::make_shared<platform::VirtualClock>());
  auto provider = sim::MakeSimCameraProvider(config);
  auto device = provider->Open(sim::kSimCameraPath);
  for (auto [reg, value] : {std::pair{29, 640}, {30, 480}, {27, 640}, {28, 480}, {10, 16}, {6, 1}}) {
    WriteRegister(*device, static_cast<uint16_t>(reg), static_cast<uint16_t>(value));
  }
  std::vector<uint8_t> buffer(640 * 480 * 3);
  uint32_t read = 0;
  for (auto _ : state) {
    if (!device->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &read)) {
      state.SkipWithError("frame read failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = read;
}

void BM_SimCompressedFrame(benchmark::State& state) { SimCompressedFrame(state, {}); }
BENCHMARK(BM_SimCompressedFrame)->Unit(benchmark::kMillisecond);

// The person turned, nodding and leaning, with glasses: tilted ellipses and
// outlines instead of upright ellipses on every row.
void BM_SimCompressedFrameTurnedHead(benchmark::State& state) {
  sim::SimCameraConfig config;
  config.look.yawDeg = 15;
  config.look.pitchDeg = -10;
  config.look.rollDeg = 8;
  config.look.glasses = sim::SimGlasses::kGlare;
  config.look.mouth = sim::SimMouth::kOpen;
  SimCompressedFrame(state, config);
}
BENCHMARK(BM_SimCompressedFrameTurnedHead)->Unit(benchmark::kMillisecond);

void BM_TurboJpegEncodeReference(benchmark::State& state) {
  const auto picture = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 640, 480);
  tjhandle tj = tjInitCompress();
  std::vector<unsigned char> out(tjBufSize(640, 480, TJSAMP_422));
  for (auto _ : state) {
    unsigned char* dst = out.data();
    unsigned long size = out.size();
    tjCompress2(tj, picture.rgb.data(), 640, 0, 480, TJPF_RGB, &dst, &size, TJSAMP_422, 75,
                TJFLAG_NOREALLOC);
    benchmark::DoNotOptimize(dst);
  }
  tjDestroy(tj);
}
BENCHMARK(BM_TurboJpegEncodeReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
