// The Crop page's rules over plain values: opening, the crop radios and their
// sizes, Custom with Resize, the rotation radios with the main window's
// calls in order, and the bounds every new size is brought into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/crop_page.h"
#include "platform/clock.h"

namespace {

using capture::CropLogic;

// Stands in for the main window: the page reads and writes `record` directly through Settings(),
// while the two window actions only add a line to `calls`. Tests compare that list to check which
// actions happened and in what order.
class FakeCropHost : public capture::CropHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  int CameraType() override { return cameraType; }
  void SetVideoRotation(int choice) override { calls.push_back("rotation " + std::to_string(choice)); }
  void ApplyLayout() override {
    // The size is read from the record at the moment of the call, so a "layout 480x600" entry also
    // proves that the page had stored the new size before it asked for the layout.
    calls.push_back("layout " + std::to_string(record.CropWidth) + "x" + std::to_string(record.CropHeight));
  }

  settings::SettingsRecord record;
  int cameraType = 4;
  std::vector<std::string> calls;
};

// Records the page's pauses among the main window's calls.
class LoggingClock : public platform::Clock {
 public:
  // Keeps a reference to the host's own list, so pauses and window calls fall into one sequence.
  // The list must outlive the clock; emptying it with clear() between rows is fine because the
  // vector stays the same object.
  explicit LoggingClock(std::vector<std::string>& log) : log_(log) {}
  // Returns at once, so a pause costs the test no time and shows up only as an entry such as
  // "sleep 30".
  void Sleep(int ms) override { log_.push_back("sleep " + std::to_string(ms)); }
  int64_t NowMs() override { return 0; }

 private:
  std::vector<std::string>& log_;
};

class CropLogicTest : public testing::Test {
 protected:
  // Members are built in declaration order, so `host` must stay declared above `clock_`: the clock
  // takes a reference to host.calls here, and destruction in reverse order drops the clock first.
  CropLogicTest() : clock_(std::make_shared<LoggingClock>(host.calls)) {
    host.record.CropSelect = 0;
    host.record.CropWidth = 624;
    host.record.CropHeight = 468;
    host.record.Interface = 1;
  }

  FakeCropHost host;

 private:
  platform::ScopedClock clock_;
};

// Open() copies the stored values into the form without recomputing them: 356 x 475 is shown for
// every row, even where the crop choice or the rotation would give another size.
TEST_F(CropLogicTest, OpeningShowsTheSettings) {
  struct Row {
    int cropSelect, rotation, interfaceMode, cameraType;
    bool editable, ratios, square;
    const char* cameraText;
  };
  // The ratio and square radios are off only when the picture is turned and Interface is 0; with
  // Interface 1 a turned page keeps them. Camera types 1, 3, 4 and 5 have their own text here,
  // while 0, 2 and 9 show "Other".
  const Row rows[] = {
      {0, 0, 1, 4, false, true, true, "Pantilt Mk2"},
      {4, 0, 0, 1, false, true, true, "Pantilt Mk1"},
      {5, 0, 1, 3, true, true, true, "Zoomonly Mk2"},  // Custom: the boxes are editable
      {0, 1, 1, 5, false, true, true, "Pantilt Mk3"},
      {0, 1, 0, 0, false, false, false, "Other"},  // turned, law enforcement: no ratios
      {0, 2, 0, 2, false, false, false, "Other"},
      {0, 2, 1, 9, false, true, true, "Other"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "select " << row.cropSelect << " rotation " << row.rotation
                                    << " interface " << row.interfaceMode);
    host.record.CropSelect = row.cropSelect;
    host.record.RotationAngle = row.rotation;
    host.record.Interface = row.interfaceMode;
    host.record.CropWidth = 356;
    host.record.CropHeight = 475;
    host.cameraType = row.cameraType;
    CropLogic logic(host);
    logic.Open();
    EXPECT_EQ(logic.form.width, "356");
    EXPECT_EQ(logic.form.height, "475");
    EXPECT_EQ(logic.form.cropChoice, row.cropSelect);
    EXPECT_EQ(logic.form.rotation, row.rotation);
    EXPECT_EQ(logic.form.sizesEditable, row.editable);
    EXPECT_EQ(logic.form.ratiosEnabled, row.ratios);
    EXPECT_EQ(logic.form.squareEnabled, row.square);
    EXPECT_EQ(logic.form.cameraType, row.cameraText);
  }
  // The list is not cleared between rows, so this single check covers every Open() above.
  EXPECT_TRUE(host.calls.empty()) << "opening changes nothing";
}

