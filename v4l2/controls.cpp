#include "v4l2/controls.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cstring>

namespace v4l2 {
namespace {

struct ControlName {
  uint32_t id;
  const char* name;
};
constexpr ControlName kControls[kControlCount] = {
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
};

}  // namespace

uint32_t Controls::Id(Ctl c) { return kControls[static_cast<int>(c)].id; }
const char* Controls::Name(Ctl c) { return kControls[static_cast<int>(c)].name; }

void Controls::Query() {
  for (int i = 0; i < kControlCount; ++i) {
    v4l2_query_ext_ctrl q{};
    q.id = kControls[i].id;
    ControlRange& r = ranges_[i];
    r = {};
    if (io_.Ioctl(fd_, VIDIOC_QUERY_EXT_CTRL, &q) != 0) continue;
    if ((q.flags & V4L2_CTRL_FLAG_DISABLED) || q.minimum == q.maximum) continue;
    r.present = true;
    r.is64 = q.type == V4L2_CTRL_TYPE_INTEGER64;
    r.minimum = q.minimum;
    r.maximum = q.maximum;
    r.step = q.step > 0 ? static_cast<int64_t>(q.step) : 1;
  }
}

int64_t Controls::Clamp(Ctl c, int64_t value) const {
  const ControlRange& r = Range(c);
  value = std::clamp(value, r.minimum, r.maximum);
  // Onto the control's grid, which starts at its minimum.
  const int64_t offset = value - r.minimum;
  value = r.minimum + (offset + r.step / 2) / r.step * r.step;
  return std::min(value, r.maximum);
}

bool Controls::Set(std::initializer_list<std::pair<Ctl, int64_t>> values) {
  std::vector<v4l2_ext_control> list;
  std::vector<Ctl> written;
  for (const auto& [c, value] : values) {
    if (!Has(c)) continue;
    written.push_back(c);
    v4l2_ext_control e{};
    e.id = Id(c);
    const int64_t v = Clamp(c, value);
    if (Range(c).is64) e.value64 = v;
    else e.value = static_cast<int32_t>(v);
    list.push_back(e);
  }
  if (list.empty()) return false;
  v4l2_ext_controls all{};
  all.which = V4L2_CTRL_WHICH_CUR_VAL;
  all.count = static_cast<uint32_t>(list.size());
  all.controls = list.data();
  const int result = io_.Ioctl(fd_, VIDIOC_S_EXT_CTRLS, &all);
  if (trace_) {
    for (size_t i = 0; i < list.size(); ++i) {
      const long long v = Range(written[i]).is64 ? static_cast<long long>(list[i].value64) : list[i].value;
      trace_("v4l2 set " + std::string(Name(written[i])) + " " + std::to_string(v) + " " + std::to_string(-result));
    }
  }
  return result == 0;
}

std::optional<int64_t> Controls::Get(Ctl c) {
  if (!Has(c)) return std::nullopt;
  v4l2_ext_control e{};
  e.id = Id(c);
  v4l2_ext_controls all{};
  all.which = V4L2_CTRL_WHICH_CUR_VAL;
  all.count = 1;
  all.controls = &e;
  if (io_.Ioctl(fd_, VIDIOC_G_EXT_CTRLS, &all) != 0) return std::nullopt;
  return Range(c).is64 ? e.value64 : e.value;
}

}  // namespace v4l2
