// Qt key codes to the virtual-key codes the station's handlers use.
#ifndef TORVANE_PLATFORM_UI_KEY_MAP_H
#define TORVANE_PLATFORM_UI_KEY_MAP_H

namespace ui {

// 0 for keys without a virtual-key code the station uses.
int VirtualKeyOf(int qtKey);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_KEY_MAP_H
