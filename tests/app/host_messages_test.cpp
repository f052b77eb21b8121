// The host messages as the main window handles them, on the traced fake camera.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_sender.h"
#include "camera/camera.h"
#include "platform/ipc/messages.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;

// A file that does not exist yet gives an empty string, so a search for the key simply finds
// nothing.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kSaveKey = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ]";

// The fixture is itself the window's HostSender, so what the window sends to a host lands in sent_
// instead of going to another process.
class HostMessagesTest : public StationTest, public app::HostSender {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    HealthyCamera();
    Start();
    dlg_->SetHostSender(*this);
  }
  // Notes whether the key was on disk at the moment of sending, which makes the order of save and
  // message visible as "saved" or "unsaved".
  void Send(uint64_t hostWindow, uint32_t message) override {
    const bool saved = ReadText(registry_).find(kSaveKey) != std::string::npos;
    sent_.push_back(std::to_string(hostWindow) + " " + std::to_string(message) +
                    (saved ? " saved" : " unsaved"));
  }
  // The message number travels in id and the host's handle in wParam. The call is handled before
  // it returns, so tests can check the window straight away.
  void Post(uint32_t number, intptr_t wParam = 0) {
    ui::Message m;
    m.msg = ui::Msg::kPrivate;
    m.id = static_cast<int>(number);
    m.wParam = wParam;
    EXPECT_TRUE(dlg_->SendMessage(m));
  }
  // Starts at -1, so a call that leaves the value alone is not mistaken for stopped (0) or running
  // (1).
  int Streaming() {
    int value = -1;
    uint32_t length = 0;
    CamGetProperty(PROP_STREAMING, &value, 4, &length);
    return value;
  }
  std::vector<std::string> sent_;
};

TEST_F(HostMessagesTest, HideThenShow) {
  dlg_->Show();
  Post(ipc::kMsgHide);
  EXPECT_FALSE(dlg_->IsShown());
  EXPECT_FALSE(dlg_->TimerActive(1));
  EXPECT_EQ(dlg_->m_PreviewRunning, 0);
  EXPECT_EQ(Streaming(), 0);
  EXPECT_NE(ReadText(registry_).find(kSaveKey), std::string::npos);
  EXPECT_FALSE(dlg_->Ended());
  Post(ipc::kMsgShow);
  EXPECT_TRUE(dlg_->IsShown());
  EXPECT_EQ(dlg_->TimerInterval(1), 25);
  EXPECT_EQ(dlg_->m_PreviewRunning, 1);
  EXPECT_EQ(Streaming(), 1);
}

TEST_F(HostMessagesTest, EveryHostMessageChoosesTheClipboard) {
  for (uint32_t number : {ipc::kMsgRegisterHost, ipc::kMsgShow, ipc::kMsgHide}) {
    SCOPED_TRACE(number);
    // Set back to 1 for each message, so the 0 below must come from this message and not from the
    // one before.
    dlg_->m_Settings.Capture_Type = 1;
    Post(number, 5);
    EXPECT_EQ(dlg_->m_Settings.Capture_Type, 0);
  }
}

TEST_F(HostMessagesTest, CloseTellsTheRegisteredHostOnceAfterTheSave) {
  Post(ipc::kMsgRegisterHost, 11);
  Post(ipc::kMsgRegisterHost, 12);  // a later registration replaces the handle
  ui::Message close;
  close.msg = ui::Msg::kClose;
  dlg_->SendMessage(close);
  // Comparing the whole list covers three things: one message, sent to 12 and not to 11, and sent
  // after the save.
  EXPECT_EQ(sent_, std::vector<std::string>{"12 " + std::to_string(ipc::kMsgStationClosed) + " saved"});
}

TEST_F(HostMessagesTest, NothingIsSentWithoutAHost) {
  dlg_->NotifyHost(ipc::kMsgPhotoDelivered);
  ui::Message close;
  close.msg = ui::Msg::kClose;
  dlg_->SendMessage(close);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(HostMessagesTest, PhotoDeliveredReachesTheHost) {
  Post(ipc::kMsgRegisterHost, 7);
  dlg_->NotifyHost(ipc::kMsgPhotoDelivered);
  ASSERT_EQ(sent_.size(), 1u);
  // rfind() with position 0 tests for a prefix. The saved or unsaved ending is left open, as this
  // message does not depend on it.
  EXPECT_EQ(sent_[0].rfind("7 " + std::to_string(ipc::kMsgPhotoDelivered), 0), 0u) << sent_[0];
}

}  // namespace
