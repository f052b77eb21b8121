// The simulated camera pulled out and plugged back in under the running
// station: the frames stop, the preview is dimmed with its message (read
// from the painted pixels), the camera comes back with its settings sent
// again (read from the camera trace), and a capture delivers a new picture.
#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/layout.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "camera/camera_trace.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kUnplugMs = 5000;
constexpr int64_t kReplugMs = 9000;

struct Level {
  double mean = 0;    // mean grey level of the region
  int brightest = 0;  // its brightest pixel's grey level
};

Level Measure(const QImage& image, const QRect& region) {
  Level level;
  double sum = 0;
  int n = 0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const int grey = qGray(image.pixel(x, y));
      sum += grey;
      level.brightest = std::max(level.brightest, grey);
      ++n;
    }
  }
  level.mean = n > 0 ? sum / n : 0;
  return level;
}

struct TraceLine {
  long long ms = 0;
  std::string kind;
  int property = 0;
  int value = 0;
  int result = 0;
};

std::vector<TraceLine> ReadTrace(const fs::path& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    TraceLine line;
    words >> line.ms >> line.kind;
    if (line.kind == "frame") {
      words >> line.value >> line.result;
    } else {
      words >> line.property >> line.value >> line.result;
    }
    lines.push_back(line);
  }
  return lines;
}

class SimCameraLostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    const std::string tag = std::to_string(getpid());
    registry_ = fs::temp_directory_path() / ("torvane_sim_lost_" + tag + ".reg");
    dir_ = fs::temp_directory_path() / ("torvane_sim_lost_" + tag);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::remove(registry_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      boxes_.push_back(std::string(text) + "|" + std::string(caption));
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([this](int f, int ms) {
      boxes_.push_back("beep " + std::to_string(f) + " " + std::to_string(ms));
    });
    sim::SimCameraConfig config;
    config.faults.unplugAfterMs = kUnplugMs;
    config.faults.replugAfterMs = kReplugMs;
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    ASSERT_EQ(CamTraceOpen((dir_ / "trace").c_str()), 0);
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    dlg_->m_Settings.Capture_Type = 1;
    dlg_->m_Settings.Save_File_Type = 0;
    dlg_->m_Settings.PreviewCapture = 0;
    dlg_->m_Settings.FlashCapture = 0;
    dlg_->m_Settings.JPG_File_Name = (dir_ / "badge.jpg").string();
    dlg_->UpdateData(false);
  }
  void TearDown() override {
    dlg_.reset();
    CamClose();
    CamTraceClose();
    platform::SetDeviceProvider(nullptr);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
    fs::remove(registry_);
    if (!HasFailure()) fs::remove_all(dir_);
  }

  void Tick() {
    ui::Message tick;
    tick.msg = ui::Msg::kTimer;
    tick.id = 1;
    dlg_->SendMessage(tick);
    clock_->Advance(25);
  }
  // Ticks until the clock reads `ms` after the camera was made.
  void TickUntil(int64_t ms) {
    while (clock_->NowMs() < ms) Tick();
  }
  QImage Preview() { return dlg_->Preview().Widget()->grab().toImage(); }
  std::vector<uint8_t> Frame() const {
    const ui::DibSection& b = dlg_->Preview().Bitmap();
    return {b.Bits(), b.Bits() + static_cast<size_t>(b.Stride()) * 480};
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scopedClock_{clock_};
  fs::path registry_;
  fs::path dir_;
  std::vector<std::string> boxes_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

TEST_F(SimCameraLostTest, PulledOutAndPluggedBackTheStationShowsItAndCarriesOn) {
  TickUntil(kUnplugMs - 200);
  ASSERT_TRUE(boxes_.empty()) << boxes_.front();
  const QImage live = Preview();
  const QRect corner(0, 0, 120, 120);
  const QRect middle(0, live.height() / 2 - 20, live.width(), 40);
  const Level liveCorner = Measure(live, corner);
  ASSERT_GT(liveCorner.mean, 40) << "the scene's backdrop is not dark";

  // Pulled out: a second later the preview says so over the dimmed last frame.
  TickUntil(kUnplugMs + 900);
  EXPECT_FALSE(dlg_->Preview().NoPicture());
  const std::vector<uint8_t> frozen = Frame();
  TickUntil(kUnplugMs + 1100);
  ASSERT_TRUE(dlg_->Preview().NoPicture());
  const QImage lost = Preview();
  const Level lostCorner = Measure(lost, corner);
  EXPECT_LT(lostCorner.mean, liveCorner.mean * 0.5) << "dimmed";
  EXPECT_GT(lostCorner.mean, liveCorner.mean * 0.2) << "the last picture still shows through";
  EXPECT_GT(Measure(lost, middle).brightest, 240) << "white letters across the middle";
  EXPECT_TRUE(Frame() == frozen) << "the last picture is kept";
  {
    const QString folder = QString::fromUtf8(TORVANE_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(dlg_->Widget()->grab().toImage().save(folder + "/camera_lost.png"));
  }

  // Plugged back in at 9 s: the attempt after that (every two seconds from
  // the loss) brings the picture back.
  const long long backFrom = clock_->NowMs();
  TickUntil(kReplugMs + 4000);
  EXPECT_FALSE(dlg_->Preview().NoPicture());
  const Level backCorner = Measure(Preview(), corner);
  EXPECT_NEAR(backCorner.mean, liveCorner.mean, liveCorner.mean * 0.15);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();

  // The trace: reads failed while it was out, then the stream and the camera
  // settings were sent again and frames read.
  const std::vector<TraceLine> trace = ReadTrace(dir_ / "trace");
  auto sentAgain = [&](int property, int value) {
    return std::any_of(trace.begin(), trace.end(), [&](const TraceLine& l) {
      return l.ms >= kReplugMs && l.kind == "set" && l.property == property && l.value == value && l.result == 0;
    });
  };
  EXPECT_TRUE(sentAgain(PROP_STREAMING, 1));
  EXPECT_TRUE(sentAgain(PROP_QUALITY, 75));
  for (const int command : {137, 170, 157}) {  // ready check, auto focus, zoom restore
    EXPECT_TRUE(sentAgain(PROP_COMMAND, command)) << command;
  }
  const bool failedWhileOut = std::any_of(trace.begin(), trace.end(), [&](const TraceLine& l) {
    return l.kind == "frame" && l.ms > kUnplugMs && l.ms < kReplugMs && l.result != 0;
  });
  EXPECT_TRUE(failedWhileOut);
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const TraceLine& l) {
    return l.kind == "frame" && l.ms > backFrom && l.result == 0;
  }));

  // A capture now is of a new frame, not of the one frozen on the screen.
  static_cast<QAbstractButton*>(dlg_->Item(app::id::kCapture).Widget())->click();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  ASSERT_TRUE(fs::exists(dir_ / "badge.jpg"));
  const QImage picture(QString::fromStdString((dir_ / "badge.jpg").string()));
  EXPECT_EQ(picture.size(), QSize(dlg_->m_Settings.CropWidth, dlg_->m_Settings.CropHeight));
  const ui::BitmapInfoHeader& h = dlg_->m_FrameBitmapInfo;
  const std::vector<uint8_t> grabbed(dlg_->m_FrameBits, dlg_->m_FrameBits + h.biSizeImage);
  ASSERT_EQ(grabbed.size(), frozen.size());
  double difference = 0;
  for (size_t i = 0; i < grabbed.size(); ++i) difference += std::abs(grabbed[i] - frozen[i]);
  EXPECT_GT(difference / static_cast<double>(grabbed.size()), 0.5) << "a new frame, with its own noise";
}

}  // namespace
