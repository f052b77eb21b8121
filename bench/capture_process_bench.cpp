// The photograph's processing without the camera pauses: the frame bitmap
// into a picture, the flash field (or not), sharpening, the quarter turn and
// the crop, the pixel copy and the correction, and the JPG in memory; against
// TurboJPEG compressing the same cropped picture alone, in the same run.
// Prints each path's CPU-time ratio to the reference (goal: at most 3). The
// steps are also timed alone (BM_Step*).
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <vector>

#include "bench/timing_reporter.h"
#include "capture/picture_steps.h"
#include "platform/imaging/imaging.h"
#include "tests/support/test_pictures.h"

namespace {

// The crop keeps the 4:3 shape of the 640 x 480 frame.
constexpr int kCropWidth = 624, kCropHeight = 468, kFactor = 10;

// A photo-like frame as the camera link leaves it: bottom-up BGR.
const std::vector<uint8_t>& Frame() {
  // Built once, on first use, and shared by the benchmarks. Process and the reference fetch it
  // before their timed loops, so making the test picture stays out of their times.
  static const std::vector<uint8_t> frame = [] {
    const auto picture =
        testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 640, 480);
    std::vector<uint8_t> bits(640 * 480 * 3);
    for (int y = 0; y < 480; ++y) {
      const uint8_t* src = picture.rgb.data() + static_cast<size_t>(y) * 640 * 3;
      // Turns the picture upside down: source row 0 lands in row 479. A row is 640 * 3 = 1920
      // bytes, a multiple of four, so the bottom-up rows need no padding.
      uint8_t* dst = bits.data() + static_cast<size_t>(479 - y) * 640 * 3;
      for (int x = 0; x < 640; ++x) {
        // Red and blue change places, from RGB to BGR.
        dst[x * 3] = src[x * 3 + 2];
        dst[x * 3 + 1] = src[x * 3 + 1];
        dst[x * 3 + 2] = src[x * 3];
      }
    }
    return bits;
  }();
  return frame;
}

// One photograph per iteration, from frame bits to JPG. Each round builds its own picture, because
// the steps change it in place; the bits in Frame() are only read.
void Process(benchmark::State& state, bool flash, int rotation) {
  const std::vector<uint8_t>& frame = Frame();
  // A turned frame is 480 wide and 640 high, too narrow for the 624 crop, so the turned path takes
  // the full 480 width and 600 of the height.
  const int width = rotation == 0 ? kCropWidth : 480;
  const int height = rotation == 0 ? kCropHeight : 600;
  std::vector<uint8_t> jpeg;
  for (auto _ : state) {
    imaging::Bitmap picture;
    picture.CreateFromDib(640, 480, frame.data(), 3782, 3782);
    // A fresh copy, so each iteration starts from the same rotation whatever the steps do with the
    // variable.
    int angle = rotation;
    if (flash) {
      // The two paths differ in order: flash cuts out its field first and sharpens the result,
      // while live sharpens the whole frame before the turn and crop.
      capture::ExtractFlashField(picture, angle, width, height);
      capture::SharpenCapture(picture, 0);
    } else {
      capture::SharpenCapture(picture, 0);
      capture::RotateAndCrop(picture, angle, width, height);
    }
    // Copied before the correction, which takes these pixels as its input and the picture as its
    // target.
    const std::vector<uint32_t> pixels = capture::CopyPixels(picture);
    capture::ApplyCorrection(picture, pixels, 5, -5);
    imaging::EncodeJpeg(picture, kFactor, jpeg);
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["jpeg_bytes"] = static_cast<double>(jpeg.size());
}

void BM_ProcessLive(benchmark::State& state) { Process(state, false, 0); }
void BM_ProcessFlash(benchmark::State& state) { Process(state, true, 0); }
void BM_ProcessLiveTurned(benchmark::State& state) { Process(state, false, 1); }
// main looks the results up by these function names, so a renamed benchmark must be renamed there
// too.
BENCHMARK(BM_ProcessLive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessFlash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessLiveTurned)->Unit(benchmark::kMillisecond);

// The steps alone, to show where a path's time goes.
imaging::Bitmap FramePicture() {
  imaging::Bitmap picture;
  picture.CreateFromDib(640, 480, Frame().data(), 3782, 3782);
  return picture;
}

void BM_StepCreate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FramePicture().Pixels());
}

