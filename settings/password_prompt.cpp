/*
 * Asks for the administrator password and decides whether the caller may go on. PasswordGate runs
 * the prompt, CPass checks the entry when OK is pressed, and the outcome comes back through
 * Result.
 */
#include "settings/password_prompt.h"

#include <sodium.h>

#include "platform/ui/data_exchange.h"
#include "resources/resources.h"

namespace settings {
namespace {
constexpr int kPasswordField = 1128;

PasswordCheck RunPrompt(ui::Dialog* parent, const std::string& expected) {
  CPass prompt(parent, expected);
  // IDOK means that an entry was checked, not that it was right, so Result has the answer.
  return prompt.DoModal() == ui::IDOK ? prompt.Result() : PasswordCheck::kWrong;
}
}  // namespace

CPass::CPass(ui::Dialog* parent, std::string expected)
    : ui::Dialog(*resources::FindTemplate(resources::IDD_PASSWORD), parent),
      expected_(std::move(expected)) {}

CPass::~CPass() {
  sodium_memzero(entered_.data(), entered_.size());
  sodium_memzero(expected_.data(), expected_.size());
}

bool CPass::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  Item(kPasswordField).SetFocus();
  return false;
}

void CPass::DoDataExchange(ui::DataExchange& dx) { ui::DDX_Text(dx, kPasswordField, entered_); }

void CPass::OnOK() {
  // Copies the field into entered_ through DoDataExchange; without it the check would see the old
  // text.
  UpdateData(true);
  result_ = CheckPassword(expected_, entered_);
  // The wipe comes before clear, which would set the size to zero and leave nothing to wipe.
  sodium_memzero(entered_.data(), entered_.size());
  entered_.clear();
  Item(kPasswordField).SetText("");
  EndDialog(ui::IDOK);
}

bool CPass::OnMessage(const ui::Message& message) {
  if (message.msg == ui::Msg::kCommand && message.id == ui::IDOK) {
    OnOK();
    return true;
  }
  return false;
}

bool PasswordGate(ui::Dialog* parent, std::string& storedPassword, AskPassword ask) {
  if (!PasswordSet(storedPassword)) return true;
  const PasswordCheck result = (ask != nullptr ? ask : RunPrompt)(parent, storedPassword);
  if (result == PasswordCheck::kWrong) return false;
  if (result == PasswordCheck::kRightStoredInClear) {
    // The entry was right, so the plain text is known to be the password.
    if (std::optional<std::string> hash = HashPassword(storedPassword)) {
      // The record takes the hash after it has been stored, so a failed write leaves the plain
      // text in use, and the gate still opens.
      if (StorePasswordValue(*hash)) storedPassword = std::move(*hash);
    }
  }
  return true;
}

}  // namespace settings
