// Fuzzes the station's host socket as its server reads a peer: arbitrary
// bytes, cut into reads wherever a stream may cut them, through the reader
// the server uses. However the stream is cut, the messages and the point of
// refusal must be those of the stream read frame by frame, and every message
// and its reply must survive the wire format both ways.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ipc/frame.h"

namespace {

struct Outcome {
  std::vector<ipc::Frame> messages;
  bool refused = false;
  size_t refusedAt = 0;     // bytes of the stream taken when it was refused
  size_t refusedFrame = 0;  // where the refused frame starts
};

bool Same(const ipc::Frame& a, const ipc::Frame& b) {
  return a.kind == b.kind && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// The stream as whole frames: what any cutting must give.
Outcome FrameByFrame(const std::vector<uint8_t>& stream) {
  Outcome o;
  for (size_t at = 0; at < stream.size(); at += ipc::kFrameSize) {
    const size_t have = std::min<size_t>(ipc::kFrameSize, stream.size() - at);
    if (have >= ipc::kHeaderSize && !ipc::HeaderValid(&stream[at])) {
      o.refused = true;
      o.refusedAt = at + ipc::kHeaderSize;
      o.refusedFrame = at;
      return o;
    }
    if (have < ipc::kFrameSize) break;
    ipc::FrameBytes bytes;
    std::memcpy(bytes.data(), &stream[at], bytes.size());
    const auto frame = ipc::DecodeFrame(bytes);
    if (!frame || frame->kind != ipc::FrameKind::kMessage) {
      o.refused = true;
      o.refusedAt = at + ipc::kFrameSize;
      o.refusedFrame = at;
      return o;
    }
    if (ipc::EncodeFrame(*frame) != bytes) std::abort();
    o.messages.push_back(*frame);
  }
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Read sizes first (one byte each, 0 ends the list), then the stream.
  std::vector<size_t> cuts;
  size_t used = 0;
  while (used < size && cuts.size() < 64) {
    const size_t cut = data[used++];
    if (cut == 0) break;
    cuts.push_back(cut);
  }
  if (cuts.empty()) cuts.push_back(ipc::kFrameSize);
  const std::vector<uint8_t> stream(data + used, data + size);
  const Outcome expected = FrameByFrame(stream);

  ipc::MessageReader reader;
  Outcome got;
  size_t at = 0;
  for (size_t i = 0; at < stream.size() && !got.refused; ++i) {
    // What one recv() returns: the bytes the peer has sent so far, at most room().
    const size_t arrived = std::min(cuts[i % cuts.size()], stream.size() - at);
    const size_t room = reader.room();
    if (room == 0 || room > ipc::kFrameSize) std::abort();
    const size_t n = std::min(arrived, room);
    std::memcpy(reader.space(), &stream[at], n);
    at += n;
    switch (reader.Took(n)) {
      case ipc::MessageReader::Status::kMore: break;
      case ipc::MessageReader::Status::kRefused:
        got.refused = true;
        got.refusedAt = at;
        break;
      case ipc::MessageReader::Status::kMessage: {
        const ipc::Frame& message = reader.message();
        got.messages.push_back(message);
        // The server's answer to it, as the peer reads it.
        const auto reply = ipc::DecodeFrame(ipc::EncodeFrame({ipc::FrameKind::kReply, message.message, 0,
                                                                static_cast<int64_t>(message.wParam)}));
        if (!reply || reply->kind != ipc::FrameKind::kReply || reply->message != message.message ||
            reply->lParam != static_cast<int64_t>(message.wParam)) {
          std::abort();
        }
        break;
      }
    }
  }
  if (got.refused != expected.refused || got.messages.size() != expected.messages.size()) std::abort();
  for (size_t i = 0; i < got.messages.size(); ++i) {
    if (!Same(got.messages[i], expected.messages[i])) std::abort();
  }
  // A refusal comes once the bytes that show the stream is not ours are in,
  // and before anything of the next frame is taken.
  if (got.refused) {
    if (got.refusedAt < expected.refusedAt || got.refusedAt > expected.refusedFrame + ipc::kFrameSize) std::abort();
    if (reader.room() != 0 || reader.Took(0) != ipc::MessageReader::Status::kRefused) std::abort();
  }
  return 0;
}
