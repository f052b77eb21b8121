// A face as the finder reports it, in the coordinates of the picture the
// operator sees: the crop of the frame, turned upright, full size, x to the
// right and y down from its top-left corner, in pixels.
#ifndef TORVANE_FACE_FACE_H
#define TORVANE_FACE_FACE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace face {

struct Point {
  double x = 0, y = 0;
};

// The 68 points of the iBUG 300-W markup, numbered from 0 as dlib's model
// gives them: 0-16 the jaw (8 the chin), 17-26 the brows, 27-35 the nose (30
// its tip), 36-41 the eye on the picture's left (36 its outer corner, 39 its
// inner), 42-47 the eye on the picture's right (42 inner, 45 outer), 48-59 the
// lips' outline (48 and 54 the corners), 60-67 the lips' inner edge.
inline constexpr int kLandmarkCount = 68;
using Landmarks = std::array<Point, kLandmarkCount>;

struct Face {
  // The detector's box.
  double left = 0, top = 0, right = 0, bottom = 0;
  // Estimated from the box (and the picture inside it): the top of the head,
  // the line through the eyes, the bottom of the chin (y), and the face's
  // middle (x).
  double crown = 0, eyeLine = 0, chin = 0, centreX = 0;
  double score = 0;  // the detector's confidence; higher is surer
  // Fitted by the landmark model (face/landmark_model.h) when it is loaded;
  // on photographs the eye line, the middle and the chin above then come
  // from them (PlaceByLandmarks).
  bool hasLandmarks = false;
  Landmarks landmarks{};
};

// How the picture is cut and turned out of the camera's frame.
struct PictureView {
  // 0 as the camera sees it; 1 turned a quarter clockwise; 2 a quarter
  // counter-clockwise (a camera mounted on its side).
  int rotation = 0;
  // The crop in the turned frame (640 x 480, or 480 x 640 when turned).
  int cropLeft = 0, cropTop = 0, cropWidth = 640, cropHeight = 480;
};

// One detection: every face found on one frame, largest first.
struct Detection {
  uint64_t frameNumber = 0;  // as handed to the watcher
  int64_t frameMs = 0;       // when that frame was read
  PictureView view;          // how the picture was made from it
  std::vector<Face> faces;
};

// The face nearest the middle of a picture of that size (the one the guide
// follows and every check measures, whatever its size); faces.size() when
// there is none.
size_t NearestTheMiddle(const std::vector<Face>& faces, double pictureWidth, double pictureHeight);

}  // namespace face

#endif  // TORVANE_FACE_FACE_H
