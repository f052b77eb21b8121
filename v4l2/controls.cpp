/*
 * Turns the driver's answers about each control into a table of ranges, then reads and writes
 * controls through that table. Query fills the table and has to run first, since a control not
 * marked present there is skipped by Set and reads as nullopt from Get. Set filters, clamps and
 * sends its values in one ioctl, and what the driver accepts is stored in the shared kept values
 * when the control is of a kept kind. Restore later compares such a set of values with what the
 * camera reports and writes the differences back through Set.
 */
#include "v4l2/controls.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cstring>

namespace v4l2 {
namespace {

struct ControlName {
  uint32_t id;
  const char* name;
  bool kept;  // a setting the station holds, set again after a replug
};
// Rows are looked up by the numeric value of Ctl, so they must stay in the order of that enum; a
// swapped row would send writes to another control.
constexpr ControlName kControls[kControlCount] = {
    {V4L2_CID_PAN_SPEED, "PAN_SPEED", false},
    {V4L2_CID_TILT_SPEED, "TILT_SPEED", false},
    {V4L2_CID_PAN_ABSOLUTE, "PAN_ABSOLUTE", true},
    {V4L2_CID_TILT_ABSOLUTE, "TILT_ABSOLUTE", true},
    {V4L2_CID_PAN_RELATIVE, "PAN_RELATIVE", false},
    {V4L2_CID_TILT_RELATIVE, "TILT_RELATIVE", false},
    {V4L2_CID_ZOOM_CONTINUOUS, "ZOOM_CONTINUOUS", false},
    {V4L2_CID_ZOOM_ABSOLUTE, "ZOOM_ABSOLUTE", true},
    {V4L2_CID_ZOOM_RELATIVE, "ZOOM_RELATIVE", false},
    {V4L2_CID_FOCUS_AUTO, "FOCUS_AUTO", true},
    {V4L2_CID_AUTO_WHITE_BALANCE, "AUTO_WHITE_BALANCE", true},
    {V4L2_CID_WHITE_BALANCE_TEMPERATURE, "WHITE_BALANCE_TEMPERATURE", true},
    {V4L2_CID_RED_BALANCE, "RED_BALANCE", true},
    {V4L2_CID_BLUE_BALANCE, "BLUE_BALANCE", true},
    {V4L2_CID_SATURATION, "SATURATION", true},
    {V4L2_CID_BRIGHTNESS, "BRIGHTNESS", true},
    {V4L2_CID_CONTRAST, "CONTRAST", true},
    {V4L2_CID_SHARPNESS, "SHARPNESS", true},
    {V4L2_CID_EXPOSURE_AUTO, "EXPOSURE_AUTO", true},
    {V4L2_CID_EXPOSURE_ABSOLUTE, "EXPOSURE_ABSOLUTE", true},
    {V4L2_CID_POWER_LINE_FREQUENCY, "POWER_LINE_FREQUENCY", true},
};

// Menus are short; a driver claiming more items than this is not believed.
constexpr int64_t kMenuItemsMax = 64;

}  // namespace

uint32_t Controls::Id(Ctl c) { return kControls[static_cast<int>(c)].id; }
const char* Controls::Name(Ctl c) { return kControls[static_cast<int>(c)].name; }
bool Controls::IsKept(Ctl c) { return kControls[static_cast<int>(c)].kept; }

// A span of 64 or more leaves items empty, which makes Query treat the menu as missing; 0..63 is
// still listed.
void Controls::QueryMenu(uint32_t id, ControlRange& r) {
  if (r.maximum - r.minimum >= kMenuItemsMax) return;
  for (int64_t i = r.minimum; i <= r.maximum; ++i) {
    v4l2_querymenu m{};
    m.id = id;
    m.index = static_cast<uint32_t>(i);
    // The driver answers EINVAL for the indices the camera does not offer.
    if (io_.Ioctl(fd_, VIDIOC_QUERYMENU, &m) == 0) r.items.push_back(i);
  }
}

void Controls::Query() {
  for (int i = 0; i < kControlCount; ++i) {
    v4l2_query_ext_ctrl q{};
    q.id = kControls[i].id;
    ControlRange& r = ranges_[i];
    // Starting from an empty range means a repeated Query carries over no old limits or menu items
    // when the control is now skipped.
    r = {};
    if (io_.Ioctl(fd_, VIDIOC_QUERY_EXT_CTRL, &q) != 0 || q.id != kControls[i].id) continue;
    if ((q.flags & V4L2_CTRL_FLAG_DISABLED) || q.minimum >= q.maximum) continue;
    r.is64 = q.type == V4L2_CTRL_TYPE_INTEGER64;
    r.writeOnly = (q.flags & V4L2_CTRL_FLAG_WRITE_ONLY) != 0;
    r.readOnly = (q.flags & V4L2_CTRL_FLAG_READ_ONLY) != 0;
    r.minimum = q.minimum;
    r.maximum = q.maximum;
    // Top and Clamp divide by the step, so a reported 0 becomes 1.
    r.step = q.step > 0 ? static_cast<int64_t>(q.step) : 1;
    if (q.type == V4L2_CTRL_TYPE_MENU || q.type == V4L2_CTRL_TYPE_INTEGER_MENU) {
      r.step = 1;
      QueryMenu(q.id, r);
      if (r.items.empty()) continue;
    }
    r.present = true;
  }
  if (!kept_) return;
  // What the camera holds where the station has nothing of its own yet.
  for (int i = 0; i < kControlCount; ++i) {
    const Ctl c = static_cast<Ctl>(i);
    // Values already held win over the camera's, so a Query after a replug doesn't overwrite what
    // is to be restored. A read that fails leaves the entry empty.
    if (!IsKept(c) || kept_->values[i] || !Readable(c) || Range(c).readOnly) continue;
    kept_->values[i] = Get(c);
  }
}

int64_t Controls::Clamp(Ctl c, int64_t value) const {
  const ControlRange& r = Range(c);
  value = std::clamp(value, r.minimum, r.Top());
  // Onto the control's grid, which starts at its minimum.
  const int64_t offset = value - r.minimum;
  // Rounds to the nearest grid point, halves upward: with minimum 1, maximum 10 and step 4 the
  // grid is 1, 5, 9, so 6 gives 5, 7 gives 9 and 10 was already cut to 9.
  value = r.minimum + (offset + r.step / 2) / r.step * r.step;
  return std::min(value, r.Top());
}

bool Controls::Offers(Ctl c, int64_t value) const {
  const ControlRange& r = Range(c);
  return r.items.empty() || std::find(r.items.begin(), r.items.end(), value) != r.items.end();
}

bool Controls::Set(std::initializer_list<std::pair<Ctl, int64_t>> values) {
  std::vector<v4l2_ext_control> list;
  std::vector<Ctl> written;
  for (const auto& [c, value] : values) {
    if (!Has(c) || Range(c).readOnly || !Offers(c, value)) continue;
    written.push_back(c);
    v4l2_ext_control e{};
    e.id = Id(c);
    const int64_t v = Clamp(c, value);
    // The two fields share storage, so the control's type decides which one is valid, here and
    // when reading back.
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
  for (size_t i = 0; i < list.size(); ++i) {
    // Taken from the list after the call, because the driver may replace a requested value with
    // the one it applied.
    const int64_t v = Range(written[i]).is64 ? static_cast<int64_t>(list[i].value64) : list[i].value;
    if (trace_) {
      trace_("v4l2 set " + std::string(Name(written[i])) + " " + std::to_string(v) + " " + std::to_string(-result));
    }
    if (result == 0) Keep(written[i], v);
  }
  return result == 0;
}

std::optional<int64_t> Controls::Get(Ctl c) {
  if (!Readable(c)) return std::nullopt;
  v4l2_ext_control e{};
  e.id = Id(c);
  v4l2_ext_controls all{};
  all.which = V4L2_CTRL_WHICH_CUR_VAL;
  all.count = 1;
  all.controls = &e;
  if (io_.Ioctl(fd_, VIDIOC_G_EXT_CTRLS, &all) != 0) return std::nullopt;
  const ControlRange& r = Range(c);
  // Some cameras report positions outside their own range.
  return std::clamp<int64_t>(r.is64 ? e.value64 : e.value, r.minimum, r.maximum);
}

void Controls::Keep(Ctl c, int64_t value) {
  if (kept_ && IsKept(c)) kept_->values[Index(c)] = value;
}

void Controls::Restore(const KeptValues& from, bool aim) {
  // The zoom before pan and tilt: digital ones reach only as far as it leaves room.
  std::vector<Ctl> order = {Ctl::kZoomAbsolute};
  // Enum order puts the white balance and exposure switches ahead of their manual values, so the
  // checks below read the switch as already restored.
  for (int i = 0; i < kControlCount; ++i) {
    if (static_cast<Ctl>(i) != Ctl::kZoomAbsolute) order.push_back(static_cast<Ctl>(i));
  }
  for (const Ctl c : order) {
    const int i = Index(c);
    const std::optional<int64_t> want = from.values[i];
    if (!want || !Has(c) || IsAim(c) != aim) continue;
    // A manual value is refused (EACCES) while its automatic switch is on,
    // and the camera's own value then is not the station's to set.
    const bool whiteManual = c == Ctl::kWhiteBalanceTemperature || c == Ctl::kRedBalance || c == Ctl::kBlueBalance;
    // An absent or unreadable switch counts as off, and the manual value is still tried.
    if (whiteManual && Get(Ctl::kAutoWhiteBalance).value_or(0) != 0) continue;
    if (c == Ctl::kExposureAbsolute) {
      const std::optional<int64_t> mode = Get(Ctl::kExposureAuto);
      if (mode && *mode != V4L2_EXPOSURE_MANUAL && *mode != V4L2_EXPOSURE_SHUTTER_PRIORITY) continue;
    }
    const std::optional<int64_t> now = Get(c);
    // A control that can't be read is written regardless, as there is nothing to compare.
    if (now && *now == *want) continue;
    Set(c, *want);
  }
}

}  // namespace v4l2
