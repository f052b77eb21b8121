// This decoder (kinds 1, 3 and 4) against TurboJPEG on the same 640 x 480
// camera frames, 4:2:2 and 4:2:0, measured in one run. The ratios printed at
// the end give this decoder's time over TurboJPEG's planar decode (kind 1)
// and over its bottom-up BGR decode (kinds 3 and 4) of the same frame.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/timing_reporter.h"
#include "jpeg/jpeg_decoder.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace {

using testing_support::PictureContent;

struct Frame {
  std::vector<uint8_t> camera;     // as the camera sends it (no DHT)
  std::vector<uint8_t> withTables; // the same scan with DHT, for TurboJPEG
};

// Returns the frame for one combination of content, quality and sampling, encoding it on first
// use. All three belong in the key: leaving one out would hand a benchmark a frame made with other
// settings. The five benchmarks of a case share one entry, and references to it survive later
// insertions.
const Frame& GetFrame(PictureContent content, int quality, bool sampling420) {
  static std::map<std::tuple<int, int, bool>, Frame> frames;
  auto key = std::make_tuple(static_cast<int>(content), quality, sampling420);
  auto it = frames.find(key);
  if (it == frames.end()) {
    testing_support::CameraJpegOptions options;
    options.quality = quality;
    options.stripHuffman = false;
    options.sampling420 = sampling420;
    Frame f;
    f.withTables = testing_support::EncodeCameraJpeg(testing_support::MakeTestPicture(content, 640, 480), options);
    // Derived from the encoding above rather than encoded again, so the two forms differ in their
    // Huffman tables and not in the scan.
    f.camera = testing_support::StripHuffmanSegments(f.withTables);
    it = frames.emplace(key, std::move(f)).first;
  }
  return it->second;
}

// Serves all three output kinds. The kind is fixed when the decoder is created, so each benchmark
// makes its own decoder, once, before timing starts.
void OurDecode(benchmark::State& state, PictureContent content, int quality, bool sampling420, int kind) {
  const Frame& f = GetFrame(content, quality, sampling420);
  JpegDecoder* d = nullptr;
  JpegCreateDecoder(&d, kind);
  // Sized for the three-byte kinds, 921,600 bytes. The packed 4:2:2 output of kind 1 needs two
  // bytes a pixel, 614,400, and fits in the same buffer.
  std::vector<uint8_t> out(640 * 480 * 3);
  for (auto _ : state) {
    // Parsing is part of the timed work, as it is within TurboJPEG's decompress calls.
    JpegParseHeaders(d, f.camera.data(), static_cast<uint32_t>(f.camera.size()), nullptr, nullptr);
    if (JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())) != 0) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  JpegDestroyDecoder(&d);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}

