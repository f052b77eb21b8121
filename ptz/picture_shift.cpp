#include "ptz/picture_shift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ptz/grey_picture.h"

namespace ptz {
namespace {

constexpr int kPatchSize = 96;
// Candidate patches lie on a 3 x 3 grid this far apart around the centre:
// the centre alone may be a plain wall or a cheek.
constexpr int kCandidateStep = 48;
// Full size, half and quarter: the quarter is searched everywhere, the others
// only refine, which keeps a wide search fast.
constexpr int kLevels = 3;
// Smallest eigenvalue of the patch's gradient structure tensor per pixel
// (grey levels squared). A patch below it has no texture, or edges in one
// direction only, which would leave the shift along them undetermined.
constexpr double kMinTexture = 4.0;
// A second match farther than half a patch from the best, scoring within
// this much of it, makes the best one a guess.
constexpr double kAmbiguityMargin = 0.02;
// The score of a placement that leaves the picture.
constexpr double kNoScore = -2.0;

struct Offset {
  int x = 0, y = 0;
  bool operator==(const Offset&) const = default;
};

struct Match {
  Offset at;
  double score = kNoScore;
};

double Texture(const GreyPicture& p, int x0, int y0, int size) {
  double xx = 0, xy = 0, yy = 0;
  for (int y = y0; y < y0 + size; ++y) {
    for (int x = x0; x < x0 + size; ++x) {
      const double gx = 0.5 * (p.At(x + 1, y) - p.At(x - 1, y));
      const double gy = 0.5 * (p.At(x, y + 1) - p.At(x, y - 1));
      xx += gx * gx;
      xy += gx * gy;
      yy += gy * gy;
    }
  }
  const double mean = 0.5 * (xx + yy);
  const double spread = std::sqrt(0.25 * (xx - yy) * (xx - yy) + xy * xy);
  return (mean - spread) / (static_cast<double>(size) * size);
}

// The patch at one pyramid level with its mean removed, so that a window's
// correlation needs only the window's own sums besides the product.
class Template {
 public:
  Template(const GreyPicture& p, int x0, int y0, int size)
      : x0_(x0), y0_(y0), size_(size), values_(static_cast<size_t>(size) * size) {
    double sum = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) sum += p.At(x0 + x, y0 + y);
    }
    const double mean = sum / static_cast<double>(values_.size());
    double squares = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double v = p.At(x0 + x, y0 + y) - mean;
        values_[static_cast<size_t>(y) * size + x] = v;
        squares += v * v;
      }
    }
    norm_ = std::sqrt(squares);
  }

  // Normalised cross-correlation with `image` where the patch lands when
  // moved by o.
  double Score(const GreyPicture& image, Offset o) const {
    const int x = x0_ + o.x, y = y0_ + o.y;
    if (x < 0 || y < 0 || x + size_ > image.width || y + size_ > image.height) return kNoScore;
    double sum = 0, squares = 0, product = 0;
    for (int r = 0; r < size_; ++r) {
      const float* w = image.values.data() + static_cast<size_t>(y + r) * image.width + x;
      const double* t = values_.data() + static_cast<size_t>(r) * size_;
      for (int c = 0; c < size_; ++c) {
        const double v = w[c];
        sum += v;
        squares += v * v;
        product += t[c] * v;
      }
    }
    const double n = static_cast<double>(values_.size());
    const double variance = squares - sum * sum / n;
    // A flat window matches nothing.
    if (variance <= 1e-6 * n || norm_ <= 0) return 0.0;
    return product / (norm_ * std::sqrt(variance));
  }

 private:
  int x0_, y0_, size_;
  std::vector<double> values_;
  double norm_ = 0;
};

struct Search {
  Match best;
  double rival = kNoScore;  // best score farther than `apart` from the best
};

// Every offset up to `limit` along each axis.
Search SearchAll(const Template& t, const GreyPicture& image, int limit, int apart) {
  const int side = 2 * limit + 1;
  std::vector<double> scores(static_cast<size_t>(side) * side);
  Search s;
  for (int y = -limit; y <= limit; ++y) {
    for (int x = -limit; x <= limit; ++x) {
      const double score = t.Score(image, {x, y});
      scores[static_cast<size_t>(y + limit) * side + (x + limit)] = score;
      if (score > s.best.score) s.best = {{x, y}, score};
    }
  }
  for (int y = -limit; y <= limit; ++y) {
    for (int x = -limit; x <= limit; ++x) {
      if (std::max(std::abs(x - s.best.at.x), std::abs(y - s.best.at.y)) <= apart) continue;
      s.rival = std::max(s.rival, scores[static_cast<size_t>(y + limit) * side + (x + limit)]);
    }
  }
  return s;
}

