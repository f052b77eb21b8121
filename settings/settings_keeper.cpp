/*
 * Saves a changed record, then copies it, since SaveSettings itself updates Left and Top.
 */
#include "settings/settings_keeper.h"

namespace settings {

bool SettingsKeeper::Changed() {
  if (record_ == written_) return false;
  SaveSettings(record_, window_);
  written_ = record_;
  return true;
}

}  // namespace settings
