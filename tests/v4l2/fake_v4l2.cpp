/*
 * Plays the driver's side of a camera in memory: control values sit in a table, frames come from
 * test-supplied queues, and stream requests move buffer indices between a queue and the caller.
 * Nearly all work enters through Ioctl, which runs the test's hook, brings motion up to the clock,
 * then answers the request itself or hands it to SetControls or Dequeue. Streaming follows the
 * V4L2 order: set the format, request buffers, query and map them, queue them, stream on, then
 * poll and dequeue. Failures come back as negative errno values, not through errno, and the logs
 * record what the caller did.
 */
#include "tests/v4l2/fake_v4l2.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"

namespace fake_v4l2 {
namespace {

const std::map<uint32_t, std::string>& Names() {
  static const std::map<uint32_t, std::string> names = {
      {V4L2_CID_PAN_SPEED, "PAN_SPEED"},
      {V4L2_CID_TILT_SPEED, "TILT_SPEED"},
      {V4L2_CID_PAN_ABSOLUTE, "PAN_ABSOLUTE"},
      {V4L2_CID_TILT_ABSOLUTE, "TILT_ABSOLUTE"},
      {V4L2_CID_PAN_RELATIVE, "PAN_RELATIVE"},
      {V4L2_CID_TILT_RELATIVE, "TILT_RELATIVE"},
      {V4L2_CID_ZOOM_CONTINUOUS, "ZOOM_CONTINUOUS"},
      {V4L2_CID_ZOOM_ABSOLUTE, "ZOOM_ABSOLUTE"},
      {V4L2_CID_FOCUS_AUTO, "FOCUS_AUTO"},
      {V4L2_CID_AUTO_WHITE_BALANCE, "AUTO_WHITE_BALANCE"},
      {V4L2_CID_WHITE_BALANCE_TEMPERATURE, "WHITE_BALANCE_TEMPERATURE"},
      {V4L2_CID_RED_BALANCE, "RED_BALANCE"},
      {V4L2_CID_BLUE_BALANCE, "BLUE_BALANCE"},
      {V4L2_CID_SATURATION, "SATURATION"},
      {V4L2_CID_BRIGHTNESS, "BRIGHTNESS"},
      {V4L2_CID_CONTRAST, "CONTRAST"},
      {V4L2_CID_SHARPNESS, "SHARPNESS"},
      {V4L2_CID_EXPOSURE_AUTO, "EXPOSURE_AUTO"},
      {V4L2_CID_EXPOSURE_ABSOLUTE, "EXPOSURE_ABSOLUTE"},
      {V4L2_CID_ZOOM_RELATIVE, "ZOOM_RELATIVE"},
      {V4L2_CID_POWER_LINE_FREQUENCY, "POWER_LINE_FREQUENCY"},
  };
  return names;
}

}  // namespace

// An id outside the table is shown as its decimal number, so a log line can be built for whatever
// control a test adds.
std::string FakeCamera::Name(uint32_t id) {
  const auto it = Names().find(id);
  return it == Names().end() ? std::to_string(id) : it->second;
}

// Each entry reads minimum, maximum, step, value. White balance and exposure start in automatic,
// so writing a temperature, red or blue balance or exposure time is refused until the matching
// switch is turned to manual. The relative controls are absent; a test that wants them has to add
// them.
FakeCamera::FakeCamera() {
  controls = {
      {V4L2_CID_PAN_SPEED, {-10, 10, 1, 0}},
      {V4L2_CID_TILT_SPEED, {-10, 10, 1, 0}},
      {V4L2_CID_PAN_ABSOLUTE, {-648000, 648000, 1, 0}},
      {V4L2_CID_TILT_ABSOLUTE, {-324000, 324000, 1, 0}},
      {V4L2_CID_ZOOM_CONTINUOUS, {-7, 7, 1, 0}},
      {V4L2_CID_ZOOM_ABSOLUTE, {100, 500, 1, 100}},
      {V4L2_CID_FOCUS_AUTO, {0, 1, 1, 1}},
      {V4L2_CID_AUTO_WHITE_BALANCE, {0, 1, 1, 1}},
      {V4L2_CID_WHITE_BALANCE_TEMPERATURE, {2800, 6500, 10, 4600}},
      {V4L2_CID_RED_BALANCE, {0, 1000, 1, 500}},
      {V4L2_CID_BLUE_BALANCE, {0, 1000, 1, 500}},
      {V4L2_CID_SATURATION, {0, 128, 1, 64}},
      {V4L2_CID_BRIGHTNESS, {-64, 64, 1, 0}},
      {V4L2_CID_CONTRAST, {0, 95, 1, 32}},
      {V4L2_CID_SHARPNESS, {1, 7, 1, 4}},
      // uvcvideo lists the modes the camera has: most have manual and aperture priority.
      {V4L2_CID_EXPOSURE_AUTO, {0, 3, 1, V4L2_EXPOSURE_APERTURE_PRIORITY, false, false, {1, 3}}},
      {V4L2_CID_EXPOSURE_ABSOLUTE, {3, 2047, 1, 250}},
      {V4L2_CID_POWER_LINE_FREQUENCY, {0, 2, 1, V4L2_CID_POWER_LINE_FREQUENCY_50HZ, false, false, {0, 1, 2}}},
  };
}

int FakeCamera::Open(const std::string& path) {
  // The hook runs before the plug and path checks, so a script that unplugs the camera or changes
  // its nodes affects this very call.
  if (beforeCall) beforeCall(*this);
  if (unplugged || std::find(nodes.begin(), nodes.end(), path) == nodes.end()) return -ENOENT;
  ++openFds;
  // The descriptor is 40 plus the node's position, so the second node opens as 41. QUERYCAP
  // subtracts 40 to find the node again, so the list must keep its order while a descriptor is in
  // use.
  return 40 + static_cast<int>(std::find(nodes.begin(), nodes.end(), path) - nodes.begin());
}

void FakeCamera::Close(int) {
  --openFds;
  calls.push_back("close");
}

// Undoes the offset QUERYBUF gave out: offset 0x200000 divided by 0x100000 is buffer 2. The length
// must equal the full buffer length, and failure is a null pointer, not MAP_FAILED. The address is
// the buffer's own storage, so bytes Dequeue copies in show up in the caller's mapping at once.
void* FakeCamera::Mmap(size_t length, int, int64_t offset) {
  const size_t index = static_cast<size_t>(offset) / 0x100000;
  if (unplugged || index >= buffers_.size() || length == 0 || length != bufferLength) return nullptr;
  ++mapped;
  calls.push_back("mmap");
  return buffers_[index].data();
}

void FakeCamera::Munmap(void*, size_t) {
  --mapped;
  calls.push_back("munmap");
}

// Answers at once and leaves the clock alone, whatever the timeout. The readiness test mirrors the
// one in Dequeue: streaming on, a frame to give and a queued buffer to put it in. If the two
// differed, a poll could promise a frame that dequeuing then refuses.
int FakeCamera::Poll(int, int) {
  if (unplugged) return -ENODEV;
  return streaming_ && (!frames.empty() || !endless.empty()) && !queued_.empty() ? 1 : 0;
}

// Works in two passes, so a refused batch changes nothing. An accepted one is stored, then
// relative turns are applied, and last the zoom-dependent reach is enforced on the result.
int FakeCamera::SetControls(void* arg) {
  auto* all = static_cast<v4l2_ext_controls*>(arg);
  std::string line;
  // The driver checks them all before it writes any.
  int refused = 0;
  for (uint32_t i = 0; i < all->count; ++i) {
    const v4l2_ext_control& e = all->controls[i];
    const auto it = controls.find(e.id);
    // An absent or disabled control ends the call before anything is logged, unlike the refusals
    // below, which leave a line in the write log.
    if (it == controls.end() || it->second.disabled) return -EINVAL;
    const bool whiteManual = e.id == V4L2_CID_WHITE_BALANCE_TEMPERATURE || e.id == V4L2_CID_RED_BALANCE ||
                             e.id == V4L2_CID_BLUE_BALANCE;
    const auto autoWhite = controls.find(V4L2_CID_AUTO_WHITE_BALANCE);
    // The switch is read from the table as it stood before this call. A batch that turns automatic
    // white balance off and sets a temperature together is therefore refused; the switch needs its
    // own earlier write. A camera without the switch accepts manual values freely.
    if (whiteManual && autoWhite != controls.end() && autoWhite->second.value != 0) refused = -EACCES;
    const auto autoExposure = controls.find(V4L2_CID_EXPOSURE_AUTO);
    // An exposure time is taken only in the manual and shutter priority modes, the two in which
    // the time is the user's to set.
    if (e.id == V4L2_CID_EXPOSURE_ABSOLUTE && autoExposure != controls.end() &&
        autoExposure->second.value != V4L2_EXPOSURE_MANUAL && autoExposure->second.value != V4L2_EXPOSURE_SHUTTER_PRIORITY) {
      refused = -EACCES;
    }
    const std::vector<int64_t>& menu = it->second.menu;
    // EACCES outranks EINVAL: a menu error is noted only if nothing was refused before it, while a
    // later EACCES replaces it. The loop goes on after a refusal so that the logged line holds the
    // whole batch.
    if (!menu.empty() && std::find(menu.begin(), menu.end(), e.value) == menu.end() && refused == 0) refused = -EINVAL;
    line += (line.empty() ? "" : ",") + Name(e.id) + "=" + std::to_string(e.value);
  }
  if (refused != 0) {
    writes.push_back(line + (refused == -EACCES ? " EACCES" : " EINVAL"));
    return refused;
  }
  // The log keeps the values as requested, before clamping and rounding, so it can differ from
  // what the table then holds.
  writes.push_back(line);
  for (uint32_t i = 0; i < all->count; ++i) {
    FakeControl& c = controls[all->controls[i].id];
    int64_t v = std::clamp<int64_t>(all->controls[i].value, c.minimum, c.maximum);
    // Steps count from the minimum and round down. A white balance of 4607 becomes 2800 + 1807 /
    // 10 * 10 = 4600. Clamping first keeps the difference from going negative.
    v = c.minimum + (v - c.minimum) / c.step * c.step;
    c.value = v;
    // A write ends any faked reading, so later reads answer the value just stored.
    c.reported.reset();
  }
  // Relative controls turn the camera by their amount.
  for (const auto& [relative, absolute] : {std::pair<uint32_t, uint32_t>{V4L2_CID_PAN_RELATIVE, V4L2_CID_PAN_ABSOLUTE},
                                           std::pair<uint32_t, uint32_t>{V4L2_CID_TILT_RELATIVE, V4L2_CID_TILT_ABSOLUTE}}) {
    for (uint32_t i = 0; i < all->count; ++i) {
      if (all->controls[i].id != relative) continue;
      // The total counts the requested amount in full, even where the absolute position stops at
      // its limit or the camera has no absolute control.
      turned[relative] += all->controls[i].value;
      auto at = controls.find(absolute);
      if (at != controls.end()) {
        at->second.value = std::clamp<int64_t>(at->second.value + all->controls[i].value, at->second.minimum,
                                               at->second.maximum);
      }
      // The amount has been used up, so the control rests at zero and does not hold the last turn.
      controls[relative].value = 0;
    }
  }
  if (digitalPanTilt) {
    const auto zoom = controls.find(V4L2_CID_ZOOM_ABSOLUTE);
    // The share is how far the zoom stands between its ends. At zoom 300 of 100 to 500 it is 0.5,
    // so pan may reach 324000 either way and tilt 162000. At the minimum the reach is 0 and both
    // are forced to centre, so zooming out by a write also pulls an earlier pan back.
    const double share = zoom == controls.end() ? 0.0
                                                : static_cast<double>(zoom->second.value - zoom->second.minimum) /
                                                      static_cast<double>(zoom->second.maximum - zoom->second.minimum);
    for (uint32_t id : {V4L2_CID_PAN_ABSOLUTE, V4L2_CID_TILT_ABSOLUTE}) {
      auto at = controls.find(id);
      if (at == controls.end()) continue;
      const int64_t reach = static_cast<int64_t>(share * static_cast<double>(at->second.maximum));
      at->second.value = std::clamp<int64_t>(at->second.value, -reach, reach);
    }
  }
  return 0;
}

void FakeCamera::Move() {
  const int64_t now = platform::NowMs();
  // The first call has no earlier time to measure from, so it only sets the starting point and
  // nothing moves.
  const int64_t last = lastMoveMs_ < 0 ? now : lastMoveMs_;
  // The time is stored even when motion is off, so switching it on later does not make up for the
  // time before.
  lastMoveMs_ = now;
  if (speedUnitsPerSecond <= 0 || now <= last) return;
  for (const auto& [speed, absolute] : {std::pair<uint32_t, uint32_t>{V4L2_CID_PAN_SPEED, V4L2_CID_PAN_ABSOLUTE},
                                        std::pair<uint32_t, uint32_t>{V4L2_CID_TILT_SPEED, V4L2_CID_TILT_ABSOLUTE},
                                        std::pair<uint32_t, uint32_t>{V4L2_CID_ZOOM_CONTINUOUS, V4L2_CID_ZOOM_ABSOLUTE}}) {
    const auto s = controls.find(speed);
    auto a = controls.find(absolute);
    if (s == controls.end() || a == controls.end() || s->second.value == 0) continue;
    // Speed 7 at 100 units a second per unit of speed, over 250 ms, gives 7 * 100 * 250 / 1000 =
    // 175 units. The result is then clamped and rounded down to the absolute control's step.
    const double moved = static_cast<double>(s->second.value) * speedUnitsPerSecond * static_cast<double>(now - last) / 1000.0;
    int64_t v = a->second.value + static_cast<int64_t>(moved);
    v = std::clamp<int64_t>(v, a->second.minimum, a->second.maximum);
    a->second.value = a->second.minimum + (v - a->second.minimum) / a->second.step * a->second.step;
  }
}

int FakeCamera::Dequeue(void* arg) {
  auto* b = static_cast<v4l2_buffer*>(arg);
  if (!streaming_ || (frames.empty() && endless.empty()) || queued_.empty()) return -EAGAIN;
  FakeFrame frame;
  // Scripted frames go first; the endless picture fills in only once they run out, and is never
  // used up.
  if (frames.empty()) {
    frame.bytes = endless;
  } else {
    frame = std::move(frames.front());
    frames.pop_front();
  }
  uint32_t index = queued_.front();
  // A frame may name the buffer it arrives in. If that buffer is queued it leaves the queue from
  // wherever it stands; if not, the queue stays untouched and the caller still gets the named
  // index.
  if (frame.index) {
    index = *frame.index;
    const auto at = std::find(queued_.begin(), queued_.end(), index);
    if (at != queued_.end()) queued_.erase(at);
  } else {
    queued_.pop_front();
  }
  size_t n = 0;
  // An index beyond the buffers copies nothing, and a frame longer than its buffer is cut. After a
  // shorter frame, the rest of the buffer keeps its earlier bytes.
  if (index < buffers_.size()) {
    n = std::min(frame.bytes.size(), buffers_[index].size());
    if (n > 0) std::memcpy(buffers_[index].data(), frame.bytes.data(), n);
  }
  b->index = index;
  handedOver = index;
  // A claimed size is passed on as given, even if it exceeds the buffer, so the caller's own
  // bounds check can be tested.
  b->bytesused = frame.bytesused ? *frame.bytesused : static_cast<uint32_t>(n);
  b->flags = (frame.error ? V4L2_BUF_FLAG_ERROR : 0) | frame.flags;
  b->length = static_cast<uint32_t>(bufferLength);
  return 0;
}

int FakeCamera::Ioctl(int fd, unsigned long request, void* arg) {
  if (beforeCall) beforeCall(*this);
  // Motion is brought up to date before the request is handled, so time already passed counts at
  // the old speed and a new speed acts only from now on. Reads likewise see the current position.
  Move();
  if (unplugged) {
    // Teardown requests are logged even though they fail, so a test can see that the caller still
    // tried to stop and release the stream.
    if (request == VIDIOC_STREAMOFF) calls.push_back("STREAMOFF");
    if (request == VIDIOC_REQBUFS) calls.push_back("REQBUFS " + std::to_string(static_cast<v4l2_requestbuffers*>(arg)->count));
    return -ENODEV;
  }
  switch (request) {
    case VIDIOC_QUERYCAP: {
      auto* cap = static_cast<v4l2_capability*>(arg);
      *cap = {};
      std::strcpy(reinterpret_cast<char*>(cap->driver), "uvcvideo");
      const std::string& at = nodes.at(static_cast<size_t>(fd - 40));
      const std::string& name = nodeCards.count(at) ? nodeCards.at(at) : card;
      std::snprintf(reinterpret_cast<char*>(cap->card), sizeof cap->card, "%s", name.c_str());
      std::strcpy(reinterpret_cast<char*>(cap->bus_info), "usb-0000:00:14.0-1");
      // The first field covers the device as a whole and is the same for every node; device_caps
      // describes the opened node alone. A caller has to look at the latter to tell a metadata
      // node from a picture node.
      cap->capabilities = V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
      const std::string& node = nodes.at(static_cast<size_t>(fd - 40));
      const bool metadata = std::find(metadataNodes.begin(), metadataNodes.end(), node) != metadataNodes.end();
      cap->device_caps = metadata ? (V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING) : (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING);
      return 0;
    }
    case VIDIOC_ENUM_FMT: {
      auto* f = static_cast<v4l2_fmtdesc*>(arg);
      // EINVAL past the last index is how a V4L2 enumeration ends, so a caller counts up from 0
      // until it gets this.
      if (f->index > 1) return -EINVAL;
      f->pixelformat = f->index == 0 ? V4L2_PIX_FMT_MJPEG : V4L2_PIX_FMT_YUYV;
      return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
      auto* s = static_cast<v4l2_frmsizeenum*>(arg);
      static const uint32_t sizes[][2] = {{640, 480}, {1280, 720}};
      if (s->index > 1) return -EINVAL;
      s->type = V4L2_FRMSIZE_TYPE_DISCRETE;
      s->discrete.width = sizes[s->index][0];
      s->discrete.height = sizes[s->index][1];
      return 0;
    }
    case VIDIOC_S_FMT: {
      auto* f = static_cast<v4l2_format*>(arg);
      // As a real driver may, this answers with a size other than the one asked for, so the caller
      // must read the structure back. A forced width of 1280 with no height gives 960.
      if (forcedWidth != 0) {
        f->fmt.pix.width = forcedWidth;
        f->fmt.pix.height = forcedHeight != 0 ? forcedHeight : forcedWidth * 3 / 4;
      }
      if (forcedFormat != 0) f->fmt.pix.pixelformat = forcedFormat;
      width_ = f->fmt.pix.width;
      height_ = f->fmt.pix.height;
      pixelFormat_ = f->fmt.pix.pixelformat;
      calls.push_back("S_FMT " + std::to_string(width_) + "x" + std::to_string(height_) +
                      (pixelFormat_ == V4L2_PIX_FMT_MJPEG ? " MJPEG" : " YUYV"));
      return 0;
    }
    case VIDIOC_REQBUFS: {
      auto* r = static_cast<v4l2_requestbuffers*>(arg);
      calls.push_back("REQBUFS " + std::to_string(r->count));
      if (r->count == 0) {
        // The mappings point straight into these buffers, so freeing them has to wait until every
        // one is unmapped.
        if (mapped != 0) return -EBUSY;  // buffers still mapped
        buffers_.clear();
        queued_.clear();
        return 0;
      }
      // The granted count is written back and may be lower than asked; the caller must query and
      // map only that many.
      r->count = std::min<uint32_t>(r->count, bufferCount);
      buffers_.assign(r->count, std::vector<uint8_t>(bufferLength));
      return 0;
    }
    case VIDIOC_QUERYBUF: {
      auto* b = static_cast<v4l2_buffer*>(arg);
      if (b->index >= buffers_.size()) return -EINVAL;
      b->length = static_cast<uint32_t>(bufferLength);
      // Offsets lie 0x100000 apart, which leaves room for the default buffer of 614400 bytes, and
      // Mmap divides by the same number. Both places must change together.
      b->m.offset = b->index * 0x100000;
      return 0;
    }
    case VIDIOC_QBUF: queued_.push_back(static_cast<v4l2_buffer*>(arg)->index); return 0;
    case VIDIOC_DQBUF: return Dequeue(arg);
    case VIDIOC_STREAMON:
      streaming_ = true;
      calls.push_back("STREAMON");
      return 0;
    case VIDIOC_STREAMOFF:
      streaming_ = false;
      // Stopping takes all buffers back from the queue, so they must be queued again before the
      // next start can deliver a frame.
      queued_.clear();
      calls.push_back("STREAMOFF");
      return 0;
    case VIDIOC_QUERY_EXT_CTRL: {
      auto* q = static_cast<v4l2_query_ext_ctrl*>(arg);
      // Only exact ids are found; a disabled control is still described, with its flag set, while
      // an absent one gives EINVAL.
      const auto it = controls.find(q->id);
      if (it == controls.end()) return -EINVAL;
      q->type = it->second.menu.empty() ? V4L2_CTRL_TYPE_INTEGER : V4L2_CTRL_TYPE_MENU;
      q->minimum = it->second.minimum;
      q->maximum = it->second.maximum;
      q->step = static_cast<uint64_t>(it->second.step);
      q->flags = (it->second.disabled ? V4L2_CTRL_FLAG_DISABLED : 0) | (it->second.writeOnly ? V4L2_CTRL_FLAG_WRITE_ONLY : 0);
      return 0;
    }
    case VIDIOC_QUERYMENU: {
      auto* m = static_cast<v4l2_querymenu*>(arg);
      const auto it = controls.find(m->id);
      if (it == controls.end() || it->second.menu.empty()) return -EINVAL;
      const std::vector<int64_t>& menu = it->second.menu;
      // Gaps in a menu answer EINVAL although they lie within the range: exposure mode runs from 0
      // to 3 but lists 1 and 3, so 0 and 2 fail here.
      if (std::find(menu.begin(), menu.end(), static_cast<int64_t>(m->index)) == menu.end()) return -EINVAL;
      std::snprintf(reinterpret_cast<char*>(m->name), sizeof m->name, "Item %u", m->index);
      return 0;
    }
    case VIDIOC_G_EXT_CTRLS: {
      auto* all = static_cast<v4l2_ext_controls*>(arg);
      for (uint32_t i = 0; i < all->count; ++i) {
        const auto it = controls.find(all->controls[i].id);
        if (it == controls.end()) return -EINVAL;
        // A refusal stops the batch at this control; values read before it have already been
        // filled in.
        if (it->second.writeOnly) {
          refusedReads.push_back(Name(all->controls[i].id) + " EACCES");
          return -EACCES;
        }
        all->controls[i].value = static_cast<int32_t>(it->second.reported.value_or(it->second.value));
      }
      return 0;
    }
    case VIDIOC_S_EXT_CTRLS: return SetControls(arg);
    default: return -ENOTTY;
  }
}

}  // namespace fake_v4l2
