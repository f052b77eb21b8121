#include "platform/imaging/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace imaging {
namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kMark[] = ".torvane-";
constexpr int kRandomLetters = 6;
// A live writer touches its temporary within milliseconds; one this quiet
// belongs to nobody, whatever process now has its id.
constexpr time_t kQuietSeconds = 60;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Like mkstemp, but with the process id in the name, so a later save can
// tell a dead writer's temporary from a live one's, and opened with mode
// 0666 so the umask decides the final file's permissions as it would for any
// newly created file.
int CreateTemporary(const std::string& path, std::string& name) {
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  const std::string prefix = path + kMark + std::to_string(static_cast<long>(::getpid())) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix;
    for (int i = 0; i < kRandomLetters; ++i) name += kLetters[pick(random)];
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
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ProcessGone(long pid) { return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH); }

}  // namespace

bool IsTemporaryName(const std::string& name, long* pid) {
  // NAME.torvane-PID-XXXXXX with NAME not empty.
  const size_t mark = name.rfind(kMark);
  if (mark == std::string::npos || mark == 0) return false;
  const size_t digits = mark + sizeof kMark - 1;
  const size_t dash = name.find('-', digits);
  if (dash == std::string::npos || dash == digits || dash - digits > 9) return false;
  if (name.size() - dash - 1 != kRandomLetters) return false;
  long id = 0;
  for (size_t i = digits; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    id = id * 10 + (name[i] - '0');
  }
  for (size_t i = dash + 1; i < name.size(); ++i) {
    if (std::strchr(kLetters, name[i]) == nullptr) return false;
  }
  if (pid) *pid = id;
  return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  const int dirFd = ::dirfd(dir);
  const time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    if (!IsTemporaryName(entry->d_name, &pid)) continue;
    struct stat st {};
    // Only regular files: a folder or a link with such a name is not ours.
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool quiet = now - st.st_mtime >= kQuietSeconds;
    const bool gone = pid != static_cast<long>(::getpid()) && ProcessGone(pid);
    if ((gone || quiet) && ::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size, std::string* why) {
  return WriteWhole(path, data, size, why, true);
}

bool WriteNewFile(const std::string& path, const uint8_t* data, size_t size, std::string* why) {
  return WriteWhole(path, data, size, why, false);
}

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size, std::string* why, bool replace) {
  auto fail = [why](const std::string& step) {
    if (why) *why = step + ": " + std::strerror(errno);
    return false;
  };
  if (path.empty()) {
    errno = ENOENT;
    return fail("no file name");
  }
  RemoveStaleTemporaries(FolderOf(path));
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
  if (step.empty() && replace && ::rename(temporary.c_str(), path.c_str()) == 0) {
    SyncFolder(path);
    return true;
  }
  // A hard link is made only where no file of that name is: nothing is replaced.
  if (step.empty() && !replace && ::link(temporary.c_str(), path.c_str()) == 0) {
    ::unlink(temporary.c_str());
    SyncFolder(path);
    return true;
  }
  if (step.empty()) {
    step = replace ? "cannot rename the temporary over " + path : "cannot create " + path;
  } else {
    errno = error;
  }
  const int reason = errno;
  ::unlink(temporary.c_str());
  errno = reason;
  return fail(step);
}

}  // namespace imaging
