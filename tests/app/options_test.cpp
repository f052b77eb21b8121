// The station's command line as parsed: what the simulated camera is given.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OptionsTest, SimMountAndSubjectReachTheSimulatedCamera) {
  struct Row {
    std::vector<std::string> args;
    sim::SimMount mount;
    sim::SimSubject subject;
  };
  const std::vector<Row> rows = {
      {{}, sim::SimMount::kUpright, sim::SimSubject::kOne},
      {{"--sim-mount", "upright"}, sim::SimMount::kUpright, sim::SimSubject::kOne},
      {{"--sim-mount", "right"}, sim::SimMount::kRight, sim::SimSubject::kOne},
      {{"--sim-mount", "left"}, sim::SimMount::kLeft, sim::SimSubject::kOne},
      {{"--sim-subject", "none"}, sim::SimMount::kUpright, sim::SimSubject::kNone},
      {{"--sim-subject", "none", "--sim-subject", "one"}, sim::SimMount::kUpright, sim::SimSubject::kOne},
      {{"--sim-mount", "left", "--sim-subject", "none", "--sim-model", "13"}, sim::SimMount::kLeft,
       sim::SimSubject::kNone},
  };
  for (const Row& row : rows) {
    std::string name;
    for (const std::string& a : row.args) name += a + " ";
    SCOPED_TRACE(name);
    const app::Options o = app::ParseOptions(row.args);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.sim.mount, row.mount);
    EXPECT_EQ(o.sim.subject, row.subject);
  }
}

}  // namespace
