// CPass: the password prompt in front of the settings sheet (template 198).
// OK compares the entry with the stored password; the close box and Escape
// refuse. The entry is wiped from memory once it has been checked.
#ifndef TORVANE_SETTINGS_PASSWORD_PROMPT_H
#define TORVANE_SETTINGS_PASSWORD_PROMPT_H

#include <string>

#include "platform/ui/dialog.h"
#include "settings/password.h"

namespace settings {

class CPass : public ui::Dialog {
 public:
  CPass(ui::Dialog* parent, std::string expected);
  ~CPass() override;

  // How the last OK went; kWrong until then.
  PasswordCheck Result() const { return result_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnOK() override;
  bool OnMessage(const ui::Message& message) override;

 private:
  std::string expected_;
  std::string entered_;
  PasswordCheck result_ = PasswordCheck::kWrong;
};

// The gate of "&Adjust": true when no password is set, or when the prompt
// (run by `ask`, which returns the prompt's outcome) accepted the entry. A
// right plain-text password is replaced by its hash in the record and the
// load key. Every call asks again.
using AskPassword = PasswordCheck (*)(ui::Dialog* parent, const std::string& expected);
bool PasswordGate(ui::Dialog* parent, std::string& storedPassword, AskPassword ask = nullptr);

}  // namespace settings

#endif  // TORVANE_SETTINGS_PASSWORD_PROMPT_H
