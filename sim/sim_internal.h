// Pieces of the simulated camera: optics, motors, the scene renderer and the
// frame encoder. Internal to torvane_sim; tests and tools go through the
// device port.
#ifndef TORVANE_SIM_SIM_INTERNAL_H
#define TORVANE_SIM_SIM_INTERNAL_H

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/sim_camera.h"

namespace sim::internal {

// ---- Optics -------------------------------------------------------------------

inline constexpr int kZoomMin = 0;
// The gain tables have 76 entries; index 75 covers positions up to 15100, so
// the lens stops at 15000 and never reaches a position without a gain.
inline constexpr int kZoomMax = 15000;
inline constexpr int kGainEntries = 90;

// The auto-positioning gain table of a model: controller units per preview
// pixel by zoom index (index = zoom / 200, rounded up past a remainder of 100).
const double* GainTableFor(int modelCode);
int ZoomIndex(int zoom);
// Controller units one sensor pixel spans at this zoom.
double UnitsPerPixel(int modelCode, int zoom);

// Which motors a model has.
bool HasPanTilt(int modelCode);
bool HasMeasuredMoves(int modelCode);  // steps and relative moves

// ---- Motors -------------------------------------------------------------------

// One motor axis on the clock: runs at a speed, or drives to a target at a
// speed, and stops at its limits. Positions are controller units.
class Axis {
 public:
  Axis(int minimum, int maximum, int start) : min_(minimum), max_(maximum), pos_(start) {}
  // Brings the position up to time nowMs.
  void Update(int64_t nowMs);
  // Continuous motion; a negative speed runs toward the minimum.
  void Run(double unitsPerSecond);
  void MoveTo(int target, double unitsPerSecond);
  void Stop();
  int Position() const;
  bool Moving() const { return velocity_ != 0.0; }
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }

 private:
  int min_, max_;
  double pos_;
  double velocity_ = 0.0;
  bool hasTarget_ = false;
  double target_ = 0.0;
  int64_t lastMs_ = 0;
  bool started_ = false;
};

// ---- Picture ------------------------------------------------------------------

// A frame in planar 4:2:2, padded for the encoder: the luma stride is a
// multiple of 16, chroma strides half of it, and the height a multiple of 8;
// padding repeats the last column and row.
struct YuvPlanes {
  int width = 0, height = 0;
  int yStride = 0, cStride = 0, paddedHeight = 0;
  std::vector<uint8_t> y, cb, cr;
  void Resize(int w, int h);
};

// Where the camera looks: the pan and tilt motors' positions in controller
// units and how much of the world a sensor pixel spans along the sensor's
// axes. The mount turns that onto the world (x right, y up); see SimMount.
struct View {
  double pan = 0, tilt = 0;
  double unitsPerPixelX = 1, unitsPerPixelY = 1;
  SimMount mount = SimMount::kUpright;
  SimSubject subject = SimSubject::kOne;
  SimLight light = SimLight::kEven;
  SimLook look;                     // the person in the middle
  SimEyes eyes = SimEyes::kOpen;    // the look's eyes at this frame (blinks included)
};

// The lens out of focus: luma and chroma blurred by a flat disc of `radius`
// pixels (chroma's pairs by half of it across); the frame's edges repeat
// outwards. Radius <= 0 leaves the planes alone.
void Defocus(YuvPlanes* planes, int radius);

// How the camera turns light into numbers.
struct Look {
  double exposure = 1.0;                      // light multiplier
  std::array<double, 3> illuminant{1, 1, 1};  // light colour, red green blue
  std::array<double, 3> gain{1, 1, 1};        // white-balance multipliers
  const uint8_t* tone = nullptr;              // 256 entries, per channel
  int brightness = 124;                       // 124 neutral
  int contrast = 64;                          // 64 neutral
  int colourLevel = 72;                       // 72 neutral
  int skin = 0;                               // SimLook::skin
  bool flash = false;                         // exposed with the flash (red eye shows)
};

// What the scene is made of; each material is one palette entry.
enum Material : uint8_t {
  kPanelA, kPanelB, kLine, kDot,
  kMark0, kMark1, kMark2, kMark3, kMark4, kMark5,
  kJacket, kShirt, kSkin, kHair, kEyeWhite, kPupil, kMouth, kBadge,
  kSkinSide, kSocket, kNeck, kNose, kNostril,
  kMouthDark, kFrame, kGlare, kRedPupil, kNoseLit,
};
inline constexpr int kMaterialCount = kNoseLit + 1;
struct Palette {
  std::array<uint8_t, kMaterialCount> y{}, cb{}, cr{};
};
Palette MakePalette(const Look& look);

// ---- The head ----------------------------------------------------------------

