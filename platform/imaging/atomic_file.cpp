#include "platform/imaging/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace imaging {
namespace {

// mkstemp's naming, but opened with mode 0666 so the umask decides the final
// file's permissions as it would for any newly created file.
int CreateTemporary(const std::string& path, std::string& name) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; the file is in place whether or not this works.
void SyncFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size, std::string* why) {
  auto fail = [why](const std::string& step) {
    if (why) *why = step + ": " + std::strerror(errno);
    return false;
  };
  if (path.empty()) {
    errno = ENOENT;
    return fail("no file name");
  }
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return fail("cannot create a temporary beside " + path);
  std::string step;
  if (!WriteAll(fd, data, size)) {
    step = "cannot write " + temporary;
  } else if (::fsync(fd) != 0) {
    step = "cannot sync " + temporary;
  }
  const int error = errno;
  if (::close(fd) != 0 && step.empty()) step = "cannot close " + temporary;
  if (step.empty() && ::rename(temporary.c_str(), path.c_str()) == 0) {
    SyncFolder(path);
    return true;
  }
  if (step.empty()) {
    step = "cannot rename the temporary over " + path;
  } else {
    errno = error;
  }
  const int reason = errno;
  ::unlink(temporary.c_str());
  errno = reason;
  return fail(step);
}

}  // namespace imaging
