// How the subject is measured:
//
// 1. Guide lines: pixels of a guide's colour, and those up to three away
//    still tinted by one, are hidden: nothing below reads their colour, and
//    their brightness only where the tint is not right beside a guide.
// 2. The face: the largest 4-connected patch of skin-coloured pixels (warm,
//    not dark; hidden pixels join it so that a guide does not cut it in two).
// 3. The pupils: compact dark patches in it with eye white on both sides and
//    skin beyond. Their distance D sets the scale for where the rest lies.
//    Each pupil's centre is fitted to where its rows cross halfway to white,
//    or, when a guide hides most of its rows, taken midway between the top
//    and bottom of the eye white beside it.
// 4. Crown and chin: in each column near the middle, the edge where the hair
//    meets the backdrop (walking up from the forehead) and where the face
//    meets the darker neck or the backdrop (walking down from below the
//    mouth) is placed to a fraction of a pixel by how much of the two colours
//    each pixel across it holds. An upright ellipse centred between the
//    pupils, 1.7 D from its middle to its top or bottom as a head is, is
//    fitted to those edges for its apex row and width; columns whose edge a
//    guide hides or whose background is busy are left out, so the fit also
//    spans an edge hidden right at its apex.
#include "tests/support/subject_measure.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace testing_support {
namespace {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb operator-(const Rgb& a, const Rgb& b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
float Dot(const Rgb& a, const Rgb& b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
float Luma(const Rgb& p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

// A guide's own colour, or a pixel made mostly of it.
bool GuideColour(const Rgb& p) {
  return p.g - std::max(p.r, p.b) > 60 || (p.r - p.b > 150 && p.g > 90);
}
// Still tinted by a guide: greener than anything the subject or the
// backdrop shows, or with amber's red over blue.
bool GuideTint(const Rgb& p) { return p.g - std::max(p.r, p.b) > 8 || (p.r - p.b > 0.5f * p.r && p.r > 60); }

// Skin, lit or in shade: red over green over blue, warm but not saturated.
bool SkinHue(const Rgb& p) {
  const float warm = p.r - p.b;
  return p.r > p.g + 6 && p.g > p.b + 3 && warm > 0.12f * p.r && warm < 0.62f * p.r;
}
bool Skin(const Rgb& p) { return SkinHue(p) && Luma(p) > 90; }
// Dark brown: the hair and the brows.
bool HairColour(const Rgb& p, float skinLuma) {
  return Luma(p) < 0.6f * skinLuma && p.r > p.g && p.g >= p.b && p.r - p.b > 0.2f * p.r;
}

class Picture {
 public:
  explicit Picture(const PictureRef& ref)
      : w_(ref.width),
        h_(ref.height),
        px_(static_cast<size_t>(w_) * h_),
        hidden_(px_.size()),
        lumaHidden_(px_.size()) {
    for (int y = 0; y < h_; ++y) {
      const uint8_t* row = ref.pixels + static_cast<ptrdiff_t>(y) * ref.stride;
      for (int x = 0; x < w_; ++x) {
        const uint8_t* p = row + 3 * x;
        Rgb& c = px_[Index(x, y)];
        c = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
        if (ref.order == PixelOrder::kBgr) std::swap(c.r, c.b);
      }
    }
    // Guides, and pixels up to three away still tinted by one. A tint is
    // mostly in the colour (JPEG keeps colour coarser than brightness), so
    // brightness is only doubted in a tinted pixel touching a guide.
    std::vector<uint8_t> guide(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) guide[i] = GuideColour(px_[i]);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const bool tinted = GuideTint(px_[Index(x, y)]);
        const int reach = tinted ? 3 : 0, reach1 = tinted ? 1 : 0;
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy) {
          for (int dx = -reach; dx <= reach && !near; ++dx) {
            near = Inside(x + dx, y + dy) && guide[Index(x + dx, y + dy)];
          }
        }
        hidden_[Index(x, y)] = near;
        bool touching = guide[Index(x, y)] != 0;
        for (int dy = -reach1; dy <= reach1 && !touching; ++dy) {
          for (int dx = -reach1; dx <= reach1 && !touching; ++dx) {
            touching = Inside(x + dx, y + dy) && guide[Index(x + dx, y + dy)];
          }
        }
        lumaHidden_[Index(x, y)] = touching;
      }
    }
  }

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  const Rgb& At(int x, int y) const { return px_[Index(x, y)]; }
  float LumaAt(int x, int y) const { return Luma(At(x, y)); }
  // Hidden: a guide covers or tints the pixel; its colour says nothing.
  bool Hidden(int x, int y) const { return hidden_[Index(x, y)] != 0; }
  bool Seen(int x, int y) const { return Inside(x, y) && !Hidden(x, y); }
  // Its brightness, at least, is the picture's own.
  bool LumaSeen(int x, int y) const { return Inside(x, y) && !lumaHidden_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  int w_, h_;
  std::vector<Rgb> px_;
  std::vector<uint8_t> hidden_, lumaHidden_;
};

struct Blob {
  int count = 0;  // member pixels that are seen
  double sumX = 0, sumY = 0;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  float minLuma = 255;
  std::vector<float> lumas;
  double X() const { return sumX / count; }
  double Y() const { return sumY / count; }
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// 4-connected patches of pixels in [x0, x1] x [y0, y1] for which `member`
// holds; pixels `hidden` says are unseen join a patch when `throughHidden`,
// but are not counted.
std::vector<Blob> FindBlobs(const Picture& pic, int x0, int y0, int x1, int y1,
                            const std::function<bool(int, int)>& member,
                            const std::function<bool(int, int)>& hidden, bool throughHidden) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, pic.Width() - 1);
  y1 = std::min(y1, pic.Height() - 1);
  std::vector<Blob> blobs;
  if (x0 > x1 || y0 > y1) return blobs;
  const int w = x1 - x0 + 1;
  std::vector<uint8_t> visited(static_cast<size_t>(w) * (y1 - y0 + 1));
  auto joins = [&](int x, int y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    uint8_t& v = visited[static_cast<size_t>(y - y0) * w + (x - x0)];
    if (v) return false;
    if (hidden(x, y) ? !throughHidden : !member(x, y)) return false;
    v = 1;
    return true;
  };
  std::vector<std::pair<int, int>> stack;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (hidden(x, y) || !joins(x, y)) continue;
      Blob blob;
      stack.assign(1, {x, y});
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        if (!hidden(px, py)) {
          ++blob.count;
          blob.sumX += px;
          blob.sumY += py;
          blob.x0 = std::min(blob.x0, px);
          blob.x1 = std::max(blob.x1, px);
          blob.y0 = std::min(blob.y0, py);
          blob.y1 = std::max(blob.y1, py);
          const float l = pic.LumaAt(px, py);
          blob.minLuma = std::min(blob.minLuma, l);
          blob.lumas.push_back(l);
        }
        for (const auto& [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
          if (joins(nx, ny)) stack.emplace_back(nx, ny);
        }
      }
      if (blob.count > 0) blobs.push_back(std::move(blob));
    }
  }
  return blobs;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Solves a 3 x 3 system by elimination; nothing when it is singular.
