// The message numbers the station and its hosts exchange, and the title by
// which a host finds the station.
#ifndef TORVANE_PLATFORM_IPC_MESSAGES_H
#define TORVANE_PLATFORM_IPC_MESSAGES_H

#include <cstdint>
#include <string_view>

namespace ipc {

inline constexpr std::string_view kStationTitle = "Torvane PTZ Identity Camera";

inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint64_t SC_RESTORE = 0xF120;

// Host to station.
inline constexpr uint32_t kMsgRegisterHost = 0x4C8;  // wParam: the host's window handle
inline constexpr uint32_t kMsgShow = 0x4FA;
inline constexpr uint32_t kMsgHide = 0x4D2;
// A second start to the running station: 1 when that station keeps running
// because a photograph waits in its review (its window is raised), 0 when it
// may be closed. Stations that do not know it answer 0 as for any message.
inline constexpr uint32_t kMsgSecondStart = 0x4E6;
// Station to host.
inline constexpr uint32_t kMsgPhotoDelivered = 0x52C;
inline constexpr uint32_t kMsgStationClosed = 0x52D;

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_MESSAGES_H
