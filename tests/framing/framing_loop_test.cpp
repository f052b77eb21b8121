#include "framing/framing_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using face::Detection;
using face::Face;
using framing::FramingLoop;
using framing::Outcome;

constexpr int kWidth = 624, kHeight = 468;

// A camera looking at a head: pan/tilt in controller units, a zoom whose
// gain (units per pixel) falls as the picture grows, limits on every axis.
class FakeScene : public framing::FramingCamera {
 public:
  // The head in world units (y up): its middle, eye line, crown and chin.
  double headX = 0, eyeY = 72, crownY = 164, chinY = -24;
  double pan = 0, tilt = 0, panLimit = 5000;
  double zoomOvershoot = 1;  // a lens whose zoom table is off: every move grows the picture this much more
  int zoom = 0;
  bool measured = true;    // false: a camera without measured moves (no gain anywhere)
  bool wholeFace = false;  // the finder sees a face only when all of it is in the picture
  int64_t now = 0;
  std::vector<std::string> calls;
  bool stopped = false;

  double GainAt(int z) const override { return measured ? 1.0 * std::exp(-z / 5000.0) : 0.0; }
  int ZoomMin() const override { return 0; }
  int ZoomMax() const override { return 15000; }
  int ReadZoom() override { return zoom; }
  void Turn(double right, double up, int z) override {
    calls.push_back("turn");
    pan = std::clamp(pan + right * GainAt(z), -panLimit, panLimit);
    tilt = std::clamp(tilt + up * GainAt(z), -panLimit, panLimit);
  }
  void ZoomTo(int position) override {
    calls.push_back("zoom");
    zoom = std::clamp(position + static_cast<int>(std::lround(5000 * std::log(zoomOvershoot))), 0, 15000);
  }
  void StopAll() override {
    calls.push_back("stop");
    stopped = true;
  }
  int64_t NowMs() const override { return now; }

  // Where the head is in the picture now.
  Face Seen() const {
    const double g = GainAt(zoom);
    auto x = [&](double wx) { return kWidth / 2.0 + (wx - pan) / g; };
    auto y = [&](double wy) { return kHeight / 2.0 - (wy - tilt) / g; };
    Face f;
    f.crown = y(crownY);
    f.eyeLine = y(eyeY);
    f.chin = y(chinY);
    f.centreX = x(headX);
    f.left = x(headX - 56);
    f.right = x(headX + 56);
    f.top = y(110);
    f.bottom = f.chin;
    return f;
  }
};

struct LoopRun {
  Outcome outcome = Outcome::kNone;
  int rounds = 0;
  int64_t ms = 0;
};

// Ticks every 25 ms; a detection every 250 ms of the picture as it is, the
// picture steady from each frame on (the fake's motors are instant).
LoopRun Frame(FakeScene& scene, FramingLoop& loop, bool faceVisible = true) {
  loop.Start(scene.now, kWidth, kHeight, {});
  uint64_t frame = 0;
  std::optional<Detection> latest;
  while (loop.Running() && scene.now < 20000) {
    scene.now += 25;
    if (scene.now % 250 == 0) {
      Detection d;
      d.frameNumber = ++frame;
      d.frameMs = scene.now;
      d.view.cropWidth = kWidth;
      d.view.cropHeight = kHeight;
      const Face f = scene.Seen();
      const bool inside = scene.wholeFace
                              ? f.crown >= 0 && f.chin <= kHeight && f.left >= 0 && f.right <= kWidth
                              : f.crown > -kHeight && f.chin < 2 * kHeight && f.centreX > 0 && f.centreX < kWidth;
      if (faceVisible && inside) d.faces.push_back(f);
      latest = d;
    }
    loop.Tick(scene.now, latest, scene.now - 100);
  }
  return {loop.Result(), loop.Rounds(), scene.now};
}

TEST(FramingLoop, FramesFromEveryStartWithinSixRounds) {
  struct Start {
    const char* name;
    double pan, tilt;
    int zoom;
  };
  const Start starts[] = {
      {"centred, too wide", 0, 72, 0},
      {"off to the left, too wide", -150, 40, 0},
      {"off to the right", 120, 100, 2000},
      {"low in the picture", 0, 200, 3000},
      {"high in the picture", 30, -60, 3000},
      {"too tight", 0, 60, 9000},
      {"too tight and off-centre", 20, 90, 8000},
  };
  for (const Start& s : starts) {
    FakeScene scene;
    scene.pan = s.pan;
    scene.tilt = s.tilt;
    scene.zoom = s.zoom;
    FramingLoop loop(scene);
    const LoopRun run = Frame(scene, loop);
    EXPECT_EQ(run.outcome, Outcome::kFramed) << s.name << " after " << run.rounds << " rounds";
    EXPECT_LE(run.rounds, 6) << s.name;
    EXPECT_FALSE(scene.stopped) << s.name << ": framing that succeeds leaves the camera alone";
    const framing::FaceMeasures m = framing::Measure(scene.Seen(), kWidth, kHeight);
    EXPECT_TRUE(m.headHeight >= 70 && m.headHeight <= 80) << s.name << ": head " << m.headHeight;
    EXPECT_TRUE(m.eyeLine >= 50 && m.eyeLine <= 70) << s.name << ": eyes " << m.eyeLine;
    EXPECT_TRUE(m.centre >= 45 && m.centre <= 55) << s.name << ": centre " << m.centre;
  }
}

