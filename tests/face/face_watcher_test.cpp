// The watcher on its thread: the newest frame wins, detections are paced, a
// cleared detection stays cleared, and turned pictures give upright faces.
#include "face/face_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/face/photo.h"

namespace face_test {
namespace {

using face::FaceWatcher;
using face::PictureView;

// Waits (polling) until `done`; the bound only stops a broken watcher from
// hanging the test.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 20000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Idle: nothing pending or running (pacing aside).
bool Idle(const FaceWatcher& w) { return w.WantsFrame(int64_t{1} << 60); }

std::vector<uint8_t> AstronautFrame(double scale = 1.6, const PictureView& view = {}) {
  const Rgb photo = LoadPhoto(kAstronaut.path);
  const bool turned = view.rotation != 0;
  const Rgb picture = Place(photo, {scale, turned ? -120.0 : 0.0, turned ? 60.0 : -20.0, false},
                            view.cropWidth, view.cropHeight);
  return FrameShowing(picture, view);
}

TEST(FaceWatcherTest, FindsTheFaceAndTellsWhichFrame) {
  FaceWatcher watcher;
  EXPECT_FALSE(watcher.Latest());
  const auto frame = AstronautFrame();
  ASSERT_TRUE(watcher.WantsFrame(1000));
  watcher.Offer(frame.data(), PictureView{}, 7, 1000);
  EXPECT_FALSE(watcher.WantsFrame(1000)) << "a frame is waiting or being looked at";
  ASSERT_TRUE(WaitFor([&] { return watcher.Latest().has_value(); }));
  const auto d = watcher.Latest();
  EXPECT_EQ(d->frameNumber, 7u);
  EXPECT_EQ(d->frameMs, 1000);
  ASSERT_EQ(d->faces.size(), 1u);
  const HeadTruth truth = Place(kAstronaut.truth, 512, {1.6, 0, -20, false});
  EXPECT_NEAR(d->faces[0].eyeLine, truth.eyeLine, 0.03 * 480);
  EXPECT_NEAR(d->faces[0].centreX, truth.centreX, 20);
}

TEST(FaceWatcherTest, NewestFrameWinsAndOlderOnesAreDropped) {
  FaceWatcher watcher;
  const auto face = AstronautFrame();
  const std::vector<uint8_t> blank(640 * 480 * 3, 128);
  // Frame 1 keeps the worker busy while 2 and 3 are offered: 2 is replaced
  // before the worker is free to take it.
  watcher.Offer(blank.data(), PictureView{}, 1, 0);
  watcher.Offer(blank.data(), PictureView{}, 2, 0);
  watcher.Offer(face.data(), PictureView{}, 3, 0);
  std::set<uint64_t> seen;
  ASSERT_TRUE(WaitFor([&] {
    if (auto d = watcher.Latest()) seen.insert(d->frameNumber);
    return seen.count(3) && Idle(watcher);
  }));
  EXPECT_EQ(seen.count(2), 0u);
  EXPECT_EQ(watcher.Latest()->frameNumber, 3u);
  EXPECT_EQ(watcher.Latest()->faces.size(), 1u) << "the face is on the newest frame";
}

TEST(FaceWatcherTest, DetectionsArePacedFromTheFrameTheyStarted) {
  FaceWatcher watcher;
  const std::vector<uint8_t> blank(640 * 480 * 3, 128);
  watcher.Offer(blank.data(), PictureView{}, 1, 5000);
  ASSERT_TRUE(WaitFor([&] { return watcher.Latest().has_value() && Idle(watcher); }));
  constexpr int64_t pace = FaceWatcher::kGuidePacingMs;
  EXPECT_FALSE(watcher.WantsFrame(5000));
  EXPECT_FALSE(watcher.WantsFrame(5000 + pace - 1));
  EXPECT_TRUE(watcher.WantsFrame(5000 + pace));
  EXPECT_TRUE(watcher.WantsFrame(4000)) << "a clock that went back does not hold detection off";
  // While framing, a look as soon as the last one is done.
  watcher.SetFraming(true);
  EXPECT_TRUE(watcher.WantsFrame(5000));
  watcher.SetFraming(false);
  EXPECT_FALSE(watcher.WantsFrame(5000));
}

TEST(FaceWatcherTest, ClearForgetsTheDetectionAndOneInFlight) {
  FaceWatcher watcher;
  const auto face = AstronautFrame();
  watcher.Offer(face.data(), PictureView{}, 1, 0);
  ASSERT_TRUE(WaitFor([&] { return watcher.Latest().has_value(); }));
  watcher.Clear();
  EXPECT_FALSE(watcher.Latest());
  // A frame offered before Clear, waiting or being looked at, is not published after it.
  watcher.Offer(face.data(), PictureView{}, 2, 1000);
  watcher.Clear();
  ASSERT_TRUE(WaitFor([&] { return Idle(watcher); }));
  EXPECT_FALSE(watcher.Latest());
  watcher.Offer(face.data(), PictureView{}, 3, 2000);
  ASSERT_TRUE(WaitFor([&] { return watcher.Latest().has_value(); }));
  EXPECT_EQ(watcher.Latest()->frameNumber, 3u);
}

TEST(FaceWatcherTest, SmallFaceFoundWithinTwoDetectionsBigFaceOnEvery) {
  struct Row {
    const char* name;
    double scale;
    int firstFoundBy;  // detections
  };
  // At 1x the face is 88 pixels: too small at shrink 2, found at shrink 1.
  // At 2.5x (220 pixels) every shrink the watcher picks finds it.
  const Row rows[] = {{"astronaut 1x", 1.0, 2}, {"astronaut 2.5x", 2.5, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FaceWatcher watcher;
    const auto frame = AstronautFrame(row.scale);
    int firstFound = 0;
    for (int n = 1; n <= 5; ++n) {
      const int64_t ms = n * 1000;
      ASSERT_TRUE(watcher.WantsFrame(ms));
      watcher.Offer(frame.data(), PictureView{}, n, ms);
      ASSERT_TRUE(WaitFor([&] { return watcher.Latest() && watcher.Latest()->frameNumber == static_cast<uint64_t>(n) && Idle(watcher); }));
      const bool found = !watcher.Latest()->faces.empty();
      if (found && firstFound == 0) firstFound = n;
      if (firstFound) {
        EXPECT_TRUE(found) << "lost again at detection " << n;
      }
    }
    EXPECT_GE(firstFound, 1);
    EXPECT_LE(firstFound, row.firstFoundBy);
  }
}

TEST(FaceWatcherTest, TurnedCameraGivesTheFaceUpright) {
  struct Row {
    const char* name;
    PictureView view;
  };
  const Row rows[] = {
      {"rotation 1", {1, 0, 0, 480, 640}},
      {"rotation 2", {2, 0, 0, 480, 640}},
      {"rotation 1 cropped", {1, 40, 100, 400, 500}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FaceWatcher watcher;
    const auto frame = AstronautFrame(1.6, row.view);
    const HeadTruth truth = Place(kAstronaut.truth, 512, {1.6, -120, 60, false});
    for (int n = 1; n <= 2 && !(watcher.Latest() && !watcher.Latest()->faces.empty()); ++n) {
      watcher.Offer(frame.data(), row.view, n, n * 1000);
      ASSERT_TRUE(WaitFor([&] { return watcher.Latest() && watcher.Latest()->frameNumber == static_cast<uint64_t>(n); }));
    }
    const auto d = watcher.Latest();
    EXPECT_EQ(d->view.rotation, row.view.rotation);
    ASSERT_EQ(d->faces.size(), 1u);
    EXPECT_NEAR(d->faces[0].eyeLine, truth.eyeLine, 0.03 * row.view.cropHeight);
    EXPECT_NEAR(d->faces[0].centreX, truth.centreX, 20);
  }
}

TEST(FaceWatcherTest, DestroyedPromptlyWithAFrameQueuedBehindADetection) {
  const auto face = AstronautFrame();
  // Hangs (and the test times out) if the destructor waited on the queue.
  for (int i = 0; i < 3; ++i) {
    FaceWatcher watcher;
    watcher.Offer(face.data(), PictureView{}, 1, 0);
    watcher.Offer(face.data(), PictureView{}, 2, 0);
  }
  FaceWatcher never;  // destroyed with nothing offered, maybe before its detector is built
}

}  // namespace
}  // namespace face_test
