// Moves on the picture, end to end on the simulated camera: real mouse events
// on the preview, the station's move, the simulated motors and optics, and the
// painted preview. Where a scene point ends up is measured on the painted
// picture (its patch is found again by normalised cross-correlation), so the
// gain tables, the crop and click coordinates, the rotation and the optics are
// checked against each other rather than against a restated formula.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "ptz/controller.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"

namespace {

constexpr int kHalf = 16;         // patches are 33 x 33 pixels
constexpr int kSearch = 24;       // how far from where it should be a patch is looked for
constexpr double kTolerance = 3;  // pixels

// The painted preview in grey levels, smoothed (binomial 3 x 3) so that the
// JPEG ringing and the point-sampled edges, which differ from frame to frame
// with the scene's sub-pixel phase, weigh less than the shapes.
class Grey {
 public:
  // Plain loops over rows: this runs unoptimised under the sanitizers too.
  explicit Grey(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    w_ = rgb.width();
    h_ = rgb.height();
    const size_t size = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    const auto acrossStore = std::make_unique_for_overwrite<float[]>(size);
    const auto greyStore = std::make_unique_for_overwrite<float[]>(static_cast<size_t>(w_));
    store_ = std::make_unique_for_overwrite<float[]>(size);
    float* across = acrossStore.get();
    float* grey = greyStore.get();
    data_ = store_.get();
    for (int y = 0; y < h_; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < w_; ++x) grey[x] = static_cast<float>(qGray(line[x]));
      float* out = across + static_cast<ptrdiff_t>(y) * w_;
      out[0] = (3 * grey[0] + grey[1]) / 4;
      for (int x = 1; x < w_ - 1; ++x) out[x] = (grey[x - 1] + 2 * grey[x] + grey[x + 1]) / 4;
      out[w_ - 1] = (grey[w_ - 2] + 3 * grey[w_ - 1]) / 4;
    }
    auto row = [&](int y) { return across + static_cast<ptrdiff_t>(std::clamp(y, 0, h_ - 1)) * w_; };
    for (int y = 0; y < h_; ++y) {
      const float *up = row(y - 1), *mid = row(y), *down = row(y + 1);
      float* out = store_.get() + static_cast<ptrdiff_t>(y) * w_;
      for (int x = 0; x < w_; ++x) out[x] = (up[x] + 2 * mid[x] + down[x]) / 4;
    }
  }
  int Width() const { return w_; }
  int Height() const { return h_; }
  const float* Row(int y) const { return data_ + static_cast<ptrdiff_t>(y) * w_; }
  // Whether the patch around p lies wholly in the picture.
  bool Holds(QPoint p) const {
    return p.x() >= kHalf && p.y() >= kHalf && p.x() < w_ - kHalf && p.y() < h_ - kHalf;
  }

 private:
  int w_ = 0, h_ = 0;
  std::unique_ptr<float[]> store_;
  const float* data_ = nullptr;
};

// Normalised cross-correlation of a's patch at p with b's patch at q, on
// every other pixel (the pictures are smoothed); -1 when either is flat or not
// wholly in its picture.
double Ncc(const Grey& a, QPoint p, const Grey& b, QPoint q) {
  if (!a.Holds(p) || !b.Holds(q)) return -1;
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, n = 0;
  for (int dy = -kHalf; dy <= kHalf; dy += 2) {
    const float* ra = a.Row(p.y() + dy) + p.x();
    const float* rb = b.Row(q.y() + dy) + q.x();
    for (int dx = -kHalf; dx <= kHalf; dx += 2) {
      const double va = ra[dx];
      const double vb = rb[dx];
      sa += va;
      sb += vb;
      saa += va * va;
      sbb += vb * vb;
      sab += va * vb;
      ++n;
    }
  }
  const double va = saa - sa * sa / n;
  const double vb = sbb - sb * sb / n;
  if (va <= 1e-6 || vb <= 1e-6) return -1;
  return (sab - sa * sb / n) / std::sqrt(va * vb);
}

struct Match {
  double x = 0, y = 0;
  double score = -1;
};