std::optional<std::array<double, 3>> Solve3(std::array<std::array<double, 4>, 3> m) {
  for (int c = 0; c < 3; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 3; ++r) {
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    }
    if (std::fabs(m[pivot][c]) < 1e-12) return std::nullopt;
    std::swap(m[c], m[pivot]);
    for (int r = 0; r < 3; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = c; k < 4; ++k) m[r][k] -= f * m[c][k];
    }
  }
  return std::array<double, 3>{m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2]};
}

// Least squares of rows a . u = t with three unknowns u.
class LeastSquares3 {
 public:
  void Add(const std::array<double, 3>& a, double t) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m_[i][j] += a[i] * a[j];
      m_[i][3] += a[i] * t;
    }
  }
  // Levenberg's damping: the diagonal grown by a share of itself.
  void Damp(double lambda) {
    for (int i = 0; i < 3; ++i) m_[i][i] *= 1 + lambda;
  }
  std::optional<std::array<double, 3>> Solve() const { return Solve3(m_); }

 private:
  std::array<std::array<double, 4>, 3> m_{};
};

struct EdgePoint {
  double x, y;
};

// Where an upright ellipse centred on column cx, fitted to the points near
// its top (hair) or bottom (face), crosses that column: y = c + sign * b *
// (1 - sqrt(1 - (x - cx)^2 / a^2)), sign +1 for a top, -1 for a bottom, with
// the half-height b given and c and a fitted by damped Gauss-Newton from a
// parabola's guess, then again without points that miss it by more than a
// pixel (or three times the typical miss). Where the apex shows, the points
// there decide and b hardly matters; where a guide hides it, the shape
// carries the points on either side to it.
std::optional<double> ApexRow(std::vector<EdgePoint> points, double cx, double sign, double height) {
  auto depth = [](double x2, double a, double b) {
    return b * (1 - std::sqrt(std::max(0.0, 1 - x2 / (a * a))));
  };
  std::optional<double> apex;
  std::array<double, 3> p{};  // c, a, b
  for (int round = 0; round < 4; ++round) {
    if (points.size() < 6) return std::nullopt;
    double widest = 0;
    for (const EdgePoint& e : points) widest = std::max(widest, std::fabs(e.x - cx));
    if (round == 0) {
      // A parabola y = c + k x^2 for the start, a from its k.
      double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (const EdgePoint& e : points) {
        const double x2 = (e.x - cx) * (e.x - cx);
        n += 1, sx += x2, sy += e.y, sxx += x2 * x2, sxy += x2 * e.y;
      }
      const double k = (n * sxy - sx * sy) / (n * sxx - sx * sx);
      const double c = (sy - k * sx) / n;
      const double a = std::sqrt(std::max(height / (2 * std::max(std::fabs(k), 1e-6)), widest * widest * 1.2));
      p = {c, a, height};
    }
    double lambda = 1e-3;
    auto cost = [&](const std::array<double, 3>& q) {
      double sum = 0;
      for (const EdgePoint& e : points) {
        const double x2 = (e.x - cx) * (e.x - cx);
        if (x2 >= q[1] * q[1] || q[2] <= 0) return 1e300;
        const double r = e.y - (q[0] + sign * depth(x2, q[1], q[2]));
        sum += r * r;
      }
      return sum;
    };
    double current = cost(p);
    for (int it = 0; it < 60; ++it) {
      LeastSquares3 step;
      for (const EdgePoint& e : points) {
        const double x2 = (e.x - cx) * (e.x - cx);
        const double root = std::sqrt(std::max(1e-9, 1 - x2 / (p[1] * p[1])));
        const double r = e.y - (p[0] + sign * depth(x2, p[1], p[2]));
        // d/dc and d/da of the model; the height stays.
        step.Add({1, sign * (-p[2] * x2 / (p[1] * p[1] * p[1] * root)), 0}, r);
      }
      step.Damp(lambda);
      step.Add({0, 0, 1}, 0);
      const auto delta = step.Solve();
      if (!delta) break;
      const std::array<double, 3> next = {p[0] + (*delta)[0], p[1] + (*delta)[1], p[2] + (*delta)[2]};
      const double tried = cost(next);
      if (tried < current) {
        const bool settled = current - tried < 1e-9 * (1 + current);
        p = next;
        current = tried;
        lambda = std::max(lambda / 4, 1e-9);
        if (settled) break;
      } else {
        lambda *= 8;
        if (lambda > 1e9) break;
      }
    }
    apex = p[0];
    std::vector<double> misses;
    for (const EdgePoint& e : points) {
      const double x2 = (e.x - cx) * (e.x - cx);
      misses.push_back(std::fabs(e.y - (p[0] + sign * depth(x2, p[1], p[2]))));
    }
    const double limit = std::max(1.0, 3 * Median(misses));
    std::vector<EdgePoint> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      if (misses[i] <= limit) kept.push_back(points[i]);
    }
    if (kept.size() == points.size()) break;
    points = std::move(kept);
  }
  return apex;
}

