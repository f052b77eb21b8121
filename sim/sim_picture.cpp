// The scene in front of the simulated camera and the sensor that sees it.
//
// The scene is a few flat-coloured shapes in world coordinates (controller
// units, y up): a backdrop of panels 400 units wide with lines, a dot grid
// every 100 units and coloured marks in every panel, and a head-and-shoulders
// subject at the origin with a red badge. Every shape is a span per world
// row, so a frame costs a few fills per row plus one pass per pixel for the
// palette, the lens's blur, sensor noise and the camera's sharpening.
//
// The subject has what a face finder looks for: brows, a nose with nostrils,
// eye sockets and the sides of the face in shade, and the neck in the chin's
// shadow. Shade is a material of its own (skin under less light), so it needs
// no per-pixel work and follows the exposure, flash and white balance as the
// lit skin does.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/sim_internal.h"

namespace sim::internal {
namespace {

// Reflectance of each material, red green blue.
constexpr double kReflectance[kMaterialCount][3] = {
    {0.42, 0.47, 0.55}, {0.35, 0.40, 0.48}, {0.10, 0.11, 0.13}, {0.85, 0.85, 0.80},
    {0.20, 0.60, 0.25}, {0.80, 0.72, 0.15}, {0.15, 0.30, 0.75}, {0.85, 0.45, 0.10},
    {0.50, 0.25, 0.60}, {0.15, 0.65, 0.70},
    {0.16, 0.19, 0.30}, {0.88, 0.88, 0.86}, {0.80, 0.58, 0.45}, {0.22, 0.15, 0.10},
    {0.92, 0.92, 0.90}, {0.06, 0.05, 0.05}, {0.62, 0.32, 0.32}, {0.92, 0.06, 0.06},
    // The skin turned from the light (0.86), in the eye sockets (0.82), on the
    // neck under the chin (0.64), the nose (0.92); the nostrils' shadow.
    {0.69, 0.50, 0.39}, {0.66, 0.48, 0.37}, {0.51, 0.37, 0.29}, {0.74, 0.53, 0.41},
    {0.28, 0.17, 0.14},
    // Inside an open mouth; glasses' frames; a lamp's reflection on a lens;
    // pupils that show red under the flash (dark otherwise, as kPupil).
    {0.10, 0.04, 0.04}, {0.12, 0.12, 0.13}, {1.00, 1.00, 1.00}, {0.06, 0.05, 0.05},
    // The lamp's reflection on the nose's tip: the light's colour, whatever
    // the skin's.
    {0.92, 0.92, 0.90},
};
constexpr double kRedPupilInFlash[3] = {0.80, 0.10, 0.08};

// The Monk skin tone scale's ten tones as a camera exposed for them shows
// them, 1 the lightest.
constexpr uint8_t kMonkTone[10][3] = {
    {246, 237, 228}, {243, 231, 219}, {247, 234, 208}, {234, 218, 186}, {215, 189, 150},
    {160, 126, 86},  {130, 92, 67},   {96, 65, 52},    {58, 49, 42},    {41, 36, 32},
};

// The reflectance of material m with the look's skin: the skin's own
// materials (lit, shade, nose, neck, lips, nostrils) keep their share of the
// lit skin's colour, and hair stays darker than the skin.
std::array<double, 3> ReflectanceOf(int m, const Look& look) {
  std::array<double, 3> r{kReflectance[m][0], kReflectance[m][1], kReflectance[m][2]};
  if (m == kRedPupil && look.flash) return {kRedPupilInFlash[0], kRedPupilInFlash[1], kRedPupilInFlash[2]};
  if (look.skin < 1 || look.skin > 10) return r;
  const bool skinBorne = m == kSkin || m == kSkinSide || m == kSocket || m == kNeck || m == kNose ||
                         m == kNostril || m == kMouth;
  for (int c = 0; c < 3; ++c) {
    const double tone = kMonkTone[look.skin - 1][c] / 255.0;
    if (skinBorne) r[c] = kReflectance[m][c] / kReflectance[kSkin][c] * tone;
    else if (m == kHair) r[c] = std::min(r[c], 0.45 * tone);
  }
  return r;
}

constexpr double kPanel = 400.0;
constexpr double kLineHalf = 2.0;
constexpr double kDotPitch = 100.0;
constexpr double kDotRadius = 5.0;
constexpr double kMarkHalf = 30.0;
// The red badge on the subject's chest, in world units.
constexpr double kBadgeX = -96.0, kBadgeY = -148.0, kBadgeRadius = 10.0;

inline uint8_t Clamp8(double v) {
  if (v <= 0) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(std::lround(v));
}
inline uint8_t Clamp8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

Material MarkFor(int64_t i, int64_t j) {
  const uint64_t h = Mix(static_cast<uint64_t>(i) * 0x9E3779B1u ^ static_cast<uint64_t>(j) << 32);
  return static_cast<Material>(kMark0 + h % 6);
}

// One picture row: world-to-pixel mapping and span fills.
class RowPainter {
 public:
  RowPainter(uint8_t* row, int width, double pan, double unitsPerPixel)
      : row_(row), width_(width), pan_(pan), u_(unitsPerPixel) {}

