/*
 * Carries out the Io interface with real system calls. Failures of open, ioctl and poll come back
 * as negative errno values, so callers can test for -ENODEV without reading errno themselves. The
 * object holds no state; descriptors and mappings belong to the caller.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "v4l2/v4l2_io.h"

namespace v4l2 {
namespace {

class SystemIoImpl : public Io {
 public:
  int Open(const std::string& path) override {
    // Non-blocking, so dequeuing a frame does not wait: the waiting is done in Poll, which has a
    // timeout.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
  }
  void Close(int fd) override { ::close(fd); }
  int Ioctl(int fd, unsigned long request, void* arg) override {
    int r;
    do {
      r = ::ioctl(fd, request, arg);
    } while (r < 0 && errno == EINTR);
    return r < 0 ? -errno : 0;
  }
  void* Mmap(size_t length, int fd, int64_t offset) override {
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(offset));
    return p == MAP_FAILED ? nullptr : p;
  }
  void Munmap(void* address, size_t length) override { ::munmap(address, length); }
  int Poll(int fd, int timeoutMs) override {
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
      // A signal restarts the wait with the full timeout, so the call can last longer than
      // timeoutMs.
      r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return -errno;
    // An error or hang-up with nothing to read is reported as a lost device. If data is also
    // ready, it is read first.
    if (r > 0 && (p.revents & (POLLERR | POLLHUP)) && !(p.revents & POLLIN)) return -ENODEV;
    return r;
  }
  std::vector<std::string> DeviceNodes() override {
    // Sorted by number rather than by text, so video2 comes before video10.
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("video", 0) != 0) continue;
      const std::string digits = name.substr(5);
      if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
      found.emplace_back(std::stoi(digits), entry.path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> nodes;
    for (auto& f : found) nodes.push_back(std::move(f.second));
    return nodes;
  }
  std::vector<std::pair<std::string, std::string>> StableLinks() override {
    std::vector<std::pair<std::string, std::string>> links;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/v4l/by-id", ec)) {
      // A link that leads nowhere sets the error code and is left out.
      const std::filesystem::path target = std::filesystem::canonical(entry.path(), ec);
      if (!ec) links.emplace_back(entry.path().string(), target.string());
    }
    std::sort(links.begin(), links.end());
    return links;
  }
};

}  // namespace

std::shared_ptr<Io> SystemIo() { return std::make_shared<SystemIoImpl>(); }

}  // namespace v4l2
