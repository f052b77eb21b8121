// How far the picture moved between two frames of the camera link: a
// well-textured patch near the centre of the first frame, found again in the
// second by normalised cross-correlation (coarse to fine, then to a fraction
// of a pixel).
#ifndef TORVANE_PTZ_PICTURE_SHIFT_H
#define TORVANE_PTZ_PICTURE_SHIFT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ptz {

// The frames compared: the station's 640 x 480 stream in BGR24 as the link
// delivers it (rows of 1920 bytes, the picture's top row last).
inline constexpr int kShiftFrameWidth = 640;
inline constexpr int kShiftFrameHeight = 480;
inline constexpr size_t kShiftFrameBytes = size_t{kShiftFrameWidth} * kShiftFrameHeight * 3;

// Weakest correlation taken as a match.
inline constexpr double kMinShiftScore = 0.8;

struct Shift {
  // Picture pixels, as the picture is seen: positive dx when the scene moved
  // right, positive dy when it moved down.
  double dx = 0, dy = 0;
  // Normalised cross-correlation of the patch at the match, at most 1.
  double score = 0;
};

// The movement of the scene from `before` to `after`, each kShiftFrameBytes.
// Shifts up to searchRadius pixels along each axis are looked for. nullopt
// when there is no confident answer: a frame of another size, a picture
// without texture near its centre, a best match weaker than kMinShiftScore
// or hardly better than another one far from it (a repeating pattern), or a
// shift beyond the radius.
std::optional<Shift> FindPictureShift(std::span<const uint8_t> before, std::span<const uint8_t> after,
                                      int searchRadius);

}  // namespace ptz

#endif  // TORVANE_PTZ_PICTURE_SHIFT_H
