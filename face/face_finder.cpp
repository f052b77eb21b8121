// The only file that sees dlib. dlib is built with its asserts off
// (DLIB_DISABLE_ASSERTS in its config.h), so this file must not define
// ENABLE_ASSERTS: the library's link-time check would refuse the mix.
#include "face/face_finder.h"

#include <dlib/image_processing/frontal_face_detector.h>

#include <algorithm>

namespace face {

struct FaceFinder::Detector {
  dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
  dlib::array2d<unsigned char> image;
};

FaceFinder::FaceFinder() : detector_(std::make_unique<Detector>()) {}
FaceFinder::~FaceFinder() = default;

std::vector<Face> FaceFinder::Find(const GreyPicture& picture, double shrink) {
  shrink = std::max(shrink, 1.0);
  if (picture.width <= 0 || picture.height <= 0) return {};
  auto& image = detector_->image;
  image.set_size(picture.height, picture.width);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* src = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    std::copy(src, src + picture.width, &image[y][0]);
  }
  std::vector<dlib::rect_detection> found;
  detector_->detector(image, found, 0.0);

  std::vector<Face> faces;
  faces.reserve(found.size());
  for (const auto& d : found) {
    Face f;
    // dlib's right and bottom are inclusive.
    f.left = static_cast<double>(d.rect.left()) * shrink;
    f.top = static_cast<double>(d.rect.top()) * shrink;
    f.right = static_cast<double>(d.rect.right() + 1) * shrink;
    f.bottom = static_cast<double>(d.rect.bottom() + 1) * shrink;
    f.score = d.detection_confidence;
    EstimateLandmarks(&f);
    FindCrown(&f, picture, shrink);
    FindChin(&f, picture, shrink);
    faces.push_back(f);
  }
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
    const double aa = (a.right - a.left) * (a.bottom - a.top);
    const double bb = (b.right - b.left) * (b.bottom - b.top);
    return aa != bb ? aa > bb : a.score > b.score;
  });
  return faces;
}

size_t NearestTheMiddle(const std::vector<Face>& faces, double pictureWidth, double pictureHeight) {
  size_t best = faces.size();
  double bestDistance = 0;
  for (size_t i = 0; i < faces.size(); ++i) {
    const Face& f = faces[i];
    const double dx = (f.left + f.right) / 2 - pictureWidth / 2, dy = (f.top + f.bottom) / 2 - pictureHeight / 2;
    const double d = dx * dx + dy * dy;
    // Ties keep the earlier (larger) face.
    if (best == faces.size() || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

}  // namespace face
