// The camera link on the simulated camera: open, the station's stream set-up,
// decoded frames, every controller command read back through the link, frame
// pacing on the virtual clock, and the injected faults.
#include <cmath>
#include <cstring>

#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

TEST_F(SimTest, OpensAndDeliversDecodedFramesOfTheScene) {
  Open();
  StartStream();
  const BgrFrame frame = ReadFrame();
  // A black picture would average 0 and a fully saturated one 255, so these loose bounds reject
  // both without fixing the exact exposure of the scene.
  const double luma = frame.MeanLuma();
  EXPECT_GT(luma, 60);
  EXPECT_LT(luma, 200);
  // Automatic white balance keeps the backdrop near grey-blue, not tinted red.
  const auto colour = frame.MeanColour();
  // Index 0 of the mean colour is red and index 2 is blue, as the gain cases of SimLookTest rely
  // on, although the bytes of a frame are stored blue first. Red may therefore exceed blue by less
  // than 10 levels.
  EXPECT_LT(colour[0], colour[2] + 10);
  const auto badge = FindBadge(frame);
  ASSERT_TRUE(badge.has_value()) << "the subject's badge is in the wide shot";
  EXPECT_LT(badge->x, 320);  // worn on the subject's right, the picture's left
  EXPECT_GT(badge->y, 240);  // on the chest
}

TEST_F(SimTest, LinkReadsTheMaximumSizeAtOpen) {
  sim::SimCameraConfig config;
  config.maxWidth = 1280;
  config.maxHeight = 960;
  Open(config);
  int width = 0, height = 0, code = 0;
  uint32_t length = 0;
  ASSERT_EQ(CamGetProperty(PROP_MAX_WIDTH, &width, 4, &length), CAM_OK);
  ASSERT_EQ(CamGetProperty(PROP_MAX_HEIGHT, &height, 4, &length), CAM_OK);
  ASSERT_EQ(CamGetProperty(PROP_MAX_SIZE_CODE, &code, 4, &length), CAM_OK);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 960);
  // Size codes stand for whole resolutions: 9 goes with 1280 x 960 here, and 4 selects 320 x 240
  // in the window scale test below.
  EXPECT_EQ(code, 9);
  // The station's 640 x 480 stream still works on the bigger sensor.
  StartStream();
  ReadFrame();
}

TEST_F(SimTest, InformationTextsReachTheLink) {
  Open();
  // The buffer is zeroed and its size is passed in bytes (512), not in characters (256). The
  // string built from it below ends at the first zero character.
  char16_t text[256] = {};
  uint32_t length = 0;
  ASSERT_EQ(CamGetProperty(PROP_INFO_TEXT1_W, text, sizeof text, &length), CAM_OK);
  const std::u16string model(text);
  EXPECT_NE(model.find(u"Pantilt Mk3"), std::u16string::npos);
  int word = 0;
  ASSERT_EQ(CamGetProperty(PROP_INFO_WORD1, &word, 4, &length), CAM_OK);
  EXPECT_EQ(word, 14);
}

TEST_F(SimTest, NoCameraAttachedMeansOpenFails) {
  sim::SimCameraConfig config;
  config.present = false;
  // The clock and the provider are installed by hand and CamOpen is called directly, because the
  // failing open is itself the result under test.
  scopedClock_.emplace(clock_);
  platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
  EXPECT_EQ(CamOpen(), CAM_FAILED);
}

