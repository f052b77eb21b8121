/*
 * Runs one capture stream through its whole life: format set, buffers requested, mapped and
 * queued, then frames polled, dequeued, checked and copied out. Stop and Release undo this in
 * reverse, guided by streaming_, requested_ and buffers_, which record how far a start got, so a
 * start that fails halfway is unwound by the same code. A frame is copied before its buffer is
 * queued again, because the driver may then overwrite it.
 */
#include "v4l2/mmap_stream.h"

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>

namespace v4l2 {
namespace {

constexpr int kBufferCount = 4;

}  // namespace

// Walks the JPEG segments from the start marker to the first frame header and reads the sampling
// factors there. `found` is written when such a header was read and refused; damaged data leaves
// it alone, which is how Read tells the two apart.
bool MmapStream::DecoderTakes(const uint8_t* d, size_t size, std::string* found) {
  if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= size) {
    if (d[at] != 0xFF) return false;
    const uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // The length is big-endian and counts its own two bytes but not the marker. A segment at
    // offset 2 with length bytes 00 43 is 67 long, so the next begins at 2 + 2 + 67 = 71.
    const size_t length = static_cast<size_t>(d[at + 2] << 8 | d[at + 3]);
    if (length < 2 || at + 2 + length > size) return false;
    if (marker == 0xDA) return false;  // scan before any frame header
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditioning).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      const uint8_t* f = d + at + 4;
      if (length < 8) return false;
      const int components = f[5];
      // Eight bytes come before the component list, the length included, and each component takes
      // three: identifier, sampling, quantization table. Three components need 17. The check keeps
      // the loop below within the segment.
      if (length < static_cast<size_t>(8 + 3 * components)) return false;
      std::string sampling;
      bool ok = components == 3;
      for (int i = 0; i < components; ++i) {
        // The high half of the byte is the horizontal factor, the low half the vertical. Luma 0x21
        // reads as 2x1 and 0x22 as 2x2; chroma has to be 0x11.
        const int h = f[6 + 3 * i + 1] >> 4, v = f[6 + 3 * i + 1] & 0x0F;
        if (!sampling.empty()) sampling += ",";
        sampling += std::to_string(h) + "x" + std::to_string(v);
        const bool wanted = i == 0 ? (h == 2 && (v == 1 || v == 2)) : (h == 1 && v == 1);
        ok = ok && wanted;
      }
      if (!ok && found) *found = sampling;
      return ok;
    }
    at += 2 + length;
  }
  return false;
}

bool MmapStream::Start(bool compressed, int width, int height) {
  return StartFormat(compressed ? V4L2_PIX_FMT_MJPEG : V4L2_PIX_FMT_YUYV, width, height);
}

