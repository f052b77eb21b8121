// The main window's layouts, checked on the built window: its size and the
// geometry and visibility of the controls each case is about.
#include <ostream>
#include <optional>

#include "app/layout.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;

// What one control should look like. An empty optional means that the property is not checked, so
// a row names just what its case is about.
struct ControlExpect {
  int id;
  std::optional<ui::Rect> rect;   // x, y, and size unless width is -1
  std::optional<bool> visible;
  std::optional<bool> enabled = std::nullopt;
};

// One layout case: settings stored before the start, an optional step on the running window, then
// the expected window size and controls.
struct LayoutCase {
  const char* name;
  std::map<std::string, int> stored;
  // What happens after the start-up (may be empty).
  void (*act)(app::CKAPLOR09Dlg&);
  ui::Size window;
  std::vector<ControlExpect> controls;
};

// Test names show the case, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the station fixture, so each LayoutCase runs on a window of its own.
class LayoutTest : public StationTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, Geometry) {
  const LayoutCase& c = GetParam();
  HealthyCamera();
  // Has to precede Start(), since the cases expect the first layout to follow the stored values
  // already.
  StoreSettings(c.stored);
  app::CKAPLOR09Dlg& dlg = Start();
  // Stops here if the station ended during start-up, as the checks below would then say nothing
  // about the layout.
  ASSERT_FALSE(dlg.ProcessExitCode().has_value());
  // Runs before the first measurement, so the expected size and controls describe the window after
  // the step. Cases that check the start-up layout pass nullptr.
  if (c.act) c.act(dlg);
  EXPECT_EQ(dlg.ClientSize(), c.window);
  for (const ControlExpect& e : c.controls) {
    SCOPED_TRACE("control " + std::to_string(e.id) + " \"" + dlg.Item(e.id).Text() + "\"");
    const ui::Rect r = dlg.Item(e.id).Geometry();
    if (e.rect) {
      EXPECT_EQ(r.x, e.rect->x);
      EXPECT_EQ(r.y, e.rect->y);
      // At() leaves the width at -1, and then the position alone is compared.
      if (e.rect->width >= 0) {
        EXPECT_EQ(r.width, e.rect->width);
        EXPECT_EQ(r.height, e.rect->height);
      }
    }
    if (e.visible) {
      EXPECT_EQ(dlg.Item(e.id).IsVisible(), *e.visible);
    }
    if (e.enabled) {
      EXPECT_EQ(dlg.Item(e.id).IsEnabled(), *e.enabled);
    }
  }
  // "Capture when ready", wherever a layout shows it, lies inside the window
  // and under no other control.
  const ui::Control ready = dlg.Item(app::id::kReady);
  // Layouts that hide the button, such as the review, have nothing more to check.
  if (!ready.IsVisible()) return;
  const ui::Rect r = ready.Geometry();
  EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= c.window.width && r.y + r.height <= c.window.height)
      << r.x << "," << r.y << " " << r.width << "x" << r.height;
  for (int id : dlg.ControlIds()) {
    const ui::Control other = dlg.Item(id);
    // Hidden controls are skipped because they cannot cover anything, wherever an earlier layout
    // left them.
    if (id == app::id::kReady || !other.IsVisible()) continue;
    const ui::Rect o = other.Geometry();
    // Two rectangles are apart when one ends at or before the start of the other on either axis,
    // so touching edges are allowed. In the standard layout the capture button ends at 469 + 25 =
    // 494 and this one starts at 497, so they are apart vertically although both begin at x = 0.
    const bool apart =
        r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
    EXPECT_TRUE(apart) << "\"Capture when ready\" overlaps control " << id << " \"" << other.Text() << "\"";
  }
}

using app::id::kAdjust;
using app::id::kCapture;
using app::id::kHome;
using app::id::kReady;
// Position without size: the -1 width tells the Geometry test to skip width and height.
constexpr ui::Rect At(int x, int y) { return {x, y, -1, -1}; }

// `n` checklist lines, the first failing.
std::vector<capture::ChecklistLine> Lines(int n) {
  std::vector<capture::ChecklistLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({"line " + std::to_string(i + 1), i > 0});
  return lines;
}