// The reference for kind 1: TurboJPEG stops at separate Y, Cb and Cr planes, so neither side pays
// for conversion to RGB.
void TurboPlanar(benchmark::State& state, PictureContent content, int quality, bool sampling420) {
  const Frame& f = GetFrame(content, quality, sampling420);
  tjhandle tj = tjInitDecompress();
  // Both samplings halve the chroma width to 320, but only 4:2:0 halves its height too. Each
  // chroma plane is therefore 320 x 480 = 153,600 bytes for 4:2:2 and 320 x 240 = 76,800 for
  // 4:2:0. Planes sized for 4:2:0 would be overrun by a 4:2:2 frame.
  const size_t chromaRows = sampling420 ? 240 : 480;
  std::vector<uint8_t> y(640 * 480), cb(320 * chromaRows), cr(320 * chromaRows);
  unsigned char* planes[3] = {y.data(), cb.data(), cr.data()};
  int strides[3] = {640, 320, 320};
  for (auto _ : state) {
    if (tjDecompressToYUVPlanes(tj, f.withTables.data(), f.withTables.size(), planes, 640, strides, 480,
                                TJFLAG_ACCURATEDCT) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(y.data());
  }
  tjDestroy(tj);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}

// The reference for kinds 3 and 4. It includes chroma upsampling and colour conversion, which the
// planar decode leaves out.
void TurboBgrBottomUp(benchmark::State& state, PictureContent content, int quality, bool sampling420) {
  const Frame& f = GetFrame(content, quality, sampling420);
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> out(640 * 480 * 3);
  for (auto _ : state) {
    if (tjDecompress2(tj, f.withTables.data(), f.withTables.size(), out.data(), 640, 0, 480, TJPF_BGR,
                      TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(tj);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}

struct Content {
  PictureContent content;
  int quality;
  bool sampling420;
};

// Two contents, two qualities and two samplings give eight cases. With five benchmarks each, main
// registers 40, in this order, and the ratios are printed in the same order.
const Content kContents[] = {{PictureContent::kPhotoLike, 75, false}, {PictureContent::kPhotoLike, 100, false},
                             {PictureContent::kNoise, 75, false},     {PictureContent::kNoise, 100, false},
                             {PictureContent::kPhotoLike, 75, true},  {PictureContent::kPhotoLike, 100, true},
                             {PictureContent::kNoise, 75, true},      {PictureContent::kNoise, 100, true}};

// Builds the part of a benchmark's name that identifies its case; a 4:2:0 case at quality 75
// starts with "420/" and ends with "/q75". It must differ between cases, because the reporter
// stores times by name and a repeated name would overwrite the earlier one.
std::string Label(const Content& c) {
  return std::string(c.sampling420 ? "420/" : "422/") + testing_support::ContentName(c.content) + "/q" +
         std::to_string(c.quality);
}

void PrintRatios(const TimingReporter& times) {
  std::printf("\nratio = this decoder / TurboJPEG, CPU time (lower is better)\n");
  for (const Content& c : kContents) {
    const std::string label = Label(c);
    // The prefixes repeat those used in main and have to change together with them; a name that
    // does not match reads as 0, just like a benchmark that was filtered out.
    const double ours1 = times.Time("ours_kind1/" + label), planar = times.Time("turbo_planar/" + label);
    const double ours3 = times.Time("ours_kind3_bgr/" + label), bgr = times.Time("turbo_bgr_bottom_up/" + label);
    const double ours4 = times.Time("ours_kind4_rgb/" + label);
    // Each reference is checked before it is used as a divisor, so a filtered run never divides by
    // zero. If kind 3 takes 3 ms and the BGR reference 2 ms, the ratio is 1.50.
    if (planar > 0) std::printf("  %-20s kind 1 / planar %.2f", label.c_str(), ours1 / planar);
    if (bgr > 0) std::printf("    kind 3 / BGR %.2f    kind 4 / BGR %.2f", ours3 / bgr, ours4 / bgr);
    // A case with neither reference measured prints nothing, not even an empty line.
    if (planar > 0 || bgr > 0) std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Content& c : kContents) {
    const std::string label = Label(c);
    const bool s420 = c.sampling420;
    benchmark::RegisterBenchmark(("ours_kind1/" + label).c_str(), OurDecode, c.content, c.quality, s420, kJpegYuyv422);
    benchmark::RegisterBenchmark(("turbo_planar/" + label).c_str(), TurboPlanar, c.content, c.quality, s420);
    benchmark::RegisterBenchmark(("ours_kind3_bgr/" + label).c_str(), OurDecode, c.content, c.quality, s420,
                                 kJpegBgrBottomUp);
    // Kind 4 differs from kind 3 in channel order, so both are compared with the one BGR reference
    // registered below.
    benchmark::RegisterBenchmark(("ours_kind4_rgb/" + label).c_str(), OurDecode, c.content, c.quality, s420,
                                 kJpegRgbBottomUp);
    benchmark::RegisterBenchmark(("turbo_bgr_bottom_up/" + label).c_str(), TurboBgrBottomUp, c.content, c.quality,
                                 s420);
  }
  // Takes the benchmark flags, such as a filter or a repetition count, off the command line. It
  // has to come before the run, which obeys them.
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
