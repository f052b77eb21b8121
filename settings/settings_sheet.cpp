/*
 * Places the sheet beside the main window: with width 400, left 500 gives x = 100, while left 300
 * moves the window to 402.
 */
#include "settings/settings_sheet.h"

namespace settings {

SheetPlacement PlaceSheet(int left, int top, int sheetWidth) {
  SheetPlacement p;
  p.sheetY = top;
  if (left - sheetWidth >= 0) {
    p.sheetX = left - sheetWidth;
  } else {
    p.moveMain = true;
    p.mainX = sheetWidth + 2;
    p.sheetX = 2;
  }
  return p;
}

}  // namespace settings