// The expected sizes follow the picture. The width is the picture's plus 130: 624 gives 754, 480
// gives 610 and 320 gives 450. The height is the picture's plus 60: 468 gives 528, 600 gives 660
// and 425 gives 485. A height of 400 is the exception, with 493 expected and not 460. The ready
// button starts 29 below the picture's height, as in 468 + 29 = 497 and 400 + 29 = 429.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"StandardDefaults",
                   {},
                   nullptr,
                   {754, 528},
                   {{kCapture, ui::Rect{0, 469, 624, 25}, true},
                    {kAdjust, ui::Rect{635, 469, 95, 22}, true},
                    {kReady, ui::Rect{0, 497, 624, 22}, true},
                    {kHome, ui::Rect{635, 130, 85, 22}, true},
                    {1039, At(646, 56), true},
                    {1037, At(664, 24), true},
                    {1094, ui::Rect{639, 6, 80, 120}, true},
                    {1033, ui::Rect{649, 281, 65, 20}, true},
                    {1207, std::nullopt, false},
                    {1206, std::nullopt, false},
                    {1200, std::nullopt, false}}},
        LayoutCase{"LawEnforcementRotated",
                   {{"Interface", 0}, {"CropWidth", 480}, {"CropHeight", 600}, {"RotationAngle", 1}},
                   nullptr,
                   {610, 660},
                   {{kHome, ui::Rect{495, 6, 85, 22}, true},
                    {1207, At(500, 90), true},
                    {1031, ui::Rect{506, 512, 44, 16}, true},
                    {1206, ui::Rect{495, 75, 100, 140}, true},
                    {kCapture, ui::Rect{0, 601, 480, 25}, true},
                    {kReady, ui::Rect{0, 629, 480, 22}, true},
                    {1037, std::nullopt, false},
                    {1094, std::nullopt, false},
                    {1093, std::nullopt, false}}},
        LayoutCase{"LawEnforcementUnrotated",
                   {{"Interface", 0}},
                   nullptr,
                   {754, 528},
                   {{kHome, At(639, 6), true},
                    {1207, At(644, 55), true},
                    {1031, At(650, 402), true},
                    {kReady, ui::Rect{0, 497, 624, 22}, true}}},
        LayoutCase{"ShortPictureKeepsMinimumHeight",
                   {{"CropHeight", 400}},
                   nullptr,
                   {754, 493},
                   {{kReady, ui::Rect{0, 429, 624, 22}, true}}},
        LayoutCase{"TallerPictureSetsHeight",
                   {{"CropHeight", 425}},
                   nullptr,
                   {754, 485},
                   {{kReady, ui::Rect{0, 454, 624, 22}, true}}},
        LayoutCase{"NarrowPictureNarrowsIt",
                   {{"CropWidth", 320}},
                   nullptr,
                   {450, 528},
                   {{kCapture, ui::Rect{0, 469, 320, 25}, true}, {kReady, ui::Rect{0, 497, 320, 22}, true}}},
        LayoutCase{"LawEnforcementRotationThreeMovesNothing",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     // The window starts in the standard layout and is switched while running.
                     // With angle 3 the right controls are shown and hidden, but none is moved:
                     // kHome stays at 635, 130 and does not go to 639, 6 as in the unrotated case.
                     dlg.m_Settings.Interface = 0;
                     dlg.m_Settings.RotationAngle = 3;
                     dlg.ApplyLawEnforcementLayout();
                   },
                   {754, 528},
                   {{kHome, At(635, 130), true},  // where Standard put it
                    {1207, std::nullopt, true},
                    {1206, std::nullopt, true},
                    {1037, std::nullopt, false},
                    {1094, std::nullopt, false}}},
        LayoutCase{"StandardToLawEnforcementAtOnce",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     // The same switch with the angle left at its default does move things: 1207
                     // ends up at 644, 55, just as when the station starts with Interface 0.
                     dlg.m_Settings.Interface = 0;
                     dlg.ApplyLawEnforcementLayout();
                   },
                   {754, 528},
                   {{1039, std::nullopt, false}, {1207, At(644, 55), true}}},
        LayoutCase{"ReviewWithColourLock",
                   {{"ColorCorrectionLock", 1}},
                   [](app::CKAPLOR09Dlg& dlg) { dlg.SetReviewLayout(false); },
                   {754, 528},
                   {{1200, At(646, 10), true},
                    {1203, At(671, 36), true},
                    {1198, At(669, 50), true, false},
                    {1201, At(664, 180), true},
                    {1204, At(671, 242), true},
                    {1199, At(669, 256), true, false},
                    {1202, At(664, 386), true},
                    {1171, At(654, 440), true, false},
                    {kHome, std::nullopt, false},
                    {kCapture, std::nullopt, false},
                    {kReady, std::nullopt, false},
                    {1031, std::nullopt, false},
                    {1030, std::nullopt, false},
                    {1037, std::nullopt, false}}},
        LayoutCase{"ReviewChecklistBesideTheCorrectionPanel",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     // false enters the review and true returns to the live view. The checklist
                     // needs the review layout in place first, and widens the window by 290, from
                     // 754 to 1044.
                     dlg.SetReviewLayout(false);
                     // Nine lines fill the ids 1223 to 1231 and leave 1232 hidden. At 28 pixels
                     // each, the ninth starts at 36 + 8 * 28 = 260.
                     dlg.ShowChecklist(Lines(9));
                     EXPECT_EQ(dlg.Item(app::id::kChecklistLine1).Text(), "line 1");
                     // Lines() makes the first line fail, so it must have the colour of a failed
                     // check and the line after it that of a passed one.
                     EXPECT_EQ(dlg.Item(app::id::kChecklistLine1).TextColour(), 0xC00000u);
                     EXPECT_EQ(dlg.Item(app::id::kChecklistLine1 + 1).TextColour(), 0x007A1Eu);
                   },
                   {1044, 528},
                   {{1222, ui::Rect{744, 10, 280, 282}, true},
                    {1223, ui::Rect{752, 36, 264, 28}, true},
                    {1231, ui::Rect{752, 260, 264, 28}, true},
                    {1232, std::nullopt, false},
                    {1200, At(646, 10), true},
                    {1198, At(669, 50), true},
                    {1171, At(654, 440), true}}},
        LayoutCase{"ReviewChecklistOfEveryCheckFitsTheWindowsHeight",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     dlg.SetReviewLayout(false);
                     // The full list uses the ids 1223 to 1241, which is 19 lines. At 28 pixels
                     // they would end at 36 + 19 * 28 = 568, below the window's 528, so the height
                     // drops to 25: the last line starts at 36 + 18 * 25 = 486 and ends at 511.
                     dlg.ShowChecklist(Lines(app::kChecklistLines));
                   },
                   {1044, 528},
                   {{1222, ui::Rect{744, 10, 280, 505}, true},
                    {1223, ui::Rect{752, 36, 264, 25}, true},
                    {1241, ui::Rect{752, 486, 264, 25}, true}}},
        LayoutCase{"ReviewChecklistShorterThenGoneWithTheReview",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     dlg.SetReviewLayout(false);
                     dlg.ShowChecklist(Lines(app::kChecklistLines));
                     // Shows a shorter list over a longer one without leaving the review. The line
                     // that is no longer needed has to be hidden, or its old text would stay on
                     // screen.
                     dlg.ShowChecklist(Lines(app::kChecklistLines - 1));
                     EXPECT_FALSE(dlg.Item(1241).IsVisible()) << "the last line of the longer list";
                     EXPECT_TRUE(dlg.Item(1240).IsVisible());
                     EXPECT_EQ(dlg.ClientSize(), (ui::Size{1044, 528}));
                     // Leaving the review must take the checklist with it and give back the extra
                     // width, hence 754 in the expected size.
                     dlg.SetReviewLayout(true);
                   },
                   {754, 528},
                   {{1222, std::nullopt, false},
                    {1223, std::nullopt, false},
                    {1230, std::nullopt, false},
                    {1200, std::nullopt, false},
                    {kHome, std::nullopt, true}}},
        LayoutCase{"ReviewUnlockedThenLiveAgain",
                   {},
                   [](app::CKAPLOR09Dlg& dlg) {
                     dlg.SetReviewLayout(false);
                     EXPECT_EQ(dlg.m_ReviewMode, 1);
                     // Without the colour lock the control can be used; the case with
                     // ColorCorrectionLock set to 1 expects the same control visible but disabled.
                     EXPECT_TRUE(dlg.Item(1198).IsEnabled());
                     dlg.SetReviewLayout(true);
                     EXPECT_EQ(dlg.m_ReviewMode, 0);
                   },
                   {754, 528},
                   {{1200, std::nullopt, false},
                    {1198, std::nullopt, false},
                    {kHome, std::nullopt, true},
                    {1037, std::nullopt, true},
                    {1031, std::nullopt, true},
                    {kReady, std::nullopt, true},
                    {1207, std::nullopt, false}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Calls the rotation directly, without a layout step, and checks that the setting, the preview's
// rotation and its rectangle change together.
TEST_F(StationTest, VideoRotationMovesThePreviewWindow) {
  HealthyCamera();
  app::CKAPLOR09Dlg& dlg = Start();
  Tick();
  dlg.SetVideoRotation(1);
  EXPECT_EQ(dlg.m_Settings.RotationAngle, 1);
  EXPECT_EQ(dlg.Preview().Rotation(), 1);
  // The turned preview is 480 by 600, not the upright 624 by 468 with its sides swapped.
  EXPECT_EQ(dlg.Preview().Geometry(), (ui::Rect{0, 0, 480, 600}));
  // A value that is no known rotation is stored as 0, and the preview returns to its upright size.
  dlg.SetVideoRotation(7);
  EXPECT_EQ(dlg.m_Settings.RotationAngle, 0);
  EXPECT_EQ(dlg.Preview().Rotation(), 0);
  EXPECT_EQ(dlg.Preview().Geometry(), (ui::Rect{0, 0, 624, 468}));
}

}  // namespace
