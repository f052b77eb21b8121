// The quality checks' pass ranges from the settings record.
#ifndef TORVANE_FRAMING_QUALITY_SETTINGS_H
#define TORVANE_FRAMING_QUALITY_SETTINGS_H

#include "framing/quality.h"
#include "settings/settings_store.h"

namespace framing {

// The Framing* bands and the Quality* ranges, as the record holds them.
QualityRules QualityRulesFrom(const settings::SettingsRecord& record);

}  // namespace framing

#endif  // TORVANE_FRAMING_QUALITY_SETTINGS_H
