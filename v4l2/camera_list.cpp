/*
 * Builds the plain text listing of capture devices from what the drivers report. ListCameras opens
 * the device nodes in turn, drops those that cannot be queried or do not capture video, and adds
 * one block per remaining node. The formats come from FormatsAt640, the axis lines from PlanAxes
 * and DescribeAxis. The descriptor opened for a node serves all its queries and is closed before
 * the next node.
 */
#include "v4l2/camera_list.h"

#include <linux/videodev2.h>

#include <cstring>

#include "v4l2/command_mapper.h"
#include "v4l2/controls.h"
#include "v4l2/v4l2_camera.h"

namespace v4l2 {
namespace {

constexpr uint32_t kListWidth = 640, kListHeight = 480;

// The first character sits in the lowest byte: 0x56595559 gives 59 55 59 56, which is "YUYV".
// Padding is dropped, so "Y16 " becomes "Y16".
std::string FourCc(uint32_t code) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char ch = static_cast<char>((code >> (8 * i)) & 0xFF);
    if (ch != ' ' && ch != '\0') text.push_back(ch >= 0x21 && ch <= 0x7E ? ch : '?');
  }
  return text;
}

// A failed call marks the end of the driver's list. Discrete sizes come one per index, while a
// stepwise or continuous range is a single entry and decides at once.
bool Offers640(Io& io, int fd, uint32_t format) {
  for (uint32_t i = 0; i < 256; ++i) {
    v4l2_frmsizeenum s{};
    s.index = i;
    s.pixel_format = format;
    if (io.Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &s) != 0) return false;
    if (s.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      if (s.discrete.width == kListWidth && s.discrete.height == kListHeight) return true;
      continue;
    }
    const auto& w = s.stepwise;
    return w.min_width <= kListWidth && kListWidth <= w.max_width && w.min_height <= kListHeight &&
           kListHeight <= w.max_height;
  }
  return false;
}

// The field need not end in a NUL when the text fills it, so the length is bounded by its size.
std::string CardText(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace

std::string FormatsAt640(Io& io, int fd) {
  std::string line;
  for (uint32_t i = 0; i < 64; ++i) {
    v4l2_fmtdesc f{};
    f.index = i;
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io.Ioctl(fd, VIDIOC_ENUM_FMT, &f) != 0) break;
    if (Offers640(io, fd, f.pixelformat)) line += (line.empty() ? "" : " ") + FourCc(f.pixelformat);
  }
  return line.empty() ? "none" : line;
}

std::string ListCameras(Io& io) {
  static constexpr const char* kAxisNames[3] = {"pan", "tilt", "zoom"};
  std::string out;
  for (const std::string& node : io.DeviceNodes()) {
    const int fd = io.Open(node);
    if (fd < 0) continue;
    v4l2_capability cap{};
    if (io.Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) {
      io.Close(fd);
      continue;
    }
    // The capabilities field covers the whole device, device_caps just this node.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    // uvcvideo gives each camera a second node for metadata only.
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) {
      io.Close(fd);
      continue;
    }
    const std::string card = CardText(cap.card, sizeof cap.card);
    const std::string bus = CardText(cap.bus_info, sizeof cap.bus_info);
    out += node + "  " + card + "\n";
    out += "  stable path: " + StablePath(io, node, card + "@" + bus) + "\n";
    out += "  formats at 640x480: " + FormatsAt640(io, fd) + "\n";
    Controls controls(io, fd, nullptr);
    controls.Query();
    const std::array<AxisPlan, 3> plan = PlanAxes(controls);
    for (int axis = 0; axis < 3; ++axis) {
      out += std::string("  ") + kAxisNames[axis] + ": " + DescribeAxis(controls, static_cast<Axis>(axis), plan[axis]) +
             "\n";
    }
    io.Close(fd);
  }
  return out.empty() ? "no video capture device found\n" : out;
}

}  // namespace v4l2
