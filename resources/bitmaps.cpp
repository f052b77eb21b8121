// The button bitmaps and the application icon, drawn pixel by pixel.
// ' ' is the button face; the palettes keep to a few solid colours so the
// pictures read at a glance on a 22 x 24 button.
#include <algorithm>

#include "resources/resources.h"

namespace resources {
namespace {

using ui::BitmapData;

// Colours shared by the arrows and the two magnifiers. Letters have meaning only within one
// palette: 'y' is 0xF2C12E here but 0xD08A00 in kIris, and 'g' differs in kDarker and kIcon, so
// rows cannot be moved between bitmaps without checking their letters. The definition must stay
// above the bitmaps that use it, because objects at namespace scope in one file are initialised
// from top to bottom.
const std::vector<ui::PaletteEntry> kInk = {{'#', 0x202020}, {'o', 0x1F5FAF}, {'w', 0xFFFFFF},
                                            {'y', 0xF2C12E}, {'g', 0x707070}};

// The two numbers after the id repeat the size of the drawing, so they must change together with
// the rows, and each row must stay as long as the width. The head widens by two pixels a row, from
// 2 to 14 over seven rows, above a shaft six pixels wide; the last row is blank.
const BitmapData kUp{IDB_UP, 14, 14,
                     {"      ##      ",
                      "     ####     ",
                      "    ######    ",
                      "   ########   ",
                      "  ##########  ",
                      " ############ ",
                      "##############",
                      "    ######    ",
                      "    ######    ",
                      "    ######    ",
                      "    ######    ",
                      "    ######    ",
                      "    ######    ",
                      "              "},
                     kInk};

// This is kUp with its rows in reverse order, so the blank row comes first and the tip ends on the
// last row. Change the shape of both together, or the pair will no longer match.
const BitmapData kDown{IDB_DOWN, 14, 14,
                       {"              ",
                        "    ######    ",
                        "    ######    ",
                        "    ######    ",
                        "    ######    ",
                        "    ######    ",
                        "    ######    ",
                        "##############",
                        " ############ ",
                        "  ##########  ",
                        "   ########   ",
                        "    ######    ",
                        "     ####     ",
                        "      ##      "},
                       kInk};

// Drawn for itself rather than as kUp turned on its side. The height is even, so there is no
// middle row: the tip is two rows thick, rows seven and eight, and the lower half mirrors the
// upper. The tip touches the first column and the last column stays blank.
const BitmapData kLeft{IDB_LEFT, 14, 14,
                       {"      #       ",
                        "     ##       ",
                        "    ###       ",
                        "   ####       ",
                        "  ########### ",
                        " ############ ",
                        "############# ",
                        "############# ",
                        " ############ ",
                        "  ########### ",
                        "   ####       ",
                        "    ###       ",
                        "     ##       ",
                        "      #       "},
                       kInk};

// The mirror image of kLeft: a pixel in column x there, counted from 0, is in column 13 - x here.
// The single pixel of the first row moves from column 6 to column 7, and the blank column from the
// right edge to the left.
const BitmapData kRight{IDB_RIGHT, 14, 14,
                        {"       #      ",
                         "       ##     ",
                         "       ###    ",
                         "       ####   ",
                         " ###########  ",
                         " ############ ",
                         " #############",
                         " #############",
                         " ############ ",
                         " ###########  ",
                         "       ####   ",
                         "       ###    ",
                         "       ##     ",
                         "       #      "},
                        kInk};

// The lens is outlined in '#' and filled with 'w', so its inside is white rather than the button
// face, and the plus sign stands out in 'o'. The handle runs off to the lower right, and the last
// row is blank.
const BitmapData kZoomIn{IDB_ZOOMIN, 16, 16,
                         {"     #####      ",
                          "   ##wwwww##    ",
                          "  #wwwwwwwww#   ",
                          "  #wwwwowwww#   ",
                          " #wwwwwowwwww#  ",
                          " #wwwwwowwwww#  ",
                          " #wwooooooowww# ",
                          " #wwwwwowwwww#  ",
                          " #wwwwwowwwww#  ",
                          "  #wwwwowwww#   ",
                          "  #wwwwwwwww##  ",
                          "   ##wwwww####  ",
                          "     #####  ### ",
                          "             ###",
                          "              ##",
                          "                "},
                         kInk};

// The same magnifier as kZoomIn with the upright stroke of the plus painted over in 'w', which
// leaves the bar as a minus sign. Lens and handle are identical, so an edit to either belongs in
// both drawings.
const BitmapData kZoomOut{IDB_ZOOMOUT, 16, 16,
                          {"     #####      ",
                           "   ##wwwww##    ",
                           "  #wwwwwwwww#   ",
                           "  #wwwwwwwww#   ",
                           " #wwwwwwwwwww#  ",
                           " #wwwwwwwwwww#  ",
                           " #wwooooooowww# ",
                           " #wwwwwwwwwww#  ",
                           " #wwwwwwwwwww#  ",
                           "  #wwwwwwwww#   ",
                           "  #wwwwwwwww##  ",
                           "   ##wwwww####  ",
                           "     #####  ### ",
                           "             ###",
                           "              ##",
                           "                "},
                          kInk};

// Iris open: a bright sun.
const BitmapData kIris{IDB_IRIS, 14, 14,
                       {"      y       ",
                        "  y   y   y   ",
                        "   y     y    ",
                        "     yyy      ",
                        "    yyyyy     ",
                        "y  yyyyyyy  y ",
                        " y yyyyyyy y  ",
                        "   yyyyyyy    ",
                        "    yyyyy     ",
                        "     yyy      ",
                        "   y     y    ",
                        "  y   y   y   ",
                        "      y       ",
                        "              "},
                       {{'y', 0xD08A00}}};

// Darker: a disc half in shadow.
const BitmapData kDarker{IDB_DARKER, 14, 14,
                         {"              ",
                          "     ####     ",
                          "   ##gg###    ",
                          "  #gggg####   ",
                          "  #gggg####   ",
                          " #ggggg#####  ",
                          " #ggggg#####  ",
                          " #ggggg#####  ",
                          " #ggggg#####  ",
                          "  #gggg####   ",
                          "  #gggg####   ",
                          "   ##gg###    ",
                          "     ####     ",
                          "              "},
                         {{'#', 0x202020}, {'g', 0xB0B0B0}}};

// The application icon: a camera on a pan/tilt head.
const BitmapData kIcon{IDR_MAINFRAME, 32, 32,
                       {"                                ",
                        "                                ",
                        "                                ",
                        "                                ",
                        "       ##################       ",
                        "      #bbbbbbbbbbbbbbbbbb#      ",
                        "     #bbbbbbbbbbbbbbbbbbbb#     ",
                        "     #bbbbbb######bbbbbbbb#     ",
                        "     #bbbbb#gggggg#bbbbbbb#     ",
                        "     #bbbb#gwwggggg#bbbbbb#     ",
                        "     #bbbb#gwggggggg#bbbbb#     ",
                        "     #bbbb#ggggggggg#bbbbb#     ",
                        "     #bbbb#ggggggggg#bbbbb#     ",
                        "     #bbbb#ggggggggg#bbbbb#     ",
                        "     #bbbbb#ggggggg#bbbbbb#     ",
                        "     #bbbbbb#######bbbbbbb#     ",
                        "     #bbbbbbbbbbbbbbbbbbbb#     ",
                        "      #bbbbbbbbbbbbbbbbbb#      ",
                        "       ##################       ",
                        "             ######             ",
                        "             #ssss#             ",
                        "             #ssss#             ",
                        "           ##########           ",
                        "          #ssssssssss#          ",
                        "         ##############         ",
                        "         #ssssssssssss#         ",
                        "         ##############         ",
                        "                                ",
                        "                                ",
                        "                                ",
                        "                                ",
                        "                                "},
                       {{'#', 0x1A1A1A}, {'b', 0x2F6DB5}, {'g', 0x3A3A46}, {'w', 0xE8F0FF},
                        {'s', 0x9AA0A8}}};

// The one list both lookups below walk: a bitmap defined above but not entered here cannot be
// found through them. The order is free as long as ids are unique, since one function searches the
// whole list and the other sorts a copy. It holds addresses only, and the bitmaps themselves are
// built when this file's statics are initialised, so they must not be used from another file's
// static initialisers before that.
const BitmapData* const kAll[] = {&kIris, &kLeft, &kRight, &kDown, &kDarker, &kUp,
                                  &kZoomIn, &kZoomOut, &kIcon};

}  // namespace

// Compares ids one after another, which is enough for a list this short. An unknown id gives
// nullptr, so the caller must test the result. If two bitmaps had the same id, the one earlier in
// kAll would be returned. The pointer refers to a static object and must not be deleted.
const ui::BitmapData* FindBitmap(int id) {
  for (const BitmapData* b : kAll) {
    if (b->id == id) return b;
  }
  return nullptr;
}

// Each call returns a new vector, which the caller may change freely, but its elements point to
// the same static bitmaps FindBitmap returns.
std::vector<const ui::BitmapData*> AllBitmaps() {
  std::vector<const ui::BitmapData*> all(std::begin(kAll), std::end(kAll));
  // Sorting by id makes the result independent of the order in kAll. std::sort is not stable, so
  // bitmaps with equal ids would come out in no fixed order.
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->id < b->id; });
  return all;
}

}  // namespace resources