// Along column x from row `start` (inside a region) in direction `step`
// (+1 down, -1 up), the edge where the region ends, placed by the share of
// the region's colour in each pixel across it. Nothing when the edge leaves
// the picture, a guide covers it, either side is not one even colour, or the
// two colours are too alike to tell apart.
std::optional<double> ColumnEdge(const Picture& pic, int x, int start, int step,
                                 const std::function<bool(const Rgb&)>& inside) {
  int y = start, outsideRun = 0, hiddenRun = 0, first = -1;
  while (outsideRun < 2) {
    y += step;
    if (!pic.Inside(x, y)) return std::nullopt;
    if (pic.Hidden(x, y)) {
      if (++hiddenRun > 8) return std::nullopt;
      continue;
    }
    hiddenRun = 0;
    if (inside(pic.At(x, y))) {
      outsideRun = 0;
    } else if (outsideRun++ == 0) {
      first = y;
    }
  }
  // The pixels across the edge must show; each side's colour is taken a
  // little further out, past a guide if one lies there.
  constexpr int kHalf = 3, kNear = 4, kFar = 12, kSamples = 3;
  for (int k = -kHalf; k <= kHalf; ++k) {
    if (!pic.Seen(x, first + k * step)) return std::nullopt;
  }
  auto mean = [&](int sign, bool wantInside) -> std::optional<Rgb> {
    std::vector<Rgb> samples;
    for (int k = kNear; k <= kFar && samples.size() < kSamples; ++k) {
      const int row = first + sign * k * step;
      if (!pic.Inside(x, row)) return std::nullopt;
      if (pic.Hidden(x, row)) continue;
      if (inside(pic.At(x, row)) != wantInside) return std::nullopt;
      samples.push_back(pic.At(x, row));
    }
    if (samples.size() < kSamples) return std::nullopt;
    Rgb m;
    for (const Rgb& p : samples) m = {m.r + p.r / kSamples, m.g + p.g / kSamples, m.b + p.b / kSamples};
    for (const Rgb& p : samples) {
      const Rgb d = p - m;
      if (std::max({std::fabs(d.r), std::fabs(d.g), std::fabs(d.b)}) > 24) return std::nullopt;
    }
    return m;
  };
  const auto in = mean(-1, true);
  const auto out = mean(1, false);
  if (!in || !out) return std::nullopt;
  const Rgb d = *in - *out;
  const float dd = Dot(d, d);
  if (dd < 30 * 30) return std::nullopt;
  double covered = 0;
  for (int k = -kHalf; k <= kHalf; ++k) {
    const Rgb q = pic.At(x, first + k * step) - *out;
    const float f = Dot(q, d) / dd;
    const Rgb off{q.r - f * d.r, q.g - f * d.g, q.b - f * d.b};
    if (Dot(off, off) > 28 * 28) return std::nullopt;  // neither colour nor a mix of them
    covered += std::clamp(f, 0.0f, 1.0f);
  }
  const double insideEnd = first - step * (kHalf + 0.5);
  return insideEnd + step * covered;
}

