// The frame timer's tick and the preview's paint.
#include <ostream>
#include <QImage>
#include <QWidget>
#include <cstring>

#include "app/display_window.h"
#include "camera/camera.h"
#include "platform/ui/dialog.h"
#include "resources/resources.h"
#include "tests/app/station_fixture.h"

namespace {

using station_test::StationTest;

// Two frames are queued before the station starts, and the request log is cleared last, so the
// tests count only what their own ticks cause.
class PreviewTickTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    HealthyCamera();
    device_->QueueFrame(station_test::TestFrame(1));
    device_->QueueFrame(station_test::TestFrame(2));
    Start();
    device_->ClearLog();
  }
  int Reads() const {
    int reads = 0;
    // The comparison adds 1 for a read request and 0 for any other kind.
    for (const auto& r : device_->Log()) reads += r.kind == testing_support::FakeRequest::kRead;
    return reads;
  }
};

// The first tick only builds what later ticks draw into. The camera is first read on the second
// tick, so tests that need a picture tick twice.
TEST_F(PreviewTickTest, FirstTickCreatesTheWindowAndBitmapsAndReadsNothing) {
  Tick();
  EXPECT_EQ(Reads(), 0);
  app::CKAPLOR09Dlg& dlg = *dlg_;
  ASSERT_NE(dlg.m_PreviewWnd, nullptr);
  EXPECT_EQ(dlg.m_PreviewWnd->Id(), 76);
  EXPECT_EQ(dlg.m_PreviewWnd->Text(), "ChildPreviewWindow");
  EXPECT_EQ(dlg.m_PreviewWnd->Geometry(), (ui::Rect{0, 0, 624, 468}));
  ASSERT_NE(dlg.Preview().Bits(), nullptr);
  const ui::BitmapInfoHeader& preview = dlg.Preview().Bitmap().Header();
  EXPECT_EQ(preview.biWidth, 640);
  EXPECT_EQ(preview.biHeight, 480);
  // An uncompressed bitmap may leave this size 0. The frame's own header below carries the real
  // one: 640 * 3 = 1920 bytes a row, times 480 rows, is 921600.
  EXPECT_EQ(preview.biSizeImage, 0u);
  ASSERT_NE(dlg.m_FrameBits, nullptr);
  EXPECT_EQ(dlg.m_FrameBitmapInfo.biSizeImage, 921600u);
  EXPECT_EQ(dlg.m_FrameBitmapInfo.biXPelsPerMeter, 3782);  // 96 dots per inch
  EXPECT_EQ(dlg.m_FrameBitmapInfo.biYPelsPerMeter, 3782);
  EXPECT_EQ(dlg.m_CreatePreviewPending, 0);
  EXPECT_EQ(dlg.m_PreviewRunning, 0);
  EXPECT_EQ(dlg.TimerInterval(1), 25);
}

TEST_F(PreviewTickTest, SecondTickReadsAFrameIntoThePreviewBitmap) {
  Tick();
  Tick();
  EXPECT_EQ(Reads(), 1);
  EXPECT_EQ(dlg_->m_PreviewRunning, 1);
  // The test frame is a gradient: not all one colour any more.
  const ui::DibSection& bitmap = dlg_->Preview().Bitmap();
  // Opposite corners of a gradient differ, while a bitmap still filled with one value would give
  // equal pixels.
  EXPECT_NE(bitmap.PixelAt(0, 0), bitmap.PixelAt(639, 479));
}

TEST_F(PreviewTickTest, TickKillsTheTimerBeforeItsWorkAndSetsItAfter) {
  Tick();
  std::vector<std::pair<int, size_t>> timerCalls;  // (ms, requests logged so far)
  // The hook notes the length of the camera's log at each call on timer 1, which puts timer calls
  // and camera requests in one order. It refers to a local vector, so the previous hook is put
  // back before the test ends.
  auto previous = ui::SetTimerTraceHook([&](int id, int ms) {
    if (id == 1) timerCalls.emplace_back(ms, device_->Log().size());
  });
  Tick();
  ui::SetTimerTraceHook(std::move(previous));
  ASSERT_EQ(timerCalls.size(), 2u);
  // -1 marks the kill. The 0 beside it says that no request had reached the camera by then,
  // neither in this tick nor in the first.
  EXPECT_EQ(timerCalls[0], (std::pair<int, size_t>{-1, 0}));
  EXPECT_EQ(timerCalls[1].first, 25);
  EXPECT_GT(timerCalls[1].second, 0u) << "re-armed before the frame was read";
}