  // Pixels whose centres lie in [a, b) get the material.
  void Span(double a, double b, uint8_t material) const {
    const double half = width_ / 2.0 - 0.5;
    int x0 = static_cast<int>(std::ceil((a - pan_) / u_ + half));
    int x1 = static_cast<int>(std::ceil((b - pan_) / u_ + half));
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 < x1) std::memset(row_ + x0, material, static_cast<size_t>(x1 - x0));
  }
  void Ellipse(double wy, double cx, double cy, double a, double b, uint8_t material) const {
    const double d = (wy - cy) / b;
    if (d <= -1.0 || d >= 1.0) return;
    const double h = a * std::sqrt(1.0 - d * d);
    Span(cx - h, cx + h, material);
  }
  // Half the width of an ellipse at row wy; negative outside it.
  static double HalfWidth(double wy, double cy, double a, double b) {
    const double d = (wy - cy) / b;
    return d <= -1.0 || d >= 1.0 ? -1.0 : a * std::sqrt(1.0 - d * d);
  }
  void Rect(double wy, double x0, double x1, double y0, double y1, uint8_t material) const {
    if (wy >= y0 && wy < y1) Span(x0, x1, material);
  }
  double Left() const { return pan_ + (0.5 - width_ / 2.0) * u_; }
  double Right() const { return pan_ + (width_ / 2.0 + 0.5) * u_; }