TEST_F(CropLogicTest, CropRadiosSetTheSizeAndLayTheWindowOut) {
  struct Row {
    int choice, rotation;
    int width, height, left, top;
  };
  // The offsets centre the crop in the frame, with the half pixel dropped: 356 x 475 in 640 x 480
  // gives (640 - 356) / 2 = 142 and (480 - 475) / 2 = 2. The square keeps its 468 x 468 when
  // turned, and only its margins swap, from 86 and 6 to 6 and 86.
  const Row rows[] = {
      {capture::kNoCropping, 0, 624, 468, 8, 6},
      {capture::kCropFourFifths, 0, 376, 468, 132, 6},
      {capture::kCropThreeQuarters, 0, 356, 475, 142, 2},
      {capture::kCropTwoThirds, 0, 312, 468, 164, 6},
      {capture::kCropSquare, 0, 468, 468, 86, 6},
      {capture::kNoCropping, 1, 480, 600, 0, 20},  // of the 480 x 640 turned frame
      {capture::kNoCropping, 2, 480, 600, 0, 20},
      {capture::kCropSquare, 1, 468, 468, 6, 86},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "choice " << row.choice << " rotation " << row.rotation);
    host.record.RotationAngle = row.rotation;
    // Starting from Custom makes every choice in the table a real change and opens the size boxes
    // first, so the check that they are locked afterwards means something.
    host.record.CropSelect = capture::kCropCustom;
    host.calls.clear();
    CropLogic logic(host);
    logic.Open();
    logic.ChooseCrop(row.choice);
    EXPECT_EQ(host.record.CropSelect, row.choice);
    EXPECT_EQ(logic.form.cropChoice, row.choice);
    EXPECT_FALSE(logic.form.sizesEditable);
    EXPECT_EQ(logic.form.width, std::to_string(row.width));
    EXPECT_EQ(logic.form.height, std::to_string(row.height));
    EXPECT_EQ(host.record.CropWidth, row.width);
    EXPECT_EQ(host.record.CropHeight, row.height);
    EXPECT_EQ(host.record.m_CropLeft, row.left);
    EXPECT_EQ(host.record.m_CropTop, row.top);
    const std::string layout = "layout " + std::to_string(row.width) + "x" + std::to_string(row.height);
    // Comparing the whole list requires exactly one layout, made with the new size; a second
    // layout or a rotation call would fail too.
    EXPECT_EQ(host.calls, std::vector<std::string>{layout});
  }
}

TEST_F(CropLogicTest, CustomOpensTheBoxesAndResizeTakesThemIntoTheFrame) {
  struct Row {
    int rotation;
    const char* typedWidth;
    const char* typedHeight;
    int width, height, left, top;
  };
  // Width is held between 100 and the frame's width, height between 1 and the frame's height, and
  // the margins are taken from the bounded size: 101 x 99 leaves 539 and 381, halved to 269 and
  // 190. A number too large for an int counts as no size, so "99999999999" ends at the lower bound
  // 100 and not at 640. A leading space or plus sign is accepted.
  const Row rows[] = {
      {0, "700", "400", 640, 400, 0, 40},
      {0, "500", "300", 500, 300, 70, 90},
      {0, "101", "99", 101, 99, 269, 190},  // odd margins truncate
      // Beyond the frame or not a size: brought into it like the stored settings.
      {0, "50", "600", 100, 480, 270, 0},
      {0, "abc", "", 100, 1, 270, 239},
      {0, "-20", "0", 100, 1, 270, 239},
      {0, "99999999999", "-99999999999", 100, 1, 270, 239},
      {0, " 320", "+240", 320, 240, 160, 120},
      {1, "600", "700", 480, 640, 0, 0},
      {2, "400", "500", 400, 500, 40, 70},
      {1, "640", "480", 480, 480, 0, 80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "rotation " << row.rotation << " " << row.typedWidth << " x "
                                    << row.typedHeight);
    host.record.RotationAngle = row.rotation;
    host.record.CropSelect = capture::kCropThreeQuarters;
    host.calls.clear();
    CropLogic logic(host);
    logic.Open();
    logic.ChooseCrop(capture::kCropCustom);
    EXPECT_EQ(host.record.CropSelect, capture::kCropCustom);
    EXPECT_TRUE(logic.form.sizesEditable);
    EXPECT_TRUE(host.calls.empty()) << "Custom alone changes nothing else";
    // Writing to the form plays the part of typing in the boxes; nothing reaches the record until
    // Resize() reads them.
    logic.form.width = row.typedWidth;
    logic.form.height = row.typedHeight;
    logic.Resize();
    EXPECT_EQ(host.record.CropWidth, row.width);
    EXPECT_EQ(host.record.CropHeight, row.height);
    EXPECT_EQ(host.record.m_CropLeft, row.left);
    EXPECT_EQ(host.record.m_CropTop, row.top);
    // The bounded values are written back over the typed text, so "50" x "600" reads "100" x "480"
    // afterwards.
    EXPECT_EQ(logic.form.width, std::to_string(row.width)) << "the boxes show what is used";
    EXPECT_EQ(logic.form.height, std::to_string(row.height));
    EXPECT_TRUE(logic.form.sizesEditable);
    EXPECT_EQ(host.calls.size(), 1u);
  }
}

