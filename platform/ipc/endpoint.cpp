/*
 * Turns a window name into the path of its local socket, provided the runtime directory and the
 * endpoint folder are private to this user. ResolveEndpoint checks the environment, the name, the
 * two directories and the path length in turn; the first failure fills error and leaves path
 * empty. Callers therefore tell success by a non-empty path.
 */
#include "platform/ipc/endpoint.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ipc {
namespace {

// "" when dir is a directory of ours that nobody else may enter.
std::string CheckPrivateDir(const std::string& dir) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link standing in for the folder fails the directory
  // test below.
  if (lstat(dir.c_str(), &st) != 0) return dir + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return dir + ": not a directory";
  if (st.st_uid != geteuid()) return dir + ": not owned by this user";
  if ((st.st_mode & 077) != 0) return dir + ": open to other users (mode must be 0700)";
  return "";
}

}  // namespace

EndpointPath ResolveEndpoint(std::string_view name, bool createFolder) {
  EndpointPath out;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') {
    out.error = "XDG_RUNTIME_DIR is not set";
    return out;
  }
  if (runtime[0] != '/') {
    out.error = "XDG_RUNTIME_DIR is not an absolute path";
    return out;
  }
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
    out.error = "bad endpoint name";
    return out;
  }
  std::string root = runtime;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // The runtime directory may be reached through a symbolic link; stat follows it.
  struct stat st {};
  if (stat(root.c_str(), &st) != 0) {
    out.error = "XDG_RUNTIME_DIR " + root + ": " + std::strerror(errno);
    return out;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    out.error = "XDG_RUNTIME_DIR " + root + " is not a private directory of this user (mode 0700)";
    return out;
  }
  const std::string folder = root + "/" + std::string(kEndpointFolder);
  // EEXIST is accepted whatever kind of entry is there, because CheckPrivateDir judges it next.
  if (createFolder && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    out.error = folder + ": " + std::strerror(errno);
    return out;
  }
  if (std::string bad = CheckPrivateDir(folder); !bad.empty()) {
    out.error = bad;
    return out;
  }
  const std::string path = folder + "/" + std::string(name);
  // sun_path must also hold the closing null: with its 108 bytes on Linux, a path of 107
  // characters passes and one of 108 is refused.
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
    out.error = path + ": path too long for a local socket";
    return out;
  }
  out.path = path;
  return out;
}

std::string WindowHandleName(uint64_t handle) { return "window-" + std::to_string(handle); }

}  // namespace ipc
