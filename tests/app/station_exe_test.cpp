// The station executable from outside: its command line, the orderly close
// on the termination signals, and the camera trace it writes.
#include <gtest/gtest.h>

#include "tests/app/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace test_process;

Child SpawnStation(const std::vector<std::string>& args, const fs::path& out) {
  return test_process::Spawn(TORVANE_STATION_EXE, args, out);
}

class StationExeTest : public ::testing::Test {
 protected:
  // The runtime folder is private, so a station started here never closes
  // one the person running the tests has open.
  void SetUp() override {
    runtime_ = std::make_unique<PrivateRuntimeDir>();
    dir_ = runtime_->path();
  }
  void TearDown() override { runtime_.reset(); }
  std::unique_ptr<PrivateRuntimeDir> runtime_;
  fs::path dir_;
};

TEST_F(StationExeTest, HelpExplainsTheOptions) {
  const Child run = SpawnStation({"--help"}, dir_ / "out");
  EXPECT_EQ(Wait(run), 0);
  const std::string out = Read(run.out);
  for (const char* option : {"--no-camera", "--sim-model", "--sim-max", "--sim-mount", "--sim-subject", "--sim-fault",
                             "--registry", "--camera-trace", "--export-settings", "--import-settings", "-platform"}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
}

TEST_F(StationExeTest, UnknownOptionIsRefused) {
  const Child run = SpawnStation({"--frobnicate"}, dir_ / "out");
  EXPECT_EQ(Wait(run), 64);
  EXPECT_NE(Read(run.out).find("unknown option '--frobnicate'"), std::string::npos);
}

// A mount or subject the simulated camera does not have is refused, naming the choices.
TEST_F(StationExeTest, UnknownSimMountOrSubjectIsRefused) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Row> rows = {
      {{"--sim-mount", "sideways"}, "--sim-mount needs upright, left or right"},
      {{"--sim-mount", "Left"}, "--sim-mount needs upright, left or right"},
      {{"--sim-mount"}, "--sim-mount needs a value"},
      {{"--sim-subject", "many"}, "--sim-subject needs one, none or two"},
      {{"--sim-subject", ""}, "--sim-subject needs one, none or two"},
      {{"--sim-subject"}, "--sim-subject needs a value"},
  };
  for (const Row& row : rows) {
    std::string name;
    for (const std::string& a : row.args) name += "'" + a + "' ";
    SCOPED_TRACE(name);
    const Child run = SpawnStation(row.args, dir_ / "out");
    EXPECT_EQ(Wait(run), 64);
    EXPECT_NE(Read(run.out).find(row.message), std::string::npos) << Read(run.out);
  }
}

// The plugging faults that cannot happen are refused before anything starts.
TEST_F(StationExeTest, ImpossiblePluggingFaultsAreRefused) {
  const std::vector<std::vector<std::string>> rows = {
      {"--sim-fault", "replug=9000"},
      {"--sim-fault", "unplug=5000", "--sim-fault", "replug=5000"},
      {"--sim-fault", "replug=4000", "--sim-fault", "unplug=5000"},
      {"--sim-fault", "unplug=5000", "--sim-fault", "replug=9000", "--sim-fault", "plug-cycle=4000"},
      {"--sim-fault", "plug-cycle=60000"},
      {"--sim-fault", "replug=-1"},
  };
  for (const auto& args : rows) {
    std::string name;
    for (const std::string& a : args) name += a + " ";
    SCOPED_TRACE(name);
    const Child run = SpawnStation(args, dir_ / "out");
    EXPECT_EQ(Wait(run), 64);
    EXPECT_NE(Read(run.out).find("fault"), std::string::npos) << Read(run.out);
  }
}