struct Pupil {
  double x = 0, y = 0;
  double radius = 0;
  float core = 0, white = 0;  // luma of the pupil's darkest pixel and of the eye white
};

// Eye white: bright and colourless (skin may be as bright, but is warm).
bool White(const Rgb& p, float floor) {
  return Luma(p) >= floor && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30;
}

// Eye white, then skin, within `reach` pixels of x along row y in direction
// dir, passing over a guide; the white's luma, or nothing.
std::optional<float> WhiteThenSkin(const Picture& pic, int x, int y, int dir, int reach, float skinLuma) {
  const float whiteFloor = skinLuma + 0.3f * (255 - skinLuma);
  std::optional<float> white;
  for (int k = 1; k <= reach; ++k) {
    const int px = x + dir * k;
    if (!pic.Inside(px, y)) return std::nullopt;
    if (pic.Hidden(px, y)) continue;
    const Rgb& p = pic.At(px, y);
    const float l = Luma(p);
    if (!white) {
      if (White(p, whiteFloor)) white = l;
    } else if (Skin(p)) {
      return white;
    } else if (l >= *white) {
      white = l;
    }
  }
  return std::nullopt;
}

// Refines a pupil patch: each row through the pupil crosses halfway from its
// darkest pixel to the white on either side; the crossings' midpoints give x,
// and a circle through the crossings gives y.
std::optional<Pupil> FitPupil(const Picture& pic, const Blob& blob, float white) {
  Pupil pupil;
  pupil.core = blob.minLuma;
  pupil.white = white;
  const int cx = static_cast<int>(std::lround(blob.X()));
  const int cy = static_cast<int>(std::lround(blob.Y()));
  const int reach = blob.Width() + 3;
  const float mid = (pupil.core + white) / 2;
  const float whiteFloor = white - 0.3f * (white - pupil.core);
  const float brightOnly = white - 0.15f * (white - pupil.core);  // where a tint hides the colour
  LeastSquares3 circle;
  std::vector<double> mids;
  int rows = 0;
  // A guide may have cut the patch short in height, but rarely in width.
  for (int y = cy - 2 * blob.Width() - 3; y <= cy + 2 * blob.Width() + 3; ++y) {
    int darkest = -1;
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!pic.LumaSeen(x, y)) continue;
      if (darkest < 0 || pic.LumaAt(x, y) < pic.LumaAt(darkest, y)) darkest = x;
    }
    if (darkest < 0 || pic.LumaAt(darkest, y) >= mid) continue;
    // Crossing toward dir; nothing if hidden or no white follows.
    auto crossing = [&](int dir) -> std::optional<double> {
      int x = darkest;
      for (;;) {
        if (!pic.LumaSeen(x + dir, y) || std::abs(x + dir - cx) > reach) return std::nullopt;
        if (pic.LumaAt(x + dir, y) >= mid) break;
        x += dir;
      }
      bool whiteFollows = false;
      for (int k = 1; k <= blob.Width() + 2 && !whiteFollows; ++k) {
        const int px = x + dir * k;
        whiteFollows = pic.LumaSeen(px, y) && (pic.Hidden(px, y) ? pic.LumaAt(px, y) >= brightOnly
                                                                  : White(pic.At(px, y), whiteFloor));
      }
      if (!whiteFollows) return std::nullopt;
      const float a = pic.LumaAt(x, y), b = pic.LumaAt(x + dir, y);
      return x + dir * (mid - a) / (b - a);
    };
    const auto left = crossing(-1);
    const auto right = crossing(1);
    if (!left || !right) continue;
    const double half = (*right - *left) / 2;
    mids.push_back((*left + *right) / 2);
    circle.Add({2.0 * (y - cy), 1, 0}, half * half + (y - cy) * (y - cy));
    pupil.radius = std::max(pupil.radius, half);
    ++rows;
  }
  if (mids.empty()) return std::nullopt;
  pupil.x = Median(mids);
  pupil.y = std::nan("");
  if (rows >= 3) {
    // The third unknown is unused; pin it so the system stays solvable.
    circle.Add({0, 0, 1}, 0);
    if (const auto u = circle.Solve()) pupil.y = cy + (*u)[0];
  }
  return pupil;
}

