// Socket helpers shared by the client and the server side (internal).
#ifndef TORVANE_PLATFORM_IPC_SOCKET_IO_H
#define TORVANE_PLATFORM_IPC_SOCKET_IO_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ipc::detail {

// A non-blocking, close-on-exec local stream socket; -1 on failure.
int NewSocket();

// True when the peer of a connected socket runs as this user.
bool PeerIsThisUser(int fd);

// Milliseconds on a monotonic clock.
int64_t MonotonicMs();

// Waits for events on fd until deadlineMs (MonotonicMs); false on timeout or error.
bool WaitFor(int fd, short events, int64_t deadlineMs);

// Sends or receives exactly `size` bytes before the deadline; false otherwise
// (timeout, peer gone, error).
bool SendAll(int fd, const uint8_t* data, size_t size, int64_t deadlineMs);
bool ReceiveAll(int fd, uint8_t* data, size_t size, int64_t deadlineMs);

// Connects to the socket at path before the deadline; false with *error set otherwise.
bool Connect(int fd, const std::string& path, int64_t deadlineMs, int* error);

}  // namespace ipc::detail

#endif  // TORVANE_PLATFORM_IPC_SOCKET_IO_H