// Only host.record links the two pages, since the first is destroyed before the second is built.
// The rotation is left at the record's default, which must be an unturned one: in a turned frame
// the width of 500 would be cut to 480.
TEST_F(CropLogicTest, CustomIsThereWhenThePageOpensAgain) {
  {
    CropLogic first(host);
    first.Open();
    first.ChooseCrop(capture::kCropCustom);
    first.form.width = "500";
    first.form.height = "400";
    first.Resize();
  }
  CropLogic again(host);
  again.Open();
  EXPECT_EQ(again.form.cropChoice, capture::kCropCustom);
  EXPECT_TRUE(again.form.sizesEditable);
  EXPECT_EQ(again.form.width, "500");
  EXPECT_EQ(again.form.height, "400");
}

TEST_F(CropLogicTest, RotationRadiosResetTheCropAndTurnThePreviewInOrder) {
  struct Row {
    int startRotation, startInterface, choice;
    std::vector<std::string> calls;
    int width, height, left, top;
    bool ratios, square;
  };
  // Turning sends the rotation before the layout and repeats both after the 30 ms pause. Going
  // back to 0 lays the window out first, sends the rotation once and repeats only the layout. The
  // radio states here are those after a choice and differ from those after Open(): choosing a turn
  // switches the ratios off and leaves the square on for either Interface value.
  const Row rows[] = {
      {0, 1, 1,
       {"rotation 1", "layout 480x600", "sleep 30", "rotation 1", "layout 480x600"},
       480, 600, 0, 20, false, true},
      {0, 0, 2,
       {"rotation 2", "layout 480x600", "sleep 30", "rotation 2", "layout 480x600"},
       480, 600, 0, 20, false, true},
      // Back to 0 from a turned law-enforcement page: every ratio again.
      {1, 0, 0,
       {"layout 624x468", "rotation 0", "sleep 30", "layout 624x468"},
       624, 468, 8, 6, true, true},
      {2, 1, 0,
       {"layout 624x468", "rotation 0", "sleep 30", "layout 624x468"},
       624, 468, 8, 6, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "from " << row.startRotation << " to " << row.choice);
    host.record.RotationAngle = row.startRotation;
    host.record.Interface = row.startInterface;
    // A custom 300 x 300 crop matches none of the expected sizes, so the checks below can pass
    // only if the rotation choice really resets the crop.
    host.record.CropSelect = capture::kCropCustom;
    host.record.CropWidth = 300;
    host.record.CropHeight = 300;
    CropLogic logic(host);
    logic.Open();
    // Cleared after Open(), so the list holds the calls of ChooseRotation() alone.
    host.calls.clear();
    logic.ChooseRotation(row.choice);
    EXPECT_EQ(host.calls, row.calls);
    EXPECT_EQ(host.record.RotationAngle, row.choice);
    EXPECT_EQ(logic.form.rotation, row.choice);
    EXPECT_EQ(host.record.CropSelect, capture::kNoCropping);
    EXPECT_EQ(logic.form.cropChoice, capture::kNoCropping);
    EXPECT_FALSE(logic.form.sizesEditable);
    EXPECT_EQ(host.record.CropWidth, row.width);
    EXPECT_EQ(host.record.CropHeight, row.height);
    EXPECT_EQ(host.record.m_CropLeft, row.left);
    EXPECT_EQ(host.record.m_CropTop, row.top);
    EXPECT_EQ(logic.form.ratiosEnabled, row.ratios);
    EXPECT_EQ(logic.form.squareEnabled, row.square);
  }
}

// Calls the bounding function on a bare record, without page or host. The limits are those
// Resize() shows in the table of typed sizes, so a change to one set of expectations has to be
// made in the other.
TEST(CropBounds, SameForTheLoadAndThePage) {
  struct Row {
    int rotation, width, height, boundWidth, boundHeight;
  };
  // The limits are inclusive: 640 x 480 and 100 x 1 stay as they are, while 99 x 0 is raised to
  // 100 x 1. For rotations 1 and 2 the upper limits swap, so 481 x 641 becomes 480 x 640.
  const Row rows[] = {
      {0, 624, 468, 624, 468}, {0, 700, 500, 640, 480}, {0, 99, 0, 100, 1},   {0, 100, 1, 100, 1},
      {0, 640, 480, 640, 480}, {1, 481, 641, 480, 640}, {2, 480, 640, 480, 640}, {1, -5, -5, 100, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.rotation << ": " << row.width << " x " << row.height);
    settings::SettingsRecord r;
    r.RotationAngle = row.rotation;
    r.CropWidth = row.width;
    r.CropHeight = row.height;
    settings::BringCropIntoRange(r);
    EXPECT_EQ(r.CropWidth, row.boundWidth);
    EXPECT_EQ(r.CropHeight, row.boundHeight);
  }
}

}  // namespace