TEST_F(PreviewTickTest, FailedReadKeepsTheOldPicture) {
  Tick();
  Tick();
  const ui::DibSection& bitmap = dlg_->Preview().Bitmap();
  // A copy of the bytes, since the next read would go into this same bitmap and a pointer would
  // compare it with itself.
  const std::vector<uint8_t> before(bitmap.Bits(), bitmap.Bits() + bitmap.SizeBytes());
  device_->FailReads(1);
  Tick();
  // The failed read is logged too: one from the second tick and one from the third. The timer must
  // be set again after the failure, or the preview would stop for good.
  EXPECT_EQ(Reads(), 2);
  EXPECT_EQ(std::memcmp(before.data(), bitmap.Bits(), before.size()), 0);
  EXPECT_EQ(dlg_->TimerInterval(1), 25);
}

TEST_F(PreviewTickTest, StopAndStartLive) {
  Tick();
  Tick();
  dlg_->StopLive();
  EXPECT_FALSE(dlg_->TimerActive(1));
  EXPECT_EQ(dlg_->m_PreviewRunning, 0);
  // Starts at neither 0 nor 1, so a call that leaves it untouched fails the check below.
  int streaming = -1;
  uint32_t length = 0;
  CamGetProperty(PROP_STREAMING, &streaming, 4, &length);
  EXPECT_EQ(streaming, 0);
  dlg_->StartLive();
  EXPECT_EQ(dlg_->TimerInterval(1), 25);
  EXPECT_EQ(dlg_->m_PreviewRunning, 1);
  CamGetProperty(PROP_STREAMING, &streaming, 4, &length);
  EXPECT_EQ(streaming, 1);
}

// ---- paint --------------------------------------------------------------------------

constexpr uint32_t kUnpainted = 0xFF00FF;

// A frame whose pixel (x, y) is red x mod 256, green y mod 256, blue x / 256 + 16 * (y / 256).
uint32_t FramePixel(int x, int y) {
  // Pixel (300, 260) has red 300 - 256 = 44, green 260 - 256 = 4 and blue 1 + 16 = 17. In a 640 by
  // 480 frame blue stays at or below 2 + 16 = 18, so each pixel has a colour of its own and none
  // equals kUnpainted.
  return (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
         static_cast<uint32_t>((x >> 8) + 16 * (y >> 8));
}

// Gives the window its running state and crop. The tests change the two fields directly, and the
// window asks for them through the pointer set in SetUp().
class FakeOwner : public app::CDisplayWindow::Owner {
 public:
  bool PreviewRunning() const override { return running; }
  ui::Rect PreviewCrop() const override { return crop; }
  bool running = true;
  ui::Rect crop;
};

struct PaintCase {
  const char* name;
  int rotation;
  ui::Rect crop;    // X0, Y0, W, H
  ui::Size window;
  // Frame pixel expected at window pixel (wx, wy); (-1, -1): nothing painted there.
  ui::Point (*source)(int wx, int wy);
};

// Test names show the case, not its bytes.
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PreviewPaintTest : public ::testing::TestWithParam<PaintCase> {
 protected:
  void SetUp() override {
    parent_.Create();
    window_.SetOwner(&owner_);
    ASSERT_TRUE(window_.CreatePreviewBitmap());
    uint8_t* bits = window_.Bits();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint32_t p = FramePixel(x, y);
        // The bitmap is stored bottom row first, 1920 bytes a row, each pixel as blue, green, red.
        // Frame row 0 therefore starts at 479 * 1920 = 919680 and row 479 at 0.
        uint8_t* px = bits + static_cast<size_t>(479 - y) * 1920 + x * 3;
        px[0] = p & 0xFF;
        px[1] = (p >> 8) & 0xFF;
        px[2] = (p >> 16) & 0xFF;
      }
    }
  }
  QImage Render() {
    QImage image(window_.Widget()->size(), QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    // The empty flags leave out the widget's background, which render() draws by default. Without
    // that the magenta would be covered even where the window paints nothing.
    window_.Widget()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
  }
  // Declared ahead of window_, as owner_ is, so both are destroyed after the window that refers to
  // them.
  ui::Dialog parent_{*resources::FindTemplate(resources::IDD_MAIN)};
  FakeOwner owner_;
  app::CDisplayWindow window_;
};

