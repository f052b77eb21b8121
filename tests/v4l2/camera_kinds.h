// The kinds of USB pan/tilt/zoom control sets cameras publish, as fakes:
// each a FakeCamera with the controls (ranges, steps, flags, menus) that
// kind reports through VIDIOC_QUERY_EXT_CTRL and VIDIOC_QUERYMENU.
#ifndef TORVANE_TESTS_V4L2_CAMERA_KINDS_H
#define TORVANE_TESTS_V4L2_CAMERA_KINDS_H

#include <memory>
#include <string>
#include <vector>

#include "tests/v4l2/fake_v4l2.h"

namespace fake_v4l2 {

struct CameraKind {
  std::string name;
  std::string what;  // one line on what it stands for
  bool pan, tilt, zoom;  // what the station must find it can do
  std::shared_ptr<FakeCamera> (*make)();
};

const std::vector<CameraKind>& CameraKinds();
// nullptr for a name that is not a kind.
const CameraKind* FindKind(const std::string& name);

}  // namespace fake_v4l2

#endif  // TORVANE_TESTS_V4L2_CAMERA_KINDS_H
