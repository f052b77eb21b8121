// The settings written as soon as the administrator changes them, not only
// at the close: a crash or a power cut after an afternoon at the sheet loses
// nothing. A write happens only when the record differs from the one last
// written, so the sheet's every message costs a comparison, not a commit.
#ifndef TORVANE_SETTINGS_SETTINGS_KEEPER_H
#define TORVANE_SETTINGS_SETTINGS_KEEPER_H

#include "settings/settings_store.h"

namespace settings {

class SettingsKeeper {
 public:
  SettingsKeeper(SettingsRecord& record, SettingsWindow& window) : record_(record), window_(window) {}
  // The record as loaded or saved elsewhere: nothing to write yet.
  void Written() { written_ = record_; }
  // Saves (atomically, as at the close) when the record changed; whether it did.
  bool Changed();

 private:
  SettingsRecord& record_;
  SettingsWindow& window_;
  SettingsRecord written_;
};

}  // namespace settings

#endif  // TORVANE_SETTINGS_SETTINGS_KEEPER_H
