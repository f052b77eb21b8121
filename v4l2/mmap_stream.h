// Frames from a V4L2 capture device by memory-mapped streaming: four
// buffers, each frame dequeued, copied (its bytesused) and queued again.
// MJPEG frames flagged with an error, not starting with FF D8, or with a
// sampling the station's decoder does not take (anything but 4:2:2 and
// 4:2:0) are dropped; raw streams are YUYV of the exact size.
#ifndef TORVANE_V4L2_MMAP_STREAM_H
#define TORVANE_V4L2_MMAP_STREAM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "v4l2/v4l2_io.h"

namespace v4l2 {

using LogFn = std::function<void(const std::string&)>;

class MmapStream {
 public:
  MmapStream(Io& io, int fd, LogFn log) : io_(io), fd_(fd), log_(std::move(log)) {}
  ~MmapStream() { Stop(); }
  MmapStream(const MmapStream&) = delete;
  MmapStream& operator=(const MmapStream&) = delete;

  // Sets the format, maps the buffers and starts; false (and nothing left
  // mapped) when the device refuses any step or delivers another size.
  bool Start(bool compressed, int width, int height);
  // The same for a pixel format (V4L2_PIX_FMT_MJPEG or V4L2_PIX_FMT_YUYV).
  bool StartFormat(uint32_t pixelFormat, int width, int height);
  // STREAMOFF, munmap and REQBUFS(0); also when the device is gone.
  void Stop();
  bool Streaming() const { return streaming_; }

  enum class Result { kFrame, kNone, kGone };
  // Waits at most timeoutMs for one frame.
  Result Read(std::vector<uint8_t>& frame, int timeoutMs);

  // Whether this stream dropped a JPEG frame for its sampling.
  bool SamplingRefused() const { return samplingReported_; }

  // Whether a JPEG frame's sampling is one the decoder takes: 4:2:2 (Y 2x1,
  // Cb and Cr 1x1) or 4:2:0 (Y 2x2); the sampling found is written to
  // `found` ("1x1,1x1,1x1") when not.
  static bool DecoderTakes(const uint8_t* data, size_t size, std::string* found);

 private:
  struct Buffer {
    void* address = nullptr;
    size_t length = 0;
  };
  void Release();

  Io& io_;
  int fd_;
  LogFn log_;
  bool compressed_ = true;
  int width_ = 0, height_ = 0;
  bool streaming_ = false;
  bool requested_ = false;
  bool samplingReported_ = false;
  std::vector<Buffer> buffers_;
};

}  // namespace v4l2

#endif  // TORVANE_V4L2_MMAP_STREAM_H