class SignalCloseTest : public StationExeTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalCloseTest, ClosesInOrderAndExitsWithZero) {
  const fs::path registry = dir_ / "registry.reg";
  const Child run = SpawnStation({"-platform", "offscreen", "--registry", registry.string()}, dir_ / "out");
  ASSERT_GT(run.pid, 0);
  // The settings file appears once the window has loaded them; the handler is in place by then.
  for (int i = 0; i < 600 && !fs::exists(registry); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(fs::exists(registry)) << Read(run.out);
  kill(run.pid, GetParam());
  EXPECT_EQ(Wait(run), 0) << Read(run.out);
  // Saved on the way out: the save key exists only after a save.
  EXPECT_NE(Read(registry).find("[HKEY_CURRENT_USER\\Software\\Torvane PTZ]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloseTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& param) { return param.param == SIGTERM ? "Term" : "Int"; });

// ---- camera trace ------------------------------------------------------------

constexpr const char* kTraceVariable = "TORVANE_CAMERA_TRACE";

struct TraceLine {
  long long ms = -1;
  std::string call;  // the line without its time
};

std::vector<TraceLine> TraceLines(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    TraceLine t;
    std::istringstream fields(line);
    fields >> t.ms >> std::ws;
    std::getline(fields, t.call);
    lines.push_back(t);
  }
  return lines;
}

bool IsGoodFrame(const TraceLine& t) { return t.call == "frame 2 0"; }  // BGR, read

TEST_F(StationExeTest, CameraTraceRecordsTheStreamSetUpAndTheFrames) {
  const ScopedEnv noVariable(kTraceVariable, std::nullopt);
  const fs::path registry = dir_ / "registry.reg";
  const fs::path trace = dir_ / "camera.trace";
  const Child run = SpawnStation({"-platform", "offscreen", "--registry", registry.string(), "--camera-trace",
                           trace.string()},
                          dir_ / "out");
  ASSERT_GT(run.pid, 0);
  // Frames flow once the preview runs, a few dozen a second: 40 of them is a
  // second or more. The settings file shows the signal handler is in place.
  const bool framing = WaitUntil([&] {
    const std::vector<TraceLine> lines = TraceLines(Read(trace));
    return std::count_if(lines.begin(), lines.end(), IsGoodFrame) >= 40 && fs::exists(registry);
  });
  ASSERT_TRUE(framing) << Read(run.out) << Read(trace);
  kill(run.pid, SIGTERM);
  EXPECT_EQ(Wait(run), 0) << Read(run.out);

  const std::string text = Read(trace);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "a line was cut";
  const std::vector<TraceLine> lines = TraceLines(text);
  long long previous = 0;
  for (const TraceLine& t : lines) {
    EXPECT_GE(t.ms, previous) << t.call;
    previous = t.ms;
  }

  // The stream set-up in its order: register 23 on, the 640 x 480 geometry,
  // BGR output from compressed frames at quality 75, then streaming on.
  const std::vector<std::string> setUp = {
      "set 25 1 0", "set 31 640 0", "set 32 480 0", "set 33 640 0", "set 34 480 0", "set 2 0 0",
      "set 3 0 0",  "set 13 2 0",   "set 9 1 0",    "set 10 75 0",  "set 8 1 0"};
  auto at = lines.begin();
  for (const std::string& call : setUp) {
    at = std::find_if(at, lines.end(), [&](const TraceLine& t) { return t.call == call; });
    ASSERT_NE(at, lines.end()) << "missing or out of order: " << call << "\n" << text;
  }
  EXPECT_GE(std::count_if(at, lines.end(), IsGoodFrame), 40) << text;
}

// A trace that cannot be written refuses the start before any window, naming
// the file; the option wins over the variable.
struct UnwritableTrace {
  const char* name;
  bool optionBad;
  std::optional<bool> variableBad;  // nullopt: no variable
};

void PrintTo(const UnwritableTrace& c, std::ostream* os) { *os << c.name; }

class UnwritableTraceTest : public StationExeTest, public ::testing::WithParamInterface<UnwritableTrace> {};

TEST_P(UnwritableTraceTest, ExitsWith64AndSaysWhy) {
  const UnwritableTrace& c = GetParam();
  const fs::path bad = dir_ / "no-such-folder" / "camera.trace";
  const fs::path good = dir_ / "camera.trace";
  const ScopedEnv variable(kTraceVariable,
                           c.variableBad ? std::optional<std::string>((*c.variableBad ? bad : good).string()) : std::nullopt);
  std::vector<std::string> args = {"-platform", "offscreen"};
  if (c.optionBad) args.insert(args.end(), {"--camera-trace", bad.string()});
  const Child run = SpawnStation(args, dir_ / "out");
  EXPECT_EQ(Wait(run), 64);
  EXPECT_EQ(Read(run.out),
            "torvane-ptz: cannot write the camera trace '" + bad.string() + "': " + std::strerror(ENOENT) + "\n");
  EXPECT_FALSE(fs::exists(good)) << "the variable was used although the option was given";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTraceTest,
                         ::testing::Values(UnwritableTrace{"Option", true, std::nullopt},
                                           UnwritableTrace{"Variable", false, true},
                                           UnwritableTrace{"OptionOverVariable", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
