// The face finder's test pictures: real photographs from Debian packages,
// placed into the station's 640 x 480 bottom-up BGR frame, with the true
// landmarks measured by eye on each photograph.
#ifndef TORVANE_TESTS_FACE_PHOTO_H
#define TORVANE_TESTS_FACE_PHOTO_H

#include <cstdint>
#include <string>
#include <vector>

#include "face/face.h"

namespace face_test {

// RGB, top row first.
struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Loads a PNG or JPEG (by extension); fails the calling test with the path
// and a hint when the file is missing.
Rgb LoadPhoto(const std::string& path);

// Where a photograph's head is, in the photograph's pixels (y down).
struct HeadTruth {
  double crown = 0;  // top of the head; < 0 when hidden (a cap)
  double eyeLine = 0;
  double chin = 0;
  double centreX = 0;
  double faceWidth = 0;  // cheek to cheek at the eyes
};

struct Photo {
  const char* name;
  const char* path;
  HeadTruth truth;
};
extern const Photo kAstronaut;
extern const Photo kGraceHopper;

// How a photograph is placed in a picture: scaled, optionally mirrored,
// then its top-left corner put at (dx, dy); the rest is mid grey.
struct Placement {
  double scale = 1;
  double dx = 0, dy = 0;
  bool mirror = false;
};
Rgb Place(const Rgb& photo, const Placement& p, int width, int height);
HeadTruth Place(const HeadTruth& truth, int photoWidth, const Placement& p);

// The frame (bottom-up BGR, 1920-byte rows) whose picture under `view` is
// `upright` (the crop's size); outside the crop the frame is black.
std::vector<uint8_t> FrameShowing(const Rgb& upright, const face::PictureView& view);

}  // namespace face_test

#endif