// Where the patch of `before` at `from` best matches in `after`, looking within
// kSearch of `near` and leaving out positions within `exclude` of it (to find
// a look-alike): on every other position first, then around the best one,
// then to a fraction of a pixel by a parabola each way.
Match Locate(const Grey& before, QPoint from, const Grey& after, QPoint near, int exclude = -1) {
  Match best;
  QPoint at = near;
  auto consider = [&](QPoint q) {
    const QPoint d = q - near;
    if (std::max(std::abs(d.x()), std::abs(d.y())) <= exclude) return;
    const double s = Ncc(before, from, after, q);
    if (s > best.score) {
      best.score = s;
      at = q;
    }
  };
  for (int dy = -kSearch; dy <= kSearch; dy += 2) {
    for (int dx = -kSearch; dx <= kSearch; dx += 2) consider(near + QPoint(dx, dy));
  }
  const QPoint coarse = at;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) consider(coarse + QPoint(dx, dy));
  }
  auto offset = [&](QPoint step) {
    const double lo = Ncc(before, from, after, at - step);
    const double hi = Ncc(before, from, after, at + step);
    const double curve = lo - 2 * best.score + hi;
    return curve < 0 ? std::clamp(0.5 * (lo - hi) / curve, -0.5, 0.5) : 0.0;
  };
  best.x = at.x() + offset(QPoint(1, 0));
  best.y = at.y() + offset(QPoint(0, 1));
  return best;
}

// Corner strength of the patch at p: the smaller eigenvalue of its gradient
// structure tensor, so an edge alone (which slides along itself) scores low.
double Cornerness(const Grey& g, QPoint p) {
  double xx = 0, yy = 0, xy = 0;
  for (int y = p.y() - kHalf; y <= p.y() + kHalf; y += 2) {
    const float* above = g.Row(y - 1);
    const float* row = g.Row(y);
    const float* below = g.Row(y + 1);
    for (int x = p.x() - kHalf; x <= p.x() + kHalf; x += 2) {
      const double gx = row[x + 1] - row[x - 1];
      const double gy = below[x] - above[x];
      xx += gx * gx;
      yy += gy * gy;
      xy += gx * gy;
    }
  }
  const double mean = (xx + yy) / 2;
  return mean - std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
}

struct AimCase {
  const char* name;
  int model;
  int cameraType;
  int rotation;
};

constexpr AimCase kCases[] = {
    {"Mk2 unrotated", 13, 4, 0},
    {"Mk2 turned clockwise", 13, 4, 1},
    {"Mk2 turned counter-clockwise", 13, 4, 2},
    {"Mk3 unrotated", 14, 5, 0},
    {"Mk3 turned clockwise", 14, 5, 1},
    {"Mk3 turned counter-clockwise", 14, 5, 2},
};
// Per zoom: the corner of the picture toward which a point is double clicked,
// and the drag; between them every direction is used. Moves go in whole
// controller units, truncated: at zoom 9000 on a Mk3 one unit is almost 3
// pixels, so that drag is one whose truncation leaves room for the measuring.
struct ZoomStep {
  int zoom;
  QPoint side;
  QPoint drag;
};
const ZoomStep kZoomSteps[] = {
    {0, {1, -1}, {-170, 110}},
    {3000, {-1, 1}, {150, -120}},
    {9000, {-1, -1}, {150, 90}},
};

class SimAimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    registry_ = std::filesystem::temp_directory_path() /
                ("torvane_sim_aiming_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg");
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
  }

  // The station on a fresh simulated camera, the rotation stored beforehand,
  // shown with its preview running.
  app::CKAPLOR09Dlg& Start(const AimCase& c) {
    Stop();
    {
      std::ofstream out(registry_);
      out << "Windows Registry Editor Version 5.00\r\n\r\n"
          << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
          << "\"RotationAngle\"=dword:0000000" << c.rotation << "\r\n";
    }
    sim::SimCameraConfig config;
    config.modelCode = c.model;
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    Tick();  // makes the preview window
    return *dlg_;
  }
  void Stop() {
    // The camera link outlives the window: close it, or the next start finds
    // the previous camera still open.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    std::filesystem::remove(registry_);
    boxes_.clear();
  }
  void Tick() {
    ui::Message tick;
    tick.msg = ui::Msg::kTimer;
    tick.id = 1;
    dlg_->SendMessage(tick);
    clock_->Advance(25);
  }
  // Lets the motors finish, then reads fresh frames into the preview.
  void Settle() {
    clock_->Advance(3000);
    Tick();
  }
  int ZoomPosition() {
    ptz::SetArg(0);
    ptz::Command(155);
    int zoom = -1;
    ptz::ReadArg(zoom);
    return zoom;
  }
  // Zoom at `zoom`, pan and tilt at the middle (on the subject), settled.
  void Aim(int zoom) {
    ptz::SetArg(zoom);
    ptz::Command(157);
    ptz::SetArg(0);
    ptz::SetArg2(0);
    ptz::Command(160);
    Settle();
  }
  QWidget* Preview() { return dlg_->Preview().Widget(); }
  Grey Picture() { return Grey(Preview()->grab().toImage()); }

  void Mouse(QEvent::Type type, QPoint at) {
    QWidget* target = Preview();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  void DoubleClick(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at);
    Mouse(QEvent::MouseButtonDblClick, at);
    Mouse(QEvent::MouseButtonRelease, at);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from);
    Mouse(QEvent::MouseButtonRelease, to);
  }

  // Checks that the scene point under `from` in `before` is now within the
  // tolerance of `to` each way; the larger error in pixels.
  double Landed(const Grey& before, QPoint from, QPoint to) {
    const Match m = Locate(before, from, Picture(), to);
    EXPECT_GT(m.score, 0.85) << "the patch at (" << from.x() << ", " << from.y()
                             << ") is not near where it should be";
    const double error = std::max(std::abs(m.x - to.x()), std::abs(m.y - to.y()));
    EXPECT_LE(error, kTolerance) << "the point at (" << from.x() << ", " << from.y()
                                 << ") landed at (" << m.x << ", " << m.y << "), not at ("
                                 << to.x() << ", " << to.y() << ")";
    return error;
  }

  // The most corner-like point of `area` whose patch has no look-alike
  // nearby, so that finding it again is unambiguous.
  static std::optional<QPoint> PickPoint(const Grey& picture, QRect area) {
    const int margin = kHalf + 1;
    area &= QRect(0, 0, picture.Width(), picture.Height()).adjusted(margin, margin, -margin, -margin);
    std::vector<std::pair<double, QPoint>> candidates;
    for (int y = area.top(); y <= area.bottom(); y += 8) {
      for (int x = area.left(); x <= area.right(); x += 8) {
        candidates.emplace_back(Cornerness(picture, QPoint(x, y)), QPoint(x, y));
      }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<QPoint> tried;
    for (const auto& [strength, p] : candidates) {
      if (tried.size() == 16) break;
      // A neighbour of a point tried already is the same feature.
      if (std::any_of(tried.begin(), tried.end(),
                      [&](QPoint t) { return (t - p).manhattanLength() < 16; })) {
        continue;
      }
      tried.push_back(p);
      if (Locate(picture, p, picture, p, 8).score < 0.7) return p;
    }
    return std::nullopt;
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scopedClock_{clock_};
  std::filesystem::path registry_;
  std::vector<std::string> boxes_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

TEST_F(SimAimingTest, DoubleClickCentresThePointAndDragMovesItWithThePointer) {
  for (const AimCase& c : kCases) {
    SCOPED_TRACE(c.name);
    app::CKAPLOR09Dlg& dlg = Start(c);
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    ASSERT_EQ(dlg.m_CameraType, c.cameraType);
    double worstClick = 0, worstDrag = 0;
    for (const ZoomStep& step : kZoomSteps) {
      SCOPED_TRACE("zoom " + std::to_string(step.zoom));
      Aim(step.zoom);
      ASSERT_EQ(ZoomPosition(), step.zoom);
      const QPoint centre(Preview()->width() / 2, Preview()->height() / 2);
      {
        SCOPED_TRACE("double click");
        const Grey before = Picture();
        // At least 60 pixels out each way, toward the corner given or, where
        // that shows nothing distinctive, another.
        std::optional<QPoint> at;
        const QPoint s = step.side;
        for (const QPoint side : {s, QPoint(-s.x(), s.y()), QPoint(s.x(), -s.y()), -s}) {
          const QRect area = QRect(centre + 60 * side, centre + 1000 * side).normalized();
          if (!at) at = PickPoint(before, area);
        }
        ASSERT_TRUE(at) << "nothing distinctive to click on";
        DoubleClick(*at);
        Settle();
        worstClick = std::max(worstClick, Landed(before, *at, centre));
      }
      Aim(step.zoom);
      {
        SCOPED_TRACE("drag");
        const Grey before = Picture();
        // Anywhere its patch stays in the picture at both ends.
        const QRect inside =
            QRect(0, 0, before.Width(), before.Height()).adjusted(kHalf, kHalf, -kHalf, -kHalf);
        const std::optional<QPoint> from = PickPoint(before, inside & inside.translated(-step.drag));
        ASSERT_TRUE(from) << "nothing distinctive to drag";
        const QPoint to = *from + step.drag;
        Drag(*from, to);
        Settle();
        worstDrag = std::max(worstDrag, Landed(before, *from, to));
      }
    }
    std::printf("[ measured ] %s: worst error %.2f px after a double click, %.2f px after a drag\n",
                c.name, worstClick, worstDrag);
  }
}

}  // namespace
