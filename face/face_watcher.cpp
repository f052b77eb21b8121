// One worker thread owns the detector. Offer copies into a single pending
// slot under the mutex (newest wins); the worker swaps the slot out, so the
// copy is the only cost the interface thread pays.
#include "face/face_watcher.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "face/face_finder.h"
#include "face/grey_picture.h"
#include "face/landmark_model.h"

namespace face {

namespace {

// A face this many full-size pixels wide per step of shrink still leaves it
// above the detector's 80-pixel window: close to it for the guide (the
// detector's time falls with the picture's area), further while framing,
// when the zoom changes the face's size from one look to the next.
constexpr double kGuideFacePixels = 90;
constexpr double kFramingFacePixels = 110;
constexpr int kMaxShrink = 4;

}  // namespace

struct FaceWatcher::Worker {
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::atomic<bool> stopping{false};  // read by the model's reading without the mutex
  bool busy = false;
  std::shared_ptr<FaceLook> look;
  // The pending frame.
  bool hasPending = false;
  std::vector<uint8_t> pending = std::vector<uint8_t>(kFrameBytes);
  PictureView pendingView;
  uint64_t pendingNumber = 0;
  int64_t pendingMs = 0;
  // Pacing and the shrink of the next detection.
  bool started = false;
  int64_t lastStartMs = 0;
  int64_t intervalMs = FaceWatcher::kGuidePacingMs;
  double facePixels = kGuideFacePixels;
  double lastFaceWidth = 0;  // 0: no face known
  bool alternate = false;    // with no face known: shrink 1 on every other detection
  // Bumped by Clear, so a detection of an older frame is not published.
  uint64_t generation = 0;
  std::optional<Detection> latest;

  std::thread thread;
  // Reads the landmark model beside the worker: 1.3 s of reading that
  // neither the window nor the first detections wait for.
  std::thread loader;

  double NextShrink() {
    if (lastFaceWidth > 0) {
      // In quarter steps: the detector's buffers then come in a few sizes
      // only, instead of a new size for every jitter of the box.
      const double shrink = std::floor(lastFaceWidth / facePixels * 4) / 4;
      return std::clamp(shrink, 1.0, static_cast<double>(kMaxShrink));
    }
    alternate = !alternate;
    return alternate ? 2 : 1;
  }

  void Run() {
    FaceFinder finder;
    std::vector<uint8_t> frame(kFrameBytes);
    std::shared_ptr<const LandmarkModel> model;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || hasPending; });
      if (stop) return;
      frame.swap(pending);
      hasPending = false;
      busy = true;
      started = true;
      lastStartMs = pendingMs;
      Detection detection;
      detection.frameNumber = pendingNumber;
      detection.frameMs = pendingMs;
      detection.view = pendingView;
      const double shrink = NextShrink();
      const uint64_t takenGeneration = generation;
      const std::shared_ptr<FaceLook> lookNow = look;
      lock.unlock();
      if (!model) model = LoadedLandmarkModel();

      bool ok = true;
      try {
        // Box-averaged by the whole part of the shrink, then scaled by the rest.
        const int whole = static_cast<int>(shrink);
        detection.faces = finder.Find(Scaled(UprightGrey(frame.data(), detection.view, whole), whole / shrink), shrink);
        // Landmarks on the full-size picture: the eyes' opening is a few pixels.
        GreyPicture full;
        if (!detection.faces.empty() && (model || lookNow)) full = UprightGrey(frame.data(), detection.view, 1);
        if (model) model->Fit(full, &detection.faces, kLiveStarts);
        if (lookNow) lookNow->Looked(full, detection);
      } catch (const std::exception& e) {
        // Out of memory, most likely; the next frame gets its own chance.
        std::fprintf(stderr, "face finder: detection failed: %s\n", e.what());
        ok = false;
      }

      lock.lock();
      busy = false;
      if (ok && takenGeneration == generation) {
        lastFaceWidth = detection.faces.empty() ? 0 : detection.faces.front().right - detection.faces.front().left;
        latest = std::move(detection);
      }
    }
  }
};

FaceWatcher::FaceWatcher() : worker_(std::make_unique<Worker>()) {
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
  worker_->loader = std::thread([w = worker_.get()] { SharedLandmarkModel(nullptr, &w->stopping); });
}

FaceWatcher::~FaceWatcher() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->stopping = true;
  worker_->wake.notify_all();
  worker_->thread.join();
  worker_->loader.join();
}

void FaceWatcher::SetLook(std::shared_ptr<FaceLook> look) {
  std::lock_guard lock(worker_->mutex);
  worker_->look = std::move(look);
}

void FaceWatcher::SetFraming(bool framing) {
  std::lock_guard lock(worker_->mutex);
  worker_->intervalMs = framing ? 0 : kGuidePacingMs;
  worker_->facePixels = framing ? kFramingFacePixels : kGuideFacePixels;
}

bool FaceWatcher::WantsFrame(int64_t nowMs) const {
  std::lock_guard lock(worker_->mutex);
  if (worker_->busy || worker_->hasPending) return false;
  // A clock that went back (a new session's frames) does not hold detection off.
  return !worker_->started || nowMs - worker_->lastStartMs >= worker_->intervalMs || nowMs < worker_->lastStartMs;
}

void FaceWatcher::Offer(const uint8_t* bgrBottomUp, const PictureView& view, uint64_t frameNumber,
                        int64_t frameMs) {
  {
    std::lock_guard lock(worker_->mutex);
    std::memcpy(worker_->pending.data(), bgrBottomUp, kFrameBytes);
    worker_->pendingView = view;
    worker_->pendingNumber = frameNumber;
    worker_->pendingMs = frameMs;
    worker_->hasPending = true;
  }
  worker_->wake.notify_one();
}

std::optional<Detection> FaceWatcher::Latest() const {
  std::lock_guard lock(worker_->mutex);
  return worker_->latest;
}

void FaceWatcher::Clear() {
  std::lock_guard lock(worker_->mutex);
  worker_->latest.reset();
  worker_->lastFaceWidth = 0;
  worker_->hasPending = false;  // offered before the change, so it shows the old sight
  ++worker_->generation;
}

}  // namespace face
