// torvane-ptz on a fake V4L2 camera of one of the published kinds, so that
// tests can drive the station as a program on an X server:
//   TORVANE_FAKE_CAMERA=KIND                 the kind (tests/v4l2/camera_kinds.cpp)
//   TORVANE_FAKE_CAMERA_STATE=FILE           the camera's controls, "NAME=value" lines,
//                                            rewritten whenever one changes
//   TORVANE_FAKE_CAMERA_PLUG=FILE            "out" pulls the camera out; "in" plugs it
//                                            back after another program set its
//                                            controls to their first values
// The station's own options follow as usual (--camera v4l2, --list-cameras).
#include <linux/videodev2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/station_main.h"
#include "platform/clock.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"
#include "tests/v4l2/camera_kinds.h"

namespace {

std::string StateText(const fake_v4l2::FakeCamera& c) {
  std::ostringstream out;
  for (const auto& [id, control] : c.controls) out << fake_v4l2::FakeCamera::Name(id) << "=" << control.value << "\n";
  for (const auto& [id, sum] : c.turned) out << fake_v4l2::FakeCamera::Name(id) << "_TURNED=" << sum << "\n";
  int refused = 0;
  for (const std::string& w : c.writes) refused += w.find(" E") != std::string::npos;
  out << "REFUSED_WRITES=" << refused << "\nREFUSED_READS=" << c.refusedReads.size() << "\n";
  out << "PLUGGED=" << (c.unplugged ? 0 : 1) << "\n";
  return out.str();
}

// Another program had the camera while it was away.
void ChangedElsewhere(fake_v4l2::FakeCamera& c) {
  for (uint32_t id : {V4L2_CID_BRIGHTNESS, V4L2_CID_CONTRAST, V4L2_CID_SATURATION, V4L2_CID_SHARPNESS,
                      V4L2_CID_FOCUS_AUTO, V4L2_CID_ZOOM_ABSOLUTE, V4L2_CID_PAN_ABSOLUTE, V4L2_CID_TILT_ABSOLUTE,
                      V4L2_CID_POWER_LINE_FREQUENCY}) {
    auto it = c.controls.find(id);
    if (it != c.controls.end()) it->second.value = it->second.menu.empty() ? it->second.minimum : it->second.menu.front();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* kindName = std::getenv("TORVANE_FAKE_CAMERA");
  const fake_v4l2::CameraKind* kind = fake_v4l2::FindKind(kindName ? kindName : "speed");
  if (kind == nullptr) {
    std::cerr << "fake_camera_station: no camera kind '" << kindName << "'\n";
    return 64;
  }
  std::shared_ptr<fake_v4l2::FakeCamera> camera = kind->make();
  camera->endless = testing_support::EncodeCameraJpeg(
      testing_support::MakeTestPicture(testing_support::PictureContent::kGradient, 640, 480, 7));
  const char* state = std::getenv("TORVANE_FAKE_CAMERA_STATE");
  const char* plug = std::getenv("TORVANE_FAKE_CAMERA_PLUG");
  std::string written;
  int64_t plugLookedAt = -1000;
  camera->beforeCall = [state = std::string(state ? state : ""), plug = std::string(plug ? plug : ""), &written,
                        &plugLookedAt](fake_v4l2::FakeCamera& c) {
    const int64_t now = platform::NowMs();
    if (!plug.empty() && now - plugLookedAt >= 100) {
      plugLookedAt = now;
      std::ifstream in(plug);
      std::string word;
      in >> word;
      if (word == "out" && !c.unplugged) c.unplugged = true;
      if (word == "in" && c.unplugged) {
        ChangedElsewhere(c);
        c.unplugged = false;
      }
    }
    if (state.empty()) return;
    const std::string text = StateText(c);
    if (text == written) return;
    written = text;
    const std::string temporary = state + ".new";
    std::ofstream(temporary) << text;
    std::rename(temporary.c_str(), state.c_str());
  };
  return app::StationMain(argc, argv, camera);
}
