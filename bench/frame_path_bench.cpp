// The preview's frame path: CamReadFrame of a 640 x 480 compressed frame
// (quality 75) from a fake device handing out one pre-encoded frame, decoded
// and converted to bottom-up BGR, against TurboJPEG decoding the same frame
// to bottom-up BGR, measured in one run. The ratio printed at the end is the
// link's CPU time over TurboJPEG's (CPU time, since both run on one thread and
// the machine may be shared).
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/timing_reporter.h"
#include "camera/camera.h"
#include "jpeg/jpeg_decoder.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/fake_device.h"
#include "tests/support/test_pictures.h"

namespace {

using testing_support::PictureContent;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// 640 x 480 x 3 is 921,600 bytes. A row takes 1,920 bytes, already a multiple of four, so a
// bottom-up BGR bitmap of this width has no row padding to allow for.
constexpr uint32_t kBgrSize = kWidth * kHeight * 3;

struct Frame {
  std::vector<uint8_t> camera;      // as the camera sends it (no DHT)
  std::vector<uint8_t> withTables;  // the same scan with DHT, for TurboJPEG
};

// Encodes a picture the first time its content is asked for and keeps it for the life of the
// process. The benchmarks call this before their timed loops, so encoding is not measured. Map
// nodes do not move, so a returned reference stays valid when another content is added later. The
// map has no lock: call this from one thread.
const Frame& GetFrame(PictureContent content) {
  static std::map<int, Frame> frames;
  auto it = frames.find(static_cast<int>(content));
  if (it == frames.end()) {
    testing_support::CameraJpegOptions options;
    options.quality = 75;
    // The tables are kept in this encoding and cut from a copy below, so both forms hold the same
    // scan and the two decoders do equal entropy-decoding work.
    options.stripHuffman = false;
    Frame f;
    f.withTables = testing_support::EncodeCameraJpeg(testing_support::MakeTestPicture(content, kWidth, kHeight), options);
    f.camera = testing_support::StripHuffmanSegments(f.withTables);
    it = frames.emplace(static_cast<int>(content), std::move(f)).first;
  }
  return it->second;
}

// Times the whole link. The fake device must be filled and its provider installed before CamOpen,
// and the provider stays installed until the function returns, after CamClose.
void CamFramePath(benchmark::State& state, PictureContent content) {
  auto device = std::make_shared<testing_support::FakeDevice>();
  device->SetMaxSize(kWidth, kHeight);
  device->SetLogging(false);
  device->QueueFrame(GetFrame(content).camera);
  // One queued frame serves the set-up read and every timed read, so no queueing happens inside
  // the loop.
  device->SetRepeatLastFrame(true);
  auto provider = std::make_shared<testing_support::FakeDeviceProvider>();
  provider->Add(u"camera", device);
  testing_support::ScopedDeviceProvider installed(provider);

  std::vector<uint8_t> out(kBgrSize);
  uint32_t bytes = 0;
  // The calls run left to right and stop at the first failure. The closing read runs the path once
  // before timing, which keeps first-frame work out of the figures. After a failure here the timed
  // loop runs no iterations, but CamClose below is still reached.
  if (CamOpen() != CAM_OK || CamSetProperty(PROP_SIZE_CODE, 6, 4) != CAM_OK ||
      CamSetProperty(PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24, 4) != CAM_OK ||
      CamSetProperty(PROP_COMPRESSED, 1, 4) != CAM_OK || CamSetProperty(PROP_STREAMING, 1, 4) != CAM_OK ||
      CamReadFrame(out.data(), kBgrSize, &bytes) != CAM_OK) {
    state.SkipWithError("camera set-up failed");
  }
  for (auto _ : state) {
    if (CamReadFrame(out.data(), kBgrSize, &bytes) != CAM_OK) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(out.data());
  }
  CamClose();
  // Counts one byte per pixel, not the three written, so the reported rate reads as pixels per
  // second: 307,200 for each iteration. The other benchmarks here count the same way, which keeps
  // their rates comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

// The decoder alone (packed 4:2:2), to show what the link adds on top of it.
void DecodeOnly(benchmark::State& state, PictureContent content) {
  const Frame& f = GetFrame(content);
  JpegDecoder* d = nullptr;
  JpegCreateDecoder(&d, kJpegYuyv422);
  std::vector<uint8_t> out(kWidth * kHeight * 2);
  for (auto _ : state) {
    // Headers are parsed on every pass because TurboJPEG also parses them inside each decompress
    // call. Creating the decoder stays outside the loop.
    JpegParseHeaders(d, f.camera.data(), static_cast<uint32_t>(f.camera.size()), nullptr, nullptr);
    if (JpegDecodeFrame(d, out.data(), static_cast<uint32_t>(out.size())) != 0) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out.data());
  }
  JpegDestroyDecoder(&d);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void TurboBgrBottomUp(benchmark::State& state, PictureContent content) {
  const Frame& f = GetFrame(content);
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> out(kBgrSize);
  for (auto _ : state) {
    // A pitch of 0 means tightly packed rows, here 1,920 bytes. The bottom-up flag gives the row
    // order that the camera link is asked to deliver, so both sides produce the same layout.
    if (tjDecompress2(tj, f.withTables.data(), f.withTables.size(), out.data(), kWidth, 0, kHeight, TJPF_BGR,
                      TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP) != 0) {
      state.SkipWithError("turbojpeg failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(tj);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

// Both main and PrintRatios walk this list, so a content added here is registered and reported
// without further changes.
const PictureContent kContents[] = {PictureContent::kPhotoLike, PictureContent::kNoise};

void PrintRatios(const TimingReporter& times) {
  std::printf("\nratio = CamReadFrame (compressed, to bottom-up BGR) / TurboJPEG (to bottom-up BGR), lower is better\n");
  for (PictureContent content : kContents) {
    const std::string label = std::string(testing_support::ContentName(content)) + "/q75";
    // These names must equal the ones registered in main, since Time returns 0 for a name it has
    // not seen. A filtered-out TurboJPEG run drops the line; a filtered-out camera run prints
    // 0.00. With 3 ms for the camera and 2 ms for TurboJPEG the ratio is 1.50.
    const double cam = times.Time("cam_read_frame/" + label);
    const double decode = times.Time("decode_kind1_only/" + label);
    const double turbo = times.Time("turbo_bgr_bottom_up/" + label);
    if (turbo > 0) std::printf("  %-16s %.2f   (decode alone %.2f)\n", label.c_str(), cam / turbo, decode / turbo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (PictureContent content : kContents) {
    const std::string label = std::string(testing_support::ContentName(content)) + "/q75";
    benchmark::RegisterBenchmark(("cam_read_frame/" + label).c_str(), CamFramePath, content);
    benchmark::RegisterBenchmark(("decode_kind1_only/" + label).c_str(), DecodeOnly, content);
    benchmark::RegisterBenchmark(("turbo_bgr_bottom_up/" + label).c_str(), TurboBgrBottomUp, content);
  }
  benchmark::Initialize(&argc, argv);
  TimingReporter reporter;
  // The reporter collects the times during this call, so the ratios can only be printed after it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