TEST(FramingLoop, AFaceOutOfViewIsSearchedForAndFramed) {
  struct Start {
    const char* name;
    double pan, tilt;
    int zoom;
    const char* firstMove;  // the search's first command
  };
  const Start starts[] = {
      {"zoomed in on the mouth", 0, 10, 15000, "zoom"},
      {"zoomed in on an ear", 50, 70, 12000, "zoom"},
      {"pointing far to the left", -1500, 72, 0, "turn"},
      {"pointing far to the right, zoomed in", 1300, 72, 6000, "zoom"},
      {"pointing above the head", 0, 450, 0, "turn"},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    FakeScene scene;
    scene.wholeFace = true;
    scene.pan = s.pan;
    scene.tilt = s.tilt;
    scene.zoom = s.zoom;
    FramingLoop loop(scene);
    const LoopRun run = Frame(scene, loop);
    EXPECT_EQ(run.outcome, Outcome::kFramed) << "after " << run.rounds << " rounds, " << run.ms << " ms";
    ASSERT_FALSE(scene.calls.empty());
    EXPECT_EQ(scene.calls.front(), s.firstMove);
    const framing::FaceMeasures m = framing::Measure(scene.Seen(), kWidth, kHeight);
    EXPECT_TRUE(m.headHeight >= 70 && m.headHeight <= 80) << "head " << m.headHeight;
    EXPECT_TRUE(m.eyeLine >= 50 && m.eyeLine <= 70) << "eyes " << m.eyeLine;
    EXPECT_TRUE(m.centre >= 45 && m.centre <= 55) << "centre " << m.centre;
  }
}

TEST(FramingLoop, ASearchThatFindsNothingEndsWhereItBeganAndOnlyWithMeasuredMoves) {
  // Nothing anywhere: every place looked at, then back to the widest start.
  FakeScene empty;
  empty.pan = 300;
  empty.tilt = -100;
  empty.zoom = 4000;
  FramingLoop loop(empty);
  const LoopRun run = Frame(empty, loop, false);
  EXPECT_EQ(run.outcome, Outcome::kNoFace);
  EXPECT_EQ(loop.Reason(), framing::StopReason::kSearched);
  EXPECT_EQ(empty.zoom, 0);
  EXPECT_NEAR(empty.pan, 300, 1);
  EXPECT_NEAR(empty.tilt, -100, 1);
  EXPECT_GE(std::count(empty.calls.begin(), empty.calls.end(), "turn"), 16);
  EXPECT_LT(run.ms, 20000);

  // A search that runs out of time ends the same way, the camera back too.
  FakeScene slow;
  slow.pan = 300;
  framing::LoopLimits limits;
  limits.searchMs = 3000;
  FramingLoop hurried(slow, limits);
  const LoopRun late = Frame(slow, hurried, false);
  EXPECT_EQ(late.outcome, Outcome::kNoFace);
  EXPECT_EQ(hurried.Reason(), framing::StopReason::kSearched);
  EXPECT_LT(late.ms, 5000);
  EXPECT_NEAR(slow.pan, 300, 1);

  // A camera without measured moves is not sent anywhere.
  FakeScene fixed;
  fixed.measured = false;
  FramingLoop still(fixed);
  EXPECT_EQ(Frame(fixed, still, false).outcome, Outcome::kNoFace);
  EXPECT_EQ(fixed.calls, std::vector<std::string>{"stop"});
}

TEST(FramingLoop, AFramedPictureNeedsTwoLooksAndNoMove) {
  FakeScene scene;
  scene.zoom = 5000;  // gain e^-1: head 188 units -> 511 px; too big for 468
  FramingLoop first(scene);
  ASSERT_EQ(Frame(scene, first).outcome, Outcome::kFramed);
  scene.calls.clear();
  FramingLoop again(scene);
  const LoopRun run = Frame(scene, again);
  EXPECT_EQ(run.outcome, Outcome::kFramed);
  EXPECT_EQ(run.rounds, 0);
  EXPECT_TRUE(scene.calls.empty());
}

