// The cost of measuring one photograph: the whole measurement (grey picture,
// face detection, landmarks, every check), the landmarks alone, and the
// checks alone on faces already found,
// on a 480 x 600 photograph with one face filling three quarters of its
// height, against TurboJPEG decoding a 640 x 480 frame to BGR in the same
// run. The goal is under 50 ms for the whole measurement, so that the
// review screen shows its verdict with the picture.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/timing_reporter.h"
#include "face/face_finder.h"
#include "face/landmark_model.h"
#include "quality/quality.h"
#include "tests/face/photo.h"
#include "tests/quality/quality_pictures.h"

namespace {

constexpr int kWidth = 480, kHeight = 600;

struct Pictures {
  face_test::Bgr photograph;  // 480 x 600, top-down BGR
  std::vector<uint8_t> jpeg;     // a 640 x 480 frame at quality 75, 4:2:2
};

const Pictures& GetPictures() {
  static const Pictures pictures = [] {
    Pictures p;
    const face_test::Rgb photo = face_test::LoadPhoto(face_test::kGraceHopper.path);
    p.photograph = face_test::ToBgr(face_test::Place(photo, {1, -28, 0, false}, kWidth, kHeight));
    const face_test::Rgb frame = face_test::Place(photo, {0.8, 115, 0, false}, 640, 480);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj, frame.pixels.data(), 640, 0, 480, TJPF_RGB, &out, &size, TJSAMP_422, 75, 0) == 0) {
      p.jpeg.assign(out, out + size);
    }
    tjFree(out);
    tjDestroy(tj);
    return p;
  }();
  return pictures;
}

// The model is read once a process, before anything is timed.
bool ModelRead(benchmark::State& state) {
  std::string why;
  if (face::SharedLandmarkModel(&why)) return true;
  state.SkipWithError(why.c_str());
  return false;
}

void WholeMeasurement(benchmark::State& state) {
  if (!ModelRead(state)) return;
  const face_test::Bgr& b = GetPictures().photograph;
  face::FaceFinder finder;
  const quality::QualityRules rules;
  bool pass = false;
  size_t faces = 0;
  for (auto _ : state) {
    const quality::QualityResult q =
        quality::MeasureQuality(b.pixels.data(), b.width, b.height, b.RowBytes(), finder, rules);
    pass = q.Pass();
    faces = q.faces.size();
    benchmark::DoNotOptimize(pass);
  }
  state.counters["faces"] = static_cast<double>(faces);
}

void LandmarksOnly(benchmark::State& state) {
  if (!ModelRead(state)) return;
  const face_test::Bgr& b = GetPictures().photograph;
  face::FaceFinder finder;
  const face::GreyPicture grey = face_test::Grey(b);
  std::vector<face::Face> faces = finder.Find(grey, 1);
  const std::shared_ptr<const face::LandmarkModel> model = face::LoadedLandmarkModel();
  for (auto _ : state) {
    model->Fit(grey, &faces);
    benchmark::DoNotOptimize(faces.data());
  }
}

void ChecksOnly(benchmark::State& state) {
  if (!ModelRead(state)) return;
  const face_test::Bgr& b = GetPictures().photograph;
  face::FaceFinder finder;
  const quality::QualityRules rules;
  const face::GreyPicture grey = face_test::Grey(b);
  const std::vector<face::Face> faces = quality::FindFacesForQuality(grey, finder);
  for (auto _ : state) {
    const quality::QualityResult q = quality::MeasureQuality(grey, faces, rules);
    benchmark::DoNotOptimize(q.checks.data());
  }
}

void TurboBgr(benchmark::State& state) {
  const Pictures& p = GetPictures();
  if (p.jpeg.empty()) state.SkipWithError("no frame");
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> out(640 * 480 * 3);
  for (auto _ : state) {
    if (tjDecompress2(tj, p.jpeg.data(), p.jpeg.size(), out.data(), 640, 0, 480, TJPF_BGR, TJFLAG_ACCURATEDCT) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(tj);
}

void PrintRatios(const TimingReporter& times) {
  const double turbo = times.Time("turbo_bgr");
  if (turbo <= 0) return;
  std::printf("\nratio = CPU time / TurboJPEG decoding one 640 x 480 frame to BGR\n");
  for (const char* name : {"whole_measurement", "landmarks_only", "checks_only"}) {
    const double t = times.Time(name);
    if (t > 0) std::printf("  %-18s %8.2f\n", name, t / turbo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("whole_measurement", WholeMeasurement)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("landmarks_only", LandmarksOnly)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("checks_only", ChecksOnly)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("turbo_bgr", TurboBgr)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