 private:
  uint8_t* row_;
  int width_;
  double pan_, u_;
};

// The backdrop of one row.
void PaintRow(const RowPainter& p, double wy) {
  const double left = p.Left();
  const double right = p.Right();
  const int64_t firstPanel = static_cast<int64_t>(std::floor(left / kPanel));
  const int64_t lastPanel = static_cast<int64_t>(std::floor(right / kPanel));
  for (int64_t i = firstPanel; i <= lastPanel; ++i) {
    p.Span(i * kPanel, (i + 1) * kPanel, (i & 1) ? kPanelB : kPanelA);
  }
  const double nearestLine = std::round(wy / kPanel) * kPanel;
  if (std::fabs(wy - nearestLine) < kLineHalf) {
    p.Span(left - 1, right + 1, kLine);
  } else {
    for (int64_t i = firstPanel; i <= lastPanel + 1; ++i) {
      p.Span(i * kPanel - kLineHalf, i * kPanel + kLineHalf, kLine);
    }
    const double dotRow = std::round(wy / kDotPitch) * kDotPitch;
    const double dy = wy - dotRow;
    if (std::fabs(dy) < kDotRadius) {
      const double h = std::sqrt(kDotRadius * kDotRadius - dy * dy);
      const int64_t first = static_cast<int64_t>(std::floor(left / kDotPitch));
      const int64_t last = static_cast<int64_t>(std::ceil(right / kDotPitch));
      for (int64_t i = first; i <= last; ++i) p.Span(i * kDotPitch - h, i * kDotPitch + h, kDot);
    }
    const int64_t markRow = static_cast<int64_t>(std::floor(wy / kPanel));
    const double markY = markRow * kPanel + kPanel / 2;
    if (std::fabs(wy - markY) < kMarkHalf) {
      for (int64_t i = firstPanel; i <= lastPanel; ++i) {
        const double cx = i * kPanel + kPanel / 2;
        p.Span(cx - kMarkHalf, cx + kMarkHalf, MarkFor(i, markRow));
      }
    }
  }
}

// A subject whose middle stands at world x = dx, back to front: the body
// straight, then the head as drawn for this frame.
constexpr double kScale = kSubjectScale, kRaise = kSubjectRaise;
void PaintSubject(const RowPainter& p, double wy, double dx, bool badge, const std::vector<HeadShape>& head) {
  auto rect = [&](double x0, double x1, double y0, double y1, Material m) {
    p.Rect(wy, x0 * kScale + dx, x1 * kScale + dx, y0 * kScale + kRaise, y1 * kScale + kRaise, m);
  };
  p.Ellipse(wy, dx, -255 * kScale + kRaise, 250 * kScale, 130 * kScale, kJacket);
  rect(-250, 250, -100000, -255, kJacket);
  rect(-42, 42, -100000, -135, kShirt);
  rect(-38, 38, -150, -60, kNeck);
  double prevLeft = 0, prevRight = 0;
  bool prevHit = false;
  for (const HeadShape& s : head) {
    double left = 0, right = 0;
    bool hit = ShapeSpan(s, wy, &left, &right);
    if (s.withinPrevious) {
      // Unturned this is the half-width's minimum: the same spans to the bit.
      hit = hit && prevHit;
      if (hit) {
        left = std::max(left, prevLeft);
        right = std::min(right, prevRight);
      }
    }
    prevHit = hit;
    prevLeft = left;
    prevRight = right;
    if (!hit) continue;
    double holeLeft = 0, holeRight = 0;
    if (HoleSpan(s, wy, &holeLeft, &holeRight)) {
      p.Span(left, holeLeft, s.material);
      p.Span(holeRight, right, s.material);
    } else {
      p.Span(left, right, s.material);
    }
  }
  if (badge) {
    // Placed in design units as it always was, so that it lands on the same pixels.
    constexpr double x = kBadgeX / kScale, y = (kBadgeY - kRaise) / kScale, r = kBadgeRadius / kScale;
    p.Ellipse(wy, x * kScale + dx, y * kScale + kRaise, r * kScale, r * kScale, kBadge);
  }
}

// The second subject's middle, right of the first in the world (to the
// camera's right): both heads and the second's shoulders in a wide shot at
// zoom 0 (about 620 units across), the first still at the origin.
constexpr double kSecondSubjectX = 220.0;

// A side light from the world's left: full light up to x = -60, falling to
// 30 % at x = +60 across the subject's face, then staying there.
int SideLightGain(double wx) {
  return static_cast<int>(std::lround(256 * (1 - 0.7 * std::clamp((wx + 60) / 120, 0.0, 1.0))));
}

void PaintScene(const RowPainter& p, double wy, SimSubject subject, const std::vector<HeadShape>& head,
                const std::vector<HeadShape>& second) {
  PaintRow(p, wy);
  if (subject == SimSubject::kTwo) PaintSubject(p, wy, kSecondSubjectX, false, second);
  if (subject != SimSubject::kNone) PaintSubject(p, wy, 0, true, head);
}

// Across a row of chroma with the pairing of 4:2:2: the lens's [1 2 1]
// and then the pair's mean, 1 3 3 1 in eighths (not yet divided).
void PairBlur(const uint8_t* __restrict__ in, int w, uint16_t* __restrict__ out) {
  const int pairs = (w + 1) / 2;
  auto at = [&](int x) { return static_cast<int>(in[std::clamp(x, 0, w - 1)]); };
  if (pairs <= 2) {
    for (int i = 0; i < pairs; ++i) {
      out[i] = static_cast<uint16_t>(at(2 * i - 1) + 3 * (at(2 * i) + at(2 * i + 1)) + at(2 * i + 2));
    }
    return;
  }
  out[0] = static_cast<uint16_t>(at(-1) + 3 * (at(0) + at(1)) + at(2));
  const int inner = (w - 2) / 2;  // pairs whose four pixels all lie in the row
  for (int i = 1; i < inner; ++i) {
    const uint8_t* p = in + 2 * i - 1;
    out[i] = static_cast<uint16_t>(p[0] + 3 * (p[1] + p[2]) + p[3]);
  }
  for (int i = std::max(inner, 1); i < pairs; ++i) {
    out[i] = static_cast<uint16_t>(at(2 * i - 1) + 3 * (at(2 * i) + at(2 * i + 1)) + at(2 * i + 2));
  }
}

// The palette's values of picture row r (clamped to the frame), looked up
// once while r stays among the three rows in use; the slot holding them.
int CachedRow(SceneRenderer::RowCache& c, const uint8_t* materials, int w, int h, int r,
              std::vector<uint8_t>& cbRow, std::vector<uint8_t>& crRow) {
  r = std::clamp(r, 0, h - 1);
  const int slot = r % 3;
  if (c.row[slot] == r) return slot;
  c.row[slot] = r;
  const size_t pairs = static_cast<size_t>(w + 1) / 2;
  c.y[slot].resize(static_cast<size_t>(w));
  c.cb[slot].resize(pairs);
  c.cr[slot].resize(pairs);
  cbRow.resize(static_cast<size_t>(w));
  crRow.resize(static_cast<size_t>(w));
  const uint8_t* __restrict__ m = materials + static_cast<size_t>(r) * w;
  uint8_t* __restrict__ y = c.y[slot].data();
  uint8_t* __restrict__ cb = cbRow.data();
  uint8_t* __restrict__ cr = crRow.data();
  // One load per pixel: the three values of a material packed in a word.
  std::array<uint32_t, kMaterialCount> packed;
  const Palette& pal = *c.palette;
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = pal.y[i] | pal.cb[i] << 8 | pal.cr[i] << 16;
  for (int x = 0; x < w; ++x) {
    const uint32_t v = packed[m[x]];
    y[x] = static_cast<uint8_t>(v);
    cb[x] = static_cast<uint8_t>(v >> 8);
    cr[x] = static_cast<uint8_t>(v >> 16);
  }
  PairBlur(cb, w, c.cb[slot].data());
  PairBlur(cr, w, c.cr[slot].data());
  return slot;
}

}  // namespace

