// A badge program's calls against the main window itself on a fake camera:
// every call gets its one reply, and none waits behind a box nobody is there
// to close.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/station_fixture.h"

namespace {

namespace fs = std::filesystem;
using station_test::StationTest;

// The window's events into the requests, as the bus service wires them.
class Wiring : public app::CKAPLOR09Dlg::Events {
 public:
  explicit Wiring(app::BadgeRequests& requests) : requests_(requests) {}
  void CaptureEnded(const capture::CaptureEnd& end) override { requests_.CaptureEnded(end); }
  void FramingEnded(framing::Outcome outcome) override { requests_.FramingEnded(outcome); }
  void ReadyEnded(const capture::ReadyEnd& end) override { requests_.ReadyEnded(end); }
  void Closing() override { requests_.Closing(); }

 private:
  app::BadgeRequests& requests_;
};

class BadgeDeskTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    dir_ = fs::temp_directory_path() / ("torvane_badge_desk_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (dlg_) dlg_->SetEvents(nullptr);
    wiring_.reset();
    requests_.reset();
    StationTest::TearDown();
    fs::remove_all(dir_);
  }
  // The window initialised and shown, photographs to JPG files, no review;
  // no frame tick yet.
  app::CKAPLOR09Dlg& StartStation() {
    HealthyCamera(14);
    device_->QueueFrame(station_test::TestFrame(1));
    device_->SetRepeatLastFrame(true);
    app::CKAPLOR09Dlg& dlg = Start();
    dlg.m_Settings.Capture_Type = 1;
    dlg.m_Settings.Save_File_Type = 0;
    dlg.m_Settings.JPG_File_Name = (dir_ / "desk.jpg").string();
    dlg.m_Settings.PreviewCapture = 0;
    dlg.UpdateData(false);
    dlg.Show();
    requests_ = std::make_unique<app::BadgeRequests>(dlg.Desk());
    wiring_ = std::make_unique<Wiring>(*requests_);
    dlg.SetEvents(wiring_.get());
    events_.clear();
    return dlg;
  }
  // The reply joins the operator's boxes in events_, so their order shows.
  app::ReplyTo Reply() {
    return [this](const app::BusReply& r) {
      events_.push_back("reply " + (r.error ? "Error." + r.error->name : (r.values.empty() ? "" : r.values[0])));
    };
  }

  fs::path dir_;
  std::unique_ptr<app::BadgeRequests> requests_;
  std::unique_ptr<Wiring> wiring_;
};

// The service is on the bus before the window's first frame tick: a call
// accepted then met no frame, and its answer waited behind "No picture from
// the camera" on a screen nobody watched.
TEST_F(BadgeDeskTest, ACallBeforeTheFirstPictureIsAnsweredAtOnce) {
  app::CKAPLOR09Dlg& dlg = StartStation();
  EXPECT_FALSE(dlg.Desk().Live());
  requests_->Capture("E-1042", Reply());
  requests_->Frame(Reply());
  EXPECT_EQ(events_, (std::vector<std::string>{"reply Error.NoCamera", "reply Error.NoCamera"}));
  EXPECT_FALSE(fs::exists(dir_ / "E-1042.jpg"));
  EXPECT_FALSE(dlg.Capture().Busy());

  // The first tick sets the preview up, the next one reads a picture: now it is taken.
  Tick();
  EXPECT_FALSE(dlg.Desk().Live()) << "live before any picture was read";
  Tick();
  ASSERT_TRUE(dlg.Desk().Live());
  events_.clear();
  requests_->Capture("E-1042", Reply());
  EXPECT_EQ(events_, std::vector<std::string>{"reply " + (dir_ / "E-1042.jpg").string()});
  EXPECT_TRUE(fs::exists(dir_ / "E-1042.jpg"));
}

// The camera pulled while "When ready" waits for a subject: the call ends
// with NoCamera as a photograph does, not NotReady blaming a face the
// camera never showed.
TEST_F(BadgeDeskTest, ACameraLostDuringTheWaitEndsItWithNoCamera) {
  app::CKAPLOR09Dlg& dlg = StartStation();
  Tick();
  Tick();
  ASSERT_TRUE(dlg.Desk().Live());
  events_.clear();
  requests_->CaptureWhenReady("E-1042", 20000, Reply());
  ASSERT_TRUE(events_.empty()) << events_.front();
  ASSERT_TRUE(dlg.Desk().CaptureBusy()) << "the wait did not start";
  device_->FailReads(-1);
  for (int ms = 0; ms < 3000 && events_.empty(); ms += 25) TickAfter(25);
  EXPECT_TRUE(dlg.Preview().NoPicture());
  EXPECT_EQ(events_, std::vector<std::string>{"reply Error.NoCamera"});
  EXPECT_FALSE(dlg.Desk().CaptureBusy());
  EXPECT_FALSE(fs::exists(dir_ / "E-1042.jpg"));
}

}  // namespace
