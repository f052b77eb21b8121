// The input of v4l2_frame_fuzz, shared with its seed tool: what the driver
// negotiates, then the buffers it hands over, one record each.
//
//   stream   1 byte   bit 0 MJPEG (else YUYV), bit 1 the driver answers another
//                     size, bit 2 another pixel format
//            1 byte   width asked - 1 (modulo 64)     1 byte  height asked - 1 (modulo 48)
//            1 byte   width answered - 1 (modulo 64)  1 byte  height answered - 1 (modulo 48)
//            1 byte   pixel format answered (MJPEG, YUYV, NV12, modulo 3)
//            1 byte   buffers granted (modulo 5)
//            2 bytes  buffer length (little-endian, modulo kMaxBufferLength + 1)
//   buffer   1 byte   bit 0 V4L2_BUF_FLAG_ERROR, bit 1 further flags follow,
//                     bit 2 a bytesused follows, bit 3 an index follows,
//                     bit 4 the camera is pulled out before this buffer
//           (4 bytes  further flags) (4 bytes bytesused) (1 byte index, modulo 6)
//            2 bytes  bytes written (little-endian), then those bytes
//
// A record cut short by the end of the input takes what is there.
#ifndef TORVANE_TESTS_FUZZ_V4L2_FRAME_INPUT_H
#define TORVANE_TESTS_FUZZ_V4L2_FRAME_INPUT_H

#include <linux/videodev2.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace v4l2_fuzz {

// Small pictures, so a raw frame of the exact size is within reach.
inline constexpr int kMaxWidth = 64, kMaxHeight = 48;
inline constexpr size_t kMaxBufferLength = 2 * kMaxWidth * kMaxHeight + 64;
inline constexpr uint32_t kFormats[] = {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_NV12};

struct Negotiation {
  bool compressed = true;
  int width = 1, height = 1;
  std::optional<int> answeredWidth, answeredHeight;
  std::optional<uint32_t> answeredFormat;
  uint32_t buffers = 4;
  size_t bufferLength = kMaxBufferLength;
};

struct Handed {
  bool error = false;
  std::optional<uint32_t> flags, bytesused, index;
  bool unplug = false;
  std::vector<uint8_t> bytes;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }

  Negotiation Stream() {
    Negotiation n;
    const uint8_t bits = Byte();
    n.compressed = bits & 1;
    n.width = Byte() % kMaxWidth + 1;
    n.height = Byte() % kMaxHeight + 1;
    const int w = Byte() % kMaxWidth + 1, h = Byte() % kMaxHeight + 1;
    if (bits & 2) {
      n.answeredWidth = w;
      n.answeredHeight = h;
    }
    const uint32_t format = kFormats[Byte() % 3];
    if (bits & 4) n.answeredFormat = format;
    n.buffers = Byte() % 5;
    n.bufferLength = Word(2) % (kMaxBufferLength + 1);
    return n;
  }

  Handed Buffer() {
    Handed h;
    const uint8_t bits = Byte();
    h.error = bits & 1;
    if (bits & 2) h.flags = static_cast<uint32_t>(Word(4));
    if (bits & 4) h.bytesused = static_cast<uint32_t>(Word(4));
    if (bits & 8) h.index = Byte() % 6;
    h.unplug = bits & 16;
    const size_t length = Word(2);
    const size_t take = length < size_ - at_ ? length : size_ - at_;
    h.bytes.assign(data_ + at_, data_ + at_ + take);
    at_ += take;
    return h;
  }

 private:
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint64_t Word(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{Byte()} << (8 * i);
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The writer's side, for the seed tool.
inline void PutStream(std::vector<uint8_t>& out, const Negotiation& n) {
  out.push_back(static_cast<uint8_t>((n.compressed ? 1 : 0) | (n.answeredWidth ? 2 : 0) | (n.answeredFormat ? 4 : 0)));
  out.push_back(static_cast<uint8_t>(n.width - 1));
  out.push_back(static_cast<uint8_t>(n.height - 1));
  out.push_back(static_cast<uint8_t>(n.answeredWidth.value_or(1) - 1));
  out.push_back(static_cast<uint8_t>(n.answeredHeight.value_or(1) - 1));
  uint8_t format = 0;
  for (uint8_t i = 0; i < 3; ++i) format = kFormats[i] == n.answeredFormat.value_or(kFormats[0]) ? i : format;
  out.push_back(format);
  out.push_back(static_cast<uint8_t>(n.buffers));
  out.push_back(static_cast<uint8_t>(n.bufferLength));
  out.push_back(static_cast<uint8_t>(n.bufferLength >> 8));
}

inline void PutBuffer(std::vector<uint8_t>& out, const Handed& h) {
  auto word = [&out](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back(static_cast<uint8_t>((h.error ? 1 : 0) | (h.flags ? 2 : 0) | (h.bytesused ? 4 : 0) | (h.index ? 8 : 0) |
                                     (h.unplug ? 16 : 0)));
  if (h.flags) word(*h.flags, 4);
  if (h.bytesused) word(*h.bytesused, 4);
  if (h.index) out.push_back(static_cast<uint8_t>(*h.index));
  word(h.bytes.size(), 2);
  out.insert(out.end(), h.bytes.begin(), h.bytes.end());
}

}  // namespace v4l2_fuzz

#endif  // TORVANE_TESTS_FUZZ_V4L2_FRAME_INPUT_H
