/*
 * Checks how a click, a drag or a given picture offset becomes pan and tilt words for the camera.
 * The fixture feeds a zoom value to the fake camera, the positioner asks for it, picks a gain from
 * the table of the camera type, scales the pixel distance and sends ARG, ARG2 and command 159. The
 * tests compare the whole trace, so the order of the words and the pauses count as much as their
 * values. The last two suites test the table lookup directly, without a camera.
 */
#include "ptz/auto_position.h"

#include <cctype>
#include <ostream>
#include <string>

#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::ControllerTest;
using trace_test::Join;
using trace_test::Trace;

// The zoom query that comes before every move.
Trace AfterQuery(std::initializer_list<std::string> steps) {
  // Command 155 leaves its answer in ARG, the register that was just set to 0, so the read must
  // come after the command and its 100 ms pause.
  Trace trace = {"arg 0", "cmd 155", "sleep 100", "read arg"};
  trace.insert(trace.end(), steps);
  return trace;
}

// Test names from the rows' names: letters and digits only.
struct RowName {
  // Works for any row type with a null-terminated `name`.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    // gtest wants unique test names without spaces or punctuation. "rotation 2 beeps first"
    // becomes "Rotation2BeepsFirst". Two rows of one table whose names differ only in punctuation
    // would collide.
    std::string out;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
      // The cast matters because isalnum and toupper are undefined for negative char values.
      if (std::isalnum(static_cast<unsigned char>(*p))) {
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
      } else {
        upper = true;
      }
    }
    return out;
  }
};

class AutoPositionTest : public ControllerTest {
 protected:
  // Opens the camera, which answers the zoom query with `zoom`.
  void Start(int type, int rotation, int zoom) {
    // The positioner already exists at this point and reads the type and the record when it is
    // called, so setting them here is enough.
    cameraType_ = type;
    record_.RotationAngle = rotation;
    record_.CropWidth = 624;
    record_.CropHeight = 468;
    // The answer is scripted before the link opens. The positioner then reads `zoom` back from ARG
    // (26) after it writes command 155.
    AnswerCommand(155, 26, zoom);
    Open();
  }

  // A press and release with no moves in between; the positioner works from the two end points
  // alone.
  void Drag(int fromX, int fromY, int toX, int toY) {
    positioner_.Press(fromX, fromY);
    positioner_.Release(toX, toY);
  }

  settings::SettingsRecord record_;
  int cameraType_ = 0;
  // Declared after the record and the camera type because members are built in declaration order
  // and this one is handed both. The beep goes into the same trace as the camera words, so its
  // place among them is tested too.
  ptz::AutoPositioner positioner_{record_, cameraType_, [trace = trace_](int frequency, int ms) {
                                    trace->push_back("beep " + std::to_string(frequency) + " " +
                                                     std::to_string(ms));
                                  }};
};

// One click and the trace it must give. With a 624 x 468 crop the centre is (312, 234), so a click
// at (412, 134) lies 100 right and 100 up, and a gain of 0.9756 gives 97 for both. As a 16-bit
// word, -97 is 65536 - 97 = 65439.
struct CenterCase {
  const char* name;
  int type, rotation, zoom;
  int cropWidth, cropHeight, xOffset, yOffset;
  int x, y;
  // The full trace from the zoom query on; an empty one means that not even the query is sent.
  Trace expected;
};
// gtest finds this by argument-dependent lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const CenterCase& c, std::ostream* os) { *os << c.name; }

class CenterOnTest : public AutoPositionTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterOnTest, SendsTheMove) {
  const CenterCase& c = GetParam();
  SCOPED_TRACE(c.name);
  Start(c.type, c.rotation, c.zoom);
  // Set after Start, which writes its own 624 x 468 crop. In the odd-crop row the halves truncate
  // to 312 and 234, the offsets 12 and -6 move the target to (324, 240), and the distances 88 and
  // 106 scale to 85 and 103.
  record_.CropWidth = c.cropWidth;
  record_.CropHeight = c.cropHeight;
  record_.XCenterOffset = c.xOffset;
  record_.YCenterOffset = c.yOffset;
  positioner_.CenterOn(c.x, c.y);
  EXPECT_EQ(Steps(), c.expected) << Join(Steps());
}

