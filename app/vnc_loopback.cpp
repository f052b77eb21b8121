// Preloaded into the station when scripts/run serves it over Qt's VNC
// platform: that platform listens on every interface and has no option to
// choose one, and a VNC session without a password must not be reachable
// from other machines. This library turns a listening socket's bind to the
// any-address into a bind to the loopback address (127.0.0.1 for IPv4 and
// for the dual-stack IPv6 socket Qt makes), and leaves every other bind alone.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

using BindFn = int (*)(int, const sockaddr*, socklen_t);

BindFn RealBind() {
  static BindFn real = reinterpret_cast<BindFn>(dlsym(RTLD_NEXT, "bind"));
  return real;
}

bool IsStream(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
}

}  // namespace

extern "C" int bind(int fd, const sockaddr* address, socklen_t length) {
  if (address != nullptr && IsStream(fd)) {
    if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
      sockaddr_in v4;
      std::memcpy(&v4, address, sizeof v4);
      if (v4.sin_addr.s_addr == htonl(INADDR_ANY)) {
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return RealBind()(fd, reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
      }
    } else if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
      sockaddr_in6 v6;
      std::memcpy(&v6, address, sizeof v6);
      if (std::memcmp(&v6.sin6_addr, &in6addr_any, sizeof in6addr_any) == 0) {
        // Swap in an IPv4 socket with the same flags, so 127.0.0.1 answers.
        const int flags = fcntl(fd, F_GETFL);
        const int fdFlags = fcntl(fd, F_GETFD);
        const int v4fd = socket(AF_INET, SOCK_STREAM, 0);
        if (v4fd < 0) return -1;
        const int on = 1;
        setsockopt(v4fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (flags >= 0) fcntl(v4fd, F_SETFL, flags);
        const int moved = dup2(v4fd, fd);
        close(v4fd);
        if (moved < 0) return -1;
        if (fdFlags >= 0) fcntl(fd, F_SETFD, fdFlags);
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_port = v6.sin6_port;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return RealBind()(fd, reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
      }
    }
  }
  return RealBind()(fd, address, length);
}
