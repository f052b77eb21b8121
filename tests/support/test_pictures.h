// Deterministic test pictures of several kinds of content.
#ifndef TORVANE_TESTS_SUPPORT_TEST_PICTURES_H
#define TORVANE_TESTS_SUPPORT_TEST_PICTURES_H

#include <cstdint>
#include <string>

#include "tests/support/camera_jpeg.h"

namespace testing_support {

enum class PictureContent { kGradient, kNoise, kEdges, kSaturated, kFlatGrey, kPhotoLike };

const char* ContentName(PictureContent content);

// Same content, size and seed give the same picture on every run.
RgbPicture MakeTestPicture(PictureContent content, int width, int height, uint32_t seed = 1);

}  // namespace testing_support

#endif
