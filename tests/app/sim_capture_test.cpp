// "&CAPTURE" end to end on the simulated camera: the picture delivered to a
// JPG, a BMP or the clipboard is measured against the live frame the preview
// showed (crop, quarter turn, resolution), a flash picture against the
// interlaced frame it came from, and the review is photographed for people
// to look at.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/layout.h"
#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"

namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, int>>;

// Mean absolute difference per colour value between the delivered picture
// and the live frame cropped and turned the same way, both smoothed (see
// Smooth): the capture is another frame, with its own noise and JPEG, and is
// sharpened. Measured 0.8 to 1.0; a crop moved by kShift pixels, a mirrored
// picture or the other turn measured 3.9 and more.
constexpr double kMatch = 2.0;
constexpr double kMismatch = 3.0;
constexpr int kShift = 6;

// A bottom-up BGR bitmap (as the camera link writes frames) as top-down RGB.
QImage FromDib(const uint8_t* bits, int width, int height, int stride) {
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = bits + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride);
    uint8_t* out = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      out[3 * x] = in[3 * x + 2];
      out[3 * x + 1] = in[3 * x + 1];
      out[3 * x + 2] = in[3 * x];
    }
  }
  return image;
}

// Where a picture pixel lies in the 640 x 480 frame: the centred crop of the
// frame turned by `rotation` (1 clockwise, 2 counter-clockwise), optionally
// moved or mirrored, which are the wrong answers the comparison must reject.
struct Lookup {
  int rotation = 0;
  int width = 0;  // the crop
  int height = 0;
  int dx = 0;
  int dy = 0;
  bool mirrored = false;

  bool Source(int x, int y, int& fx, int& fy) const {
    if (mirrored) x = width - 1 - x;
    const bool turned = rotation != 0;
    const int tw = turned ? 480 : 640;
    const int th = turned ? 640 : 480;
    const int u = x + (tw - width) / 2 + dx;
    const int v = y + (th - height) / 2 + dy;
    if (u < 0 || v < 0 || u >= tw || v >= th) return false;
    switch (rotation) {
      case 1:  // the frame's top row becomes the right column
        fx = v;
        fy = 479 - u;
        break;
      case 2:
        fx = 639 - v;
        fy = u;
        break;
      default:
        fx = u;
        fy = v;
        break;
    }
    return true;
  }
};

// Pixel for pixel, for two pictures of the same size.
constexpr Lookup kOneToOne{0, 640, 480};

// A 5 x 5 box mean (edges repeated) as RGB: sensor noise, JPEG ringing and
// sharpening largely average out, the scene's shapes stay. Symmetric, so it
// gives the same whether taken before or after a turn or a mirroring.
// Plain loops over raw rows: the sanitizer build runs this unoptimised.
QImage Smooth(const QImage& image) {
  const QImage in = image.convertToFormat(QImage::Format_RGB888);
  const int w = in.width(), h = in.height();
  const auto row = static_cast<size_t>(w) * 3;
  // Running sums of five: across each row, then down the columns.
  std::vector<int> across(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = in.constScanLine(y);
    int* out = across.data() + static_cast<size_t>(y) * row;
    for (int c = 0; c < 3; ++c) {
      int sum = 3 * line[c] + line[3 + c] + line[6 + c];
      for (int x = 0; x < w; ++x) {
        out[3 * x + c] = sum;
        const int enter = x + 3 < w ? x + 3 : w - 1;
        const int leave = x - 2 > 0 ? x - 2 : 0;
        sum += line[3 * enter + c] - line[3 * leave + c];
      }
    }
  }
  auto acrossRow = [&](int y) {
    return across.data() + static_cast<size_t>(y < 0 ? 0 : y >= h ? h - 1 : y) * row;
  };
  std::vector<int> sums(row, 0);
  int* sum = sums.data();
  for (int k = -2; k <= 2; ++k) {
    const int* r = acrossRow(k);
    for (size_t i = 0; i < row; ++i) sum[i] += r[i];
  }
  QImage smooth(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    uint8_t* out = smooth.scanLine(y);
    const int* enter = acrossRow(y + 3);
    const int* leave = acrossRow(y - 2);
    for (size_t i = 0; i < row; ++i) {
      out[i] = static_cast<uint8_t>((sum[i] + 12) / 25);
      sum[i] += enter[i] - leave[i];
    }
  }
  return smooth;
}

int GreySum(const uint8_t* rgb) { return rgb[0] + rgb[1] + rgb[2]; }

struct Difference {
  double mad = 0;  // mean absolute difference per colour value
  double ncc = 0;  // normalised cross-correlation of the grey levels
};

