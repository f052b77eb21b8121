// Camera trace: one text line per call into the camera link, for support
// engineers and end-to-end tests.
//
// While a trace is open, every CamSetProperty, CamGetProperty of a number and
// CamReadFrame appends one line to the file, after the call, with the call's
// result (calls on a closed link included, and the property sets that
// CamProgramDefaults makes itself, also within CamOpen):
//
//   <ms> set <property> <value> <result>
//   <ms> get <property> <value> <result>
//   <ms> frame <format> <result>
//   <ms> v4l2 set <CONTROL> <value> <errno or 0>   (a V4L2 camera's control writes)
//
// <ms> is whole milliseconds of platform::NowMs() since CamTraceOpen; all
// numbers are decimal, values signed. A get's value is the little-endian int
// of the first (up to 4) bytes written into the caller's buffer, 0 when the
// call failed; gets of texts (PROP_INFO_TEXT*) are not traced. A frame's
// format is PROP_OUTPUT_FORMAT at the time of the read.
//
// Each line is one write(2) on a file opened for appending, with no user-space
// buffering, so a process killed at any point leaves every line written before
// it. Same threading rule as the link: all calls from one thread.
#ifndef TORVANE_CAMERA_CAMERA_TRACE_H
#define TORVANE_CAMERA_CAMERA_TRACE_H

#include <cstdint>

// Opens (creating it with mode 0644 when missing) `path` for appending and
// starts tracing; time 0 is now. An open trace is replaced only once the new
// file is open. Returns 0, or CAM_FAILED when the file cannot be opened
// (errno tells why; an earlier trace stays as it was).
int CamTraceOpen(const char* path);

// Stops tracing and closes the file. Nothing open: nothing happens.
void CamTraceClose();

// One line "<ms> <text>" from the camera's own side (a V4L2 control write);
// nothing when no trace is open. Text beyond the line's room is cut.
void CamTraceText(const char* text);

namespace cam_internal {

// The trace file, -1 when none: the link's functions test it before
// formatting anything, so an untraced call costs one comparison.
extern int traceFd;
inline bool Tracing() { return traceFd >= 0; }

// The lines, written by the link's entry points after each call.
void TraceSet(int number, int value, int result);
void TraceGet(int number, const void* buffer, uint32_t size, int result);
void TraceFrame(int result);
void TraceText(const char* text);

}  // namespace cam_internal

#endif  // TORVANE_CAMERA_CAMERA_TRACE_H