struct FormatCase {
  int format;
  // Expected length of one frame. It is 0 for the compressed format, whose length varies with the
  // picture; the test checks a range there and does not look at this field.
  uint32_t bytes;
};
class SimFormatTest : public SimTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SimFormatTest, EveryOutputFormatOfBothStreamModes) {
  Open();
  StartStream();
  // Both modes run on one open link. Each pass stops the stream, changes mode and format, and
  // starts it again, so the second pass also covers leaving JPEG for raw.
  for (int compressed : {1, 0}) {
    SCOPED_TRACE(compressed ? "JPEG" : "raw");
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, compressed, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, GetParam().format, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    std::vector<uint8_t> buffer(kBgrSize);
    uint32_t bytes = 0;
    ASSERT_EQ(CamReadFrame(buffer.data(), kBgrSize, &bytes), CAM_OK);
    if (GetParam().format == CAM_FORMAT_COMPRESSED) {
      EXPECT_GT(bytes, 1000u);
      // In raw mode this format hands out the driver's own frame, which need only be smaller than
      // the 24-bit picture. A JPEG frame must stay below a quarter of it, 921600 / 4 = 230400
      // bytes.
      EXPECT_LT(bytes, compressed ? kBgrSize / 4 : kBgrSize);
    } else {
      EXPECT_EQ(bytes, GetParam().bytes);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Formats, SimFormatTest,
                         ::testing::Values(FormatCase{CAM_FORMAT_BGR24, kBgrSize},
                                           FormatCase{CAM_FORMAT_RGB565, 640 * 480 * 2},
                                           FormatCase{CAM_FORMAT_LUMA8, 640 * 480},
                                           FormatCase{CAM_FORMAT_COMPRESSED, 0}));

TEST_F(SimTest, RawAndJpegFramesShowTheSamePicture) {
  Open();
  StartStream();
  const BgrFrame jpeg = ReadFrame();
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 0, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  const BgrFrame raw = ReadFrame();
  double diff = 0;
  // The bytes are promoted to int before the subtraction, so a negative difference survives until
  // abs. The sum divided by the byte count is the mean error per channel value, and the limit of 4
  // levels leaves room for JPEG loss.
  for (size_t i = 0; i < kBgrSize; ++i) diff += std::abs(jpeg.bytes[i] - raw.bytes[i]);
  EXPECT_LT(diff / kBgrSize, 4.0);
}

// ---- Frame pacing ----------------------------------------------------------------

TEST_F(SimTest, FramesComeAtTheFrameRateOnTheClock) {
  for (int fps : {30, 15}) {
    SCOPED_TRACE(fps);
    sim::SimCameraConfig config;
    config.framesPerSecond = fps;
    Open(config);
    StartStream();
    // This frame is read before the clock is noted, so that the loop below measures whole frame
    // periods.
    ReadFrame();  // the frame at the start of the stream
    const int64_t start = platform::NowMs();
    for (int i = 0; i < fps; ++i) ReadFrame();
    // The tolerance of 1 ms forbids rounding that adds up: at 30 frames per second a period cut to
    // 33 ms would give 30 * 33 = 990 ms and fail.
    EXPECT_NEAR(platform::NowMs() - start, 1000, 1);
    // A reader that comes late waits only for the rest of the period.
    const int period = 1000 / fps;
    Wait(period / 2);
    const int64_t before = platform::NowMs();
    ReadFrame();
    // At 30 frames per second the period is 33 ms and 16 have passed, so at most 18 may remain; at
    // 15 it is 66 with 33 passed, leaving at most 34. The check after this one rules out a frame
    // handed over with no wait at all.
    EXPECT_LE(platform::NowMs() - before, period - period / 2 + 1);
    EXPECT_GT(platform::NowMs() - before, 0);
    CamClose();
  }
}

// ---- Controller: motion -------------------------------------------------------------

enum Axis { kPan, kTilt, kZoom };
struct MotionCase {
  int start, stop;
  Axis axis;
  int direction;  // +1 right / up / in
  int speed;      // 0 slow, 1 medium, 2 fast
};
std::ostream& operator<<(std::ostream& os, const MotionCase& c) { return os << "command " << c.start; }

class SimMotionTest : public SimTest, public ::testing::WithParamInterface<MotionCase> {
 protected:
  int Position(Axis axis) {
    if (axis == kZoom) return Zoom();
    const auto [pan, tilt] = PanTilt();
    return axis == kPan ? pan : tilt;
  }
  // Runs the command for 300 ms and returns how far the axis went.
  int Travel(int start, int stop, Axis axis) {
    // The result is signed: positive for right, up or in, negative for the opposite way. Callers
    // that compare distances must take the absolute value.
    const int before = Position(axis);
    Command(start);
    Wait(300);
    Command(stop);
    const int after = Position(axis);
    // A motor that missed the stop command would go on moving during this half second, and the
    // second reading would differ from the first.
    Wait(500);
    EXPECT_EQ(Position(axis), after) << "the motor stops at the stop command";
    return after - before;
  }
};

TEST_P(SimMotionTest, ContinuousMotionRunsUntilStopped) {
  sim::SimCameraConfig config;
  config.modelCode = 13;
  Open(config);
  // Zoom starts at 0, its lower limit, where the zoom-out commands would have nowhere to go. Pan
  // and tilt need no such preparation, since their range extends to both sides of 0.
  if (GetParam().axis == kZoom) {
    SetArg(5000);  // room to zoom both ways
    Command(157);
    Wait(3000);
  }
  const int moved = Travel(GetParam().start, GetParam().stop, GetParam().axis);
  // Multiplying by the direction lets one comparison serve both ways: a travel of -40 with
  // direction -1 gives 40 and passes, while a motor that stands still gives 0 and fails.
  EXPECT_GT(moved * GetParam().direction, 0) << moved;
}

TEST_F(SimMotionTest, FasterSpeedsGoFurther) {
  Open();
  // Each row holds the slow, medium and fast command for one direction of an axis, in the order of
  // the axes array below. The loop depends on that order, because each travel must exceed the one
  // before it.
  const int classes[][3] = {{73, 63, 75}, {69, 61, 71}, {21, 1, 23}};
  const Axis axes[] = {kPan, kTilt, kZoom};
  for (int a = 0; a < 3; ++a) {
    SCOPED_TRACE(a);
    // Starting from 0 means that even the slowest command has to move the axis.
    int previous = 0;
    for (int command : classes[a]) {
      const int moved = std::abs(Travel(command, axes[a] == kZoom ? 3 : 65, axes[a]));
      EXPECT_GT(moved, previous) << "command " << command;
      previous = moved;
      // Returns to the start position so that the next speed is measured from the same place. The
      // zeros serve both commands: 160 takes pan and tilt from the two arguments, and 157 takes
      // the zoom position from the first.
      SetArg(0);
      SetArg2(0);
      Command(160);
      Command(157);
      Wait(5000);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SimMotionTest,
    ::testing::Values(MotionCase{1, 3, kZoom, 1, 1}, MotionCase{2, 3, kZoom, -1, 1},
                      MotionCase{21, 3, kZoom, 1, 0}, MotionCase{22, 3, kZoom, -1, 0},
                      MotionCase{23, 3, kZoom, 1, 2}, MotionCase{24, 3, kZoom, -1, 2},
                      MotionCase{61, 65, kTilt, 1, 1}, MotionCase{62, 65, kTilt, -1, 1},
                      MotionCase{69, 65, kTilt, 1, 0}, MotionCase{70, 65, kTilt, -1, 0},
                      MotionCase{71, 65, kTilt, 1, 2}, MotionCase{72, 65, kTilt, -1, 2},
                      MotionCase{63, 65, kPan, -1, 1}, MotionCase{64, 65, kPan, 1, 1},
                      MotionCase{73, 65, kPan, -1, 0}, MotionCase{74, 65, kPan, 1, 0},
                      MotionCase{75, 65, kPan, -1, 2}, MotionCase{76, 65, kPan, 1, 2}));

struct StepCase {
  int command;
  // Position expected after one step from 0, 0. Both axes are checked, so a step that also
  // disturbed the other axis would fail.
  int pan, tilt;
};
class SimStepTest : public SimTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SimStepTest, SingleStepMovesOneStep) {
  Open();
  Command(GetParam().command);
  Wait(200);
  const auto [pan, tilt] = PanTilt();
  EXPECT_EQ(pan, GetParam().pan);
  EXPECT_EQ(tilt, GetParam().tilt);
}
INSTANTIATE_TEST_SUITE_P(Steps, SimStepTest,
                         ::testing::Values(StepCase{161, 0, 8}, StepCase{162, 0, -8}, StepCase{163, 8, 0},
                                           StepCase{164, -8, 0}));

TEST_F(SimTest, MotorsTakeTimeToReachAbsolutePositions) {
  Open();
  SetArg(6000);
  Command(157);
  Wait(100);
  // After 100 ms the zoom must be on its way but not there yet, which excludes both a jump to the
  // target and a motor that has not started.
  const int early = Zoom();
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 6000);
  Wait(3000);
  EXPECT_EQ(Zoom(), 6000);

  SetArg(-300);
  SetArg2(200);
  Command(160);
  Wait(100);
  // This holds as soon as one of the two axes is still short of its target. The extra parentheses
  // are needed because the preprocessor would otherwise split the macro argument at the comma
  // inside the braces.
  EXPECT_NE(PanTilt(), (std::pair{-300, 200}));
  Wait(2000);
  EXPECT_EQ(PanTilt(), (std::pair{-300, 200}));
  // The raw report is 16-bit two's complement.
  Command(156);
  // A pan of -300 appears in the raw argument as 65536 - 300 = 65236, so a reader of command 156
  // has to convert values from 32768 upward back to negative ones. The positive tilt reads the
  // same either way.
  EXPECT_EQ(Arg(), 65536 - 300);
  EXPECT_EQ(Arg2(), 200);
}

TEST_F(SimTest, RelativeMoveAddsToWhereTheCameraStands) {
  Open();
  SetArg(100);
  SetArg2(-50);
  Command(160);
  Wait(2000);
  // The first move has been given time to finish, so the sums are 100 - 250 = -150 and -50 + 75 =
  // 25. Had 159 been taken as an absolute move, the result would be -250 and 75.
  SetArg(-250);
  SetArg2(75);
  Command(159);
  Wait(2000);
  EXPECT_EQ(PanTilt(), (std::pair{-150, 25}));
}

TEST_F(SimTest, MotorsStopAtTheirLimits) {
  Open();
  // The target lies far beyond the range; the zoom is expected to stop at its end, 15000, rather
  // than reject the command or wrap around.
  SetArg(30000);
  Command(157);
  Wait(10000);
  const int zoomMax = Zoom();
  EXPECT_EQ(zoomMax, 15000);
  Command(2);
  Wait(60000);
  EXPECT_EQ(Zoom(), 0);
  // Pan left and tilt down run together and no stop is sent, so only the limits can end them. The
  // test does not fix the limit values: it takes the ones reached here and expects the opposite
  // pair after driving the other way.
  Command(75);
  Command(72);
  Wait(60000);
  const auto [pan, tilt] = PanTilt();
  EXPECT_LT(pan, 0);
  EXPECT_LT(tilt, 0);
  Command(76);
  Command(71);
  Wait(60000);
  EXPECT_EQ(PanTilt(), (std::pair{-pan, -tilt})) << "limits are symmetric";
}

TEST_F(SimTest, ZoomOnlyModelHasNoPanOrTilt) {
  for (int model : {26, 27, 62}) {
    SCOPED_TRACE(model);
    sim::SimCameraConfig config;
    config.modelCode = model;
    Open(config);
    // Covers continuous pan and tilt as well as single steps. The continuous ones are never
    // stopped, so an axis that did respond would be well away from 0 by the time the position is
    // read.
    for (int command : {64, 61, 163, 161}) {
      Command(command);
      Wait(300);
    }
    SetArg(50);
    SetArg2(50);
    Command(159);
    Command(160);
    Wait(1000);
    EXPECT_EQ(PanTilt(), (std::pair{0, 0}));
    // Zooming must still work, which shows that the commands above were ignored because of the
    // model and not because the controller was deaf.
    Command(1);
    Wait(300);
    Command(3);
    EXPECT_GT(Zoom(), 0);
    CamClose();
  }
}

TEST_F(SimTest, FirstModelHasNoMeasuredMoves) {
  sim::SimCameraConfig config;
  config.modelCode = 2;
  Open(config);
  Command(163);
  SetArg(50);
  SetArg2(50);
  Command(159);
  Wait(1000);
  EXPECT_EQ(PanTilt(), (std::pair{0, 0}));
  // The step right and the relative move above had no effect, yet continuous pan with the same
  // controller does, so this model can pan but cannot be sent a measured distance.
  Command(64);
  Wait(300);
  Command(65);
  EXPECT_GT(PanTilt().first, 0) << "continuous pan works";
}

// ---- Controller: state and reports -------------------------------------------------

TEST_F(SimTest, ControllerReportsReady) {
  Open();
  // Cleared first, so that the 175 checked below must have been written by command 137 and cannot
  // be left over from earlier.
  SetArg2(0);
  Command(137);
  EXPECT_EQ(Arg2(), 175);
}

TEST_F(SimTest, AutoFocusSwitchesAndReports) {
  Open();
  // Asked before any focus command has been sent, so this also establishes that auto focus is on
  // at power-on. A report of 2 means on; for off the test requires just some other value.
  Command(170);
  EXPECT_EQ(Arg(), 2);
  Command(10);
  Command(170);
  EXPECT_NE(Arg(), 2);
  Command(9);
  Command(170);
  EXPECT_EQ(Arg(), 2);
}

class SimModelTest : public SimTest, public ::testing::WithParamInterface<int> {};

TEST_P(SimModelTest, ReportsTheConfiguredModelCode) {
  sim::SimCameraConfig config;
  config.modelCode = GetParam();
  Open(config);
  // Zero is not among the tested codes, so a command that wrote nothing would be noticed.
  SetArg(0);
  Command(152);
  EXPECT_EQ(Arg(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Codes, SimModelTest, ::testing::Values(2, 8, 13, 14, 26, 27, 62, 64, 99));

TEST_F(SimTest, DefaultModelIsTheMk3) {
  Open();
  Command(152);
  EXPECT_EQ(Arg(), 14);
}

TEST_F(SimTest, WhiteBalanceGainsAutomaticHeldAndSet) {
  Open();
  // Red and blue use different arguments: 144 reports red in the first and 145 reports blue in the
  // second. The commands that set them, 142 and 143, read from the same places.
  Command(144);
  const int autoRed = Arg();
  Command(145);
  const int autoBlue = Arg2();
  EXPECT_GT(autoRed, autoBlue) << "the room light is warm-blue balanced: more red gain";
  // Holding keeps the gains the automatic balance had found.
  Command(12);
  Command(144);
  EXPECT_EQ(Arg(), autoRed);
  // The gains are set while the balance is held by command 12. Under automatic balance they would
  // be overridden, as the last part of this test shows.
  SetArg(130);
  Command(142);
  SetArg2(190);
  Command(143);
  Command(144);
  EXPECT_EQ(Arg(), 130);
  Command(145);
  EXPECT_EQ(Arg2(), 190);
  // Automatic balance again overrides the held gains.
  Command(7);
  Command(144);
  EXPECT_EQ(Arg(), autoRed);
}

// ---- The picture responds ------------------------------------------------------------

struct LookCase {
  const char* name;
  std::vector<std::pair<int, int>> commands;  // (ARG, command); ARG < 0: none
  double lumaChange;                          // sign expected of the mean luma change, 0: any
  int colourChannel;                          // channel expected to rise, -1: none
};
std::ostream& operator<<(std::ostream& os, const LookCase& c) { return os << c.name; }

class SimLookTest : public SimTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SimLookTest, ControlChangesThePicture) {
  Open();
  StartStream();
  const BgrFrame before = ReadFrame();
  // Holds the white balance at the gains used for the first picture, so that automatic balance
  // cannot cancel the change a case is about to make.
  Command(12);
  for (const auto& [arg, command] : GetParam().commands) {
    if (arg >= 0) {
      // The value goes into both arguments because the commands differ in which one they read: red
      // gain takes the first, blue gain the second. This way a case needs to give just one number.
      SetArg(arg);
      SetArg2(arg);
    }
    Command(command);
  }
  const BgrFrame after = ReadFrame();
  const double change = after.MeanLuma() - before.MeanLuma();
  if (GetParam().lumaChange != 0) {
    // The expected sign turns the change positive: a case with -1 whose mean falls by 8 gives 8
    // and passes. Anything up to 3 levels counts as no change.
    EXPECT_GT(change * GetParam().lumaChange, 3.0) << change;
  }
  if (GetParam().colourChannel >= 0) {
    const int c = GetParam().colourChannel;
    EXPECT_GT(after.MeanColour()[c] - before.MeanColour()[c], 3.0);
  }
}
// The case with iris steps darkens the picture with 29 first, and its four steps of 27 must more
// than make up for that, since the result is compared with the picture before all of the commands.
INSTANTIATE_TEST_SUITE_P(
    Controls, SimLookTest,
    ::testing::Values(LookCase{"darker", {{-1, 5}, {-1, 5}}, -1, -1},
                      LookCase{"brighter", {{-1, 6}, {-1, 6}}, 1, -1},
                      LookCase{"manual iris closes", {{-1, 29}}, -1, -1},
                      LookCase{"iris open steps", {{-1, 29}, {-1, 27}, {-1, 27}, {-1, 27}, {-1, 27}}, 1, -1},
                      LookCase{"brightness up", {{180, 147}}, 1, -1},
                      LookCase{"brightness down", {{60, 147}}, -1, -1},
                      LookCase{"red gain", {{230, 142}}, 0, 0},
                      LookCase{"blue gain", {{230, 143}}, 0, 2}));

TEST_F(SimTest, ContrastAndColourLevelSpreadTheValues) {
  Open();
  StartStream();
  auto spread = [](const BgrFrame& f, bool chroma) {
    double sum = 0;
    for (size_t i = 0; i < kBgrSize; i += 3) {
      // Luma is weighted for bytes in blue, green, red order. Contrast is measured as the distance
      // of luma from mid-grey 128, colour as the distances of red and blue from luma: for bytes
      // 100, 100, 160 luma is about 118, so colour adds about 42 + 18 = 60.
      const double y = 0.114 * f.bytes[i] + 0.587 * f.bytes[i + 1] + 0.299 * f.bytes[i + 2];
      sum += chroma ? std::abs(f.bytes[i + 2] - y) + std::abs(f.bytes[i] - y) : std::abs(y - 128);
    }
    return sum / (kWidth * kHeight);
  };
  const BgrFrame normal = ReadFrame();
  SetArg(110);
  Command(148);
  EXPECT_GT(spread(ReadFrame(), false), spread(normal, false) + 5);
  // Contrast is brought down from 110 before the colour level is lowered, because raised contrast
  // would also widen the colour differences being measured.
  SetArg(64);
  Command(148);
  SetArg(20);
  Command(146);
  EXPECT_LT(spread(ReadFrame(), true), spread(normal, true) / 2);
}

TEST_F(SimTest, ToneTableShapesThePicture) {
  Open();
  StartStream();  // the link's open-time table lifts the shadows
  const double toned = ReadFrame().MeanLuma();
  ASSERT_EQ(CamSendToneTable(0, 0), CAM_OK);  // identity
  // The stream is not restarted after the table is sent, so the new tones must show in the next
  // frame read.
  const double linear = ReadFrame().MeanLuma();
  EXPECT_GT(toned, linear + 10);
}

// Adds up the green jumps between horizontal neighbours, starting at the second column because the
// first has none to its left. Fine detail counts most: values 10, 60, 10 add 100, and blurred to
// 10, 30, 10 they add 40, while a single step from dark to light adds the same whether sharp or
// soft.
double EdgeEnergy(const BgrFrame& f) {
  double sum = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 1; x < kWidth; ++x) sum += std::abs(f.Pixel(x, y)[1] - f.Pixel(x - 1, y)[1]);
  }
  return sum;
}

TEST_F(SimTest, SharpnessCodeChangesEdges) {
  Open();
  StartStream();
  const auto edges = EdgeEnergy;
  SetArg(144);
  Command(151);
  const double soft = edges(ReadFrame());
  // The number has two roles here: as the argument it is a sharpness code, as the command it is
  // the one that applies the code.
  SetArg(151);
  Command(151);
  const double crisp = edges(ReadFrame());
  EXPECT_GT(crisp, soft * 1.1);
}

TEST_F(SimTest, WithoutAutoFocusAZoomChangeBlursThePicture) {
  Open();
  StartStream();
  SetArg(151);
  Command(151);
  SetArg(2000);
  Command(157);
  Wait(2000);
  const double focused = EdgeEnergy(ReadFrame());
  // With auto focus off, the focus stays where it was set for zoom 2000. The moves that follow are
  // 200 away, far off and back again, and finally 3000 away, where the picture must be soft.
  Command(10);
  SetArg(2200);
  Command(157);  // within the focus depth
  Wait(2000);
  EXPECT_GT(EdgeEnergy(ReadFrame()), focused * 0.9);
  SetArg(4000);
  Command(157);
  Wait(2000);
  SetArg(2000);
  Command(157);
  Wait(2000);
  EXPECT_GT(EdgeEnergy(ReadFrame()), focused * 0.9) << "back where it was focused";
  SetArg(5000);
  Command(157);
  Wait(2000);
  // The blurred picture is compared with a refocused one at the same zoom, because at 5000 the
  // scene shows other detail than at 2000 and its edge sum could not be set against the earlier
  // one.
  const double blurred = EdgeEnergy(ReadFrame());
  Command(9);
  const double refocused = EdgeEnergy(ReadFrame());
  EXPECT_GT(refocused, blurred * 1.1);
}

TEST_F(SimTest, SmallerImageAndWiderWindowScaleTheView) {
  sim::SimCameraConfig config;
  // The larger sensor is needed for the scale of 2 below: a window twice 640 x 480 takes up the
  // full 1280 x 960.
  config.maxWidth = 1280;
  config.maxHeight = 960;
  Open(config);
  StartStream();
  const auto normal = FindBadge(ReadFrame());
  ASSERT_TRUE(normal);
  // A window twice the image size sees twice the field: the badge halves its
  // distance from the centre.
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_WINDOW_SCALE, 2, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  const auto wide = FindBadge(ReadFrame());
  ASSERT_TRUE(wide);
  // The comparison uses signed offsets from the centre, so the side must be kept too: a badge at x
  // = 200 is 120 left of the centre and must move to 60 left of it, x = 260.
  EXPECT_NEAR(wide->x - 320, (normal->x - 320) / 2, 1.5);
  EXPECT_NEAR(wide->y - 240, (normal->y - 240) / 2, 1.5);
  // Size code 4 (320 x 240) streams a quarter-size picture.
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 4, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  // The buffer holds exactly one 320 x 240 picture of 24 bits, 230400 bytes, so a frame still
  // delivered at the old size would not fit.
  std::vector<uint8_t> buffer(320 * 240 * 3);
  uint32_t bytes = 0;
  ASSERT_EQ(CamReadFrame(buffer.data(), static_cast<uint32_t>(buffer.size()), &bytes), CAM_OK);
  EXPECT_EQ(bytes, 320u * 240 * 3);
}

TEST_F(SimTest, ExtendedPropertiesPassThroughToStorage) {
  Open();
  ASSERT_EQ(CamSetProperty(300, 0xBEEF, 2), CAM_OK);
  uint16_t value = 0;
  uint32_t length = 0;
  ASSERT_EQ(CamGetProperty(300, &value, 2, &length), CAM_OK);
  EXPECT_EQ(value, 0xBEEF);
  EXPECT_EQ(length, 2u);
  // Four different bytes make a swapped order or a value cut to 16 bits visible.
  ASSERT_EQ(CamSetProperty(301, 0x01020304, 4), CAM_OK);
  uint32_t wide = 0;
  ASSERT_EQ(CamGetProperty(301, &wide, 4, &length), CAM_OK);
  EXPECT_EQ(wide, 0x01020304u);
  EXPECT_EQ(length, 4u);
}

TEST_F(SimTest, PanTiltAndZoomMoveTheScene) {
  Open();
  StartStream();
  const auto start = FindBadge(ReadFrame());
  ASSERT_TRUE(start);
  SetArg(40);
  SetArg2(40);
  Command(159);  // view right and up: the scene moves left and down
  Wait(1000);
  const auto moved = FindBadge(ReadFrame());
  ASSERT_TRUE(moved);
  EXPECT_LT(moved->x, start->x - 20);
  EXPECT_GT(moved->y, start->y + 20);
  // Pan and tilt go back to 0 before zooming, so that the last comparison with the start picture
  // shows the effect of zoom alone.
  SetArg(0);
  SetArg2(0);
  Command(160);
  SetArg(3000);
  Command(157);  // zooming in pushes the off-centre badge outward
  Wait(2000);
  const auto zoomed = FindBadge(ReadFrame());
  ASSERT_TRUE(zoomed);
  // The badge starts left of and below the centre, so outward means a smaller x and a larger y.
  EXPECT_LT(zoomed->x, start->x - 10);
  EXPECT_GT(zoomed->y, start->y + 10);
}

// ---- Flash ---------------------------------------------------------------------------

TEST_F(SimTest, FlashShotLightsOneFieldAtTheChosenLevel) {
  Open();
  StartStream();
  // Level, raw mode and the shot itself are all commanded while the stream is stopped; starting it
  // again delivers the flash frame first. A failed ASSERT in here leaves just the lambda, and the
  // test goes on.
  auto flashFrame = [&](int level) {
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    Command(100 + level);
    ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 0, 4), CAM_OK);
    Command(140);
    Wait(300);
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  };
  double lit[2] = {};
  int litParity[2] = {};
  for (int shot = 0; shot < 2; ++shot) {
    flashFrame(shot == 0 ? 8 : 30);
    const BgrFrame frame = ReadFrame();
    // Neighbouring rows belong to different fields but show nearly the same part of the scene, so
    // a large difference between them comes from the lighting and not from the subject.
    const double even = frame.RowMean(100), odd = frame.RowMean(101);
    // The factor demands a clear ratio and the constant a minimum brightness: with a dark field of
    // 5 the lit one must exceed 40, and with a completely black one it must still exceed 20.
    EXPECT_GT(std::max(even, odd), 4 * std::min(even, odd) + 20) << "one field dark, one lit";
    litParity[shot] = odd > even;
    lit[shot] = std::max(even, odd);
    // The next frame is live again: both fields alike.
    const BgrFrame live = ReadFrame();
    EXPECT_NEAR(live.RowMean(100), live.RowMean(101), 25);
    Command(137);
    Command(141);
  }
  EXPECT_GT(lit[1], lit[0] + 10) << "a higher flash level lights more";
  EXPECT_NE(litParity[0], litParity[1]) << "the lit field alternates from shot to shot";
}

