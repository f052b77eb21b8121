// The person's looks: the default picture as it always was, the turned head
// against its own projected truth, the ten skin tones, blinks, red eyes and
// glasses, all seen on the camera's frames.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ptz/auto_position.h"
#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

// Each step XORs one byte in and multiplies modulo 2^64, so the result depends on the order of the
// bytes as well as their values. The hashes in kPictures hold for exactly these two constants;
// changing either means taking all of them again.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// ---- The default look --------------------------------------------------------------

struct PictureRow {
  const char* name;
  // A row's {} for mount, subject or light gives the enumerator with value zero, not the default
  // written here. The two agree only while the default's value is zero.
  sim::SimMount mount = sim::SimMount::kUpright;
  sim::SimSubject subject = sim::SimSubject::kOne;
  sim::SimLight light = sim::SimLight::kEven;
  int zoom = 0, pan = 0, tilt = 0;
  bool flash = false;
  uint64_t hash;
};

// The frames of the default look (every setting of the look at its
// default), so that no change to the drawing goes unseen.
const PictureRow kPictures[] = {
    {"wide", {}, {}, {}, 0, 0, 0, false, 0x6f1616239da978c4ull},
    {"face close up", {}, {}, {}, 9000, 0, 70, false, 0x6c818f44a47507b8ull},
    {"two people", {}, sim::SimSubject::kTwo, {}, 0, 100, 0, false, 0x996b54f6dc27dfbdull},
    {"side light", {}, {}, sim::SimLight::kSide, 4000, 0, 60, false, 0x39ecf3b2e541bf0eull},
    {"on its right side", sim::SimMount::kRight, {}, {}, 4000, -60, 0, false, 0xd640bb5d2226150aull},
    {"on its left side", sim::SimMount::kLeft, {}, {}, 4000, 60, 0, false, 0x3ec57878fc9e9764ull},
    {"flash", {}, {}, {}, 4000, 0, 60, true, 0xd23602d1ad1f2efaull},
};

// Every row gets a camera of its own, but the virtual clock runs on from row to row, so the order
// of the rows sets the time at which each picture is drawn.
TEST_F(SimTest, DefaultLookDrawsTheKnownPictures) {
  for (const PictureRow& row : kPictures) {
    SCOPED_TRACE(row.name);
    sim::SimCameraConfig config;
    config.mount = row.mount;
    config.subject = row.subject;
    config.light = row.light;
    Open(config);
    StartStream();
    // The command takes its value from the argument property, so the argument goes in first; 160
    // likewise takes pan from the first argument and tilt from the second.
    SetArg(row.zoom);
    Command(157);
    SetArg(row.pan);
    SetArg2(row.tilt);
    Command(160);
    // Lets the zoom and the pan and tilt finish on the virtual clock; a frame read earlier could
    // catch them on the way.
    Wait(6000);
    if (row.flash) {
      // The flash shot is taken with the stream stopped, and the stream must run again before
      // ReadFrame.
      ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
      Command(140);
      Wait(300);
      ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    }
    const BgrFrame frame = ReadFrame();
    EXPECT_EQ(Fnv1a(frame.bytes), row.hash);
    // Closes the link so that the next row can open its own camera. The test framework calls
    // TearDown once more after the last row, so it has to bear being run twice.
    TearDown();
  }
}

// ---- The head's own truth ----------------------------------------------------------

using sim::SimFacePoint;
using sim::SimLook;
using sim::SimWorldPoint;

SimLook Turned(double yaw, double pitch, double roll) {
  SimLook look;
  look.yawDeg = yaw;
  look.pitchDeg = pitch;
  look.rollDeg = roll;
  return look;
}

SimWorldPoint At(const SimLook& look, SimFacePoint p) { return sim::ProjectFacePoint(look, p); }
// The midpoint serves as the reference for the nose, so that a shift of the whole head cancels out
// of the comparison.
SimWorldPoint EyesMiddle(const SimLook& look) {
  const SimWorldPoint l = At(look, SimFacePoint::kLeftEye), r = At(look, SimFacePoint::kRightEye);
  return {(l.x + r.x) / 2, (l.y + r.y) / 2};
}

