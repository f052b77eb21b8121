// Where the simulated camera's subject stands on a picture, measured by its
// colours: the top of the hair, the eyes, the chin and the middle of the face.
// For tests that check framing on frames or on screenshots of the preview.
//
// It knows the subject only as a person looks: warm skin with a darker neck
// below the chin, dark brown hair, two dark pupils in white eyes. It copes
// with the camera's JPEG, the lens's blur, sensor noise, the station's
// default brightness and colour, and thin guide lines painted over the
// picture in pure-ish green (0, 200, 0) or amber (255, 176, 0): pixels of
// those colours (and their fringes) are treated as unseen, and every
// position is fitted from what is seen around them.
#ifndef TORVANE_TESTS_SUPPORT_SUBJECT_MEASURE_H
#define TORVANE_TESTS_SUPPORT_SUBJECT_MEASURE_H

#include <cstdint>
#include <optional>

namespace testing_support {

enum class PixelOrder { kRgb, kBgr };

// A picture of 3-byte pixels: `pixels` is its top row, `stride` the bytes
// from a row to the one below (negative for a bottom-up buffer, pointing at
// its last row). Only read, never kept.
struct PictureRef {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  PixelOrder order = PixelOrder::kRgb;
};

// Positions in pixels, x right and y down, with the centre of pixel (x, y) at
// (x, y): an edge between rows 9 and 10 lies at 9.5.
struct SubjectMeasure {
  double crownY = 0;   // the top of the hair, where it meets what is behind it
  double eyeY = 0;     // the mean of the two pupils' centre rows
  double chinY = 0;    // the bottom of the face's skin (the neck below is darker)
  double centreX = 0;  // midway between the two pupils
  // The pupils' centres, the left one as seen on the picture first.
  double leftPupilX = 0, leftPupilY = 0;
  double rightPupilX = 0, rightPupilY = 0;
};

// The subject's measure, or nothing when no subject is in view or part of
// what is measured (the crown, either eye, the chin) is out of the picture or
// cannot be seen. Accurate to about a pixel.
std::optional<SubjectMeasure> MeasureSubject(const PictureRef& picture);

}  // namespace testing_support

#endif  // TORVANE_TESTS_SUPPORT_SUBJECT_MEASURE_H
