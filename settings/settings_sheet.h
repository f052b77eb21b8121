// CMyPropSheet: the administrator's modeless sheet "Adjust" beside the main
// window. It only assembles pages; each opening builds fresh ones, and
// closing the window deletes them.
#ifndef TORVANE_SETTINGS_SETTINGS_SHEET_H
#define TORVANE_SETTINGS_SETTINGS_SHEET_H

#include "platform/text.h"
#include "platform/ui/property_sheet.h"

namespace settings {

class CMyPropSheet : public ui::PropertySheet {
 public:
  CMyPropSheet() : ui::PropertySheet(QT_TRANSLATE_NOOP("PropertySheet", "Adjust")) {}
};

// Where the sheet (width `sheetWidth`) goes beside a main window whose left
// and top edges are `left` and `top`: to its left when there is room, else
// the main window moves right to make room and the sheet goes to x = 2.
struct SheetPlacement {
  int sheetX = 0;
  int sheetY = 0;
  bool moveMain = false;
  int mainX = 0;
};
SheetPlacement PlaceSheet(int left, int top, int sheetWidth);

}  // namespace settings

#endif  // TORVANE_SETTINGS_SETTINGS_SHEET_H