// 100 pixels at 0.9756 is 97; negative amounts arrive as 16-bit words.
INSTANTIATE_TEST_SUITE_P(
    Table, CenterOnTest,
    ::testing::Values(
        CenterCase{"rotation 0", 5, 0, 0, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"arg 97", "arg2 97", "cmd 159"})},
        CenterCase{"rotation 1", 5, 1, 0, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"arg2 97", "arg 65439", "cmd 159"})},
        CenterCase{"rotation 2 beeps first", 5, 2, 0, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"beep 150 40", "arg2 65439", "arg 97", "cmd 159"})},
        CenterCase{"unknown rotation sets no arguments", 5, 7, 0, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"cmd 159"})},
        CenterCase{"left of and below centre truncates toward zero", 5, 0, 0, 624, 468, 0, 0, 212, 334,
                   AfterQuery({"arg 65439", "arg2 65439", "cmd 159"})},
        // Target is 12 right of and 6 below the centre of a 625x469 picture (312, 234).
        CenterCase{"centre offsets and odd crop", 5, 0, 0, 625, 469, 12, -6, 412, 134,
                   AfterQuery({"arg 85", "arg2 103", "cmd 159"})},
        // 80 x float(0.8875) is just under 71; the decimal product is exactly 71.
        CenterCase{"float gain below the decimal one", 5, 0, 1000, 624, 468, 0, 0, 392, 154,
                   AfterQuery({"arg 70", "arg2 70", "cmd 159"})},
        CenterCase{"type 4 index 12", 4, 0, 2400, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"arg 136", "arg2 136", "cmd 159"})},
        CenterCase{"zoom past the tables does not move", 5, 0, 65535, 624, 468, 0, 0, 412, 134,
                   AfterQuery({"arg 0", "arg2 0", "cmd 159"})},
        CenterCase{"type 3 sends nothing", 3, 0, 0, 624, 468, 0, 0, 412, 134, {}}),
    RowName());

// A drag moves the view against the pointer, as if the picture were pulled along: 100 to 98 in x
// is a move 2 to the right, and 100 to 102 in y is a move 2 up. A release at most one pixel away
// on both axes counts as a click and sends nothing.
struct DragCase {
  const char* name;
  int type, rotation, zoom;
  int fromX, fromY, toX, toY;
  Trace expected;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public AutoPositionTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, SendsTheMove) {
  const DragCase& c = GetParam();
  SCOPED_TRACE(c.name);
  Start(c.type, c.rotation, c.zoom);
  // From (300, 200) to (250, 260) is 50 right and 60 up. At rotation 1 the first goes to ARG2 as
  // 48 and the second, negated, to ARG as 65536 - 58 = 65478.
  Drag(c.fromX, c.fromY, c.toX, c.toY);
  EXPECT_EQ(Steps(), c.expected) << Join(Steps());
}

