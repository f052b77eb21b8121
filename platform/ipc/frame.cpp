/*
 * Converts window messages to and from their fixed little-endian bytes and reassembles them from a
 * stream. Put and Get work byte by byte, so the result does not depend on the machine's byte
 * order. MessageReader::Took collects bytes until a frame is full, then passes them through
 * DecodeFrame.
 */
#include "platform/ipc/frame.h"

namespace ipc {
namespace {

void Put(uint8_t* out, uint64_t value, int bytes) {
  // The lowest byte goes first: 0x0112 in 4 bytes is stored as 12 01 00 00.
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t Get(const uint8_t* in, int bytes) {
  uint64_t value = 0;
  // The byte is widened before the shift, since shifting a 32-bit int by up to 56 bits would be
  // undefined.
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

FrameBytes EncodeFrame(const Frame& frame) {
  FrameBytes b{};
  Put(&b[0], kFrameMagic, 4);
  Put(&b[4], kFrameSize, 4);
  Put(&b[8], static_cast<uint32_t>(frame.kind), 4);
  Put(&b[12], frame.message, 4);
  Put(&b[16], frame.wParam, 8);
  Put(&b[24], static_cast<uint64_t>(frame.lParam), 8);
  return b;
}

bool HeaderValid(const uint8_t* header) {
  return Get(header, 4) == kFrameMagic && Get(header + 4, 4) == kFrameSize;
}

std::optional<Frame> DecodeFrame(const FrameBytes& b) {
  if (!HeaderValid(b.data())) return std::nullopt;
  const uint64_t kind = Get(&b[8], 4);
  if (kind != static_cast<uint32_t>(FrameKind::kMessage) && kind != static_cast<uint32_t>(FrameKind::kReply)) {
    return std::nullopt;
  }
  Frame f;
  f.kind = static_cast<FrameKind>(kind);
  f.message = static_cast<uint32_t>(Get(&b[12], 4));
  f.wParam = Get(&b[16], 8);
  f.lParam = static_cast<int64_t>(Get(&b[24], 8));
  return f;
}

MessageReader::Status MessageReader::Took(size_t n) {
  if (refused_ || n > buffer_.size() - filled_) {
    refused_ = true;
    return Status::kRefused;
  }
  filled_ += n;
  if (filled_ >= kHeaderSize && !HeaderValid(buffer_.data())) {
    refused_ = true;
    return Status::kRefused;
  }
  if (filled_ < kFrameSize) return Status::kMore;
  // The buffer is free for the next frame from here on; its bytes stay in place for DecodeFrame.
  filled_ = 0;
  const auto frame = DecodeFrame(buffer_);
  if (!frame || frame->kind != FrameKind::kMessage) {
    refused_ = true;
    return Status::kRefused;
  }
  message_ = *frame;
  return Status::kMessage;
}

}  // namespace ipc
