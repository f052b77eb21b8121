// Where a window's socket lives. Windows are endpoints named after their
// title (the station) or their handle (a host), in a folder of the user's
// runtime directory that only the user can enter:
//   $XDG_RUNTIME_DIR/torvane-ptz/<name>
// There is no fallback: without a private runtime directory no endpoint
// exists, so no other user can ever reach one.
#ifndef TORVANE_PLATFORM_IPC_ENDPOINT_H
#define TORVANE_PLATFORM_IPC_ENDPOINT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace ipc {

inline constexpr std::string_view kEndpointFolder = "torvane-ptz";

struct EndpointPath {
  std::string path;   // empty when unusable
  std::string error;  // why, for the user
};

// The socket path of a window name. With createFolder the endpoint folder is
// made (mode 0700) when missing. Refused: XDG_RUNTIME_DIR unset or relative,
// a runtime directory or endpoint folder that is not a directory owned by
// this user with no group or other permissions, a name with '/' or a path
// longer than a socket address holds.
EndpointPath ResolveEndpoint(std::string_view name, bool createFolder);

// The endpoint name of a host window handle.
std::string WindowHandleName(uint64_t handle);

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_ENDPOINT_H