void BM_StepSharpen(benchmark::State& state) {
  imaging::Bitmap picture = FramePicture();
  for (auto _ : state) {
    picture.Sharpen(200);  // the time does not depend on the content
    benchmark::DoNotOptimize(picture.Pixels());
  }
}

void BM_StepRotate(benchmark::State& state) {
  imaging::Bitmap picture = FramePicture();
  for (auto _ : state) {
    // Each round turns the result of the one before, which keeps picture creation out of the time.
    picture.Rotate(9000);
    benchmark::DoNotOptimize(picture.Pixels());
  }
}

void BM_StepFlashField(benchmark::State& state) {
  for (auto _ : state) {
    // The extraction changes the picture, so each round needs a whole frame again; making it is
    // kept off the clock.
    state.PauseTiming();
    imaging::Bitmap picture = FramePicture();
    state.ResumeTiming();
    int angle = 0;
    capture::ExtractFlashField(picture, angle, kCropWidth, kCropHeight);
    benchmark::DoNotOptimize(picture.Pixels());
  }
}

void BM_StepCopyAndCorrect(benchmark::State& state) {
  imaging::Bitmap picture = FramePicture();
  int angle = 0;
  // Cropped once beforehand, so the loop handles 624 x 468 pixels, as the unturned paths do.
  capture::RotateAndCrop(picture, angle, kCropWidth, kCropHeight);
  for (auto _ : state) {
    const std::vector<uint32_t> pixels = capture::CopyPixels(picture);
    capture::ApplyCorrection(picture, pixels, 5, -5);
    benchmark::DoNotOptimize(picture.Pixels());
  }
}

void BM_StepEncodeJpeg(benchmark::State& state) {
  imaging::Bitmap picture = FramePicture();
  int angle = 0;
  // Prepared in the live path's order, so the encoder gets a sharpened crop; only the encoding is
  // timed.
  capture::SharpenCapture(picture, 0);
  capture::RotateAndCrop(picture, angle, kCropWidth, kCropHeight);
  std::vector<uint8_t> jpeg;
  for (auto _ : state) {
    imaging::EncodeJpeg(picture, kFactor, jpeg);
    benchmark::DoNotOptimize(jpeg.data());
  }
}

BENCHMARK(BM_StepCreate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepSharpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRotate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepFlashField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepCopyAndCorrect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepEncodeJpeg)->Unit(benchmark::kMicrosecond);

// The same cropped picture compressed by TurboJPEG at the same quality and sampling.
void BM_TurboJpegCompressCrop(benchmark::State& state) {
  imaging::Bitmap picture;
  picture.CreateFromDib(640, 480, Frame().data(), 3782, 3782);
  int angle = 0;
  capture::RotateAndCrop(picture, angle, kCropWidth, kCropHeight);
  tjhandle tj = tjInitCompress();
  // The largest size a JPG of these dimensions and sampling can need. TJFLAG_NOREALLOC forbids the
  // library to grow the buffer, so it must be big enough from the start.
  std::vector<unsigned char> out(tjBufSize(kCropWidth, kCropHeight, TJSAMP_420));
  for (auto _ : state) {
    unsigned char* dst = out.data();
    // Set anew each round, because tjCompress2 overwrites it with the compressed length.
    unsigned long size = out.size();
    // The pitch is 624 * 3 = 1872 bytes, and the quality is 102 - 10 = 92.
    tjCompress2(tj, picture.Pixels(), kCropWidth, kCropWidth * 3, kCropHeight, TJPF_BGR, &dst, &size,
                TJSAMP_420, 102 - kFactor, TJFLAG_NOREALLOC);
    benchmark::DoNotOptimize(dst);
  }
  tjDestroy(tj);
}
BENCHMARK(BM_TurboJpegCompressCrop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double reference = reporter.Time("BM_TurboJpegCompressCrop");
  // A benchmark filter can leave the reference out of the run; without its time there is nothing
  // to divide by, and no ratios are printed.
  if (reference > 0) {
    for (const char* name : {"BM_ProcessLive", "BM_ProcessFlash", "BM_ProcessLiveTurned"}) {
      if (const double t = reporter.Time(name); t > 0) {
        // With 6 ms for a path and 2.5 ms for the reference this prints 2.40. The goal is only
        // shown: the exit code stays 0 when a ratio is above it.
        std::printf("%-22s %.2f x TurboJPEG compress of the crop (goal <= 3)\n", name, t / reference);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
