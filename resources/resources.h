// The station's resources as data: dialog templates, the string table, the
// icon and the button bitmaps (drawn here pixel by pixel so they stay crisp
// at the sizes the buttons show them).
#ifndef TORVANE_RESOURCES_RESOURCES_H
#define TORVANE_RESOURCES_RESOURCES_H

#include <string_view>
#include <vector>

#include "platform/ui/dialog_template.h"

namespace resources {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_FLESH_TONES = 106;
inline constexpr int IDD_ADVANCED = 187;
inline constexpr int IDD_PASSWORD = 198;
inline constexpr int IDD_AUTO_POSITION = 201;
inline constexpr int IDD_CROP = 189;
inline constexpr int IDD_CAPTURE_TYPE = 202;
inline constexpr int IDD_ENTER_FILE_NAME = 203;
inline constexpr int IDD_FRAMING = 204;
inline constexpr int IDR_MAINFRAME = 128;  // the application icon

// Button bitmaps.
inline constexpr int IDB_IRIS = 142;
inline constexpr int IDB_LEFT = 144;
inline constexpr int IDB_RIGHT = 146;
inline constexpr int IDB_DOWN = 147;
inline constexpr int IDB_DARKER = 172;
inline constexpr int IDB_UP = 173;
inline constexpr int IDB_ZOOMIN = 181;
inline constexpr int IDB_ZOOMOUT = 183;

// A template by id; nullptr for an unknown one.
const ui::DialogTemplate* FindTemplate(int id);
// A string of the string table; empty for an unknown id.
std::string_view LoadString(int id);
// A bitmap or the icon by id; nullptr for an unknown one.
const ui::BitmapData* FindBitmap(int id);
// Every bitmap and the icon, in id order.
std::vector<const ui::BitmapData*> AllBitmaps();

}  // namespace resources

#endif  // TORVANE_RESOURCES_RESOURCES_H
