// The station executable from outside: its command line, and the orderly
// close on the termination signals.
#include <gtest/gtest.h>

#include "tests/app/child_process.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace test_process;

Child Spawn(const std::vector<std::string>& args, const fs::path& out) {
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
  const Child run = Spawn({"--help"}, dir_ / "out");
  EXPECT_EQ(Wait(run), 0);
  const std::string out = Read(run.out);
  for (const char* option : {"--no-camera", "--sim-model", "--sim-max", "--sim-fault", "--registry", "-platform"}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
}

TEST_F(StationExeTest, UnknownOptionIsRefused) {
  const Child run = Spawn({"--frobnicate"}, dir_ / "out");
  EXPECT_EQ(Wait(run), 64);
  EXPECT_NE(Read(run.out).find("unknown option '--frobnicate'"), std::string::npos);
}

class SignalCloseTest : public StationExeTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalCloseTest, ClosesInOrderAndExitsWithZero) {
  const fs::path registry = dir_ / "registry.reg";
  const Child run = Spawn({"-platform", "offscreen", "--registry", registry.string()}, dir_ / "out");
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

}  // namespace
