// The camera trace: formatting and the write-through file.
#include "camera/camera_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "camera/camera_internal.h"
#include "platform/clock.h"

namespace cam_internal {

// The trace calls write here without testing it for -1 themselves, so Tracing() has to be checked
// before they are called, as CamTraceText does.
int traceFd = -1;

namespace {

int64_t traceStartMs = 0;

// Both the plain and the _W properties count as text; a new text property missing here would be
// traced as a number.
bool IsTextProperty(int number) {
  switch (number) {
    case PROP_INFO_TEXT1:
    case PROP_INFO_TEXT1_W:
    case PROP_INFO_TEXT2:
    case PROP_INFO_TEXT2_W:
    case PROP_INFO_TEXT3:
    case PROP_INFO_TEXT3_W:
      return true;
    default:
      return false;
  }
}

// Room for a time, a word and three ints, with separators.
class Line {
 public:
  explicit Line(const char* verb) {
    Number(platform::NowMs() - traceStartMs);
    Text(verb);
  }
  void Number(int64_t n) {
    if (used_ > 0) text_[used_++] = ' ';
    // to_chars adds no terminating zero, so used_ alone marks the end; its limit leaves the last
    // byte free for Write().
    used_ = static_cast<size_t>(std::to_chars(text_ + used_, text_ + kRoom, n).ptr - text_);
  }
  // Ends the line and writes it. A failed write is dropped and errno kept,
  // since a trace must never change what the link does.
  void Write() {
    const int savedErrno = errno;
    text_[used_++] = '\n';
    size_t done = 0;
    // write() may take only part of the line: the loop resumes after the bytes taken, repeats when
    // a signal interrupted it and gives up on other errors.
    while (done < used_) {
      const ssize_t n = ::write(traceFd, text_ + done, used_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    errno = savedErrno;
  }

 private:
  void Text(const char* word) {
    text_[used_++] = ' ';
    // At most 95 bytes of the word are kept: with 20 for the longest time and a space that makes
    // 116, so the newline still fits.
    const size_t length = std::min(std::strlen(word), kRoom - 32);
    std::memcpy(text_ + used_, word, length);
    used_ += length;
  }

  static constexpr size_t kRoom = 127;  // one byte stays for the newline
  char text_[kRoom + 1];
  size_t used_ = 0;
};

}  // namespace

void TraceSet(int number, int value, int result) {
  Line line("set");
  line.Number(number);
  line.Number(value);
  line.Number(result);
  line.Write();
}

void TraceGet(int number, const void* buffer, uint32_t size, int result) {
  if (IsTextProperty(number)) return;
  uint32_t bits = 0;
  if (result == CAM_OK && buffer) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Bytes 0x2C 0x01 give 0x2C | 0x01 << 8 = 300; four bytes of 0xFF become -1 through the
    // int32_t cast below. A shorter buffer leaves the upper bytes 0.
    for (uint32_t i = 0; i < size && i < 4; ++i) bits |= uint32_t{bytes[i]} << (8 * i);
  }
  Line line("get");
  line.Number(number);
  line.Number(static_cast<int32_t>(bits));
  line.Number(result);
  line.Write();
}

void TraceText(const char* text) {
  Line line(text);
  line.Write();
}

void TraceFrame(int result) {
  Line line("frame");
  line.Number(State().settings.outputFormat);
  line.Number(result);
  line.Write();
}

}  // namespace cam_internal

int CamTraceOpen(const char* path) {
  // errno is set by hand because open() is not reached, so the caller can read it after this
  // failure too.
  if (!path) {
    errno = EINVAL;
    return CAM_FAILED;
  }
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return CAM_FAILED;
  CamTraceClose();
  cam_internal::traceStartMs = platform::NowMs();
  cam_internal::traceFd = fd;
  return CAM_OK;
}

void CamTraceText(const char* text) {
  if (cam_internal::Tracing() && text) cam_internal::TraceText(text);
}

void CamTraceClose() {
  if (cam_internal::traceFd < 0) return;
  ::close(cam_internal::traceFd);
  cam_internal::traceFd = -1;
}
