// The quality checks' pass ranges from the settings record.
#ifndef TORVANE_QUALITY_QUALITY_SETTINGS_H
#define TORVANE_QUALITY_QUALITY_SETTINGS_H

#include "quality/quality.h"
#include "settings/settings_store.h"

namespace quality {

// The Framing* bands and the Quality* ranges, as the record holds them.
QualityRules QualityRulesFrom(const settings::SettingsRecord& record);
// The Framing* bands alone (the framing and its guide).
framing::FramingRules FramingRulesFrom(const settings::SettingsRecord& record);

}  // namespace quality

#endif  // TORVANE_QUALITY_QUALITY_SETTINGS_H