TEST(FramingLoop, SaysWhatTheCameraCannotDo) {
  struct Row {
    const char* name;
    double crownY, chinY;  // the head's size in world units
    int zoom;
    double panLimit;
    bool faceVisible;
    Outcome outcome;
  };
  const Row rows[] = {
      // 20 units of head at the longest zoom (gain e^-3) is 400 px... so 8 units is too small.
      {"a head too small at the longest zoom", 76, 68, 15000, 5000, true, Outcome::kCloser},
      {"a head too big at the widest zoom", 400, -300, 0, 5000, true, Outcome::kBack},
      {"no face at all", 164, -24, 0, 5000, false, Outcome::kNoFace},
      // The head already its size (zoom 3120): only the pan would centre it.
      {"the pan stops short of the face", 164, -24, 3120, 20, true, Outcome::kStopped},
  };
  for (const Row& r : rows) {
    FakeScene scene;
    scene.crownY = r.crownY;
    scene.chinY = r.chinY;
    scene.eyeY = r.crownY - 0.45 * (r.crownY - r.chinY);
    scene.headX = r.name[4] == 'p' ? 120 : 0;
    scene.zoom = r.zoom;
    scene.panLimit = r.panLimit;
    scene.tilt = scene.eyeY;
    FramingLoop loop(scene);
    const LoopRun run = Frame(scene, loop, r.faceVisible);
    EXPECT_EQ(run.outcome, r.outcome) << r.name << " after " << run.rounds << " rounds";
    EXPECT_TRUE(scene.stopped) << r.name << ": the camera is stopped";
    EXPECT_LE(run.rounds, 6) << r.name;
  }
  EXPECT_EQ(framing::OutcomeText(Outcome::kCloser), "Move the subject closer");
  EXPECT_EQ(framing::OutcomeText(Outcome::kBack), "Move the subject back");
  EXPECT_EQ(framing::OutcomeText(Outcome::kNoFace), "No face found");
  EXPECT_EQ(framing::OutcomeText(Outcome::kFramed), "Framed");
  EXPECT_EQ(framing::OutcomeText(Outcome::kStopped), "Stopped");
}

TEST(FramingLoop, AZoomThatMissesEndsFramedOnlyInsideTheOperatorsBands) {
  // The head band is 328-374 px of 468, its inner half 339-363, and the loop
  // asks for 351: a lens landing 5 % long gives 369 on every try, in the band
  // but never in its inner half; 10 % long gives 386, outside it.
  struct Row {
    double overshoot;
    Outcome outcome;
  };
  for (const Row& r : {Row{1.05, Outcome::kFramed}, Row{1.10, Outcome::kStopped}}) {
    FakeScene scene;
    scene.zoomOvershoot = r.overshoot;
    FramingLoop loop(scene);
    const LoopRun run = Frame(scene, loop);
    EXPECT_EQ(run.outcome, r.outcome) << "overshoot " << r.overshoot << " after " << run.rounds << " rounds";
    EXPECT_LE(run.rounds, 6) << "overshoot " << r.overshoot;
    EXPECT_EQ(scene.stopped, r.outcome != Outcome::kFramed) << "overshoot " << r.overshoot;
  }
}

TEST(FramingLoop, LooksOnlyAtStillFramesTakenAfterItsCommands) {
  FakeScene scene;
  scene.pan = -150;
  FramingLoop loop(scene);
  loop.Start(0, kWidth, kHeight, {});
  Detection d;
  d.view.cropWidth = kWidth;
  d.view.cropHeight = kHeight;
  d.faces.push_back(scene.Seen());
  d.frameNumber = 1;
  d.frameMs = 10;
  scene.now = 30;
  // The picture still moves: nothing happens.
  loop.Tick(30, d, std::nullopt);
  EXPECT_TRUE(scene.calls.empty());
  // Steady, but only since after the frame was taken.
  loop.Tick(35, d, 20);
  EXPECT_TRUE(scene.calls.empty());
  loop.Tick(40, d, 5);
  ASSERT_FALSE(scene.calls.empty());
  const size_t afterFirst = scene.calls.size();
  // The same detection again, and a new one from before the settle time, are not looked at.
  loop.Tick(60, d, 5);
  d.frameNumber = 2;
  d.frameMs = 100;
  loop.Tick(120, d, 5);
  EXPECT_EQ(scene.calls.size(), afterFirst);
  // A look after the settle time: the face (still where it was) makes a new round.
  d.frameNumber = 3;
  d.frameMs = 300;
  loop.Tick(320, d, 250);
  EXPECT_GT(scene.calls.size(), afterFirst);
}

TEST(FramingLoop, TheOperatorStopsItAtOnceAndTimeRunsOut) {
  FakeScene scene;
  FramingLoop loop(scene);
  loop.Start(0, kWidth, kHeight, {});
  loop.Interrupt();
  EXPECT_FALSE(loop.Running());
  EXPECT_EQ(loop.Result(), Outcome::kStopped);
  EXPECT_EQ(loop.Reason(), framing::StopReason::kOperator);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"stop"});

  scene.calls.clear();
  loop.Start(0, kWidth, kHeight, {});
  loop.Tick(5001, std::nullopt, std::nullopt);  // never a usable look in five seconds
  EXPECT_EQ(loop.Result(), Outcome::kStopped);
  EXPECT_EQ(loop.Reason(), framing::StopReason::kTime);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"stop"});

  scene.calls.clear();
  loop.Start(0, kWidth, kHeight, {});
  loop.Abandon();
  EXPECT_EQ(loop.Result(), Outcome::kNone);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"stop"});
}

}  // namespace
