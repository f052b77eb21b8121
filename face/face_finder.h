// Faces in a grey picture: dlib's frontal face detector, made once and kept,
// with the head's landmarks estimated from its box. Not thread-safe: one
// owner (the watcher's worker) calls it.
#ifndef TORVANE_FACE_FACE_FINDER_H
#define TORVANE_FACE_FACE_FINDER_H

#include <memory>
#include <vector>

#include "face/face.h"
#include "face/grey_picture.h"

namespace face {

class FaceFinder {
 public:
  FaceFinder();  // builds the detector (tens of milliseconds)
  ~FaceFinder();
  FaceFinder(const FaceFinder&) = delete;
  FaceFinder& operator=(const FaceFinder&) = delete;

  // The faces in `picture`, which is the operator's picture shrunk by
  // `shrink`; results are in full-size picture coordinates (the box scaled
  // back by `shrink`), largest first. The detector sees faces of about 80
  // pixels and more in `picture`, so the smallest face found grows with the
  // shrink.
  std::vector<Face> Find(const GreyPicture& picture, double shrink);

 private:
  struct Detector;
  std::unique_ptr<Detector> detector_;
};

// The crown, eye line, chin and centre of a face from its box (ratios
// measured on real photographs and the simulated subject).
void EstimateLandmarks(Face* face);

// The crown found on the picture (shrunk by `shrink`) above the face: the
// lowest row above which the column over the face looks like what is beside
// the head. Keeps the estimate where the picture cannot tell (no contrast
// between head and background, or no background beside the head in view).
void FindCrown(Face* face, const GreyPicture& picture, double shrink);

// The chin found on the picture: the strongest step from the lit face down
// into the shade under the chin, in the column under the mouth, from a tenth
// of the box's height above the estimate to a fifth below it. Keeps the estimate where no
// such step stands out.
void FindChin(Face* face, const GreyPicture& picture, double shrink);

}  // namespace face

#endif  // TORVANE_FACE_FACE_FINDER_H
