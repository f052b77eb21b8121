// --export-settings and --import-settings of the station executable, run as
// an administrator runs them: one desk's file into another desk's registry,
// and the refusal while a station of the same user is open.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace test_process;

// Runs the station executable as a child process on registry files written in a private folder,
// and judges it by exit code, captured output and what the files hold afterwards. SetUp makes the
// folder before a test and TearDown drops it, so each test starts from files it wrote itself. Run
// waits for the command to end before reading its output, which lets the tests compare files
// straight after it. The station that stays open is spawned directly, since Run would wait for it
// to end.
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\n";

class SettingsExeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = std::make_unique<PrivateRuntimeDir>();
    dir_ = runtime_->path();
  }
  void TearDown() override { runtime_.reset(); }

  // Runs the station executable to its end; its exit code, its output in *out.
  int Run(const std::vector<std::string>& args, std::string* out) {
    const Child run = Spawn(TORVANE_STATION_EXE, args, dir_ / "out");
    const int code = Wait(run);
    *out = Read(run.out);
    return code;
  }
  // Where a station of this runtime folder listens.
  fs::path StationSocket() const { return dir_ / "torvane-ptz" / "Torvane PTZ Identity Camera"; }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // command can read it; an earlier text under that name is replaced.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::unique_ptr<PrivateRuntimeDir> runtime_;
  fs::path dir_;
};

TEST_F(SettingsExeTest, OneDesksSettingsReachAnotherAndThePasswordStays) {
  const fs::path deskA = dir_ / "a.reg", deskB = dir_ / "b.reg", file = dir_ / "desks.reg";
  Write(deskA, "Windows Registry Editor Version 5.00\n\n" + kSection +
                   "\"PassWord\"=\"desk a\"\n\"Sharpness\"=dword:00000003\n\"Path\"=\"/srv/badges/\"\n"
                   "\"RotationAngle\"=dword:00000001\n\"CropWidth\"=dword:000001d4\n");
  Write(deskB, "Windows Registry Editor Version 5.00\n\n" + kSection +
                   "\"PassWord\"=\"desk b\"\n\"Sharpness\"=dword:00000001\n\"Brightness\"=dword:000000c8\n");
  std::string out;
  // Five values go in and four come out: PassWord is held back, which the search for its text
  // below confirms. ASSERT, because the import needs this file.
  ASSERT_EQ(Run({"--registry", deskA.string(), "--export-settings", file.string()}, &out), 0) << out;
  EXPECT_NE(out.find("exported 4 settings"), std::string::npos) << out;
  EXPECT_EQ(Read(file).find("desk a"), std::string::npos) << Read(file);

  ASSERT_EQ(Run({"--registry", deskB.string(), "--import-settings", file.string()}, &out), 0) << out;
  const std::string b = Read(deskB);
  // The first four lines come from desk a, with Sharpness going from 1 to 3; the last two are desk
  // b's own, which the import has to leave as they were.
  for (const char* line :
       {"\"Sharpness\"=dword:00000003", "\"Path\"=\"/srv/badges/\"", "\"RotationAngle\"=dword:00000001",
        "\"CropWidth\"=dword:000001d4", "\"PassWord\"=\"desk b\"", "\"Brightness\"=dword:000000c8"}) {
    EXPECT_NE(b.find(line), std::string::npos) << line << "\n" << b;
  }
  // Neither command started a station: no window socket was ever made.
  EXPECT_FALSE(fs::exists(StationSocket()));
}

TEST_F(SettingsExeTest, BadFilesAndARunningStationAreRefusedWithTheirReason) {
  const fs::path registry = dir_ / "registry.reg", file = dir_ / "in.reg";
  Write(registry, "Windows Registry Editor Version 5.00\n\n" + kSection + "\"Sharpness\"=dword:00000001\n");
  const std::string before = Read(registry);
  std::string out;

  // Contrast is valid and stands before the bad Sharpness, so an unchanged registry shows that a
  // file with one bad value is refused whole, not applied up to that line.
  Write(file, "Windows Registry Editor Version 5.00\n\n" + kSection +
                  "\"Contrast\"=dword:00000032\n\"Sharpness\"=dword:00000007\n");
  EXPECT_EQ(Run({"--registry", registry.string(), "--import-settings", file.string()}, &out), 1);
  EXPECT_NE(
      out.find("torvane-ptz: " + file.string() + ": \"Sharpness\": 7 is out of range; want a number from 0 to 3\n"),
      std::string::npos)
      << out;
  EXPECT_EQ(Read(registry), before);

  Write(file, "not a registry file\n");
  EXPECT_EQ(Run({"--registry", registry.string(), "--import-settings", file.string()}, &out), 1);
  EXPECT_NE(out.find("line 1: the first line is not"), std::string::npos) << out;

  EXPECT_EQ(Run({"--import-settings", file.string(), "--export-settings", file.string()}, &out), 64);
  EXPECT_NE(out.find("each run alone"), std::string::npos) << out;

  // A station of this user is open on the same runtime folder.
  const fs::path stationRegistry = dir_ / "station.reg";
  const Child station =
      Spawn(TORVANE_STATION_EXE, {"-platform", "offscreen", "--registry", stationRegistry.string()}, dir_ / "station");
  // A pid of 0 or -1 would make the kill below signal a whole group of processes instead of the
  // station.
  ASSERT_GT(station.pid, 0);
  // The socket is the sign that the station is up; importing sooner would race with its start.
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(StationSocket()); })) << Read(station.out);
  Write(file, "Windows Registry Editor Version 5.00\n\n" + kSection + "\"Contrast\"=dword:00000032\n");
  EXPECT_EQ(Run({"--registry", registry.string(), "--import-settings", file.string()}, &out), 1);
  EXPECT_NE(out.find("close the station first"), std::string::npos) << out;
  EXPECT_EQ(Read(registry), before);
  EXPECT_TRUE(Running(station)) << "the import leaves the station alone";
  kill(station.pid, SIGTERM);
  // 0 means the station ended by itself on SIGTERM; Wait gives 128 plus the signal for a killed
  // child, here 143.
  EXPECT_EQ(Wait(station), 0) << Read(station.out);

  // Closed, the same file goes in.
  EXPECT_EQ(Run({"--registry", registry.string(), "--import-settings", file.string()}, &out), 0) << out;
  EXPECT_NE(Read(registry).find("\"Contrast\"=dword:00000032"), std::string::npos);
}

}  // namespace
