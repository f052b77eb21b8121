// Fuzzes the V4L2 frame acceptance: a stream negotiated with a fake driver
// that answers what the input says (pixel format and size, buffer count and
// length), then buffers handed over as a driver may (any bytes, bytesused,
// flags, index), each through the stream's Read (input layout in
// v4l2_frame_input.h). A kept frame is exactly the bytes the driver said it
// filled and passes the checks a frame is kept for; a dropped one leaves the
// caller's frame alone; no buffer is lost; stopping leaves nothing mapped.
#include <linux/videodev2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/v4l2_frame_input.h"
#include "tests/v4l2/fake_v4l2.h"
#include "v4l2/mmap_stream.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  v4l2_fuzz::Reader in(data, size);
  const v4l2_fuzz::Negotiation n = in.Stream();
  fake_v4l2::FakeCamera camera;
  const int fd = camera.Open(camera.nodes.at(0));
  Check(fd >= 0);
  if (n.answeredWidth) {
    camera.forcedWidth = static_cast<uint32_t>(*n.answeredWidth);
    camera.forcedHeight = static_cast<uint32_t>(*n.answeredHeight);
  }
  camera.forcedFormat = n.answeredFormat.value_or(0);
  camera.bufferCount = n.buffers;
  camera.bufferLength = n.bufferLength;

  std::vector<std::string> log;
  v4l2::MmapStream stream(camera, fd, [&log](const std::string& line) { log.push_back(line); });
  if (!stream.Start(n.compressed, n.width, n.height)) {
    Check(!stream.Streaming() && camera.mapped == 0);
    return 0;
  }
  const size_t buffers = camera.Queued();
  Check(buffers >= 2 && buffers <= 4);

  std::vector<uint8_t> frame;
  while (!in.AtEnd()) {
    const v4l2_fuzz::Handed h = in.Buffer();
    if (h.unplug) camera.unplugged = true;
    fake_v4l2::FakeFrame f{h.bytes, h.error, h.bytesused, h.flags.value_or(0), h.index};
    const bool flaggedError = (f.error || (f.flags & V4L2_BUF_FLAG_ERROR) != 0);
    const size_t written = std::min(f.bytes.size(), camera.bufferLength);
    const size_t claimed = f.bytesused ? *f.bytesused : written;
    camera.frames.push_back(std::move(f));
    frame.assign({0xAB});
    const v4l2::MmapStream::Result result = stream.Read(frame, 0);
    if (camera.unplugged) {
      Check(result == v4l2::MmapStream::Result::kGone);
      break;
    }
    Check(result != v4l2::MmapStream::Result::kGone);
    // Every buffer handed over that the stream knows goes back to the driver.
    Check(camera.Queued() == buffers || (h.index && *h.index >= buffers));
    if (result != v4l2::MmapStream::Result::kFrame) {
      Check(frame.size() == 1 && frame[0] == 0xAB);
      continue;
    }
    Check(!flaggedError);
    Check(!h.index || *h.index < buffers);
    // What the driver said it filled, cut at the buffer's end.
    const std::vector<uint8_t>& buffer = camera.Buffer(camera.handedOver);
    Check(frame.size() == std::min(claimed, buffer.size()));
    Check(std::equal(frame.begin(), frame.end(), buffer.begin()));
    if (n.compressed) {
      std::string found;
      Check(frame.size() >= 4 && frame[0] == 0xFF && frame[1] == 0xD8);
      Check(v4l2::MmapStream::DecoderTakes(frame.data(), frame.size(), &found) && found.empty());
    } else {
      Check(frame.size() == static_cast<size_t>(n.width) * static_cast<size_t>(n.height) * 2);
    }
  }
  // One line for a refused sampling per stream, not one per frame.
  Check(std::count_if(log.begin(), log.end(),
                      [](const std::string& line) { return line.find("sampling") != std::string::npos; }) <= 1);
  stream.Stop();
  Check(!stream.Streaming() && camera.mapped == 0);
  return 0;
}
