// Writes the starting corpus of host_frame_fuzz into the folder given: what
// hosts send the station, and what a wrong peer sends, each as read sizes
// (one byte each, ended by 0) followed by the stream.
#include <string>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/messages.h"
#include "tests/fuzz/seed_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Message(uint32_t number, uint64_t wParam = 0, ipc::FrameKind kind = ipc::FrameKind::kMessage) {
  const ipc::FrameBytes f = ipc::EncodeFrame({kind, number, wParam, 0});
  return Bytes(f.begin(), f.end());
}

Bytes Seed(const Bytes& cuts, const std::vector<Bytes>& frames) {
  Bytes out = cuts;
  out.push_back(0);
  for (const Bytes& f : frames) out.insert(out.end(), f.begin(), f.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Bytes hugeSize = Message(ipc::kMsgShow);
  hugeSize[7] = 0x7F;
  Bytes otherMagic = Message(ipc::kMsgShow);
  otherMagic[0] = 'X';
  Bytes half = Message(ipc::kMsgHide);
  half.resize(20);
  const std::vector<Bytes> seeds = {
      // A host registering, showing and hiding the station, a frame a read.
      Seed({32}, {Message(ipc::kMsgRegisterHost, 4242), Message(ipc::kMsgShow), Message(ipc::kMsgHide)}),
      // The same trickling in a byte at a time, then in odd pieces.
      Seed({1}, {Message(ipc::kMsgRegisterHost, 4242), Message(ipc::kMsgShow)}),
      Seed({5, 3, 29, 64}, {Message(ipc::WM_SYSCOMMAND, ipc::SC_RESTORE), Message(ipc::WM_CLOSE)}),
      // Peers the station drops: a reply where a message belongs, another
      // magic, a frame announcing a huge size, half a frame.
      Seed({32}, {Message(ipc::kMsgShow), Message(ipc::kMsgShow, 0, ipc::FrameKind::kReply)}),
      Seed({8, 24}, {otherMagic}),
      Seed({8}, {hugeSize}),
      Seed({16}, {half}),
  };
  return fuzz_seeds::WriteAll(argc, argv, seeds);
}