TEST_P(PreviewPaintTest, CropLandsWhereItShould) {
  const PaintCase& c = GetParam();
  owner_.crop = c.crop;
  window_.SetRotation(c.rotation);
  ASSERT_TRUE(window_.Create(parent_, "ChildPreviewWindow", 76, {0, 0, c.window.width, c.window.height}));
  const QImage image = Render();
  // Samples every seventh row and fifth column, and stops at the first mismatch so that one wrong
  // mapping does not report thousands of pixels.
  for (int wy = 0; wy < c.window.height; wy += 7) {
    for (int wx = 0; wx < c.window.width; wx += 5) {
      const ui::Point from = c.source(wx, wy);
      const uint32_t expected = from.x < 0 ? kUnpainted : FramePixel(from.x, from.y);
      // Drops the alpha byte, which FramePixel() does not set.
      const uint32_t got = image.pixel(wx, wy) & 0xFFFFFF;
      if (got != expected) {
        ADD_FAILURE() << "window (" << wx << ", " << wy << "): got " << std::hex << got
                      << ", expected " << expected;
        return;
      }
    }
  }
}

// In the turned cases the crop is given along the window's axes: its Y0 of 20 moves along the
// frame's x, and its height of 600 covers frame x 20 to 619. Clockwise, window (479, 0) shows
// frame (20 + 0, 479 - 479) = (20, 0). Counterclockwise, window (0, 599) shows (20 + 599 - 599,
// 0), the same pixel.
INSTANTIATE_TEST_SUITE_P(
    Rotations, PreviewPaintTest,
    ::testing::Values(
        PaintCase{"Unrotated", 0, {8, 6, 624, 468}, {624, 468},
                  [](int wx, int wy) { return ui::Point{8 + wx, 6 + wy}; }},
        // The crop's top-left lands at the window's top-right.
        PaintCase{"Clockwise", 1, {0, 20, 480, 600}, {480, 600},
                  [](int wx, int wy) { return ui::Point{20 + wy, 479 - wx}; }},
        // ... and at the bottom-left.
        PaintCase{"CounterClockwise", 2, {0, 20, 480, 600}, {480, 600},
                  [](int wx, int wy) { return ui::Point{20 + 599 - wy, wx}; }},
        PaintCase{"RotationOutOfRange", 3, {8, 6, 624, 468}, {624, 468},
                  [](int, int) { return ui::Point{-1, -1}; }}),
    [](const auto& param) { return std::string(param.param.name); });

// A plain test on the parameterised fixture: GetParam() must not be called here, as there is no
// parameter.
TEST_F(PreviewPaintTest, CornersOfTheRotatedCrop) {
  owner_.crop = {0, 20, 480, 600};
  window_.SetRotation(1);
  ASSERT_TRUE(window_.Create(parent_, "ChildPreviewWindow", 76, {0, 0, 480, 600}));
  QImage image = Render();
  EXPECT_EQ(image.pixel(479, 0) & 0xFFFFFF, FramePixel(20, 0));
  // The window is not created again: a new rotation takes effect at the next paint.
  window_.SetRotation(2);
  image = Render();
  EXPECT_EQ(image.pixel(0, 599) & 0xFFFFFF, FramePixel(20, 0));
}

TEST_F(PreviewPaintTest, NothingPaintedWhileStopped) {
  owner_.crop = {8, 6, 624, 468};
  // The crop is valid and the bitmap is filled, so only the stopped state can keep the window from
  // painting.
  owner_.running = false;
  ASSERT_TRUE(window_.Create(parent_, "ChildPreviewWindow", 76, {0, 0, 624, 468}));
  const QImage image = Render();
  for (int y = 0; y < image.height(); y += 9) {
    for (int x = 0; x < image.width(); x += 9) {
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, kUnpainted) << x << ", " << y;
    }
  }
}

}  // namespace