// Type 4 at zoom 0: 2 pixels x float(1.4285) is 2. Type 5 at zoom 0: 50 and
// 60 pixels give 48 and 58.
INSTANTIATE_TEST_SUITE_P(
    Table, DragTest,
    ::testing::Values(
        DragCase{"one pixel apart is a click", 4, 0, 0, 100, 100, 101, 99, {}},
        DragCase{"two pixels left", 4, 0, 0, 100, 100, 98, 100, AfterQuery({"arg 2", "arg2 0", "cmd 159"})},
        DragCase{"two pixels right", 4, 0, 0, 100, 100, 102, 100,
                 AfterQuery({"arg 65534", "arg2 0", "cmd 159"})},
        DragCase{"two pixels down", 4, 0, 0, 100, 100, 100, 102, AfterQuery({"arg 0", "arg2 2", "cmd 159"})},
        DragCase{"two pixels up", 4, 0, 0, 100, 100, 100, 98, AfterQuery({"arg 0", "arg2 65534", "cmd 159"})},
        DragCase{"rotation 1", 5, 1, 0, 300, 200, 250, 260, AfterQuery({"arg2 48", "arg 65478", "cmd 159"})},
        DragCase{"rotation 2 without beep", 5, 2, 0, 300, 200, 250, 260,
                 AfterQuery({"arg2 65488", "arg 58", "cmd 159"})},
        DragCase{"unknown rotation sets no arguments", 5, 7, 0, 300, 200, 250, 260, AfterQuery({"cmd 159"})},
        // 625 x float(0.1808) is just over 113; with the double 0.1808 it is just under.
        DragCase{"float gain above the double one", 5, 0, 12600, 700, 100, 75, 100,
                 AfterQuery({"arg 113", "arg2 0", "cmd 159"})},
        DragCase{"type 3 sends nothing", 3, 0, 0, 300, 200, 250, 260, {}}),
    RowName());

// An armed drag is used up to set the centre offsets: it sends no query and no move, and its
// release clears the flag.
TEST_F(AutoPositionTest, SetOffsetSwallowsTheNextDragOnly) {
  Start(5, 0, 0);
  positioner_.ArmSetOffset();
  Drag(300, 200, 250, 260);
  EXPECT_TRUE(Steps().empty()) << Join(Steps());
  EXPECT_EQ(positioner_.m_SetOffsetArmed, 0);
  // The armed release sets the centre offsets to its point (624 x 468 picture).
  EXPECT_EQ(record_.XCenterOffset, 250 - 312);
  // The y offset counts upward while picture y grows downward, hence the swapped order: 234 - 260
  // = -26.
  EXPECT_EQ(record_.YCenterOffset, 234 - 260);
  // The same drag now moves by 48 and 58. The new offsets of -62 and -26 do not enter, since a
  // drag is measured between its own two points.
  Drag(300, 200, 250, 260);
  EXPECT_EQ(Steps(), AfterQuery({"arg 48", "arg2 58", "cmd 159"})) << Join(Steps());
}

// Even a release on the spot clears the flag; if it stayed set, the following drag would be
// swallowed.
TEST_F(AutoPositionTest, SetOffsetIsSpentOnAClickToo) {
  Start(5, 0, 0);
  positioner_.ArmSetOffset();
  Drag(300, 200, 300, 200);
  EXPECT_EQ(positioner_.m_SetOffsetArmed, 0);
  Drag(300, 200, 250, 260);
  EXPECT_EQ(Steps(), AfterQuery({"arg 48", "arg2 58", "cmd 159"})) << Join(Steps());
}

TEST_F(AutoPositionTest, GainAndZoomAreStoredForTheMove) {
  Start(4, 0, 3901);
  positioner_.CenterOn(412, 134);
  EXPECT_EQ(record_.ZoomAutoPosition, 3901);
  // Zoom 3901 falls on index 20. The gain is kept as a float, so the comparison needs 0.9842f: the
  // double 0.9842 is a different number.
  EXPECT_EQ(record_.m_AutoGain, 0.9842f);
}

// Type 6 still queries and moves, but with no table the stored gain stays in force: 100 x 0.5 =
// 50. Type 3, by contrast, sends nothing at all.
TEST_F(AutoPositionTest, TypeWithoutTableKeepsTheLastGain) {
  Start(6, 0, 0);
  record_.m_AutoGain = 0.5f;
  positioner_.CenterOn(412, 134);
  EXPECT_EQ(record_.m_AutoGain, 0.5f);
  EXPECT_EQ(Steps(), AfterQuery({"arg 50", "arg2 50", "cmd 159"})) << Join(Steps());
}

