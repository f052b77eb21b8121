// The single measures over a face box. Regions are cut from the box in
// whole pixels and clamped to the picture; a region with nothing in it
// measures as 0 (the checks treat a face off the picture as unmeasured).
#include <algorithm>
#include <array>
#include <cmath>

#include "quality/quality.h"

namespace quality {
namespace {

struct Region {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  int64_t Area() const { return Empty() ? 0 : int64_t{right - left} * (bottom - top); }
};

Region Clamped(double left, double top, double right, double bottom, const face::GreyPicture& grey) {
  auto at = [](double v, int hi) { return static_cast<int>(std::clamp(std::lround(v), 0L, long{hi})); };
  return {at(left, grey.width), at(top, grey.height), at(right, grey.width), at(bottom, grey.height)};
}

// The face without the box's outer tenth on each side, where the detector's
// square takes in hair, ears or the backdrop.
Region Inner(const face::GreyPicture& grey, const face::Face& f) {
  const double mx = 0.1 * (f.right - f.left), my = 0.1 * (f.bottom - f.top);
  return Clamped(f.left + mx, f.top + my, f.right - mx, f.bottom - my, grey);
}

double Mean(const face::GreyPicture& grey, const Region& r) {
  if (r.Empty()) return 0;
  int64_t sum = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    const uint8_t* row = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
    for (int x = r.left; x < r.right; ++x) sum += row[x];
  }
  return static_cast<double>(sum) / static_cast<double>(r.Area());
}

// The box resampled to size x size by area averaging (each output pixel the
// mean of the input pixels whose centres fall in its cell; at least one).
std::vector<double> Resampled(const face::GreyPicture& grey, const Region& r, int size) {
  std::vector<double> out(static_cast<size_t>(size) * size);
  const double sx = double(r.right - r.left) / size, sy = double(r.bottom - r.top) / size;
  for (int j = 0; j < size; ++j) {
    const int y0 = r.top + static_cast<int>(j * sy);
    const int y1 = std::max(y0 + 1, r.top + static_cast<int>((j + 1) * sy));
    for (int i = 0; i < size; ++i) {
      const int x0 = r.left + static_cast<int>(i * sx);
      const int x1 = std::max(x0 + 1, r.left + static_cast<int>((i + 1) * sx));
      int64_t sum = 0;
      for (int y = y0; y < y1; ++y) {
        const uint8_t* row = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
        for (int x = x0; x < x1; ++x) sum += row[x];
      }
      out[static_cast<size_t>(j) * size + i] = static_cast<double>(sum) / (double(y1 - y0) * (x1 - x0));
    }
  }
  return out;
}

double Spread(double sum, double sumSquares, double n) {
  if (n <= 0) return 0;
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, sumSquares / n - mean * mean));
}

// A pixel is burnt out once two of its channels are: then its colour is
// gone. Red alone at the top is common on light skin in warm light, and
// the picture still holds the face's tones in green and blue.
uint8_t SecondBrightest(uint8_t a, uint8_t b, uint8_t c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

}  // namespace

face::GreyPicture GreyOf(const uint8_t* topDownBgr, int width, int height, size_t rowBytes) {
  face::GreyPicture out;
  if (topDownBgr == nullptr || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = topDownBgr + static_cast<size_t>(y) * rowBytes;
    uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, p += 3) {
      // BT.601 in 16-bit fixed point, rounded, as the finder's grey picture.
      dst[x] = static_cast<uint8_t>((19595 * p[2] + 38470 * p[1] + 7471 * p[0] + 32768) >> 16);
    }
  }
  return out;
}

// The spread of the 4-neighbour Laplacian over the region resampled to n x n,
// and the spread of its grey levels (same pixels) in *contrast.
double LaplacianSpread(const face::GreyPicture& grey, const Region& r, int n, double* contrast) {
  if (r.right - r.left < 3 || r.bottom - r.top < 3) return 0;
  const std::vector<double> v = Resampled(grey, r, n);
  double s = 0, ss = 0, ls = 0, lss = 0;
  for (int y = 1; y < n - 1; ++y) {
    for (int x = 1; x < n - 1; ++x) {
      const double* p = v.data() + static_cast<size_t>(y) * n + x;
      const double lap = p[-1] + p[1] + p[-n] + p[n] - 4 * p[0];
      s += p[0];
      ss += p[0] * p[0];
      ls += lap;
      lss += lap * lap;
    }
  }
  const double count = double(n - 2) * (n - 2);
  *contrast = Spread(s, ss, count);
  return Spread(ls, lss, count);
}

double FaceSharpness(const face::GreyPicture& grey, const face::Face& face) {
  double contrast = 0;
  const Region r = Inner(grey, face);
  // Never enlarged: blocky enlargement would read as detail.
  const int n = std::min({kSharpnessSize, r.right - r.left, r.bottom - r.top});
  const double detail = LaplacianSpread(grey, r, n, &contrast);
  // A flat face (no contrast at all) has no detail to judge.
  return contrast < 1 ? 0 : detail / contrast;
}

