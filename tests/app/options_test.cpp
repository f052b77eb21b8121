// The station's command line as parsed: what the simulated camera is given.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row's arguments as one line, to name it in a failure.
std::string CommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  return line;
}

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
      {{"--sim-subject", "two"}, sim::SimMount::kUpright, sim::SimSubject::kTwo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CommandLine(row.args));
    const app::Options o = app::ParseOptions(row.args);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.sim.mount, row.mount);
    EXPECT_EQ(o.sim.subject, row.subject);
  }
}

TEST(OptionsTest, QualityFaultsReachTheSimulatedCamera) {
  struct Row {
    std::vector<std::string> args;
    std::string error;  // "" for accepted
    int defocus;
    sim::SimLight light;
  };
  const std::vector<Row> rows = {
      {{}, "", 0, sim::SimLight::kEven},
      {{"--sim-fault", "defocus=4"}, "", 4, sim::SimLight::kEven},
      {{"--sim-fault", "defocus=0"}, "", 0, sim::SimLight::kEven},
      {{"--sim-fault", "defocus=50"}, "", 50, sim::SimLight::kEven},
      {{"--sim-fault", "defocus=51"}, "unknown or malformed fault 'defocus=51'", 0, sim::SimLight::kEven},
      {{"--sim-fault", "defocus=-1"}, "unknown or malformed fault 'defocus=-1'", 0, sim::SimLight::kEven},
      {{"--sim-fault", "defocus"}, "unknown or malformed fault 'defocus'", 0, sim::SimLight::kEven},
      {{"--sim-light", "side"}, "", 0, sim::SimLight::kSide},
      {{"--sim-light", "side", "--sim-light", "even"}, "", 0, sim::SimLight::kEven},
      {{"--sim-light", "left"}, "--sim-light needs even or side", 0, sim::SimLight::kEven},
      {{"--sim-subject", "three"}, "--sim-subject needs one, none or two", 0, sim::SimLight::kEven},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CommandLine(row.args));
    const app::Options o = app::ParseOptions(row.args);
    EXPECT_EQ(o.error, row.error);
    if (row.error.empty()) {
      EXPECT_EQ(o.sim.faults.defocusPx, row.defocus);
      EXPECT_EQ(o.sim.light, row.light);
    }
  }
}

TEST(OptionsTest, SettingsExportAndImportTakeAFileAndRunAlone) {
  struct Row {
    std::vector<std::string> args;
    std::string error;  // "" for accepted
    std::string exportFile, importFile;
  };
  const std::string alone =
      "--set-password, --calibrate, --list-cameras, --export-settings and --import-settings each run alone";
  const std::vector<Row> rows = {
      {{"--export-settings", "desk.reg"}, "", "desk.reg", ""},
      {{"--import-settings", "desk.reg", "--registry", "r.reg"}, "", "", "desk.reg"},
      {{"--export-settings"}, "--export-settings needs a value", "", ""},
      {{"--import-settings", ""}, "--import-settings needs a file name", "", ""},
      {{"--export-settings", "a.reg", "--import-settings", "b.reg"}, alone, "", ""},
      {{"--import-settings", "b.reg", "--set-password"}, alone, "", ""},
      {{"--calibrate", "--export-settings", "a.reg"}, alone, "", ""},
      {{"--list-cameras", "--calibrate"}, alone, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CommandLine(row.args));
    const app::Options o = app::ParseOptions(row.args);
    EXPECT_EQ(o.error, row.error);
    if (row.error.empty()) {
      EXPECT_EQ(o.exportSettings, row.exportFile);
      EXPECT_EQ(o.importSettings, row.importFile);
    }
  }
}

}  // namespace