// The subject's drawing is kept at 0.8 of its design size and raised so that
// a wide shot at zoom 0 frames head and shoulders: the crown at y = 164, the
// eyes at 72, the chin at -24 (world units).
inline constexpr double kSubjectScale = 0.8, kSubjectRaise = 40.0;

// One shape of a head, in world units, filled in drawing order. An unturned
// head is all upright ellipses, computed as the subject always was; a turned
// one has tilted ellipses (features are flat discs on the face, the skull an
// ellipsoid) and outlines (the face's edge is a curve in depth: jaw and chin
// stand forward of the cheeks).
struct HeadShape {
  uint8_t material = 0;
  // Cut to the previous shape's span on each row (the lit skin within the face).
  bool withinPrevious = false;
  bool upright = true;  // cx, cy, a, b; else cx, cy and s (or an outline)
  double cx = 0, cy = 0, a = 0, b = 0;
  // Tilted: points q with (q - c)' S^-1 (q - c) <= 1, S = [sxx sxy; sxy syy].
  double sxx = 0, sxy = 0, syy = 0;
  std::vector<std::array<double, 2>> outline;  // non-empty: this closed polygon instead
  double hole = 0;  // > 0: a ring; the same ellipse at this share of the size is left unpainted
  double top = 0, bottom = 0;                  // the world rows it may cover
};

// The head of a person whose middle stands at world x = dx, with the eyes
// the frame shows.
std::vector<HeadShape> DrawHead(const SimLook& look, SimEyes eyes, double dx);
// The pixels' world span [*left, *right) of the shape on world row wy; false
// when it misses the row.
bool ShapeSpan(const HeadShape& shape, double wy, double* left, double* right);
// A ring's unpainted middle on row wy; false when there is none on it.
bool HoleSpan(const HeadShape& shape, double wy, double* left, double* right);

class SceneRenderer {
 public:
  explicit SceneRenderer(uint64_t seed);
  // Draws the scene into planes (already sized). Even rows use `even`, odd
  // rows `odd` (the two interlaced fields). `sharpness` is the camera's
  // sharpness code; `frameSeed` varies the sensor noise from frame to frame.
  void Render(const View& view, const Palette& even, const Palette& odd, int sharpness,
              uint64_t frameSeed, YuvPlanes* planes);

  // Three consecutive rows of one palette's values, kept while the frame's
  // rows walk down so that each is looked up once per palette: luma per
  // pixel, chroma per 4:2:2 pair already blurred across (eighths).
  struct RowCache {
    const Palette* palette = nullptr;
    std::array<int, 3> row{-1, -1, -1};
    std::array<std::vector<uint8_t>, 3> y;
    std::array<std::vector<uint16_t>, 3> cb, cr;
  };

 private:
  void PaintMaterials(const View& view, int w, int h);

  std::vector<int8_t> noise_;
  std::vector<uint8_t> materials_;  // the frame's material per pixel, top row first
  std::vector<uint8_t> turned_;     // a mount on its side: sensor columns painted as world rows
  std::vector<HeadShape> head_, secondHead_;  // this frame's heads
  // A side light's gain (256ths) along the world's x, which runs along the
  // frame's columns upright and along its rows on a side mount; empty: even.
  std::vector<int> light_;
  bool lightAlongRows_ = false;
  std::vector<uint8_t> cbRow_, crRow_;
  std::vector<uint16_t> sums_;
  std::vector<int> luma_;
  std::array<RowCache, 2> cache_;
};

// Baseline JPEG through libjpeg-turbo as the camera's encoder makes it:
// 4:2:2, the given quantization tables (128 entries in zigzag order, luma
// then chroma), standard Huffman tables not written to the stream, JFIF APP0,
// no restart intervals.
class FrameEncoder {
 public:
  FrameEncoder();
  ~FrameEncoder();
  FrameEncoder(const FrameEncoder&) = delete;
  FrameEncoder& operator=(const FrameEncoder&) = delete;
  // Replaces *out with the frame. false when the encoder failed.
  bool Encode(const YuvPlanes& planes, const uint16_t* quantZigzag, std::vector<uint8_t>* out);

  struct State;  // the library's objects, kept across frames

 private:
  std::unique_ptr<State> state_;
};

// Raw frame: rows of Y0 Cb Y1 Cr, top row first.
void PackYuyv(const YuvPlanes& planes, std::vector<uint8_t>* out);

// The zigzag position of each natural-order coefficient, and back.
extern const std::array<uint8_t, 64> kNaturalOrder;  // zigzag position -> natural index

// Deterministic 64-bit mixing (splitmix64) for noise and fault choices.
uint64_t Mix(uint64_t x);

}  // namespace sim::internal

#endif  // TORVANE_SIM_SIM_INTERNAL_H
