// The face measures on the two real photographs, as the station delivers
// them: frontal, eyes open, mouth closed, no glasses. A check that the
// measures are not tuned to the drawn subject.
#include <gtest/gtest.h>

#include <cstdio>

#include "face/face_finder.h"
#include "face/landmark_model.h"
#include "quality/face_measures.h"
#include "tests/quality/quality_pictures.h"

namespace face_test {
namespace {

// Compares addresses, not contents, so the caller must pass the kGraceHopper object itself. A copy
// of it would silently get the other photograph's placement.
Placement Delivered(const Photo& photo) {
  return &photo == &kGraceHopper ? Placement{1, -28, 0, false} : Placement{2.78, -385, -43, false};
}
Bgr DeliveredPhotograph(const Photo& photo) { return ToBgr(Place(LoadPhoto(photo.path), Delivered(photo), 480, 600)); }

// Asserts only that the model loads, that exactly one face is found and that landmarks are fitted
// to it. The measures themselves are printed for a reader to compare and have no limits here.
TEST(FaceMeasuresPhotoTest, TheRealPhotographsMeasured) {
  std::string why;
  const auto model = face::SharedLandmarkModel(&why);
  ASSERT_NE(model, nullptr) << why;
  face::FaceFinder finder;
  for (const Photo* photo : {&kGraceHopper, &kAstronaut}) {
    SCOPED_TRACE(photo->name);
    const Bgr b = DeliveredPhotograph(*photo);
    const face::GreyPicture grey = Grey(b);
    std::vector<face::Face> faces = finder.Find(grey, 1);
    ASSERT_EQ(faces.size(), 1u);
    // Works on the faces just found and adds the landmarks to them in place, so the finder has to
    // run first.
    model->Fit(grey, &faces);
    ASSERT_TRUE(faces[0].hasLandmarks);
    const face::Landmarks& m = faces[0].landmarks;
    const quality::HeadPose pose = quality::EstimatePose(m);
    const quality::MouthShape mouth = quality::MeasureMouth(m);
    // Prints the eye line, centre and chin from the landmarks beside the finder's own box values,
    // so that the two can be compared. A red-eye measure without a value shows as -1.
    std::printf("[ measured ] %s: eyes %.3f (fit alone %.3f) mouth %.3f width %.3f lift %.3f yaw %.1f pitch %.1f roll %.1f "
                "eye distance %.1f glare %.4f red %.4f; eye line %.1f (box %.1f) centre %.1f (box %.1f) chin %.1f (box %.1f)\n",
                photo->name, quality::EyeOpening(grey, m), quality::EyeOpening(m), quality::MouthOpening(m), mouth.width, mouth.cornerLift, pose.yaw,
                pose.pitch, pose.roll, quality::InterEyeDistance(m), quality::GlassesGlare(grey, m),
                quality::RedEye(b.pixels.data(), b.width, b.height, b.RowBytes(), m).value_or(-1),
                (quality::EyeCentre(m, true).y + quality::EyeCentre(m, false).y) / 2, faces[0].eyeLine,
                (quality::EyeCentre(m, true).x + quality::EyeCentre(m, false).x) / 2, faces[0].centreX, m[8].y,
                faces[0].chin);
    const Rgb rgb = LoadPhoto(photo->path);
    // The truth goes through the same placement as the picture, which puts its numbers in the
    // coordinates of the delivered frame and makes them comparable with the lines above.
    const HeadTruth truth = Place(photo->truth, rgb.width, Delivered(*photo));
    std::printf("[ truth    ] eye line %.1f centre %.1f chin %.1f\n", truth.eyeLine, truth.centreX, truth.chin);
    for (const bool left : {true, false}) {
      const face::Point c = quality::EyeCentre(m, left);
      // Samples three pixels, 3 above the eye's centre, on it and 3 below, printed blue first as
      // they are stored.
      for (int dy = -3; dy <= 3; dy += 3) {
        const uint8_t* px = b.pixels.data() + static_cast<size_t>(c.y + dy) * b.RowBytes() + static_cast<size_t>(c.x) * 3;
        std::printf("  eye %d dy %d bgr %d %d %d\n", left, dy, px[0], px[1], px[2]);
      }
    }
  }
}

}  // namespace
}  // namespace face_test
