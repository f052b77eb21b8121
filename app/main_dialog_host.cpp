// The main window's side of the window-message host: its registration, its
// show and hide, and the messages the host hears.
#include "app/main_dialog.h"
#include "platform/ipc/messages.h"
#include "ptz/zoom_position.h"

namespace app {

void CKAPLOR09Dlg::NotifyHost(uint32_t message) {
  if (m_HostWnd != 0) hostSender_->Send(m_HostWnd, message);
}

void CKAPLOR09Dlg::OnRegisterHost(const ui::Message& message) {
  m_HostWnd = static_cast<uint64_t>(message.wParam);
  m_Settings.Capture_Type = 0;
}

void CKAPLOR09Dlg::OnHostShow(const ui::Message&) {
  m_Settings.Capture_Type = 0;
  ShowForHost();
}

void CKAPLOR09Dlg::OnHostHide(const ui::Message&) {
  m_Settings.Capture_Type = 0;
  HideForHost();
}

void CKAPLOR09Dlg::ShowForHost() {
  StartLive();
  Show();
}

void CKAPLOR09Dlg::HideForHost() {
  StopLive();
  Hide();
  ptz::QueryZoomPosition(m_Settings);
  settings::SaveSettings(m_Settings, *this);
}

}  // namespace app
