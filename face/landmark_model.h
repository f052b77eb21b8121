// The face's 68 landmarks: dlib's shape predictor with the model Debian ships
// (libdlib-data). The model is about 100 MB and takes a while to read, so the
// station reads it once, on the face worker's thread, and every user shares
// that one copy. Nothing of dlib shows through this header.
#ifndef TORVANE_FACE_LANDMARK_MODEL_H
#define TORVANE_FACE_LANDMARK_MODEL_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "face/face.h"
#include "face/grey_picture.h"

namespace face {

inline constexpr const char* kDefaultLandmarkModel = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// How many fits a landmark fit averages: a photograph's (its report must
// hold), and a live look's (at the guide's pace, within its share of the
// processor).
inline constexpr int kPhotographStarts = 5;
inline constexpr int kLiveStarts = 2;

class LandmarkModel {
 public:
  // Reads the model file. nullptr when it is missing or unreadable; then
  // *why (when given) is "no landmark model at PATH" and *detail what failed.
  // A `cancel` that turns true stops the reading (nullptr, detail "cancelled").
  static std::unique_ptr<LandmarkModel> Load(const std::string& path, std::string* why = nullptr,
                                             std::string* detail = nullptr,
                                             const std::atomic<bool>* cancel = nullptr);
  ~LandmarkModel();
  LandmarkModel(const LandmarkModel&) = delete;
  LandmarkModel& operator=(const LandmarkModel&) = delete;

  // Fits the landmarks of `f` (its box in `picture`'s pixels) and sets
  // f->hasLandmarks: the mean of `starts` fits (1, 2, 3, or 5 for more) from
  // the box and from it moved a little, steadier the more. Const and without
  // shared state: any thread may call it, several at once. About 4 ms a fit.
  void Fit(const GreyPicture& picture, Face* f, int starts = kPhotographStarts) const;
  void Fit(const GreyPicture& picture, std::vector<Face>* faces, int starts = kPhotographStarts) const;

 private:
  LandmarkModel();
  struct Predictor;
  std::unique_ptr<Predictor> predictor_;
};

// The eye line, the face's middle and the chin from the fitted landmarks
// (the eye centres, their midpoint, the jaw's lowest point): nearer the truth
// than the box's estimates on the photographs measured (tests/quality). For
// the photograph's checks; the guide and the framing keep the finder's own
// estimates, which the framing loop was tuned with (under a side light the
// landmarks' chin moves between looks enough to stall it). Nothing without
// landmarks.
void PlaceByLandmarks(Face* f);

// The process's one model. The path may be changed until the first load.
void SetLandmarkModelPath(std::string path);
std::string LandmarkModelPath();

// The shared model: read on the calling thread by the first caller, waited
// for by any caller while another thread reads it, and afterwards at once.
// nullptr when it could not be read; then *why says so (every later call
// gives the same answer; the failure goes to stderr once, as one line).
// A reading stopped through `cancel` (the worker shutting down) counts as
// not tried: the next caller reads it again.
std::shared_ptr<const LandmarkModel> SharedLandmarkModel(std::string* why = nullptr,
                                                         const std::atomic<bool>* cancel = nullptr);

// The shared model if it has been read, without waiting or reading it.
std::shared_ptr<const LandmarkModel> LoadedLandmarkModel();
// Why the shared model could not be read ("no landmark model at PATH");
// empty while it is being read, before, or when it was.
std::string LandmarkModelProblem();

}  // namespace face

#endif  // TORVANE_FACE_LANDMARK_MODEL_H