// The eye's centre row from the eye white beside the pupil: in columns
// between the pupil and the corners, midway between where the white ends
// above and below (halfway down to the socket's shade, a little darker than
// the face). NaN when too few columns show both ends.
double EyeWhiteMiddle(const Picture& pic, const Pupil& pupil, double radius, double rowGuess, float skinLuma) {
  const float white = pupil.white;
  const int y0 = static_cast<int>(std::lround(rowGuess));
  const double r = std::max(radius, 1.5);
  const int limit = static_cast<int>(2 * r + 3);
  std::vector<double> mids;
  for (int side : {-1, 1}) {
    for (int dx = static_cast<int>(std::ceil(1.25 * r + 1)); dx <= static_cast<int>(2.0 * r + 1.5); ++dx) {
      const int x = static_cast<int>(std::lround(pupil.x)) + side * dx;
      if (!pic.LumaSeen(x, y0) || pic.LumaAt(x, y0) < white - 0.4f * (white - pupil.core)) continue;
      float peak = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        if (pic.LumaSeen(x, y0 + dy)) peak = std::max(peak, pic.LumaAt(x, y0 + dy));
      }
      const float half = (peak + 0.85f * skinLuma) / 2;
      // Walks over a guide along the eye line, but the crossing itself must show.
      auto end = [&](int dir) -> std::optional<double> {
        int y = y0;
        for (;;) {
          const int next = y + dir;
          if (!pic.Inside(x, next) || std::abs(next - y0) > limit) return std::nullopt;
          if (pic.LumaSeen(x, next) && pic.LumaAt(x, next) < half) {
            if (!pic.LumaSeen(x, y)) return std::nullopt;
            const float a = pic.LumaAt(x, y), b = pic.LumaAt(x, next);
            return y + dir * (a - half) / (a - b);
          }
          y = next;
        }
      };
      const auto up = end(-1);
      const auto down = end(1);
      if (up && down) mids.push_back((*up + *down) / 2);
    }
  }
  if (mids.size() < 3) return std::nan("");
  return Median(mids);
}

}  // namespace

