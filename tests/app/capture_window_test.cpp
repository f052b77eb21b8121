// "&CAPTURE" through the main window on a fake camera: the file delivered,
// the review's controls, and a camera that sends no picture.
#include <QPushButton>
#include <QSlider>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/layout.h"
#include "tests/app/station_fixture.h"

namespace {

namespace fs = std::filesystem;
using station_test::StationTest;

class CaptureWindowTest : public StationTest {
 protected:
  // The process id in the folder name keeps test programs that run at the same time apart.
  // Clearing the folder first drops what an earlier run with the same id may have left, so a stale
  // badge.jpg cannot satisfy an exists check.
  void SetUp() override {
    StationTest::SetUp();
    dir_ = fs::temp_directory_path() / ("torvane_capture_window_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    StationTest::TearDown();
    fs::remove_all(dir_);
  }
  // Brings the window to a running live preview with known capture settings. The one queued frame
  // repeats, so the ticks and the later capture do not run out of pictures. Clearing events_ last
  // lets a test compare the whole list with what its own clicks caused.
  app::CKAPLOR09Dlg& StartLive(int previewCapture) {
    HealthyCamera(14);
    device_->QueueFrame(station_test::TestFrame(1));
    device_->SetRepeatLastFrame(true);
    app::CKAPLOR09Dlg& dlg = Start();
    dlg.Show();
    Tick();
    Tick();
    dlg.m_Settings.Capture_Type = 1;
    dlg.m_Settings.Save_File_Type = 0;
    dlg.m_Settings.JPG_File_Name = (dir_ / "badge.jpg").string();
    dlg.m_Settings.PreviewCapture = previewCapture;
    dlg.UpdateData(false);
    events_.clear();
    return dlg;
  }
  // Goes through Qt's own click(), which does nothing on a disabled button, so a capture also
  // shows that the control was enabled. The cast is unchecked: the id must belong to a
  // QPushButton.
  void Click(int id) { static_cast<QPushButton*>(dlg_->Item(id).Widget())->click(); }
  fs::path dir_;
};

// A file that cannot be opened gives an empty vector, which callers must check for.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a JPG's frame header.
std::pair<int, int> JpegSize(const std::vector<uint8_t>& b) {
  // Starts after the two-byte start marker and hops from segment to segment. A segment's length
  // counts its own two bytes but not the marker, hence the extra 2: a length of 16 at offset 2
  // leads to offset 20. Only a baseline header (0xC0) is read, height before width: bytes 01 D4 02
  // 70 give 624 by 468.
  for (size_t at = 2; at + 9 < b.size() && b[at] == 0xFF;) {
    if (b[at + 1] == 0xC0) return {b[at + 7] << 8 | b[at + 8], b[at + 5] << 8 | b[at + 6]};
    at += 2 + static_cast<size_t>(b[at + 2] << 8 | b[at + 3]);
  }
  return {0, 0};
}

TEST_F(CaptureWindowTest, CaptureWithoutReviewWritesThePictureAndGoesBackToLive) {
  app::CKAPLOR09Dlg& dlg = StartLive(0);
  Click(app::id::kCapture);
  const std::vector<uint8_t> file = Bytes(dir_ / "badge.jpg");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(JpegSize(file), std::make_pair(624, 468));
  // The streamed front() is evaluated only when the check fails, so an empty list is never read.
  EXPECT_TRUE(events_.empty()) << events_.front();
  EXPECT_EQ(dlg.m_PreviewRunning, 1);
  EXPECT_EQ(dlg.TimerInterval(1), 25);
  EXPECT_EQ(dlg.m_ReviewMode, 0);
}

TEST_F(CaptureWindowTest, ReviewShowsSaveAndDontSaveAndTheSlidersCorrect) {
  app::CKAPLOR09Dlg& dlg = StartLive(1);
  Click(app::id::kCapture);
  EXPECT_EQ(dlg.m_ReviewMode, 1);
  EXPECT_TRUE(dlg.Item(app::id::kSave).IsVisible());
  EXPECT_TRUE(dlg.Item(app::id::kDontSave).IsVisible());
  EXPECT_FALSE(dlg.Item(app::id::kCapture).IsVisible());
  EXPECT_FALSE(dlg.Item(app::id::kFlashOn).IsEnabled());
  // The two buttons share the 624 pixel width evenly, 312 each, and start at y 468, the height of
  // the captured picture.
  EXPECT_EQ(dlg.Item(app::id::kSave).Geometry(), (ui::Rect{0, 468, 312, 25}));
  EXPECT_EQ(dlg.Item(app::id::kDontSave).Geometry(), (ui::Rect{312, 468, 312, 25}));
  EXPECT_FALSE(fs::exists(dir_ / "badge.jpg"));

  // The operator drags the red slider to 20.
  static_cast<QSlider*>(dlg.Item(app::id::kRedSlider).Widget())->setValue(20);
  EXPECT_EQ(dlg.m_Settings.RedLiveCorrection, -20);
  EXPECT_EQ(dlg.Item(app::id::kRedValue).Text(), "-20");

  Click(app::id::kSave);
  EXPECT_TRUE(fs::exists(dir_ / "badge.jpg"));
  EXPECT_EQ(dlg.m_ReviewMode, 0);
  EXPECT_TRUE(dlg.Item(app::id::kCapture).IsVisible());
  EXPECT_FALSE(dlg.Item(app::id::kSave).IsVisible());
  EXPECT_EQ(dlg.m_PreviewRunning, 1);

  // Don't Save writes nothing.
  fs::remove(dir_ / "badge.jpg");
  // The file saved above had to go first, or the check after Don't Save would find it.
  Click(app::id::kCapture);
  Click(app::id::kDontSave);
  EXPECT_FALSE(fs::exists(dir_ / "badge.jpg"));
  EXPECT_EQ(dlg.m_ReviewMode, 0);
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CaptureWindowTest, NoPictureFromTheCameraSavesNothing) {
  StartLive(0);
  // Reads fail only from here on, so the preview has already come up normally.
  device_->FailReads();
  Click(app::id::kCapture);
  EXPECT_EQ(events_,
            std::vector<std::string>{"box No picture from the camera. Nothing was saved.|torvane-ptz"});
  EXPECT_FALSE(fs::exists(dir_ / "badge.jpg"));
  EXPECT_TRUE(dlg_->Item(app::id::kCapture).IsEnabled());
  EXPECT_EQ(dlg_->m_PreviewRunning, 1);
}

}  // namespace