// On every `step`th pixel each way; smoothed pictures lose nothing by step 2.
Difference Compare(const QImage& picture, const QImage& frame, const Lookup& at, int step = 1) {
  const QImage p = picture.convertToFormat(QImage::Format_RGB888);
  const QImage f = frame.convertToFormat(QImage::Format_RGB888);
  const uint8_t* frameBits = f.constBits();
  const auto frameStride = static_cast<size_t>(f.bytesPerLine());
  double absolute = 0, n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int y = 0; y < p.height(); y += step) {
    const uint8_t* line = p.constScanLine(y);
    for (int x = 0; x < p.width(); x += step) {
      int fx = 0, fy = 0;
      if (!at.Source(x, y, fx, fy) || fx >= f.width() || fy >= f.height()) continue;
      const uint8_t* a = line + 3 * x;
      const uint8_t* b = frameBits + static_cast<size_t>(fy) * frameStride + 3 * static_cast<size_t>(fx);
      for (int c = 0; c < 3; ++c) absolute += std::abs(a[c] - b[c]);
      const double ga = GreySum(a), gb = GreySum(b);
      sa += ga;
      sb += gb;
      saa += ga * ga;
      sbb += gb * gb;
      sab += ga * gb;
      ++n;
    }
  }
  if (n == 0) return {1e9, -1};
  const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
  return {absolute / (3 * n), va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : -1};
}

// The wrong answers for a picture taken with `right`: moved each way,
// mirrored, and for a turned one turned the other way.
std::vector<std::pair<std::string, Lookup>> WrongLookups(const Lookup& right) {
  std::vector<std::pair<std::string, Lookup>> wrong;
  const struct {
    const char* name;
    int dx, dy;
  } moves[] = {{"moved right", kShift, 0}, {"moved left", -kShift, 0}, {"moved down", 0, kShift},
               {"moved up", 0, -kShift}};
  for (const auto& move : moves) {
    Lookup l = right;
    l.dx = move.dx;
    l.dy = move.dy;
    wrong.emplace_back(move.name, l);
  }
  Lookup mirrored = right;
  mirrored.mirrored = true;
  wrong.emplace_back("mirrored", mirrored);
  if (right.rotation != 0) {
    Lookup other = right;
    other.rotation = 3 - right.rotation;
    wrong.emplace_back("turned the other way", other);
  }
  return wrong;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

int Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }
int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                              static_cast<uint32_t>(b[at + 2]) << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}

// The JFIF segment's density unit and x and y densities; {-1, 0, 0} without one.
std::tuple<int, int, int> JfifDensity(const std::vector<uint8_t>& jpg) {
  for (size_t at = 2; at + 4 <= jpg.size() && jpg[at] == 0xFF && jpg[at + 1] != 0xDA;
       at += 2 + static_cast<size_t>(Be16(jpg, at + 2))) {
    if (jpg[at + 1] == 0xE0 && at + 18 <= jpg.size() && std::equal(jpg.begin() + static_cast<long>(at) + 4,
                                                                   jpg.begin() + static_cast<long>(at) + 9,
                                                                   "JFIF")) {
      return {jpg[at + 11], Be16(jpg, at + 12), Be16(jpg, at + 14)};
    }
  }
  return {-1, 0, 0};
}

enum class Output { kJpg, kBmp, kClipboard };

const char* OutputName(Output output) {
  switch (output) {
    case Output::kJpg: return "JPG";
    case Output::kBmp: return "BMP";
    case Output::kClipboard: break;
  }
  return "clipboard";
}

struct SetupCase {
  const char* name;
  int interfaceMode;
  int rotation;
  int cropWidth;
  int cropHeight;
  int dpiX;  // stored when not the default 96
  int dpiY;
  int32_t pelsPerMetreX;  // what a BMP carries
  int32_t pelsPerMetreY;
};

constexpr SetupCase kSetups[] = {
    {"Law Enforcement", 0, 0, 624, 468, 96, 96, 3782, 3782},
    {"Standard, uneven margins, 300 dpi", 1, 0, 600, 450, 300, 300, 11820, 11820},
    {"Law Enforcement turned clockwise", 0, 1, 480, 600, 96, 96, 3782, 3782},
    // The resolution stays the output's across and down, whatever the turn.
    {"Standard turned counter-clockwise, 300 x 200 dpi", 1, 2, 480, 600, 300, 200, 11820, 7880},
};

