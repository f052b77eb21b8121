// The station on the fake V4L2 camera, for runs on a private X server with
// real input: the camera sends one scene in the form a kind of camera sends
// (mjpeg422, mjpeg420, yuyv, mjpeg720, yuyv240, mjpeg420dri), and the station picks its
// format as it would on such a camera.
//   torvane-ptz-fake-frames KIND [--registry FILE]
// The scene: a photo-like picture with a red square at the top left, green
// at the top right, blue at the bottom left and white at the bottom right,
// so that the picture's way round and its colours can be seen.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/station_app.h"
#include "platform/device.h"
#include "platform/ui/application.h"
#include "platform/ui/hooks.h"
#include "tests/support/test_pictures.h"
#include "tests/v4l2/fake_frames.h"
#include "v4l2/v4l2_camera.h"

namespace {

testing_support::RgbPicture Scene(int width, int height) {
  testing_support::RgbPicture scene =
      testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, width, height, 7);
  const int side = height / 5;
  const struct {
    int left, top;
    uint8_t r, g, b;
  } squares[] = {{0, 0, 230, 20, 20}, {width - side, 0, 20, 200, 20}, {0, height - side, 20, 40, 230},
                 {width - side, height - side, 250, 250, 250}};
  // Cameras with another shape are cut to 4:3 about the centre: the squares sit inside that cut.
  const int inset = width * 3 > height * 4 ? (width - height * 4 / 3) / 2 : 0;
  for (const auto& s : squares) {
    const int left = s.left == 0 ? inset : s.left - inset;
    for (int y = s.top; y < s.top + side; ++y) {
      for (int x = left; x < left + side; ++x) {
        uint8_t* p = &scene.rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = s.r;
        p[1] = s.g;
        p[2] = s.b;
      }
    }
  }
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  const fake_v4l2::FrameKindInfo* kind = argc > 1 ? fake_v4l2::FindFrameKind(argv[1]) : nullptr;
  if (kind == nullptr) {
    std::cerr << "usage: " << argv[0] << " mjpeg422|mjpeg420|yuyv|mjpeg720|yuyv240|mjpeg420dri [--registry FILE]\n";
    return 64;
  }
  if (argc > 3 && std::string(argv[2]) == "--registry") setenv("TORVANE_REGISTRY", argv[3], 1);
  auto camera = std::make_shared<fake_v4l2::FakeCamera>();
  fake_v4l2::OfferFrames(*camera, *kind, Scene(kind->width, kind->height));

  ui::Application application(argc, argv);
  ui::SetApplicationName("torvane-ptz");
  v4l2::V4l2Config config;
  config.io = camera;
  config.log = [](const std::string& line) { std::cerr << "torvane-ptz: " << line << "\n"; };
  platform::SetDeviceProvider(v4l2::MakeV4l2Provider(config));
  app::CKAPLOR09App theApp(application);
  theApp.InitInstance();
  platform::SetDeviceProvider(nullptr);
  return theApp.ExitCode();
}
