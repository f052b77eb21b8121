// The station's command line as parsed: what the simulated camera is given.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row's arguments as one line, to name it in a failure.
std::string CommandLine(const std::vector<std::string>& args) {
  std::string line;
  // Each argument is followed by a space, so an empty argument shows up in the trace as a second
  // space in a row.
  for (const std::string& a : args) line += a + " ";
  return line;
}

// Checks the two options alone, together and beside an unrelated one. The empty row fixes the
// defaults, upright and one subject, which the other rows rely on for the option they leave out.
TEST(OptionsTest, SimMountAndSubjectReachTheSimulatedCamera) {
  struct Row {
    std::vector<std::string> args;
    sim::SimMount mount;
    sim::SimSubject subject;
  };
  // When an option is repeated the last one wins: "none" followed by "one" gives kOne.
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
    // Compared first, so a refused command line shows its message beside the wrong values.
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.sim.mount, row.mount);
    EXPECT_EQ(o.sim.subject, row.subject);
  }
}

// Covers both ends of the defocus range: 0 and 50 are accepted, while 51, -1 and a missing number
// are refused with the whole fault text quoted in the message.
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
    // For a refused command line just the message counts; the defocus and light values in those
    // rows are fillers and are not compared.
    if (row.error.empty()) {
      EXPECT_EQ(o.sim.faults.defocusPx, row.defocus);
      EXPECT_EQ(o.sim.light, row.light);
    }
  }
}