bool MmapStream::StartFormat(uint32_t pixelFormat, int width, int height) {
  // Drivers refuse a new format while buffers are allocated, so an earlier stream is taken down
  // first.
  Stop();
  const bool compressed = pixelFormat == V4L2_PIX_FMT_MJPEG;
  compressed_ = compressed;
  samplingReported_ = false;
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = static_cast<uint32_t>(width);
  format.fmt.pix.height = static_cast<uint32_t>(height);
  format.fmt.pix.pixelformat = pixelFormat;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  if (io_.Ioctl(fd_, VIDIOC_S_FMT, &format) != 0) {
    log_("the camera refuses the picture format");
    return false;
  }
  // What the driver chose, which is not always what was asked for.
  if (static_cast<int>(format.fmt.pix.width) != width || static_cast<int>(format.fmt.pix.height) != height ||
      format.fmt.pix.pixelformat != pixelFormat) {
    log_("the camera offers " + std::to_string(format.fmt.pix.width) + " x " + std::to_string(format.fmt.pix.height) +
         " instead of " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  width_ = width;
  height_ = height;
  v4l2_requestbuffers request{};
  request.count = kBufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (io_.Ioctl(fd_, VIDIOC_REQBUFS, &request) != 0 || request.count < 2) {
    Release();
    return false;
  }
  // Set before the first mapping, so that Release also hands the buffers back to the driver when a
  // later step fails.
  requested_ = true;
  for (uint32_t i = 0; i < request.count; ++i) {
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    b.index = i;
    if (io_.Ioctl(fd_, VIDIOC_QUERYBUF, &b) != 0) {
      Release();
      return false;
    }
    void* address = io_.Mmap(b.length, fd_, b.m.offset);
    if (address == nullptr) {
      Release();
      return false;
    }
    // Recorded before it is queued: if queueing fails, Release still finds the mapping and removes
    // it.
    buffers_.push_back({address, b.length});
    if (io_.Ioctl(fd_, VIDIOC_QBUF, &b) != 0) {
      Release();
      return false;
    }
  }
  int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (io_.Ioctl(fd_, VIDIOC_STREAMON, &type) != 0) {
    Release();
    return false;
  }
  streaming_ = true;
  return true;
}

void MmapStream::Stop() {
  if (streaming_) {
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The result is ignored, since the device may be gone and the mappings have to be released all
    // the same.
    io_.Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    streaming_ = false;
  }
  Release();
}

void MmapStream::Release() {
  // Unmapping comes before the request for zero buffers, because a driver may refuse to free
  // buffers that are still mapped.
  for (const Buffer& b : buffers_) io_.Munmap(b.address, b.length);
  buffers_.clear();
  if (requested_) {
    v4l2_requestbuffers none{};
    none.count = 0;
    none.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    none.memory = V4L2_MEMORY_MMAP;
    io_.Ioctl(fd_, VIDIOC_REQBUFS, &none);
    requested_ = false;
  }
}

// kNone stands for a timeout, a dropped frame and errors other than ENODEV, so the caller can just
// try again. `frame` keeps its old content unless a frame passes the checks.
MmapStream::Result MmapStream::Read(std::vector<uint8_t>& frame, int timeoutMs) {
  if (!streaming_) return Result::kNone;
  const int ready = io_.Poll(fd_, timeoutMs);
  if (ready == -ENODEV) return Result::kGone;
  if (ready <= 0) return Result::kNone;
  v4l2_buffer b{};
  b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  b.memory = V4L2_MEMORY_MMAP;
  const int got = io_.Ioctl(fd_, VIDIOC_DQBUF, &b);
  if (got == -ENODEV) return Result::kGone;
  if (got != 0 || b.index >= buffers_.size()) return Result::kNone;
  const auto* data = static_cast<const uint8_t*>(buffers_[b.index].address);
  const size_t used = std::min<size_t>(b.bytesused, buffers_[b.index].length);
  bool keep = (b.flags & V4L2_BUF_FLAG_ERROR) == 0;
  if (keep && compressed_) {
    std::string sampling;
    keep = used >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (keep && !DecoderTakes(data, used, &sampling)) {
      keep = false;
      // Empty text means damaged data, which is dropped silently. A refused sampling is logged
      // once per start, and the same flag answers SamplingRefused.
      if (!sampling.empty() && !samplingReported_) {
        samplingReported_ = true;
        log_("dropping the camera's frames: their sampling " + sampling +
             " is neither of the decoder's 4:2:2 and 4:2:0");
      }
    }
  } else if (keep) {
    // YUYV takes two bytes per pixel, so 640 x 480 must be exactly 614400 bytes; a short frame is
    // dropped.
    keep = used == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 2;
  }
  if (keep) frame.assign(data, data + used);
  // Dropped frames are queued again too; otherwise each would cost the driver a buffer until none
  // was left to fill.
  const int requeued = io_.Ioctl(fd_, VIDIOC_QBUF, &b);
  if (requeued == -ENODEV) return Result::kGone;
  return keep ? Result::kFrame : Result::kNone;
}

}  // namespace v4l2
