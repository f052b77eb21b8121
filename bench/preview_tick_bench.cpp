// One tick of the live preview: the frame read through the camera link
// (driver read of a simulated-camera frame made beforehand, decode, BGR
// conversion into the preview bitmap) and the paint of the crop into the
// preview window. Beside it, TurboJPEG decoding the same frames, measured in
// the same run. The window must stay responsive between frames: the goal is
// well under the 25 ms pause, at most 4 ms.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"
#include "tests/support/fake_device.h"

namespace {

constexpr uint32_t kControl = 0x22E000;

void WriteRegister(platform::Device& device, uint16_t reg, uint16_t value) {
  const std::array<uint8_t, 8> h = {1, 0, 0x60, 0, static_cast<uint8_t>(value),
                                    static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(reg),
                                    static_cast<uint8_t>(reg >> 8)};
  device.Control(kControl, h.data(), 8, nullptr, 0, nullptr);
}

// Compressed frames of the simulated camera's scene, made once.
const std::vector<std::vector<uint8_t>>& SimFrames() {
  static const std::vector<std::vector<uint8_t>> frames = [] {
    platform::ScopedClock clock(std::make_shared<platform::VirtualClock>());
    auto provider = sim::MakeSimCameraProvider();
    auto device = provider->Open(sim::kSimCameraPath);
    for (auto [reg, value] : {std::pair{29, 640}, {30, 480}, {27, 640}, {28, 480}, {10, 16}, {6, 1}}) {
      WriteRegister(*device, static_cast<uint16_t>(reg), static_cast<uint16_t>(value));
    }
    std::vector<std::vector<uint8_t>> made;
    std::vector<uint8_t> buffer(640 * 480 * 3);
    for (int i = 0; i < 8; ++i) {
      uint32_t read = 0;
      if (device->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &read)) {
        made.emplace_back(buffer.begin(), buffer.begin() + read);
      }
    }
    return made;
  }();
  return frames;
}

// range(0): the framing guide off (0) or on (1). With it on, the clock runs
// 25 ms a tick, so frames go to the face finder at its own pace (the copy is
// the tick's share; the finder works on its own thread) and the guide is
// painted over the face found.
void BM_PreviewTick(benchmark::State& state) {
  const bool guide = state.range(0) != 0;
  auto virtualClock = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock clock(virtualClock);
  auto device = std::make_shared<testing_support::FakeDevice>();
  auto provider = std::make_shared<testing_support::FakeDeviceProvider>();
  provider->Add(u"\\\\?\\fake#camera#0", device);
  device->SetMaxSize(640, 480);
  device->SetLogging(false);
  // Ready controller, auto focus on, a Pantilt Mk3.
  device->AddScript([weak = std::weak_ptr(device)](const testing_support::FakeRequest& r)
                        -> std::optional<testing_support::FakeReply> {
    const auto h = r.Header();
    auto d = weak.lock();
    if (!d || !h || !r.IsRegisterWrite() || h->reg != 7) return std::nullopt;
    if (h->value == 137) d->SetRegister(4, 175);
    if (h->value == 170) d->SetRegister(26, 2);
    if (h->value == 152) d->SetRegister(26, 14);
    return std::nullopt;
  });
  platform::SetDeviceProvider(provider);
  ui::SetMessageBoxHook([](std::string_view, std::string_view) { return ui::IDOK; });
  for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);

  auto dlg = std::make_unique<app::CKAPLOR09Dlg>();
  dlg->Create();
  ui::Message tick;
  tick.msg = ui::Msg::kTimer;
  tick.id = 1;
  dlg->SendMessage(tick);  // the first tick makes the window and bitmaps
  QWidget* preview = dlg->Preview().Widget();
  if (preview == nullptr || SimFrames().empty()) {
    state.SkipWithError("no preview window or no frames");
    return;
  }
  dlg->m_Settings.FramingGuide = guide ? 1 : 0;
  QImage target(preview->size(), QImage::Format_RGB32);
  size_t next = 0;
  if (guide) {
    // Until the finder has seen the face, so that the guide is painted.
    for (int i = 0; i < 400 && dlg->PreviewGuide().empty(); ++i) {
      device->QueueFrame(SimFrames()[next++ % SimFrames().size()]);
      dlg->SendMessage(tick);
      virtualClock->Advance(25);
      QThread::msleep(5);
    }
    if (dlg->PreviewGuide().empty()) {
      state.SkipWithError("the finder found no face");
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    device->QueueFrame(SimFrames()[next++ % SimFrames().size()]);
    if (guide) virtualClock->Advance(25);
    state.ResumeTiming();
    dlg->SendMessage(tick);
    preview->render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(target.constBits());
  }
  dlg.reset();
  CamClose();
  platform::SetDeviceProvider(nullptr);
  ui::SetMessageBoxHook(nullptr);
}
BENCHMARK(BM_PreviewTick)->Arg(0)->Arg(1)->ArgName("guide")->Unit(benchmark::kMillisecond);

void BM_TurboJpegDecodeReference(benchmark::State& state) {
  tjhandle tj = tjInitDecompress();
  std::vector<unsigned char> out(640 * 480 * 3);
  size_t next = 0;
  for (auto _ : state) {
    const auto& frame = SimFrames()[next++ % SimFrames().size()];
    if (tjDecompress2(tj, frame.data(), frame.size(), out.data(), 640, 0, 480, TJPF_BGR,
                      TJFLAG_BOTTOMUP) != 0) {
      state.SkipWithError(tjGetErrorStr2(tj));
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(tj);
}
BENCHMARK(BM_TurboJpegDecodeReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // a benchmark needs no display
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
