// The finder on real photographs placed in the station's picture (scaled,
// shifted, mirrored, in a grey canvas): the box is on the face and the
// landmarks are near the truth read off each photograph.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "face/face_finder.h"
#include "face/grey_picture.h"
#include "tests/face/photo.h"

namespace face_test {
namespace {

using face::Face;
using face::FaceFinder;
using face::PictureView;

constexpr double kPictureHeight = 480;

// One placement of one photograph. The shrink goes both to UprightGrey and to Find, so the
// landmarks come back in pixels of the unshrunk picture and are compared with the same truth at
// shrink 1 and 2.
struct PhotoCase {
  const char* name;
  const Photo* photo;
  Placement placement;
  int shrink;
};

TEST(FaceFinderPhotoTest, LandmarksNearTheTruth) {
  const PhotoCase cases[] = {
      {"astronaut as is", &kAstronaut, {1, 64, 0, false}, 1},
      {"astronaut mirrored, shifted", &kAstronaut, {1, 128, 40, true}, 1},
      {"astronaut low left in grey", &kAstronaut, {1, -150, 200, false}, 1},
      {"astronaut x1.5", &kAstronaut, {1.5, -40, -10, false}, 1},
      {"astronaut x2", &kAstronaut, {2, -130, -20, false}, 1},
      {"astronaut x2 shrink 2", &kAstronaut, {2, -130, -20, false}, 2},
      {"astronaut x2.5 mirrored shrink 2", &kAstronaut, {2.5, -300, -30, true}, 2},
      {"grace hopper as is", &kGraceHopper, {1, 64, -60, false}, 1},
      {"grace hopper shrink 2", &kGraceHopper, {1, 64, -60, false}, 2},
      {"grace hopper x0.6 right", &kGraceHopper, {0.6, 300, 30, false}, 1},
      {"grace hopper x0.8 mirrored", &kGraceHopper, {0.8, 100, 0, true}, 1},
  };
  FaceFinder finder;
  for (const PhotoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Rgb photo = LoadPhoto(c.photo->path);
    // LoadPhoto reports an unreadable file by a width of 0. The fatal assert ends the whole test,
    // not just this case, before a plain grey canvas could be searched.
    ASSERT_GT(photo.width, 0);
    const Rgb picture = Place(photo, c.placement, 640, 480);
    // The truth goes through the same placement as the pixels and needs the photograph's own width
    // for the mirror: at width 512 the astronaut's centre 225 becomes 511 - 225 = 286, then 414
    // with the shift of 128.
    const HeadTruth truth = Place(c.photo->truth, photo.width, c.placement);
    const auto frame = FrameShowing(picture, PictureView{});
    const auto faces = finder.Find(face::UprightGrey(frame.data(), PictureView{}, c.shrink), c.shrink);
    ASSERT_EQ(faces.size(), 1u);
    const Face& f = faces[0];
    std::ostringstream errors;
    // Signed errors, y growing downwards: eye +1 means the line was found 4.8 pixels too low.
    errors << "box " << f.left << ".." << f.right << " x " << f.top << ".." << f.bottom
           << "; errors in % of the picture's height: eye " << 100 * (f.eyeLine - truth.eyeLine) / kPictureHeight
           << ", chin " << 100 * (f.chin - truth.chin) / kPictureHeight;
    if (truth.crown >= 0) errors << ", crown " << 100 * (f.crown - truth.crown) / kPictureHeight;
    errors << ", centre x " << 100 * (f.centreX - truth.centreX) / kPictureHeight;
    SCOPED_TRACE(errors.str());
    std::printf("%-36s %s\n", c.name, errors.str().c_str());

    // Width and centre tolerances grow with the face (22.5 and 9 pixels for a face 90 wide), while
    // the heights are held to fixed shares of the picture: 14.4 pixels for eyes and crown, 48 for
    // the chin.
    EXPECT_NEAR(f.right - f.left, truth.faceWidth, 0.25 * truth.faceWidth) << "box width";
    EXPECT_NEAR(f.centreX, truth.centreX, 0.1 * truth.faceWidth);
    EXPECT_NEAR(f.eyeLine, truth.eyeLine, 0.03 * kPictureHeight);
    EXPECT_NEAR(f.chin, truth.chin, 0.10 * kPictureHeight);
    if (truth.crown >= 0) {
      EXPECT_NEAR(f.crown, truth.crown, 0.03 * kPictureHeight) << "the crown found on the picture";
    }
    EXPECT_GT(f.score, 0);
  }
}

TEST(FaceFinderPhotoTest, NoFaceInAPictureWithoutOne) {
  FaceFinder finder;
  // The same grey level Place fills its canvas with, so the surround alone must not count as a
  // face.
  const std::vector<uint8_t> grey(640 * 480 * 3, 128);
  EXPECT_TRUE(finder.Find(face::UprightGrey(grey.data(), PictureView{}, 1), 1).empty());
  EXPECT_TRUE(finder.Find(face::GreyPicture{}, 1).empty());
}

TEST(FaceFinderPhotoTest, TwoFacesComeLargestFirst) {
  const Rgb photo = LoadPhoto(kAstronaut.path);
  ASSERT_GT(photo.width, 0);
  // A small astronaut on the left, a larger one beside it.
  Rgb picture = Place(photo, {1, -150, 100, false}, 640, 480);
  const Rgb big = Place(photo, {1.6, 0, -20, false}, 640, 480);
  // Columns from 250 on come from the larger picture. The small face, centred at 75, lies left of
  // the seam and the large one, centred near 360, right of it, so neither is cut.
  for (int y = 0; y < 480; ++y) {
    for (int x = 250; x < 640; ++x) {
      for (int ch = 0; ch < 3; ++ch) {
        const size_t i = (static_cast<size_t>(y) * 640 + x) * 3 + ch;
        picture.pixels[i] = big.pixels[i];
      }
    }
  }
  FaceFinder finder;
  const auto frame = FrameShowing(picture, PictureView{});
  const auto faces = finder.Find(face::UprightGrey(frame.data(), PictureView{}, 1), 1);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_GT(faces[0].right - faces[0].left, faces[1].right - faces[1].left);
  EXPECT_GT(faces[0].centreX, 250);
  EXPECT_LT(faces[1].centreX, 250);
}

}  // namespace
}  // namespace face_test