// Accepted rows compare the complete look, and refused rows compare the exact message, which has
// to name the key at fault.
TEST(OptionsTest, SimLookReachesTheSimulatedCameraOrNamesTheBadKey) {
  using sim::SimEyes, sim::SimGlasses, sim::SimMouth;
  struct Row {
    std::vector<std::string> args;
    std::string error;  // "" for accepted
    sim::SimLook look;
  };
  // Builds the expected look from the defaults plus one change. A row thus names what differs, and
  // a key that also altered another field would fail the comparison.
  auto look = [](auto change) {
    sim::SimLook l;
    change(l);
    return l;
  };
  // The rows sit on the limits: skin 1 and 10 pass, 0 and 11 do not; yaw -45 passes, 46 does not.
  // "nan" has its own row because it compares false with both limits and could slip through a
  // plain range check. Blink 0 is accepted although it lies below 300, as it means no blinking. A
  // key given twice within one option is an error, whereas in a repeated option the later value
  // wins. A trailing comma counts as an empty item.
  const std::vector<Row> rows = {
      {{}, "", {}},
      {{"--sim-look", "skin=1"}, "", look([](sim::SimLook& l) { l.skin = 1; })},
      {{"--sim-look", "skin=10"}, "", look([](sim::SimLook& l) { l.skin = 10; })},
      {{"--sim-look", "yaw=12.5,pitch=-20,roll=45"}, "", look([](sim::SimLook& l) {
         l.yawDeg = 12.5;
         l.pitchDeg = -20;
         l.rollDeg = 45;
       })},
      {{"--sim-look", "yaw=-45"}, "", look([](sim::SimLook& l) { l.yawDeg = -45; })},
      {{"--sim-look", "eyes=half,mouth=smile"}, "", look([](sim::SimLook& l) {
         l.eyes = SimEyes::kHalf;
         l.mouth = SimMouth::kSmile;
       })},
      {{"--sim-look", "eyes=closed,mouth=open,glasses=clear"}, "", look([](sim::SimLook& l) {
         l.eyes = SimEyes::kClosed;
         l.mouth = SimMouth::kOpen;
         l.glasses = SimGlasses::kClear;
       })},
      {{"--sim-look", "glasses=glare,redeye=on,blink=4000"}, "", look([](sim::SimLook& l) {
         l.glasses = SimGlasses::kGlare;
         l.redEye = true;
         l.blinkEveryMs = 4000;
       })},
      {{"--sim-look", "blink=0"}, "", {}},
      {{"--sim-look", "skin=3", "--sim-look", "skin=4"}, "", look([](sim::SimLook& l) { l.skin = 4; })},
      {{"--sim-look", "skin=0"}, "--sim-look skin needs a tone from 1 to 10", {}},
      {{"--sim-look", "skin=11"}, "--sim-look skin needs a tone from 1 to 10", {}},
      {{"--sim-look", "skin=dark"}, "--sim-look skin needs a tone from 1 to 10", {}},
      {{"--sim-look", "yaw=46"}, "--sim-look yaw needs degrees from -45 to 45", {}},
      {{"--sim-look", "pitch=5deg"}, "--sim-look pitch needs degrees from -45 to 45", {}},
      {{"--sim-look", "roll="}, "--sim-look roll needs degrees from -45 to 45", {}},
      {{"--sim-look", "roll=nan"}, "--sim-look roll needs degrees from -45 to 45", {}},
      {{"--sim-look", "eyes=shut"}, "--sim-look eyes needs open, half or closed", {}},
      {{"--sim-look", "blink=100"}, "--sim-look blink needs milliseconds from 300 to 3600000 (0: no blinking)", {}},
      {{"--sim-look", "mouth=grin"}, "--sim-look mouth needs closed, open or smile", {}},
      {{"--sim-look", "glasses=dark"}, "--sim-look glasses needs none, clear or glare", {}},
      {{"--sim-look", "redeye=yes"}, "--sim-look redeye needs on or off", {}},
      {{"--sim-look", "hat=on"},
       "--sim-look has no key 'hat' (skin, yaw, pitch, roll, eyes, blink, mouth, glasses, redeye)", {}},
      {{"--sim-look", "yaw=5,yaw=6"}, "--sim-look gives yaw twice", {}},
      {{"--sim-look", "skin"}, "--sim-look needs KEY=VALUE items, not 'skin'", {}},
      {{"--sim-look", "skin=2,"}, "--sim-look needs KEY=VALUE items, not ''", {}},
      {{"--sim-look", ""}, "--sim-look needs KEY=VALUE items", {}},
      {{"--sim-look"}, "--sim-look needs a value", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CommandLine(row.args));
    const app::Options o = app::ParseOptions(row.args);
    EXPECT_EQ(o.error, row.error);
    // A refused look has no defined result here, so its fields are not compared.
    if (!row.error.empty()) continue;
    const sim::SimLook& got = o.sim.look;
    // Fields are compared one by one, so that a failure names the field. A field added to SimLook
    // needs a line here as well, or the test will not notice it.
    EXPECT_EQ(got.skin, row.look.skin);
    EXPECT_EQ(got.yawDeg, row.look.yawDeg);
    EXPECT_EQ(got.pitchDeg, row.look.pitchDeg);
    EXPECT_EQ(got.rollDeg, row.look.rollDeg);
    EXPECT_EQ(got.eyes, row.look.eyes);
    EXPECT_EQ(got.blinkEveryMs, row.look.blinkEveryMs);
    EXPECT_EQ(got.mouth, row.look.mouth);
    EXPECT_EQ(got.glasses, row.look.glasses);
    EXPECT_EQ(got.redEye, row.look.redEye);
  }
}

// Checks that each settings option keeps its file name, and that commands which do one job and end
// cannot be combined.
TEST(OptionsTest, SettingsExportAndImportTakeAFileAndRunAlone) {
  struct Row {
    std::vector<std::string> args;
    std::string error;  // "" for accepted
    std::string exportFile, importFile;
  };
  // Shared by the rows that combine two such commands; the message is the same whichever pair is
  // given and in whichever order.
  const std::string alone =
      "--set-password, --calibrate, --list-cameras, --export-settings and --import-settings each run alone";
  // "--registry" may accompany an import, since it is not one of the commands that run alone. A
  // missing value and an empty file name are different errors with different messages.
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
    // Both names are compared in every accepted row, so an export must also leave the import name
    // empty, and the other way round.
    if (row.error.empty()) {
      EXPECT_EQ(o.exportSettings, row.exportFile);
      EXPECT_EQ(o.importSettings, row.importFile);
    }
  }
}

}  // namespace
