/*
 * Checks how a model code is turned into a camera type, how a type is named, and how the model
 * code is read from the camera. The first two are plain lookups driven by a table. The reading
 * runs against the fake camera, where a script answers command 152 by changing register 26, and
 * the recorded steps pin the order of commands, pauses and reads.
 */
#include "capture/camera_types.h"

#include "tests/ptz/controller_trace.h"

namespace {

struct ModelCase {
  int model;
  int type;
  const char* name;
};

class CameraTypeTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(CameraTypeTest, ModelCodeSelectsType) {
  EXPECT_EQ(capture::CameraTypeForModel(GetParam().model), GetParam().type);
  EXPECT_EQ(capture::CameraTypeName(capture::CameraTypeForModel(GetParam().model)), GetParam().name);
}

// Codes outside the list, such as 3, 64 and 65535, fall back to type 0.
INSTANTIATE_TEST_SUITE_P(
    List, CameraTypeTest,
    ::testing::Values(ModelCase{2, 1, "Pantilt Mk1"}, ModelCase{8, 4, "Pantilt Mk2"},
                      ModelCase{13, 4, "Pantilt Mk2"}, ModelCase{14, 5, "Pantilt Mk3"},
                      ModelCase{26, 3, "Zoomonly Mk2"}, ModelCase{27, 3, "Zoomonly Mk2"},
                      ModelCase{62, 3, "Zoomonly Mk2"}, ModelCase{64, 0, "Other"},
                      ModelCase{0, 0, "Other"}, ModelCase{3, 0, "Other"},
                      ModelCase{65535, 0, "Other"}));

TEST(CameraTypeName, TypeTwoIsOther) { EXPECT_EQ(capture::CameraTypeName(2), "Other"); }

class ModelCodeTest : public trace_test::ControllerTest {};

TEST_F(ModelCodeTest, SecondReadingIsTheModelCode) {
  Open();
  int asked = 0;
  // The first reading says 8, the second 13: the second one counts.
  device_->AddScript([this, &asked](const testing_support::FakeRequest& r)
                         -> std::optional<testing_support::FakeReply> {
    const auto h = r.Header();
    if (h && r.IsRegisterWrite() && h->reg == 7 && h->value == 152) {
      // The register changes on each command, so a reader that kept the first value would return
      // 8.
      device_->SetRegister(26, ++asked == 1 ? 8 : 13);
    }
    return std::nullopt;
  });
  EXPECT_EQ(capture::ReadModelCode(), 13);
  const trace_test::Trace expected = {"cmd 152", "sleep 200", "read arg", "sleep 50",
                                      "cmd 152", "sleep 200", "read arg"};
  EXPECT_EQ(Steps(), expected) << trace_test::Join(Steps());
}

}  // namespace
