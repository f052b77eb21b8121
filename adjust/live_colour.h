// The live colour settings sent to the camera: white balance mode, held
// gains and colour level.
#ifndef TORVANE_ADJUST_LIVE_COLOUR_H
#define TORVANE_ADJUST_LIVE_COLOUR_H

#include "settings/settings_store.h"

namespace adjust {

// Command 12, 200 ms; then with Auto White 0 command 7, 150 ms and the colour
// level; with Auto White 1 the held red gain (sent twice), the held blue gain
// and the colour level, each with its pauses; any other Auto White: nothing more.
void ApplyLiveColour(const settings::SettingsRecord& record);

}  // namespace adjust

#endif  // TORVANE_ADJUST_LIVE_COLOUR_H
