// The wire format of a window message between two programs. Every frame has
// the same 32 bytes, little-endian:
//
//   offset  size  field
//        0     4  magic 0x4D505654 (the bytes "TVPM")
//        4     4  frame size, always 32
//        8     4  kind: 1 = message (the sender waits for a reply), 2 = reply
//       12     4  message number (a reply repeats the number it answers)
//       16     8  wParam (unsigned)
//       24     8  lParam (signed); in a reply, the handler's result
//
// A frame with another magic, size or kind is not a frame of ours: the
// receiver drops the connection.
#ifndef TORVANE_PLATFORM_IPC_FRAME_H
#define TORVANE_PLATFORM_IPC_FRAME_H

#include <array>
#include <cstdint>
#include <optional>

namespace ipc {

inline constexpr uint32_t kFrameMagic = 0x4D505654;
inline constexpr uint32_t kFrameSize = 32;
inline constexpr uint32_t kHeaderSize = 8;  // magic and size: enough to refuse a frame early

enum class FrameKind : uint32_t { kMessage = 1, kReply = 2 };

struct Frame {
  FrameKind kind = FrameKind::kMessage;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

using FrameBytes = std::array<uint8_t, kFrameSize>;

FrameBytes EncodeFrame(const Frame& frame);

// True when the first kHeaderSize bytes could start a frame of ours.
bool HeaderValid(const uint8_t* header);

// The frame in 32 bytes; nothing when magic, size or kind are wrong.
std::optional<Frame> DecodeFrame(const FrameBytes& bytes);

// Cuts the byte stream a receiver reads from one connection into message
// frames, however the stream splits them. The header is judged as soon as
// its 8 bytes are in, so a frame announcing another size is refused before
// its body is read. Once refused, the stream stays refused.
class MessageReader {
 public:
  enum class Status { kMore, kMessage, kRefused };

  // Where the next read goes, and at most how many bytes: never past the
  // current frame, so a read cannot take bytes of the frame after it.
  uint8_t* space() { return buffer_.data() + filled_; }
  size_t room() const { return refused_ ? 0 : buffer_.size() - filled_; }

  // Takes n (at most room()) bytes just written to space(): kMessage when
  // they complete a message frame (see message()), kRefused when the stream
  // is not ours or carries a frame other than a message.
  Status Took(size_t n);
  const Frame& message() const { return message_; }

 private:
  FrameBytes buffer_{};
  size_t filled_ = 0;
  bool refused_ = false;
  Frame message_;
};

}  // namespace ipc

#endif  // TORVANE_PLATFORM_IPC_FRAME_H