const std::array<uint8_t, 64> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

void YuvPlanes::Resize(int w, int h) {
  width = w;
  height = h;
  yStride = (w + 15) / 16 * 16;
  cStride = yStride / 2;
  paddedHeight = (h + 7) / 8 * 8;
  y.resize(static_cast<size_t>(yStride) * paddedHeight);
  cb.resize(static_cast<size_t>(cStride) * paddedHeight);
  cr.resize(static_cast<size_t>(cStride) * paddedHeight);
}

Palette MakePalette(const Look& look) {
  Palette palette;
  for (int m = 0; m < kMaterialCount; ++m) {
    double rgb[3];
    const std::array<double, 3> reflectance = ReflectanceOf(m, look);
    for (int c = 0; c < 3; ++c) {
      const uint8_t sensed =
          Clamp8(reflectance[c] * look.illuminant[c] * look.gain[c] * look.exposure * 255.0);
      rgb[c] = look.tone != nullptr ? look.tone[sensed] : sensed;
    }
    const double y = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    const double cb = -0.168736 * rgb[0] - 0.331264 * rgb[1] + 0.5 * rgb[2];
    const double cr = 0.5 * rgb[0] - 0.418688 * rgb[1] - 0.081312 * rgb[2];
    const double chroma = look.colourLevel / 72.0;
    palette.y[m] = Clamp8(128.0 + (y - 128.0) * look.contrast / 64.0 + (look.brightness - 124) / 2.0);
    palette.cb[m] = Clamp8(128.0 + cb * chroma);
    palette.cr[m] = Clamp8(128.0 + cr * chroma);
  }
  return palette;
}

SceneRenderer::SceneRenderer(uint64_t seed) : noise_(8192) {
  uint64_t state = seed;
  for (int8_t& n : noise_) {
    state = Mix(state);
    // Roughly bell-shaped, -3..3: a sensor's grain, small beside the quantization.
    n = static_cast<int8_t>(static_cast<int>(state & 3) + static_cast<int>((state >> 8) & 3) - 3);
  }
}