// Needs no camera: it checks the projection alone against the straight head. Each block below runs
// only for rows where the other turns are zero and its formula holds by itself; the row with yaw
// and pitch together is checked for the nose's sideways shift only.
TEST(PersonHeadTest, TurnedHeadMovesItsFeaturesAsASolidDoes) {
  const SimLook straight;
  const SimWorldPoint nose0 = At(straight, SimFacePoint::kNoseTip);
  const SimWorldPoint eyes0 = EyesMiddle(straight);
  const double eyeGap0 = At(straight, SimFacePoint::kRightEye).x - At(straight, SimFacePoint::kLeftEye).x;
  ASSERT_NEAR(nose0.x, 0, 1e-9);
  ASSERT_NEAR(eyeGap0, 70 * 0.8, 1e-9);
  struct Row {
    const char* name;
    double yaw, pitch, roll;
  };
  const Row rows[] = {{"yaw +20", 20, 0, 0},     {"yaw -20", -20, 0, 0},  {"yaw +5", 5, 0, 0},
                      {"pitch +20", 0, 20, 0},   {"pitch -20", 0, -20, 0}, {"roll +20", 0, 0, 20},
                      {"roll -8", 0, 0, -8},     {"yaw 10 pitch 10", 10, 10, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SimLook look = Turned(row.yaw, row.pitch, row.roll);
    const SimWorldPoint nose = At(look, SimFacePoint::kNoseTip), eyes = EyesMiddle(look);
    const SimWorldPoint l = At(look, SimFacePoint::kLeftEye), r = At(look, SimFacePoint::kRightEye);
    const SimWorldPoint chin = At(look, SimFacePoint::kChin);
    const SimWorldPoint chin0 = At(straight, SimFacePoint::kChin);
    // The nose's tip stands 32 units in front of the eyes: a turn carries it
    // across them by 32 sin(angle) (design units, 0.8 to a world unit).
    if (row.roll == 0) {
      // For yaw 20 the shift is 25.6 * sin(20) = 8.76 world units, for yaw -20 it is -8.76. The
      // pitch rows expect 0, and pitch 10 beside yaw 10 must not alter the 4.45 that the yaw
      // gives.
      EXPECT_NEAR((nose.x - eyes.x) - (nose0.x - eyes0.x), 0.8 * 32 * std::sin(row.yaw * M_PI / 180), 1e-6);
      if (row.yaw != 0) {
        EXPECT_GT((nose.x - eyes.x) * row.yaw, 0) << "the nose toward the turn";
      }
    }
    if (row.yaw == 0 && row.roll == 0) {
      // Chin up: the nose climbs toward the eyes and the chin rises.
      const double climb = (nose.y - eyes.y) - (nose0.y - eyes0.y);
      // Multiplying by the pitch lets one check serve both ways: at -20 the climb must be negative
      // for the product to be positive.
      EXPECT_GT(climb * row.pitch, 0);
      EXPECT_GT((chin.y - chin0.y) * row.pitch, 0);
      EXPECT_NEAR(r.x - l.x, eyeGap0, 1e-9) << "a nod leaves the eyes' spacing";
    }
    if (row.pitch == 0 && row.yaw == 0) {
      // Leaning clockwise as seen: the picture's right eye lower, the eye
      // line turned by the roll itself.
      EXPECT_NEAR(std::atan2(l.y - r.y, r.x - l.x) * 180 / M_PI, row.roll, 1e-9);
      EXPECT_NEAR(std::hypot(r.x - l.x, r.y - l.y), eyeGap0, 1e-9);
    }
    if (row.pitch == 0 && row.roll == 0) {
      // At yaw 20 the gap of 56 shrinks to 52.62, and the same at -20.
      EXPECT_NEAR(r.x - l.x, eyeGap0 * std::cos(row.yaw * M_PI / 180), 1e-9) << "the eyes foreshorten";
    }
  }
}

// A blink starts at each multiple of the period except time 0: half shut for 60 ms, closed for
// 130, half shut for 60. The rows stand on both sides of each change. 400100 is 100 periods and
// 100 ms, so it must be closed just as 8100 is.
TEST(PersonHeadTest, BlinksCloseTheEyesForAQuarterSecondOnTheClock) {
  SimLook look;
  look.blinkEveryMs = 4000;
  struct Row {
    int64_t ms;
    sim::SimEyes eyes;
  };
  const Row rows[] = {{0, sim::SimEyes::kOpen},      {3999, sim::SimEyes::kOpen},   {4000, sim::SimEyes::kHalf},
                      {4059, sim::SimEyes::kHalf},   {4060, sim::SimEyes::kClosed}, {4189, sim::SimEyes::kClosed},
                      {4190, sim::SimEyes::kHalf},   {4249, sim::SimEyes::kHalf},   {4250, sim::SimEyes::kOpen},
                      {7999, sim::SimEyes::kOpen},   {8100, sim::SimEyes::kClosed}, {400100, sim::SimEyes::kClosed}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ms);
    EXPECT_EQ(sim::EyesAt(look, row.ms), row.eyes);
  }
  look.eyes = sim::SimEyes::kHalf;
  // 100 ms would fall in the closed part of a blink if one started at time 0; the resting state
  // shows instead.
  EXPECT_EQ(sim::EyesAt(look, 100), sim::SimEyes::kHalf) << "half shut between blinks";
  EXPECT_EQ(sim::EyesAt(look, 4100), sim::SimEyes::kClosed);
  look.blinkEveryMs = 0;
  EXPECT_EQ(sim::EyesAt(look, 4100), sim::SimEyes::kHalf) << "no blinks";
}