// ---- Faults --------------------------------------------------------------------------

TEST_F(SimTest, UnpluggedCameraFailsEverything) {
  sim::SimCameraConfig config;
  config.faults.unplugAfterMs = 5000;
  Open(config);
  StartStream();
  ReadFrame();
  uint16_t value = 0;
  // The same read succeeds before the unplug time, so the failure further down is due to the fault
  // and not to the register.
  EXPECT_EQ(CamReadRegister(33, &value), CAM_OK);
  Wait(5000);
  std::vector<uint8_t> buffer(kBgrSize);
  uint32_t bytes = 0;
  EXPECT_EQ(CamReadFrame(buffer.data(), kBgrSize, &bytes), CAM_FAILED);
  EXPECT_EQ(CamReadRegister(33, &value), CAM_FAILED);
  EXPECT_EQ(CamWriteRegister(7, 137), CAM_FAILED);
  CamClose();
  EXPECT_EQ(CamOpen(), CAM_FAILED) << "nothing to find any more";
}

// Plugged back in, the camera is found again in its power-on state; the
// handle from before stays dead, and the cycle repeats.
TEST_F(SimTest, ReplugBringsTheCameraBackForANewHandleOnly) {
  sim::SimCameraConfig config;
  config.faults.unplugAfterMs = 5000;
  config.faults.replugAfterMs = 9000;
  config.faults.plugCycleMs = 20000;
  // Taken before the provider is made, because the plug times count from there and opening and
  // streaming may use up clock time of their own.
  const int64_t made = clock_->NowMs();
  Open(config);
  StartStream();
  std::vector<uint8_t> buffer(kBgrSize);
  uint32_t bytes = 0;
  auto read = [&] { return CamReadFrame(buffer.data(), kBgrSize, &bytes); };
  ASSERT_EQ(read(), CAM_OK);
  struct Step {
    int64_t at;        // ms since the provider was made (the fixture opened at 0)
    bool oldHandle;    // read on the handle opened before this step
    bool reopens;      // close and open again
  };
  // The camera is away from 5000 to 9000 ms and, one cycle of 20000 later, from 25000 to 29000.
  // The steps probe shortly before each unplug, inside each gap, and at the exact moment of
  // return, where a new open must already work.
  const Step steps[] = {
      {4000, true, true},    {6000, false, false}, {8900, false, false}, {9000, false, true},
      {24000, true, true},   {25000, false, false}, {28900, false, false}, {29000, false, true},
  };
  for (const Step& step : steps) {
    const int64_t elapsed = clock_->NowMs() - made;
    // Steps have to be in rising order, and the work of one step must end before the next is due;
    // otherwise the wait computed below would be zero or negative.
    ASSERT_LT(elapsed, step.at);
    Wait(static_cast<int>(step.at - elapsed));
    SCOPED_TRACE("at " + std::to_string(step.at) + " ms");
    // The handle opened before an unplug never comes back by itself.
    EXPECT_EQ(read() == CAM_OK, step.oldHandle);
    // This also runs when the previous step failed to open, as after 6000 ms, so closing without
    // an open camera is part of the sequence.
    CamClose();
    const bool opened = CamOpen() == CAM_OK;
    EXPECT_EQ(opened, step.reopens);
    if (opened) {
      StartStream();
      EXPECT_EQ(read(), CAM_OK);
    }
  }
}

