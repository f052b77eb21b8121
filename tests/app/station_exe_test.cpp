// The station executable from outside: its command line, and the orderly
// close on the termination signals.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  fs::path out;
};

Child Spawn(const std::vector<std::string>& args, const fs::path& out) {
  std::vector<std::string> all = {TORVANE_STATION_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  Child run;
  run.out = out;
  if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) run.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

int Wait(const Child& run) {
  int status = 0;
  waitpid(run.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StationExeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torvane_exe_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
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