// ---- On the camera's frames ----------------------------------------------------------

// The face close up: zoom 6000, aimed at the middle of the face.
constexpr int kCloseZoom = 6000, kCloseTilt = 55;

// OpenClose aims the camera and Pixel undoes that same aim, so a test can look for a feature where
// the projection puts it. Pixel holds only for frames taken after OpenClose.
class PersonLookTest : public SimTest {
 protected:
  void OpenClose(const SimLook& look) {
    sim::SimCameraConfig config;
    config.look = look;
    Open(config);
    StartStream();
    SetArg(kCloseZoom);
    Command(157);
    SetArg(0);
    SetArg2(kCloseTilt);
    Command(160);
    Wait(6000);
  }
  BgrFrame FlashFrame() {
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    Command(140);
    Wait(300);
    EXPECT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    return ReadFrame();
  }
  // World point to picture pixel (top-down) in the close up.
  static Point Pixel(SimWorldPoint p) {
    // Controller units per pixel. The 5 is the camera type that goes with model 14, so it must
    // match the model OpenClose leaves at its default.
    const double u = ptz::GainForZoom(5, kCloseZoom, nullptr);
    // The centre lies between pixels, at (640 - 1) / 2 and (480 - 1) / 2. World y grows upward and
    // rows downward, hence the minus: the point (0, 55) lands on (319.5, 239.5).
    return {319.5 + p.x / u, 239.5 - (p.y - kCloseTilt) / u};
  }
  // Mean of the pixels within `radius` of c whose colour passes `keep`, or
  // nullopt with fewer than a few.
  template <typename Keep>
  static std::optional<Point> Centroid(const BgrFrame& f, Point c, int radius, Keep keep, int* count = nullptr) {
    double sx = 0, sy = 0;
    int n = 0;
    // The window is a square, 2 * radius + 1 pixels a side: radius 8 covers 17 by 17 = 289 pixels.
    for (int y = static_cast<int>(c.y) - radius; y <= static_cast<int>(c.y) + radius; ++y) {
      for (int x = static_cast<int>(c.x) - radius; x <= static_cast<int>(c.x) + radius; ++x) {
        // Pixel doesn't check its coordinates, so those off the frame must be skipped here.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const uint8_t* p = f.Pixel(x, y);
        // The bytes lie blue, green, red; keep takes red first.
        if (keep(p[2], p[1], p[0])) sx += x, sy += y, ++n;
      }
    }
    // Stored before the early return, so a caller that only counts gets its number even when there
    // is no centroid.
    if (count != nullptr) *count = n;
    if (n < 4) return std::nullopt;
    return Point{sx / n, sy / n};
  }
};

bool Dark(int r, int g, int b) { return r + g + b < 3 * 30; }
bool White(int r, int g, int b) { return std::min({r, g, b}) > 200; }
// The margin of 20 keeps near-black pixels out: (100, 30, 30) passes since 100 > 80, while (10, 0,
// 0) fails.
bool Red(int r, int g, int b) { return r > 2 * g + 20 && r > 2 * b + 20; }

TEST_F(PersonLookTest, DrawnPupilsSitWhereTheTurnedHeadPutsThem) {
  const SimLook rows[] = {Turned(0, 0, 0), Turned(20, 0, 0), Turned(-20, 0, 0), Turned(0, 20, 0),
                          Turned(0, -20, 0), Turned(0, 0, 15), Turned(12, -8, 5)};
  for (const SimLook& look : rows) {
    SCOPED_TRACE(testing::Message() << "yaw " << look.yawDeg << " pitch " << look.pitchDeg << " roll " << look.rollDeg);
    OpenClose(look);
    const BgrFrame frame = ReadFrame();
    for (SimFacePoint eye : {SimFacePoint::kLeftEye, SimFacePoint::kRightEye}) {
      const Point want = Pixel(At(look, eye));
      // The window reaches well beyond the 1.5 pixels allowed below, so a pupil slightly out of
      // place is reported by its offset instead of as missing.
      const auto got = Centroid(frame, want, 8, Dark);
      ASSERT_TRUE(got) << "a pupil near " << want.x << ", " << want.y;
      EXPECT_NEAR(got->x, want.x, 1.5);
      EXPECT_NEAR(got->y, want.y, 1.5);
    }
    TearDown();
  }
}