// Uphill from `start` in steps of up to two pixels until nothing near is
// better: the peak a coarser level pointed at, however it was rounded.
Match Climb(const Template& t, const GreyPicture& image, Offset start, int limit) {
  start.x = std::clamp(start.x, -limit, limit);
  start.y = std::clamp(start.y, -limit, limit);
  Match here{start, t.Score(image, start)};
  for (int step = 0; step < 64; ++step) {
    Match next = here;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const Offset o{here.at.x + dx, here.at.y + dy};
        if (std::abs(o.x) > limit || std::abs(o.y) > limit) continue;
        const double score = t.Score(image, o);
        if (score > next.score) next = {o, score};
      }
    }
    if (next.at == here.at) break;
    here = next;
  }
  return here;
}

// Where the parabola through three neighbouring scores peaks, relative to the
// middle one.
double PeakOffset(double before, double middle, double after) {
  if (before == kNoScore || after == kNoScore) return 0.0;
  const double curvature = before - 2.0 * middle + after;
  if (curvature >= 0.0) return 0.0;
  return std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
}

// The search limit at a level: the radius in its pixels, with one to spare
// so that a match just outside the radius is seen as such.
int LimitAt(int level, int searchRadius) {
  const int scale = 1 << level;
  return (searchRadius + scale) / scale + (level > 0 ? 1 : 0);
}

}  // namespace

std::optional<Shift> FindPictureShift(std::span<const uint8_t> before, std::span<const uint8_t> after,
                                      int searchRadius) {
  if (before.size() != kShiftFrameBytes || after.size() != kShiftFrameBytes || searchRadius < 0) {
    return std::nullopt;
  }
  std::array<GreyPicture, kLevels> from, to;
  from[0] = GreyFromLinkFrame(before.data(), kShiftFrameWidth, kShiftFrameHeight);
  to[0] = GreyFromLinkFrame(after.data(), kShiftFrameWidth, kShiftFrameHeight);
  for (int level = 1; level < kLevels; ++level) {
    from[level] = Halve(from[level - 1]);
    to[level] = Halve(to[level - 1]);
  }

  // Corners stay multiples of the coarsest scale so every level sees the same patch.
  int x0 = 0, y0 = 0;
  double texture = -1.0;
  for (int gy = -1; gy <= 1; ++gy) {
    for (int gx = -1; gx <= 1; ++gx) {
      const int x = (kShiftFrameWidth - kPatchSize) / 2 + gx * kCandidateStep;
      const int y = (kShiftFrameHeight - kPatchSize) / 2 + gy * kCandidateStep;
      const double t = Texture(from[0], x, y, kPatchSize);
      if (t > texture) {
        texture = t;
        x0 = x;
        y0 = y;
      }
    }
  }
  if (texture < kMinTexture) return std::nullopt;

  const int top = kLevels - 1;
  const Template coarse(from[top], x0 >> top, y0 >> top, kPatchSize >> top);
  const Search search = SearchAll(coarse, to[top], LimitAt(top, searchRadius), (kPatchSize >> top) / 2);
  if (search.best.score == kNoScore || search.rival > search.best.score - kAmbiguityMargin) {
    return std::nullopt;
  }
  Offset at = search.best.at;
  for (int level = top - 1; level > 0; --level) {
    const Template t(from[level], x0 >> level, y0 >> level, kPatchSize >> level);
    at = Climb(t, to[level], {2 * at.x, 2 * at.y}, LimitAt(level, searchRadius)).at;
  }
  const Template full(from[0], x0, y0, kPatchSize);
  const Match match = Climb(full, to[0], {2 * at.x, 2 * at.y}, LimitAt(0, searchRadius));
  if (match.score < kMinShiftScore) return std::nullopt;

  const Offset o = match.at;
  Shift shift;
  shift.dx = o.x + PeakOffset(full.Score(to[0], {o.x - 1, o.y}), match.score,
                              full.Score(to[0], {o.x + 1, o.y}));
  shift.dy = o.y + PeakOffset(full.Score(to[0], {o.x, o.y - 1}), match.score,
                              full.Score(to[0], {o.x, o.y + 1}));
  shift.score = match.score;
  if (std::abs(shift.dx) > searchRadius || std::abs(shift.dy) > searchRadius) return std::nullopt;
  return shift;
}

}  // namespace ptz