TEST_F(SimTest, ControllerThatNeverGetsReady) {
  sim::SimCameraConfig config;
  config.faults.neverReady = true;
  Open(config);
  // Ten polls spread over a second of virtual time separate a lasting fault from a controller that
  // is merely slow to start.
  for (int i = 0; i < 10; ++i) {
    Command(137);
    Wait(100);
    EXPECT_NE(Arg2(), 175);
  }
}

TEST_F(SimTest, AutoFocusThatNeverTurnsOn) {
  sim::SimCameraConfig config;
  config.faults.autoFocusStuckOff = true;
  Open(config);
  for (int i = 0; i < 10; ++i) {
    // Switching on is tried again in each round before the state is asked for, so a fault that
    // gave way after a few attempts would be caught.
    Command(9);
    Wait(100);
    Command(170);
    Wait(100);
    EXPECT_NE(Arg(), 2);
  }
}

// Reads compressed frames as they come from the driver (format 11).
std::vector<std::vector<uint8_t>> DriverFrames(int count) {
  // EXPECT is used throughout because ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  EXPECT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, CAM_FORMAT_COMPRESSED, 4), CAM_OK);
  EXPECT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> buffer(kBgrSize);
    uint32_t bytes = 0;
    EXPECT_EQ(CamReadFrame(buffer.data(), kBgrSize, &bytes), CAM_OK);
    // Trimmed to the bytes delivered: the damage test compares sizes and looks at the last two
    // bytes, and the unused rest of the buffer would spoil both.
    buffer.resize(bytes);
    frames.push_back(std::move(buffer));
  }
  return frames;
}