void SceneRenderer::PaintMaterials(const View& view, int w, int h) {
  materials_.resize(static_cast<size_t>(w) * h);
  head_ = DrawHead(view.look, view.eyes, 0);
  if (view.subject == SimSubject::kTwo) {
    SimLook second;
    second.skin = view.look.skin;
    secondHead_ = DrawHead(second, second.eyes, kSecondSubjectX);
  }
  const double halfW = w / 2.0 - 0.5;
  const double halfH = h / 2.0 - 0.5;
  light_.clear();
  lightAlongRows_ = view.mount != SimMount::kUpright;
  if (view.mount == SimMount::kUpright) {
    for (int y = 0; y < h; ++y) {
      const double wy = view.tilt + (halfH - y) * view.unitsPerPixelY;
      PaintScene(RowPainter(materials_.data() + static_cast<size_t>(y) * w, w, view.pan, view.unitsPerPixelX), wy,
                 view.subject, head_, secondHead_);
    }
    if (view.light == SimLight::kSide) {
      for (int x = 0; x < w; ++x) light_.push_back(SideLightGain(view.pan + (x - halfW) * view.unitsPerPixelX));
    }
    return;
  }
  // On its side a sensor column is a world row: paint those (world x rising
  // along them), then turn them into the frame's rows.
  const bool right = view.mount == SimMount::kRight;
  turned_.resize(static_cast<size_t>(w) * h);
  const double rowPan = right ? view.tilt : -view.tilt;
  for (int x = 0; x < w; ++x) {
    const double along = (x - halfW) * view.unitsPerPixelX;  // sensor right of centre
    const double wy = right ? -view.pan - along : view.pan + along;
    PaintScene(RowPainter(turned_.data() + static_cast<size_t>(x) * h, h, rowPan, view.unitsPerPixelY), wy,
               view.subject, head_, secondHead_);
  }
  if (view.light == SimLight::kSide) {
    // A frame row y holds the world row's pixel `along`; its world x follows.
    for (int y = 0; y < h; ++y) {
      const int along = right ? h - 1 - y : y;
      light_.push_back(SideLightGain(rowPan + (along - halfH) * view.unitsPerPixelY));
    }
  }
  // Sensor up is world right (kRight) or world left (kLeft). In blocks, to
  // keep both buffers' lines in the cache.
  constexpr int kBlock = 32;
  for (int y0 = 0; y0 < h; y0 += kBlock) {
    for (int x0 = 0; x0 < w; x0 += kBlock) {
      const int y1 = std::min(y0 + kBlock, h), x1 = std::min(x0 + kBlock, w);
      for (int y = y0; y < y1; ++y) {
        uint8_t* out = materials_.data() + static_cast<size_t>(y) * w;
        const size_t along = static_cast<size_t>(right ? h - 1 - y : y);
        for (int x = x0; x < x1; ++x) out[x] = turned_[static_cast<size_t>(x) * h + along];
      }
    }
  }
}