// Mean grey level (sum of the colours) of the picture, and the mean grey
// difference between neighbours across the frame's rows (down an unturned
// picture, across a turned one), where interlace stripes show.
std::pair<double, double> LevelAndStripes(const QImage& image, bool turned) {
  const QImage p = image.convertToFormat(QImage::Format_RGB888);
  double level = 0, stripes = 0, n = 0, pairs = 0;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const int g = GreySum(p.constScanLine(y) + 3 * x);
      level += g;
      ++n;
      const int nx = turned ? x + 1 : x;
      const int ny = turned ? y : y + 1;
      if (nx < p.width() && ny < p.height()) {
        stripes += std::abs(g - GreySum(p.constScanLine(ny) + 3 * nx));
        ++pairs;
      }
    }
  }
  return {level / n, stripes / pairs};
}

class SimCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    const std::string tag = std::to_string(getpid()) + "_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    registry_ = fs::temp_directory_path() / ("torvane_sim_capture_" + tag + ".reg");
    dir_ = fs::temp_directory_path() / ("torvane_sim_capture_" + tag);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view caption) {
      boxes_.push_back(std::string(text) + "|" + std::string(caption));
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([](int, int) {});
  }
  void TearDown() override {
    Stop();
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
    fs::remove_all(dir_);
  }

  // The station on a fresh simulated camera with these load-key values
  // stored, shown, its preview running.
  app::CKAPLOR09Dlg& Start(const Values& values) {
    Stop();
    {
      std::ofstream out(registry_);
      out << "Windows Registry Editor Version 5.00\r\n\r\n"
          << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
      for (const auto& [name, value] : values) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(value));
        out << '"' << name << "\"=dword:" << hex << "\r\n";
      }
    }
    platform::SetDeviceProvider(sim::MakeSimCameraProvider({}));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    for (int i = 0; i < 3; ++i) Tick();
    return *dlg_;
  }
  // Delivering at once, without review, with the flash off.
  app::CKAPLOR09Dlg& Start(const SetupCase& c) {
    Values values = {{"Interface", c.interfaceMode}, {"RotationAngle", c.rotation},
                     {"CropWidth", c.cropWidth},     {"CropHeight", c.cropHeight},
                     {"PreviewCapture", 0},          {"FlashCapture", 0}};
    if (c.dpiX != 96 || c.dpiY != 96) {
      values.insert(values.end(), {{"Horizontal_DPI", c.dpiX}, {"Vertical_DPI", c.dpiY}});
    }
    return Start(values);
  }
  // The next picture to `output`, a file under the fixed name badge.jpg
  // (badge.BMP for a BMP) in the test's folder; nothing there yet.
  void OutputTo(Output output) {
    dlg_->m_Settings.Capture_Type = output == Output::kJpg ? 1 : output == Output::kBmp ? 2 : 0;
    dlg_->m_Settings.Save_File_Type = 0;
    dlg_->m_Settings.JPG_File_Name = (dir_ / "badge.jpg").string();
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    QGuiApplication::clipboard()->clear();
  }
  void Stop() {
    // The camera link outlives the window: close it, or the next start finds
    // the previous camera still open.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    fs::remove(registry_);
    boxes_.clear();
  }
  void Tick() {
    ui::Message tick;
    tick.msg = ui::Msg::kTimer;
    tick.id = 1;
    dlg_->SendMessage(tick);
    clock_->Advance(25);
  }
  void Click(int id) { static_cast<QAbstractButton*>(dlg_->Item(id).Widget())->click(); }

  // The frame the preview holds now, top-down RGB.
  QImage Live() {
    const ui::DibSection& b = dlg_->Preview().Bitmap();
    return FromDib(b.Bits(), b.Header().biWidth, b.Header().biHeight, b.Stride());
  }
  // The frame the capture grabbed (both fields of a flash frame).
  QImage Grabbed() {
    const ui::BitmapInfoHeader& h = dlg_->m_FrameBitmapInfo;
    return FromDib(dlg_->m_FrameBits, h.biWidth, h.biHeight, h.biWidth * 3);
  }
  QImage BmpFile() {
    const std::vector<uint8_t> bmp = Bytes(dir_ / "badge.BMP");
    return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
  }

  // A capture without review to `output`, against the live frame the
  // preview shows (smoothed).
  void CheckLivePicture(const SetupCase& c, Output output, const QImage& smoothLive) {
    OutputTo(output);
    const Lookup right{c.rotation, c.cropWidth, c.cropHeight};
    Click(app::id::kCapture);
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(dlg_->m_PreviewRunning, 1);

    QImage picture;
    switch (output) {
      case Output::kJpg: {
        const std::vector<uint8_t> jpg = Bytes(dir_ / "badge.jpg");
        ASSERT_FALSE(jpg.empty()) << "no JPG written";
        EXPECT_EQ(JfifDensity(jpg), std::make_tuple(1, c.dpiX, c.dpiY));
        picture = QImage::fromData(jpg.data(), static_cast<int>(jpg.size()), "JPG");
        break;
      }
      case Output::kBmp: {
        const std::vector<uint8_t> bmp = Bytes(dir_ / "badge.BMP");
        ASSERT_GE(bmp.size(), 54u) << "no BMP written";
        EXPECT_EQ(Le32(bmp, 38), c.pelsPerMetreX);
        EXPECT_EQ(Le32(bmp, 42), c.pelsPerMetreY);
        picture = BmpFile();
        break;
      }
      case Output::kClipboard:
        picture = QGuiApplication::clipboard()->image();
        // A program pasting it gets the output's resolution too.
        EXPECT_EQ(picture.dotsPerMeterX(), c.pelsPerMetreX);
        EXPECT_EQ(picture.dotsPerMeterY(), c.pelsPerMetreY);
        break;
    }
    ASSERT_FALSE(picture.isNull()) << "nothing delivered";
    ASSERT_EQ(picture.size(), QSize(c.cropWidth, c.cropHeight));

    const QImage smoothPicture = Smooth(picture);
    const double match = Compare(smoothPicture, smoothLive, right, 2).mad;
    EXPECT_LT(match, kMatch);
    double closestWrong = 1e9;
    for (const auto& [name, lookup] : WrongLookups(right)) {
      const double mad = Compare(smoothPicture, smoothLive, lookup, 2).mad;
      EXPECT_GT(mad, kMismatch) << "the picture matches the live frame " << name << " as well";
      closestWrong = std::min(closestWrong, mad);
    }
    std::printf("[ measured ] %s, %s: difference %.2f, closest wrong answer %.2f\n", c.name,
                OutputName(output), match, closestWrong);
  }

  // A flash capture to a BMP: the lit field of the grabbed frame, without
  // its stripes, still the centre crop turned as the preview shows it.
  void CheckFlashPicture(const SetupCase& c, int shot, const QImage& smoothLive, bool& evenLit) {
    OutputTo(Output::kBmp);
    Click(app::id::kCapture);
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    const QImage picture = BmpFile();
    ASSERT_EQ(picture.size(), QSize(c.cropWidth, c.cropHeight));

    // The two fields of the grabbed frame over the picture's area.
    const Lookup right{c.rotation, c.cropWidth, c.cropHeight};
    const QImage frame = Grabbed();
    double field[2] = {0, 0}, count[2] = {0, 0};
    for (int y = 0; y < c.cropHeight; ++y) {
      for (int x = 0; x < c.cropWidth; ++x) {
        int fx = 0, fy = 0;
        ASSERT_TRUE(right.Source(x, y, fx, fy));
        field[fy % 2] += GreySum(frame.constScanLine(fy) + 3 * fx);
        ++count[fy % 2];
      }
    }
    const double even = field[0] / count[0], odd = field[1] / count[1];
    const double lit = std::max(even, odd), unlit = std::min(even, odd);
    ASSERT_GT(lit - unlit, 150) << "the grabbed frame has no dark field to tell apart";
    evenLit = even > odd;
    const double frameStripes = LevelAndStripes(frame, false).second;

    const auto [level, stripes] = LevelAndStripes(picture, c.rotation != 0);
    EXPECT_GT(level, unlit + 0.85 * (lit - unlit)) << "darker than the lit field";
    EXPECT_LT(stripes, 0.2 * frameStripes) << "interlace stripes";
    // Lit otherwise than the live frame, so compared by correlation: measured
    // 0.993 and more, the wrong answers 0.943 at most.
    const QImage smoothPicture = Smooth(picture);
    const double ncc = Compare(smoothPicture, smoothLive, right, 2).ncc;
    EXPECT_GT(ncc, 0.98);
    double closestWrong = -1;
    for (const auto& [name, lookup] : WrongLookups(right)) {
      const double wrong = Compare(smoothPicture, smoothLive, lookup, 2).ncc;
      EXPECT_LT(wrong, 0.96) << "the picture matches the live frame " << name << " as well";
      closestWrong = std::max(closestWrong, wrong);
    }
    std::printf(
        "[ measured ] %s, flash shot %d: lit field %.0f, unlit %.0f, picture %.0f; neighbour "
        "difference %.1f (frame %.1f); correlation with the live frame %.3f, wrong answers at "
        "most %.3f\n",
        c.name, shot, lit, unlit, level, stripes, frameStripes, ncc, closestWrong);
  }

  void Screenshot(const std::string& name) {
    const QImage image = dlg_->Widget()->grab().toImage();
    const QString folder = QString::fromUtf8(TORVANE_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + QString::fromStdString(name) + ".png"));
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