// A complete JPEG ends with the end-of-image marker FF D9. The size check comes first so that the
// index of the last byte but one cannot run below zero.
bool EndsWithEoi(const std::vector<uint8_t>& f) {
  return f.size() > 2 && f[f.size() - 2] == 0xFF && f.back() == 0xD9;
}

struct DamageCase {
  const char* name;
  double corrupt, truncated;
  // The bounds leave room for chance: with rates of 0.25 and 0.25 about 20 of the 40 frames are
  // expected to be damaged, and 10 to 30 are accepted.
  int minDamaged, maxDamaged;  // of 40 frames
};
std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }

class SimDamageTest : public SimTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SimDamageTest, DamagedFramesAtTheConfiguredRate) {
  sim::SimCameraConfig clean;
  Open(clean);
  StartStream();
  // Frames are compared with these by position, which works only if two runs deliver identical
  // bytes. The case without faults confirms that, since it allows no differing frame at all.
  const auto reference = DriverFrames(40);
  CamClose();
  sim::SimCameraConfig config;
  config.faults.corruptFrameRate = GetParam().corrupt;
  config.faults.truncatedFrameRate = GetParam().truncated;
  Open(config);
  StartStream();
  const auto frames = DriverFrames(40);
  int corrupt = 0, truncated = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    // A frame counts as truncated if it is shorter and has lost its end marker. Any other
    // difference counts as corruption, which must change bytes but leave the length alone.
    if (frames[i].size() < reference[i].size() && !EndsWithEoi(frames[i])) {
      ++truncated;
    } else if (frames[i] != reference[i]) {
      EXPECT_EQ(frames[i].size(), reference[i].size());
      ++corrupt;
    }
  }
  const int damaged = corrupt + truncated;
  EXPECT_GE(damaged, GetParam().minDamaged);
  EXPECT_LE(damaged, GetParam().maxDamaged);
  if (GetParam().corrupt == 0) {
    EXPECT_EQ(corrupt, 0);
  }
  if (GetParam().truncated == 0) {
    EXPECT_EQ(truncated, 0);
  }
  // The link still reports a damaged frame as read.
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, CAM_FORMAT_BGR24, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  ReadFrame();
}
INSTANTIATE_TEST_SUITE_P(Rates, SimDamageTest,
                         ::testing::Values(DamageCase{"none", 0, 0, 0, 0},
                                           DamageCase{"all corrupt", 1, 0, 40, 40},
                                           DamageCase{"all truncated", 0, 1, 40, 40},
                                           DamageCase{"a quarter each", 0.25, 0.25, 10, 30}));

TEST_F(SimTest, SlowFramesTakeLonger) {
  sim::SimCameraConfig config;
  config.faults.slowFrameMs = 200;
  Open(config);
  StartStream();
  ReadFrame();
  const int64_t start = platform::NowMs();
  for (int i = 0; i < 5; ++i) ReadFrame();
  // A lower bound is enough, since the fault may come on top of the normal frame period: five
  // frames at 200 ms take at least 1000 ms.
  EXPECT_GE(platform::NowMs() - start, 5 * 200);
}

}  // namespace
}  // namespace sim_test