TEST_F(PersonLookTest, TenSkinTonesRunFromLightestToDarkest) {
  double lastLuma = 1e9;
  for (int tone = 1; tone <= 10; ++tone) {
    SCOPED_TRACE(tone);
    SimLook look;
    look.skin = tone;
    OpenClose(look);
    const BgrFrame frame = ReadFrame();
    // The lit cheek, beside the nose.
    const Point cheek = Pixel({-22, 48});
    double rgb[3] = {0, 0, 0};
    int n = 0;
    // Averages 7 by 7 pixels, so that no single pixel decides the tone.
    for (int y = static_cast<int>(cheek.y) - 3; y <= static_cast<int>(cheek.y) + 3; ++y) {
      for (int x = static_cast<int>(cheek.x) - 3; x <= static_cast<int>(cheek.x) + 3; ++x) {
        const uint8_t* p = frame.Pixel(x, y);
        rgb[0] += p[2], rgb[1] += p[1], rgb[2] += p[0], ++n;
      }
    }
    for (double& c : rgb) c /= n;
    EXPECT_GE(rgb[0], rgb[1] - 3) << "skin is warm: red over green";
    EXPECT_GE(rgb[1], rgb[2] - 3) << "green over blue";
    const double luma = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    // Tones 2 and 3 are as light as each other; from 3 on each is darker.
    if (tone >= 4) {
      // If tone 3 measured 180, tone 4 would have to come out under 175.
      EXPECT_LT(luma, lastLuma - 5);
    }
    if (tone == 1) {
      EXPECT_GT(luma, 200);
    }
    if (tone == 10) {
      EXPECT_LT(luma, 90);
    }
    lastLuma = luma;
    TearDown();
  }
}

TEST_F(PersonLookTest, BlinksShowOnTheFramesAtTheirTimes) {
  SimLook look;
  look.blinkEveryMs = 10000;  // the camera is made at 1000 on the test's clock
  OpenClose(look);            // 6000 ms of settling
  // Each call reads a new frame, so its count belongs to the clock's time at the call.
  auto whites = [&] {
    int n = 0;
    Centroid(ReadFrame(), Pixel(At(look, SimFacePoint::kLeftEye)), 14, White, &n);
    return n;
  };
  const int open = whites();
  EXPECT_GT(open, 40);
  // The blink starts at 1000 + 10000 = 11000 and the eyes are closed from 11060 to 11189. The wait
  // ends at 11067, or at 11100 if the read before it took 33 ms; both are inside.
  Wait(11100 - 7000 - 33);  // into the middle of the first blink
  EXPECT_LT(whites(), open / 10) << "closed";
  Wait(400);
  // With 60 white pixels at first, closed means fewer than 6 and open again more than 54.
  EXPECT_GT(whites(), open * 9 / 10) << "open again";
  TearDown();
}

TEST_F(PersonLookTest, RedEyeShowsInFlashShotsOnly) {
  struct Row {
    const char* name;
    bool redEye, flash, red;
  };
  const Row rows[] = {{"red eye, flash", true, true, true},
                      {"red eye, no flash", true, false, false},
                      {"no red eye, flash", false, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SimLook look;
    look.redEye = row.redEye;
    OpenClose(look);
    const BgrFrame frame = row.flash ? FlashFrame() : ReadFrame();
    int red = 0;
    // Only the count matters here: more than 8 of the window's 81 pixels must be red.
    Centroid(frame, Pixel(At(look, SimFacePoint::kRightEye)), 4, Red, &red);
    if (row.red) {
      EXPECT_GT(red, 8);
    } else {
      EXPECT_EQ(red, 0);
    }
    TearDown();
  }
}

TEST_F(PersonLookTest, GlassesHaveThinFramesAndGlareOnlyWhenAsked) {
  struct Row {
    sim::SimGlasses glasses;
    bool frames, glare;
  };
  const Row rows[] = {{sim::SimGlasses::kNone, false, false},
                      {sim::SimGlasses::kClear, true, false},
                      {sim::SimGlasses::kGlare, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.glasses));
    SimLook look;
    look.glasses = row.glasses;
    OpenClose(look);
    const BgrFrame frame = ReadFrame();
    // The rim beside the eye's outer corner (design x -58), and the lens's
    // lower part where the lamp shows (design -42, 29).
    int rim = 0, glare = 0;
    // Design points become world points by 0.8 * x and 0.8 * y + 40, so the rim is sought at
    // (-46.72, 72.8), about the height of the eyes.
    Centroid(frame, Pixel({-58.4 * 0.8, 41 * 0.8 + 40}), 2, [](int r, int g, int b) { return r + g + b < 3 * 90; }, &rim);
    Centroid(frame, Pixel({-42 * 0.8, 29 * 0.8 + 40}), 3, White, &glare);
    // Comparing the two booleans also fails the test when a rim shows without glasses.
    EXPECT_EQ(rim > 3, row.frames) << rim;
    EXPECT_EQ(glare > 10, row.glare) << glare;
    TearDown();
  }
}

}  // namespace
}  // namespace sim_test
