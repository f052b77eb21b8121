// The face finder's cost: one detection (the upright grey picture and the
// detector) at shrink 1, 2 and 3, and the copy FaceWatcher::Offer makes on
// the interface thread, against TurboJPEG decoding a 640 x 480 frame to
// bottom-up BGR, measured in one run. The picture is a real photograph with
// one face about 140 pixels wide placed in the frame. Ratios are CPU times
// over TurboJPEG's; the watcher's worker runs on the other core meanwhile.
// At shrink 3 the face is below the detector's window and is not found.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing_reporter.h"
#include "face/face_finder.h"
#include "face/face_watcher.h"
#include "face/grey_picture.h"
#include "tests/face/photo.h"

namespace {

using face::PictureView;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Frames {
  std::vector<uint8_t> bgrBottomUp;
  std::vector<uint8_t> jpeg;  // the same picture at quality 75, 4:2:2
};

const Frames& GetFrames() {
  static const Frames frames = [] {
    Frames f;
    const face_test::Rgb photo = face_test::LoadPhoto(face_test::kAstronaut.path);
    const face_test::Rgb picture = face_test::Place(photo, {1.6, 0, -20, false}, kWidth, kHeight);
    f.bgrBottomUp = face_test::FrameShowing(picture, PictureView{});
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, picture.pixels.data(), kWidth, 0, kHeight, TJPF_RGB, &out, &size, TJSAMP_422, 75, 0) == 0) {
      f.jpeg.assign(out, out + size);
    }
    tjFree(out);
    tjDestroy(tj);
    return f;
  }();
  return frames;
}

void Detect(benchmark::State& state) {
  const int shrink = static_cast<int>(state.range(0));
  const Frames& f = GetFrames();
  face::FaceFinder finder;
  size_t faces = 0;
  for (auto _ : state) {
    faces = finder.Find(face::UprightGrey(f.bgrBottomUp.data(), PictureView{}, shrink), shrink).size();
    benchmark::DoNotOptimize(faces);
  }
  state.counters["faces"] = static_cast<double>(faces);
}

void Offer(benchmark::State& state) {
  const Frames& f = GetFrames();
  face::FaceWatcher watcher;
  uint64_t n = 0;
  for (auto _ : state) {
    watcher.Offer(f.bgrBottomUp.data(), PictureView{}, ++n, 0);
  }
}

void TurboBgrBottomUp(benchmark::State& state) {
  const Frames& f = GetFrames();
  if (f.jpeg.empty()) state.SkipWithError("no frame");
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> out(kWidth * kHeight * 3);
  for (auto _ : state) {
    if (tjDecompress2(tj, f.jpeg.data(), f.jpeg.size(), out.data(), kWidth, 0, kHeight, TJPF_BGR,
                      TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(tj);
}

void PrintRatios(const TimingReporter& times) {
  const double turbo = times.Time("turbo_bgr_bottom_up");
  if (turbo <= 0) return;
  std::printf("\nratio = CPU time / TurboJPEG decoding one 640 x 480 frame to bottom-up BGR\n");
  for (const char* name : {"detect/1", "detect/2", "detect/3", "offer"}) {
    const double t = times.Time(name);
    if (t > 0) std::printf("  %-10s %8.2f\n", name, t / turbo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("detect", Detect)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("offer", Offer)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("turbo_bgr_bottom_up", TurboBgrBottomUp)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
