// Dialog templates as data: what the framework builds a dialog from.
//
// Positions and sizes are dialog units, converted to pixels as Windows does
// for an 8-point "MS Sans Serif" dialog (4 horizontal units per average
// character width of 6 pixels, 8 vertical units per character height of 13
// pixels), so a template gives the same pixels on every machine. Controls are
// listed in tab order; the first control of a radio group carries kGroup.
// No Qt here: resources/ holds the instances.
#ifndef TORVANE_PLATFORM_UI_DIALOG_TEMPLATE_H
#define TORVANE_PLATFORM_UI_DIALOG_TEMPLATE_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind {
  kPushButton,
  kDefPushButton,
  kRadioButton,  // automatic radio button
  kCheckBox,     // automatic check box
  kGroupBox,
  kStatic,
  kEdit,
  kTrackbar,
  kUpDown,
  kIcon,         // a static picture of an icon resource (text = resource id)
};

// Control styles, combinable.
enum ControlStyle : uint32_t {
  kNoStyle = 0,
  kHidden = 1u << 0,       // starts invisible
  kDisabled = 1u << 1,
  kGroup = 1u << 2,        // starts a group (radio groups, data exchange)
  kTabStop = 1u << 3,
  kBitmap = 1u << 4,       // button showing a bitmap instead of its text
  kReadOnly = 1u << 5,
  kPassword = 1u << 6,
  kMultiLine = 1u << 7,
  kBorder = 1u << 8,
  kSunken = 1u << 9,       // client edge
  kVertical = 1u << 10,    // trackbar
  kBothMarks = 1u << 11,   // trackbar thumb pointing both ways
  kNoTicks = 1u << 12,     // trackbar
  kStaticEdge = 1u << 13,
  kTransparent = 1u << 14, // transparent extended style
  kCenter = 1u << 15,      // centred text
  kAutoBuddy = 1u << 16,   // up-down: the previous control in tab order is its buddy
  kArrowKeys = 1u << 17,   // up-down: arrow keys step it
  kSetBuddyInt = 1u << 18, // up-down: shows its position in the buddy
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string_view text;
  int x, y, cx, cy;  // dialog units
  uint32_t style = kNoStyle;
  // What a screen reader calls the control, in English (translated in the
  // context "AccessibleName"), for a control whose text does not say it: a
  // bitmap button, a field or a slider without a label just before it.
  std::string_view accessibleName = {};
};

// Window styles of the dialog itself.
enum DialogStyle : uint32_t {
  kDialogNoStyle = 0,
  kSystemMenu = 1u << 0,
  kMinimizeBox = 1u << 1,
  kModalFrame = 1u << 2,
  kAppWindow = 1u << 3,  // shown in the task bar
};

struct DialogTemplate {
  int id;
  std::string_view caption;
  std::string_view fontName;
  int fontPoints;
  int cx, cy;  // dialog units
  uint32_t style;
  std::vector<ControlTemplate> controls;
};

// A bitmap kept as data: rows of characters, each a palette entry.
struct PaletteEntry {
  char key;
  uint32_t rgb;  // 0xRRGGBB; key ' ' is always the button face (transparent)
};
struct BitmapData {
  int id;
  int width, height;
  std::vector<std::string_view> rows;  // height rows of width characters
  std::vector<PaletteEntry> palette;
};

// Dialog units to pixels for the framework's fixed 8-point base units.
inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;
constexpr int DluToPixelsX(int units) { return (units * kBaseUnitX) / 4; }
constexpr int DluToPixelsY(int units) { return (units * kBaseUnitY) / 8; }

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_DIALOG_TEMPLATE_H
