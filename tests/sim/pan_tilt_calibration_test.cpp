// The pan/tilt calibration on the simulated camera, whose optics follow the
// gain table of the model it reports: what it measures is what the table says.
#include "ptz/pan_tilt_calibration.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ptz/auto_position.h"
#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

// Calibrates pan and tilt on a simulated camera and compares the measured pixels per unit with
// what the gain table gives for the same camera type and zoom. Each case opens a camera with its
// own configuration, calibrates at several zooms, checks one result per zoom and closes the camera
// before the next case opens another. The second test makes the measurement fail in chosen ways
// and checks the error texts and, where the camera stays attached, that it is back at its starting
// position.
struct ModelCase {
  int model;
  int cameraType;  // what the station detects for the model
};

TEST_F(SimTest, CalibrationMeasuresTheGainTableOfEachModel) {
  const ModelCase cases[] = {{14, 5}, {13, 4}};
  for (const ModelCase& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    sim::SimCameraConfig config;
    config.modelCode = c.model;
    Open(config);
    StartStream();
    const auto results = ptz::CalibratePanTilt(c.cameraType, {0, 3000, 6000});
    ASSERT_EQ(results.size(), 3u);
    for (const ptz::ZoomCalibration& r : results) {
      SCOPED_TRACE("zoom " + std::to_string(r.zoom));
      ASSERT_TRUE(r.Measured()) << r.error;
      EXPECT_EQ(r.reportedZoom, r.zoom);
      // The table holds units per pixel, so its reciprocal is pixels per unit. A gain of 2 would
      // give 0.5, and the 5 percent allowed below would accept 0.475 to 0.525.
      const double expected = 1.0 / ptz::GainForZoom(c.cameraType, r.zoom, nullptr);
      EXPECT_DOUBLE_EQ(r.expectedPixelsPerUnit, expected);
      // Positive: the simulated camera moves the scene the way the auto positioning assumes.
      EXPECT_NEAR(r.pan->pixelsPerUnit, expected, 0.05 * expected);
      EXPECT_NEAR(r.tilt->pixelsPerUnit, expected, 0.05 * expected);
      // Each move shifts the picture along its own axis only.
      EXPECT_LT(std::abs(r.pan->shift.dy), 1.0);
      EXPECT_LT(std::abs(r.tilt->shift.dx), 1.0);
      std::printf("[ measured ] model %d zoom %5d: pan %.4f tilt %.4f expected %.4f px/unit "
                  "(%d units: pan shift %+.2f,%+.2f  tilt shift %+.2f,%+.2f)\n",
                  c.model, r.zoom, r.pan->pixelsPerUnit, r.tilt->pixelsPerUnit, r.expectedPixelsPerUnit,
                  r.pan->units, r.pan->shift.dx, r.pan->shift.dy, r.tilt->shift.dx, r.tilt->shift.dy);
    }
    EXPECT_EQ(PanTilt(), (std::pair{0, 0})) << "every move was undone";
    // Unlike pan and tilt, the zoom is not put back: it stays at the last one asked for.
    EXPECT_EQ(Zoom(), 6000);
    CamClose();
  }
}

// A negative unplugAfterMs leaves the camera attached for the whole case. The radius of 30 is too
// small for the picture's shift; the other cases use 200 so that the radius is not what fails
// them.
struct FailureCase {
  const char* name;
  int model;
  int cameraType;
  bool stream;
  int64_t unplugAfterMs;
  int searchRadius;
  const char* error;  // part of every zoom's error
};

TEST_F(SimTest, CalibrationReportsWhatItCouldNotMeasure) {
  const FailureCase cases[] = {
      {"not streaming", 14, 5, false, -1, 200, "pan: frame read failed"},
      {"camera pulled out during the pan move", 14, 5, true, 3000, 200, "pan: frame read failed"},
      {"shift beyond the search radius", 14, 5, true, -1, 30, "pan: the picture's shift was not found"},
      {"zoom-only camera taken for a Mk3", 26, 5, true, -1, 200, "pan: the picture moved less than a pixel"},
      {"camera type without a gain table", 14, 3, true, -1, 200, "no gain table for camera type 3"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimCameraConfig config;
    config.modelCode = c.model;
    config.faults.unplugAfterMs = c.unplugAfterMs;
    Open(config);
    if (c.stream) StartStream();
    ptz::CalibrationOptions options;
    options.searchRadius = c.searchRadius;
    const auto results = ptz::CalibratePanTilt(c.cameraType, {0, 3000}, options);
    ASSERT_EQ(results.size(), 2u);
    for (const ptz::ZoomCalibration& r : results) {
      EXPECT_FALSE(r.Measured());
      // Every zoom carries its own error, such as "zoom 3000: ...". The colon in the search keeps
      // a longer number from matching a shorter one.
      EXPECT_NE(r.error.find("zoom " + std::to_string(r.zoom) + ": "), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      // Pan is measured first, so when it fails there is no tilt result either.
      EXPECT_FALSE(r.pan.has_value());
      EXPECT_FALSE(r.tilt.has_value());
    }
    // A camera that was pulled out cannot be moved back, so only the attached ones are held to
    // their starting position.
    if (c.unplugAfterMs < 0) {
      EXPECT_EQ(PanTilt(), (std::pair{0, 0})) << "a failed measurement still moves back";
    }
    CamClose();
  }
}

}  // namespace
}  // namespace sim_test