std::optional<SubjectMeasure> MeasureSubject(const PictureRef& ref) {
  if (ref.pixels == nullptr || ref.width < 16 || ref.height < 16 || std::abs(ref.stride) < 3 * ref.width) {
    return std::nullopt;
  }
  const Picture pic(ref);

  // The face: the largest patch of skin.
  auto skin = FindBlobs(
      pic, 0, 0, pic.Width() - 1, pic.Height() - 1, [&](int x, int y) { return Skin(pic.At(x, y)); },
      [&](int x, int y) { return pic.Hidden(x, y); }, true);
  if (skin.empty()) return std::nullopt;
  const Blob& face = *std::max_element(skin.begin(), skin.end(),
                                       [](const Blob& a, const Blob& b) { return a.count < b.count; });
  if (face.count < 400) return std::nullopt;
  std::vector<float> lumas = face.lumas;
  std::nth_element(lumas.begin(), lumas.begin() + static_cast<ptrdiff_t>(lumas.size() / 2), lumas.end());
  const float skinLuma = lumas[lumas.size() / 2];

  // Pupils: compact dark patches with eye white, then skin, on both sides.
  auto dark = FindBlobs(
      pic, face.x0, face.y0, face.x1, face.y1, [&](int x, int y) { return pic.LumaAt(x, y) < 0.55f * skinLuma; },
      [&](int x, int y) { return pic.Hidden(x, y); }, false);
  struct Candidate {
    const Blob* blob;
    float white;
  };
  std::vector<Candidate> candidates;
  for (const Blob& b : dark) {
    if (b.count < 3 || b.Width() > 3 * b.Height() + 2 || b.Height() > 3 * b.Width() + 2) continue;
    if (b.count < 0.4 * b.Width() * b.Height()) continue;
    const int y = static_cast<int>(std::lround(b.Y()));
    const int reach = 4 * b.Width() + 4;
    std::optional<float> left, right;
    for (int dy : {0, -1, 1}) {
      if (!left) left = WhiteThenSkin(pic, b.x0, y + dy, -1, reach, skinLuma);
      if (!right) right = WhiteThenSkin(pic, b.x1, y + dy, 1, reach, skinLuma);
    }
    if (left && right) candidates.push_back({&b, std::min(*left, *right)});
  }
  // The two that sit level and apart, alike in size.
  const Candidate* bestA = nullptr;
  const Candidate* bestB = nullptr;
  double bestScore = 1e9;
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      const Blob& a = *candidates[i].blob;
      const Blob& b = *candidates[j].blob;
      const double dx = std::fabs(a.X() - b.X()), dy = std::fabs(a.Y() - b.Y());
      if (dx < 3.0 * (a.Width() + b.Width()) / 2 || dy > 0.2 * dx) continue;
      const double sizes = std::fabs(std::log(static_cast<double>(a.Width()) / b.Width()));
      if (sizes > std::log(2.0)) continue;
      const double score = dy / dx + sizes;
      if (score < bestScore) {
        bestScore = score;
        bestA = &candidates[i];
        bestB = &candidates[j];
      }
    }
  }
  if (bestA == nullptr) return std::nullopt;
  if (bestA->blob->X() > bestB->blob->X()) std::swap(bestA, bestB);
  std::array<Pupil, 2> pupils;
  for (int i = 0; i < 2; ++i) {
    const Candidate& c = i == 0 ? *bestA : *bestB;
    const auto p = FitPupil(pic, *c.blob, c.white);
    if (!p) return std::nullopt;
    pupils[static_cast<size_t>(i)] = *p;
  }
  // Each eye's row from its pupil when enough of it shows, from its white
  // otherwise (a guide along the eye line hides the pupils' middle rows).
  for (int i = 0; i < 2; ++i) {
    Pupil& p = pupils[static_cast<size_t>(i)];
    if (std::isnan(p.y)) {
      const Blob& blob = *(i == 0 ? bestA : bestB)->blob;
      p.y = EyeWhiteMiddle(pic, p, std::max(p.radius, blob.Width() / 2.0), blob.Y(), skinLuma);
      if (std::isnan(p.y)) return std::nullopt;
    }
  }

  SubjectMeasure m;
  m.leftPupilX = pupils[0].x;
  m.leftPupilY = pupils[0].y;
  m.rightPupilX = pupils[1].x;
  m.rightPupilY = pupils[1].y;
  m.centreX = (pupils[0].x + pupils[1].x) / 2;
  m.eyeY = (pupils[0].y + pupils[1].y) / 2;
  const double d = pupils[1].x - pupils[0].x;
  if (d < 8) return std::nullopt;

  // Crown: walking up each column from the forehead into the hair and out of it.
  std::vector<EdgePoint> crown;
  const auto hair = [&](const Rgb& p) { return HairColour(p, skinLuma); };
  for (int x = static_cast<int>(std::ceil(m.centreX - 0.76 * d)); x <= m.centreX + 0.76 * d; ++x) {
    const int from = static_cast<int>(std::lround(m.eyeY - 0.72 * d));
    int y = from;
    while (y > from - 0.96 * d && pic.Inside(x, y) && !(pic.Seen(x, y) && hair(pic.At(x, y)))) --y;
    if (!pic.Seen(x, y) || !hair(pic.At(x, y))) continue;
    if (const auto edge = ColumnEdge(pic, x, y, -1, hair)) crown.push_back({static_cast<double>(x), *edge});
  }
  // Chin: walking down each column from below the mouth (beside it, from the
  // cheek) until the face gives way to the neck or the backdrop.
  std::vector<EdgePoint> chin;
  for (int x = static_cast<int>(std::ceil(m.centreX - 0.68 * d)); x <= m.centreX + 0.68 * d; ++x) {
    const bool belowMouth = std::fabs(x - m.centreX) < 0.4 * d;
    int y = static_cast<int>(std::lround(m.eyeY + (belowMouth ? 1.4 : 0.4) * d));
    const int last = y + static_cast<int>(0.12 * d) + 1;
    while (y <= last && pic.Inside(x, y) && !(pic.Seen(x, y) && Skin(pic.At(x, y)))) ++y;
    if (!pic.Seen(x, y) || !Skin(pic.At(x, y))) continue;
    std::vector<double> here;
    for (int k = 0; k < 5 && pic.Seen(x, y + k); ++k) here.push_back(pic.LumaAt(x, y + k));
    if (here.empty()) continue;
    const double lit = Median(here);
    const auto faceSkin = [&](const Rgb& p) { return SkinHue(p) && Luma(p) >= 0.78 * lit; };
    if (const auto edge = ColumnEdge(pic, x, y, 1, faceSkin)) chin.push_back({static_cast<double>(x), *edge});
  }
  // The hair's and the face's outlines are each about 1.36 pupil distances
  // from their middle to their top or bottom.
  const auto top = ApexRow(crown, m.centreX, 1, 1.36 * d);
  const auto bottom = ApexRow(chin, m.centreX, -1, 1.36 * d);
  if (!top || !bottom) return std::nullopt;
  m.crownY = *top;
  m.chinY = *bottom;
  // Side points can carry a fit past the picture's edge; that is not seeing it.
  if (m.crownY < 0 || m.chinY > pic.Height() - 1) return std::nullopt;
  if (!(m.crownY < m.eyeY && m.eyeY < m.chinY)) return std::nullopt;
  return m;
}

}  // namespace testing_support
