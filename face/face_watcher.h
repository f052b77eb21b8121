// The face finder on its own thread. The interface thread hands over frames
// as it reads them; the worker always takes the newest one, drops the rest,
// and detects a few times a second, so the 25 ms frame tick never waits for
// it. Nothing of the detector's library shows through this header.
#ifndef TORVANE_FACE_FACE_WATCHER_H
#define TORVANE_FACE_FACE_WATCHER_H

#include <cstdint>
#include <memory>
#include <optional>

#include "face/face.h"

namespace face {

struct GreyPicture;

// Work for the worker's thread after each detection, on the upright
// full-size picture it was made on (the live face checks): it costs the
// interface thread nothing. Called with an empty picture when no face was found.
class FaceLook {
 public:
  virtual ~FaceLook() = default;
  virtual void Looked(const GreyPicture& picture, const Detection& detection) = 0;
};

class FaceWatcher {
 public:
  // Starts the worker, and beside it the reading of the shared landmark
  // model (face/landmark_model.h) unless it has been read; detections made
  // before it is in have no landmarks.
  FaceWatcher();
  ~FaceWatcher();  // stops and joins it
  FaceWatcher(const FaceWatcher&) = delete;
  FaceWatcher& operator=(const FaceWatcher&) = delete;

  // Whether the worker would take a frame now (not busy, and its pacing
  // allows another detection). Cheap; the tick asks before copying.
  bool WantsFrame(int64_t nowMs) const;
  // Copies the frame (640 x 480 bottom-up BGR, 1920-byte rows, as the preview
  // bitmap holds it) and replaces any frame still waiting.
  void Offer(const uint8_t* bgrBottomUp, const PictureView& view, uint64_t frameNumber,
             int64_t frameMs);
  // The newest finished detection, if any.
  std::optional<Detection> Latest() const;
  // Forgets the last detection (the camera moved out of sight, was lost, ...).
  void Clear();
  // For the guide: a few detections a second on a picture shrunk until the
  // last face found is not much above the detector's window, which keeps the
  // finder to a few percent of a core. For framing: detections back to back,
  // with more room for the face to change size between them.
  void SetFraming(bool framing);
  // What to do with each detection on the worker's thread (nullptr: nothing).
  void SetLook(std::shared_ptr<FaceLook> look);
  static constexpr int64_t kGuidePacingMs = 700;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace face

#endif  // TORVANE_FACE_FACE_WATCHER_H