// The framing's moves: the caller read the zoom, so nothing is queried; the
// pixels are rounded, then scaled by the float gain as a double click is.
TEST_F(AutoPositionTest, MovePictureUsesTheGivenZoomWithoutAQuery) {
  struct Row {
    const char* name;
    int type, rotation, zoom;
    double right, up;
    Trace expected;
  };
  const Row rows[] = {
      {"rotation 0", 5, 0, 0, 100.4, -99.6, {"arg 97", "arg2 65439", "cmd 159"}},
      {"rotation 1 turns the axes", 5, 1, 0, 100, 100, {"arg2 97", "arg 65439", "cmd 159"}},
      {"rotation 2 without a beep", 5, 2, 0, 100, 100, {"arg2 65439", "arg 97", "cmd 159"}},
      {"the gain of the given zoom", 4, 0, 2400, 100, 0, {"arg 136", "arg2 0", "cmd 159"}},
      {"type 3 has no measured moves", 3, 0, 0, 100, 100, {}},
  };
  // One open link serves all rows. The zoom 0 scripted here plays no part, because each row passes
  // its own zoom: 2400 is index 12 with gain 1.363, so 100 pixels give 136.
  Start(5, 0, 0);
  for (const Row& r : rows) {
    cameraType_ = r.type;
    record_.RotationAngle = r.rotation;
    // Each row is compared with a whole trace, so the words of the row before must go first.
    ClearSteps();
    positioner_.MovePicture(r.right, r.up, r.zoom);
    EXPECT_EQ(Steps(), r.expected) << r.name << ": " << Join(Steps());
  }
}

struct IndexCase {
  int zoom, index;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << "zoom " << c.zoom; }

// The index is zoom / 200, raised by one when the remainder is over 100: 300 stays at 1 and 301
// goes to 2. It stops at 89, so 17901 does not reach 90, and -1 lands on 89 as well.
class GainIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GainIndexTest, StepsOf200RoundingUpPastHalf) {
  SCOPED_TRACE("zoom " + std::to_string(GetParam().zoom));
  EXPECT_EQ(ptz::GainIndex(GetParam().zoom), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Table, GainIndexTest,
                         ::testing::Values(IndexCase{0, 0}, IndexCase{100, 0}, IndexCase{101, 1},
                                           IndexCase{300, 1}, IndexCase{301, 2}, IndexCase{3900, 19},
                                           IndexCase{3901, 20}, IndexCase{17900, 89},
                                           IndexCase{17901, 89}, IndexCase{65535, 89},
                                           IndexCase{-1, 89}));

// `known` tells a table entry of zero from a missing table: type 5 at zoom 15101 (index 76) gives
// 0.0 with true, type 3 gives 0.0 with false.
struct GainCase {
  const char* name;
  int type, zoom;
  double gain;
  bool known;
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class GainForZoomTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainForZoomTest, TableValue) {
  const GainCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Starts as the opposite of the expected value, so the test fails if the lookup leaves it
  // unwritten.
  bool known = !c.known;
  EXPECT_EQ(ptz::GainForZoom(c.type, c.zoom, &known), c.gain);
  EXPECT_EQ(known, c.known);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GainForZoomTest,
    ::testing::Values(GainCase{"Mk2 remainder 100 stays at 19", 4, 3900, 1.0, true},
                      GainCase{"Mk2 remainder 101 goes to 20", 4, 3901, 0.9842, true},
                      GainCase{"Mk2 index 11", 4, 2300, 1.1589, true},
                      GainCase{"Mk2 index 12 low end", 4, 2301, 1.363, true},
                      GainCase{"Mk2 index 12 high end", 4, 2500, 1.363, true},
                      GainCase{"Mk2 index 13", 4, 2501, 1.1182, true},
                      GainCase{"Mk3 first", 5, 0, 0.9756, true},
                      GainCase{"Mk3 last non-zero", 5, 15000, 0.0968, true},
                      GainCase{"Mk3 zero from index 76", 5, 15101, 0.0, true},
                      GainCase{"Mk2 past the table", 4, 17901, 0.0, true},
                      GainCase{"type 3 has no table", 3, 0, 0.0, false},
                      GainCase{"type 6 has no table", 6, 0, 0.0, false}),
    RowName());

}  // namespace