FaceExposure MeasureExposure(const face::GreyPicture& grey, const face::Face& face, double share,
                             const uint8_t* topDownBgr, size_t rowBytes) {
  const Region r = Inner(grey, face);
  FaceExposure e;
  if (r.Empty()) return e;
  int64_t sum = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    const uint8_t* row = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
    for (int x = r.left; x < r.right; ++x) sum += row[x];
  }
  e.mean = static_cast<double>(sum) / static_cast<double>(r.Area());

  // Patches, not pixels: sharpening lifts single pixels of light skin past
  // the top and sinks single pixels of dark features below the bottom,
  // where the patch around them still holds its tones.
  const int patch = r.right - r.left >= kExposurePatch && r.bottom - r.top >= kExposurePatch ? kExposurePatch : 1;
  const int n = patch * patch;
  std::array<int64_t, 256> greys{}, brightest{};
  int64_t patches = 0;
  for (int y = r.top; y + patch <= r.bottom; y += patch) {
    for (int x = r.left; x + patch <= r.right; x += patch) {
      int g = 0;
      int c[3] = {0, 0, 0};
      for (int j = y; j < y + patch; ++j) {
        const uint8_t* row = grey.pixels.data() + static_cast<size_t>(j) * grey.width;
        const uint8_t* bgr = topDownBgr ? topDownBgr + static_cast<size_t>(j) * rowBytes : nullptr;
        for (int i = x; i < x + patch; ++i) {
          g += row[i];
          if (bgr) {
            for (int k = 0; k < 3; ++k) c[k] += bgr[static_cast<size_t>(i) * 3 + k];
          }
        }
      }
      ++greys[static_cast<size_t>(g / n)];
      ++brightest[topDownBgr ? SecondBrightest(static_cast<uint8_t>(c[0] / n), static_cast<uint8_t>(c[1] / n),
                                               static_cast<uint8_t>(c[2] / n))
                             : static_cast<size_t>(g / n)];
      ++patches;
    }
  }
  int64_t dark = 0, bright = 0;
  for (int v = 0; v <= kBlackLevel; ++v) dark += greys[static_cast<size_t>(v)];
  for (int v = kBurntLevel; v <= 255; ++v) bright += brightest[static_cast<size_t>(v)];
  e.clippedDark = static_cast<double>(dark) / static_cast<double>(patches);
  e.clippedBright = static_cast<double>(bright) / static_cast<double>(patches);
  // The patch just past `share` from either end: more than `share` at or
  // beyond a level exactly when that patch is.
  const int64_t allowed =
      static_cast<int64_t>(std::floor(std::clamp(share, 0.0, 1.0) * static_cast<double>(patches) + 1e-6));
  int64_t seen = 0;
  e.darkEnd = 255;
  for (int v = 0; v <= 255; ++v) {
    seen += greys[static_cast<size_t>(v)];
    if (seen > allowed) {
      e.darkEnd = v;
      break;
    }
  }
  seen = 0;
  e.brightEnd = 0;
  for (int v = 255; v >= 0; --v) {
    seen += brightest[static_cast<size_t>(v)];
    if (seen > allowed) {
      e.brightEnd = v;
      break;
    }
  }
  return e;
}

int PictureReference(const face::GreyPicture& grey) {
  if (grey.pixels.empty()) return 0;
  // Every second pixel of every second row: plenty for a share of 2 %, at a
  // quarter of the reading.
  std::array<int64_t, 256> count{};
  int64_t sampled = 0;
  for (int y = 0; y < grey.height; y += 2) {
    const uint8_t* row = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
    for (int x = 0; x < grey.width; x += 2, ++sampled) ++count[row[x]];
  }
  const double wanted = kReferenceShare * static_cast<double>(sampled);
  int64_t seen = 0;
  for (int v = 255; v > 0; --v) {
    seen += count[static_cast<size_t>(v)];
    if (static_cast<double>(seen) >= wanted) return v;
  }
  return 0;
}

double FaceIllumination(const face::GreyPicture& grey, const face::Face& face) {
  const Region r = Inner(grey, face);
  if (r.right - r.left < 2) return 0;
  const int middle = (r.left + r.right) / 2;
  const double left = Mean(grey, {r.left, r.top, middle, r.bottom});
  const double right = Mean(grey, {middle, r.top, r.right, r.bottom});
  const double brighter = std::max(left, right);
  return brighter <= 0 ? 0 : 1 - std::min(left, right) / brighter;
}

std::optional<double> BackgroundSpread(const face::GreyPicture& grey, const face::Face& face) {
  const double w = face.right - face.left, h = face.bottom - face.top;
  // Around and above the head down to about the eyes, the head with its hair
  // and ears left out.
  const Region outer = Clamped(face.left - 0.75 * w, face.crown - 0.4 * h, face.right + 0.75 * w,
                               face.top + 0.5 * h, grey);
  const Region head = Clamped(face.left - 0.2 * w, face.crown - 0.1 * h, face.right + 0.2 * w,
                              face.top + 0.5 * h, grey);
  double s = 0, ss = 0;
  int64_t n = 0;
  for (int y = outer.top; y < outer.bottom; ++y) {
    const uint8_t* row = grey.pixels.data() + static_cast<size_t>(y) * grey.width;
    const bool headRow = y >= head.top && y < head.bottom;
    for (int x = outer.left; x < outer.right; ++x) {
      if (headRow && x >= head.left && x < head.right) continue;
      s += row[x];
      ss += double(row[x]) * row[x];
      ++n;
    }
  }
  // Too few pixels say more about the head's edge than about the backdrop.
  constexpr int64_t kMinPixels = 400;
  if (n < kMinPixels) return std::nullopt;
  return Spread(s, ss, static_cast<double>(n));
}

}  // namespace quality
