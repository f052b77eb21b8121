// A V4L2 camera's frame of another size made into the station's 640 x 480
// packed picture (v4l2/frame_convert.h), against TurboJPEG decoding the
// camera's frame alone, measured in one run: 1280 x 720 MJPEG (4:2:0)
// decoded, its 960 x 720 centre scaled down; 320 x 240 YUYV scaled up. The
// ratios printed at the end are this conversion's time over TurboJPEG's
// planar decode of the same MJPEG frame.
#include <benchmark/benchmark.h>
#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <cstdio>
#include <vector>

#include "bench/timing_reporter.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"
#include "v4l2/frame_convert.h"

namespace {

struct Mjpeg {
  std::vector<uint8_t> camera, withTables;
};

const Mjpeg& Frame720() {
  static const Mjpeg frame = [] {
    testing_support::CameraJpegOptions options;
    options.quality = 85;
    options.sampling420 = true;
    options.stripHuffman = false;
    Mjpeg m;
    m.withTables = testing_support::EncodeCameraJpeg(
        testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 1280, 720), options);
    m.camera = testing_support::StripHuffmanSegments(m.withTables);
    return m;
  }();
  return frame;
}

// The packed 4:2:2 form of a test picture (luma and chroma as a camera's
// would be, the exact values do not matter for the time).
std::vector<uint8_t> Yuyv(int width, int height) {
  const auto picture = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, width, height);
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = picture.rgb[i / 2 * 3 + (i % 2)];
  return out;
}

void Convert720(benchmark::State& state) {
  const Mjpeg& f = Frame720();
  v4l2::FrameConverter converter;
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (!converter.Convert(V4L2_PIX_FMT_MJPEG, f.camera.data(), f.camera.size(), 1280, 720, 640, 480, out)) {
      state.SkipWithError("conversion failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
}

void Convert240(benchmark::State& state) {
  const std::vector<uint8_t> frame = Yuyv(320, 240);
  v4l2::FrameConverter converter;
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (!converter.Convert(V4L2_PIX_FMT_YUYV, frame.data(), frame.size(), 320, 240, 640, 480, out)) {
      state.SkipWithError("conversion failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
}

void TurboPlanar720(benchmark::State& state) {
  const Mjpeg& f = Frame720();
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> y(1280 * 720), cb(640 * 360), cr(640 * 360);
  unsigned char* planes[3] = {y.data(), cb.data(), cr.data()};
  int strides[3] = {1280, 640, 640};
  for (auto _ : state) {
    if (tjDecompressToYUVPlanes(tj, f.withTables.data(), f.withTables.size(), planes, 1280, strides, 720,
                                TJFLAG_ACCURATEDCT) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(y.data());
  }
  tjDestroy(tj);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("convert_mjpeg_1280x720", Convert720);
  benchmark::RegisterBenchmark("convert_yuyv_320x240", Convert240);
  benchmark::RegisterBenchmark("turbo_planar_1280x720", TurboPlanar720);
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double turbo = reporter.Time("turbo_planar_1280x720");
  if (turbo > 0) {
    std::printf("\nratio = conversion / TurboJPEG's planar decode of the 1280 x 720 frame, CPU time\n");
    std::printf("  1280 x 720 MJPEG to 640 x 480  %.2f\n", reporter.Time("convert_mjpeg_1280x720") / turbo);
    std::printf("  320 x 240 YUYV to 640 x 480    %.2f\n", reporter.Time("convert_yuyv_320x240") / turbo);
  }
  benchmark::Shutdown();
  return 0;
}
