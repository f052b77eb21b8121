// The system calls a V4L2 camera needs, behind a seam: the real kernel in
// the station, a fake camera in the tests. No libv4l2.
#ifndef TORVANE_V4L2_V4L2_IO_H
#define TORVANE_V4L2_V4L2_IO_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace v4l2 {

class Io {
 public:
  virtual ~Io() = default;
  // A file descriptor, or -errno.
  virtual int Open(const std::string& path) = 0;
  virtual void Close(int fd) = 0;
  // 0, or -errno.
  virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
  // nullptr when the mapping failed.
  virtual void* Mmap(size_t length, int fd, int64_t offset) = 0;
  virtual void Munmap(void* address, size_t length) = 0;
  // Waits for a frame: above 0 ready, 0 timed out, -errno.
  virtual int Poll(int fd, int timeoutMs) = 0;
  // The video device nodes present, in the order they should be tried.
  virtual std::vector<std::string> DeviceNodes() = 0;
  // The stable names udev gives capture devices (/dev/v4l/by-id/...), each
  // with the device node it leads to; none where udev gives none.
  virtual std::vector<std::pair<std::string, std::string>> StableLinks() { return {}; }
};

// The kernel's.
std::shared_ptr<Io> SystemIo();

}  // namespace v4l2

#endif  // TORVANE_V4L2_V4L2_IO_H