TEST_F(SimCaptureTest, LiveAndFlashPicturesAreTheCentreCropTurnedAsThePreviewShowsIt) {
  for (const SetupCase& c : kSetups) {
    SCOPED_TRACE(c.name);
    app::CKAPLOR09Dlg& dlg = Start(c);
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    ASSERT_EQ(dlg.m_Settings.CropWidth, c.cropWidth);
    ASSERT_EQ(dlg.m_Settings.CropHeight, c.cropHeight);
    // No tick runs between the captures, so the preview keeps showing this frame.
    const QImage live = Live();
    // The comparison's crop and turn are the ones the operator sees.
    const QImage shown = dlg.Preview().Widget()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(c.cropWidth, c.cropHeight));
    ASSERT_LT(Compare(shown, live, {c.rotation, c.cropWidth, c.cropHeight}).mad, 0.5)
        << "the test's turn is not the preview's";
    const QImage smoothLive = Smooth(live);
    for (const Output output : {Output::kJpg, Output::kBmp, Output::kClipboard}) {
      SCOPED_TRACE(OutputName(output));
      CheckLivePicture(c, output, smoothLive);
    }
    Click(app::id::kFlashOn);
    ASSERT_EQ(dlg.m_Settings.FlashCapture, 1);
    // The simulated flash lights the odd field, then the even one.
    bool evenLit[2] = {false, false};
    for (int shot = 0; shot < 2; ++shot) {
      SCOPED_TRACE("flash shot " + std::to_string(shot + 1));
      CheckFlashPicture(c, shot + 1, smoothLive, evenLit[shot]);
    }
    EXPECT_NE(evenLit[0], evenLit[1]) << "both shots lit the same field";
  }
}

