// CAboutDlg: the About box (template 100); nothing of its own beyond OK.
#ifndef TORVANE_APP_ABOUT_DIALOG_H
#define TORVANE_APP_ABOUT_DIALOG_H

#include "platform/ui/dialog.h"
#include "resources/resources.h"

namespace app {

class CAboutDlg : public ui::Dialog {
 public:
  explicit CAboutDlg(ui::Dialog* parent)
      : ui::Dialog(*resources::FindTemplate(resources::IDD_ABOUTBOX), parent) {}

 protected:
  bool OnMessage(const ui::Message& m) override {
    if (m.msg == ui::Msg::kCommand && m.id == ui::IDOK) {
      EndDialog(ui::IDOK);
      return true;
    }
    return false;
  }
};

}  // namespace app

#endif  // TORVANE_APP_ABOUT_DIALOG_H
