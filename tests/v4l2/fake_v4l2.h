// A fake UVC pan/tilt/zoom camera behind the V4L2 seam. It keeps a control
// table that behaves like the uvcvideo driver's (values clamped to the range
// and step, EACCES for a manual value while its automatic switch is on,
// controls that are missing), offers MJPEG and YUYV at 640 x 480, and
// streams queued frames through four memory-mapped buffers. Every control
// write and every stream call is logged.
#ifndef TORVANE_TESTS_V4L2_FAKE_V4L2_H
#define TORVANE_TESTS_V4L2_FAKE_V4L2_H

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "v4l2/v4l2_io.h"

namespace fake_v4l2 {

struct FakeControl {
  int64_t minimum = 0, maximum = 0, step = 1, value = 0;
  bool disabled = false;
  bool writeOnly = false;           // reads refused with EACCES (relative controls)
  std::vector<int64_t> menu{};      // a menu's items; empty: an integer control
  std::optional<int64_t> reported{};  // what a read answers instead of the value (out of range, say)
};

struct FakeFrame {
  std::vector<uint8_t> bytes;
  bool error = false;  // V4L2_BUF_FLAG_ERROR
  // What a driver may claim beyond the bytes it wrote: another bytesused
  // (past the buffer's end, say), further flags, and which buffer it hands
  // over (a queued one other than the oldest, or one it never had).
  std::optional<uint32_t> bytesused{};
  uint32_t flags = 0;
  std::optional<uint32_t> index{};
};

class FakeCamera : public v4l2::Io {
 public:
  // A camera with every control the station uses (pan/tilt relative ones
  // left out, as most cameras do).
  FakeCamera();

  // ---- the camera
  std::map<uint32_t, FakeControl> controls;
  std::deque<FakeFrame> frames;
  std::vector<uint8_t> endless;  // delivered whenever no frame is queued
  std::vector<std::string> nodes = {"/dev/video0"};
  // /dev/v4l/by-id links and the nodes they lead to.
  std::vector<std::pair<std::string, std::string>> links;
  std::string card = "Fake PTZ Camera";
  std::map<std::string, std::string> nodeCards;  // another camera's name at these nodes
  // Pan and tilt that act only when zoomed in: their reach grows with the zoom.
  bool digitalPanTilt = false;
  // A speed control moves its absolute control by this many units a second
  // per unit of speed (on the station's clock); 0: it moves nothing.
  double speedUnitsPerSecond = 0;
  // Called before every call the station makes (a program's script: a plug
  // pulled, another program's changes).
  std::function<void(FakeCamera&)> beforeCall;
  std::vector<std::string> metadataNodes;  // nodes that capture no pictures
  bool unplugged = false;      // every call fails with ENODEV
  uint32_t forcedWidth = 0;    // S_FMT answers this size when set
  uint32_t forcedHeight = 0;   // with forcedWidth; 0: three quarters of it
  uint32_t forcedFormat = 0;   // S_FMT answers this pixel format when set
  uint32_t bufferCount = 4;    // REQBUFS grants at most this many
  size_t bufferLength = 640 * 480 * 2;

  void Remove(uint32_t id) { controls.erase(id); }
  // Speed controls' motion up to the station's clock (every call does it).
  void Move();
  int64_t Value(uint32_t id) const { return controls.at(id).value; }

  // ---- what happened
  // "PAN_SPEED=7" per control written; a multi-control write as
  // "PAN_ABSOLUTE=1,TILT_ABSOLUTE=2"; a refused one ends in " EACCES" or
  // " EINVAL" (a menu item the camera does not list).
  std::vector<std::string> writes;
  // Reads the driver refused ("PAN_RELATIVE EACCES").
  std::vector<std::string> refusedReads;
  // What the relative controls turned in all, by control id.
  std::map<uint32_t, int64_t> turned;
  // STREAMON, STREAMOFF, REQBUFS n, mmap, munmap, close.
  std::vector<std::string> calls;
  int openFds = 0;
  int mapped = 0;
  uint32_t handedOver = 0;  // the index DQBUF last answered
  size_t Queued() const { return queued_.size(); }
  // The bytes of a buffer as the station's mapping of it sees them.
  const std::vector<uint8_t>& Buffer(uint32_t index) const { return buffers_.at(index); }

  // ---- Io
  int Open(const std::string& path) override;
  void Close(int fd) override;
  int Ioctl(int fd, unsigned long request, void* arg) override;
  void* Mmap(size_t length, int fd, int64_t offset) override;
  void Munmap(void* address, size_t length) override;
  int Poll(int fd, int timeoutMs) override;
  std::vector<std::string> DeviceNodes() override {
    if (beforeCall) beforeCall(*this);
    return nodes;
  }
  std::vector<std::pair<std::string, std::string>> StableLinks() override { return links; }

  static std::string Name(uint32_t id);

 private:
  int SetControls(void* arg);
  int64_t lastMoveMs_ = -1;
  int Dequeue(void* arg);
  std::vector<std::vector<uint8_t>> buffers_;
  std::deque<uint32_t> queued_;
  bool streaming_ = false;
  uint32_t width_ = 640, height_ = 480, pixelFormat_ = 0;
};

}  // namespace fake_v4l2

#endif  // TORVANE_TESTS_V4L2_FAKE_V4L2_H