TEST_F(SimCaptureTest, ReviewScreenshots) {
  for (const int lock : {0, 1}) {
    SCOPED_TRACE(lock ? "colour correction locked" : "colour correction unlocked");
    app::CKAPLOR09Dlg& dlg = Start(
        {{"Interface", 1}, {"CropWidth", 624}, {"CropHeight", 468}, {"PreviewCapture", 1},
         {"FlashCapture", 0}, {"ColorCorrectionLock", lock}});
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    OutputTo(Output::kJpg);
    const QImage live = Live();
    Click(app::id::kCapture);
    ASSERT_EQ(dlg.m_ReviewMode, 1);
    for (const int id : {app::id::kSave, app::id::kDontSave, app::id::kCorrectionGroup,
                         app::id::kRedSlider, app::id::kBlueSlider, app::id::kRedValue,
                         app::id::kBlueValue, app::id::kDefault}) {
      EXPECT_TRUE(dlg.Item(id).IsVisible()) << "control " << id;
    }
    EXPECT_FALSE(dlg.Item(app::id::kCapture).IsVisible());
    for (const int id : {app::id::kRedSlider, app::id::kBlueSlider, app::id::kDefault}) {
      EXPECT_EQ(dlg.Item(id).IsEnabled(), lock == 0) << "control " << id;
    }
    // The review shows the captured picture where the live one was.
    const QImage uncorrected = dlg.Preview().Widget()->grab().toImage();
    EXPECT_LT(Compare(Smooth(uncorrected), Smooth(live), {0, 624, 468}, 2).mad, kMatch);
    if (lock == 0) {
      // The operator takes some red out; the value box follows.
      static_cast<QAbstractSlider*>(dlg.Item(app::id::kRedSlider).Widget())->setValue(20);
      EXPECT_EQ(dlg.Item(app::id::kRedValue).Text(), "-20");
    }
    Screenshot(lock ? "review-locked" : "review-unlocked");

    const QImage reviewed = dlg.Preview().Widget()->grab().toImage();
    EXPECT_FALSE(fs::exists(dir_ / "badge.jpg"));
    Click(app::id::kSave);
    const std::vector<uint8_t> jpg = Bytes(dir_ / "badge.jpg");
    const QImage saved = QImage::fromData(jpg.data(), static_cast<int>(jpg.size()), "JPG");
    ASSERT_EQ(saved.size(), QSize(624, 468));
    EXPECT_LT(Compare(Smooth(saved), Smooth(reviewed), kOneToOne, 2).mad, kMatch)
        << "the saved picture is not the one reviewed";
    if (lock == 0) {
      EXPECT_GT(Compare(Smooth(saved), Smooth(uncorrected), kOneToOne, 2).mad, kMismatch)
          << "the correction did not reach the file";
    }
    EXPECT_EQ(dlg.m_ReviewMode, 0);
  }
}

}  // namespace