void SceneRenderer::Render(const View& view, const Palette& even, const Palette& odd, int sharpness,
                           uint64_t frameSeed, YuvPlanes* planes) {
  const int w = planes->width;
  const int h = planes->height;
  const int pairs = (w + 1) / 2;
  PaintMaterials(view, w, h);
  sums_.resize(static_cast<size_t>(w));
  luma_.resize(static_cast<size_t>(w));
  // The lens blurs the light before a field is exposed, so a row's
  // neighbours are seen through the row's own palette.
  const bool oneField = even.y == odd.y && even.cb == odd.cb && even.cr == odd.cr;
  cache_[0].palette = &even;
  cache_[1].palette = &odd;
  for (RowCache& c : cache_) c.row = {-1, -1, -1};
  // Codes 144..151 run from soft to crisp; 147 leaves edges alone.
  const int edge = (sharpness >= 144 && sharpness <= 151) ? sharpness - 147 : 0;
  uint64_t rowState = frameSeed;
  uint16_t* __restrict__ s = sums_.data();
  int* __restrict__ l = luma_.data();
  for (int y = 0; y < h; ++y) {
    RowCache& c = cache_[oneField ? 0 : (y & 1)];
    const int above = CachedRow(c, materials_.data(), w, h, y - 1, cbRow_, crRow_);
    const int at = CachedRow(c, materials_.data(), w, h, y, cbRow_, crRow_);
    const int below = CachedRow(c, materials_.data(), w, h, y + 1, cbRow_, crRow_);
    rowState = Mix(rowState);
    const int8_t* __restrict__ noise = noise_.data() + (rowState % (noise_.size() - static_cast<size_t>(w)));

    // Luma: the lens's [1 2 1] down and across (sixteenths), then the
    // sensor's grain and the camera's sharpening.
    {
      const uint8_t* __restrict__ a = c.y[above].data();
      const uint8_t* __restrict__ b = c.y[at].data();
      const uint8_t* __restrict__ d = c.y[below].data();
      for (int x = 0; x < w; ++x) s[x] = static_cast<uint16_t>(a[x] + 2 * b[x] + d[x]);
    }
    if (w == 1) {
      l[0] = ((4 * s[0] + 8) >> 4) + noise[0];
    } else {
      l[0] = ((3 * s[0] + s[1] + 8) >> 4) + noise[0];
      for (int x = 1; x < w - 1; ++x) l[x] = ((s[x - 1] + 2 * s[x] + s[x + 1] + 8) >> 4) + noise[x];
      l[w - 1] = ((s[w - 2] + 3 * s[w - 1] + 8) >> 4) + noise[w - 1];
    }
    if (!light_.empty()) {
      if (lightAlongRows_) {
        const int g = light_[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) l[x] = (l[x] * g + 128) >> 8;
      } else {
        for (int x = 0; x < w; ++x) l[x] = (l[x] * light_[static_cast<size_t>(x)] + 128) >> 8;
      }
    }
    uint8_t* __restrict__ yRow = planes->y.data() + static_cast<size_t>(y) * planes->yStride;
    if (edge != 0 && w > 2) {
      yRow[0] = Clamp8(l[0]);
      for (int x = 1; x < w - 1; ++x) {
        yRow[x] = Clamp8(l[x] + edge * (2 * l[x] - l[x - 1] - l[x + 1]) / 8);
      }
      yRow[w - 1] = Clamp8(l[w - 1]);
    } else {
      for (int x = 0; x < w; ++x) yRow[x] = Clamp8(l[x]);
    }
    for (int x = w; x < planes->yStride; ++x) yRow[x] = yRow[w - 1];

    // Chroma, already blurred across: the same blur down.
    auto down = [&](const std::array<std::vector<uint16_t>, 3>& rows, uint8_t* __restrict__ out) {
      const uint16_t* __restrict__ a = rows[above].data();
      const uint16_t* __restrict__ b = rows[at].data();
      const uint16_t* __restrict__ d = rows[below].data();
      for (int i = 0; i < pairs; ++i) out[i] = static_cast<uint8_t>((a[i] + 2 * b[i] + d[i] + 16) >> 5);
      if (!light_.empty()) {
        // Less light, less colour: the difference from grey shrinks with it.
        for (int i = 0; i < pairs; ++i) {
          const int g = light_[lightAlongRows_ ? static_cast<size_t>(y) : static_cast<size_t>(std::min(2 * i, w - 1))];
          out[i] = Clamp8(128 + ((out[i] - 128) * g) / 256);
        }
      }
      for (int i = pairs; i < planes->cStride; ++i) out[i] = out[pairs - 1];
    };
    down(c.cb, planes->cb.data() + static_cast<size_t>(y) * planes->cStride);
    down(c.cr, planes->cr.data() + static_cast<size_t>(y) * planes->cStride);
  }
  for (int y = h; y < planes->paddedHeight; ++y) {
    std::memcpy(planes->y.data() + static_cast<size_t>(y) * planes->yStride,
                planes->y.data() + static_cast<size_t>(h - 1) * planes->yStride,
                static_cast<size_t>(planes->yStride));
    std::memcpy(planes->cb.data() + static_cast<size_t>(y) * planes->cStride,
                planes->cb.data() + static_cast<size_t>(h - 1) * planes->cStride,
                static_cast<size_t>(planes->cStride));
    std::memcpy(planes->cr.data() + static_cast<size_t>(y) * planes->cStride,
                planes->cr.data() + static_cast<size_t>(h - 1) * planes->cStride,
                static_cast<size_t>(planes->cStride));
  }
}

void PackYuyv(const YuvPlanes& planes, std::vector<uint8_t>* out) {
  const int w = planes.width;
  out->resize(static_cast<size_t>(w) * planes.height * 2);
  uint8_t* d = out->data();
  for (int y = 0; y < planes.height; ++y) {
    const uint8_t* yr = planes.y.data() + static_cast<size_t>(y) * planes.yStride;
    const uint8_t* cb = planes.cb.data() + static_cast<size_t>(y) * planes.cStride;
    const uint8_t* cr = planes.cr.data() + static_cast<size_t>(y) * planes.cStride;
    for (int x = 0; x + 1 < w; x += 2) {
      *d++ = yr[x];
      *d++ = cb[x / 2];
      *d++ = yr[x + 1];
      *d++ = cr[x / 2];
    }
    if (w & 1) {  // a last lone pixel keeps its luma and blue difference
      *d++ = yr[w - 1];
      *d++ = cb[w / 2];
    }
  }
}

}  // namespace sim::internal
