// torvane-host --dbus and the README's Python client against a real station
// on a private session bus: the calls, their output and exit codes, and the
// signals a watching badge program sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace test_process;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class HostDbusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = std::make_unique<PrivateRuntimeDir>();
    dir_ = runtime_->path();
    photos_ = dir_ / "photos";
    fs::create_directories(photos_);
    bus_ = std::make_unique<test_process::PrivateSessionBus>(dir_);
    ASSERT_TRUE(bus_->Ok()) << "dbus-daemon: " << Read(dir_ / "dbus-daemon.log");
  }
  void TearDown() override {
    // The bus last: the others leave it first.
    for (auto c = children_.rbegin(); c != children_.rend(); ++c) {
      if (Running(*c)) {
        kill(c->pid, SIGKILL);
        waitpid(c->pid, nullptr, 0);
      }
    }
    bus_.reset();
    runtime_.reset();
  }

  // A station saving JPG files, named ones in the photos folder, without the review.
  Child StartStation(const std::vector<std::string>& extra = {}) {
    const fs::path registry = dir_ / "registry.reg";
    std::ofstream(registry) << "Windows Registry Editor Version 5.00\r\n\r\n"
                            << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n"
                            << "\"Capture Type\"=dword:00000001\r\n"
                            << "\"Save File Type\"=dword:00000000\r\n"
                            << "\"PreviewCapture\"=dword:00000000\r\n"
                            << "\"JPG File Name\"=\"" << (photos_ / "desk.jpg").string() << "\"\r\n";
    std::vector<std::string> args = {"-platform", "offscreen", "--registry", registry.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const Child station = Spawn(TORVANE_STATION_EXE, args, dir_ / "station_out");
    children_.push_back(station);
    return station;
  }
  // The station answers on the bus once its window loop runs; a picture comes a moment later.
  bool StationOnTheBus(const Child& station) {
    return WaitUntil([&] { return !Running(station) || Host({"--dbus", "show"}) == 0; }, 30000) && Running(station);
  }

  int Run(const std::string& exe, const std::vector<std::string>& args, std::string* out = nullptr) {
    const Child c = Spawn(exe, args, dir_ / ("run_" + std::to_string(runs_++)));
    if (c.pid == -1) return -1;
    const int code = Wait(c);
    if (out) *out = Read(c.out);
    return code;
  }
  int Host(const std::vector<std::string>& args, std::string* out = nullptr) { return Run(TORVANE_HOST_EXE, args, out); }
  // A capture, again while the camera's first picture is still on its way (NoCamera, exit 6).
  int Capture(const std::string& subject, std::string* out) {
    int code = 0;
    WaitUntil([&] { return (code = Host({"--dbus", "capture", subject}, out)) != 6; }, 20000);
    return code;
  }
  Child StartWatch() {
    const Child watch = Spawn(TORVANE_HOST_EXE, {"--dbus", "watch"}, dir_ / "watch_out");
    children_.push_back(watch);
    return watch;
  }

  std::unique_ptr<PrivateRuntimeDir> runtime_;
  std::unique_ptr<test_process::PrivateSessionBus> bus_;
  fs::path dir_, photos_;
  std::vector<Child> children_;
  int runs_ = 0;
};

TEST_F(HostDbusTest, DrivesTheStationAndWatchesItsSignals) {
  const Child station = StartStation();
  ASSERT_TRUE(StationOnTheBus(station)) << Read(station.out);
  const Child watch = StartWatch();
  ASSERT_TRUE(WaitUntil([&] { return Has(Read(watch.out), "Watching\t:"); }, 10000)) << Read(watch.out);

  // The photograph: its path, then its report on one line, and nothing else.
  std::string out;
  ASSERT_EQ(Capture("E-1042", &out), 0) << out << Read(station.out);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  const fs::path photo = photos_ / "E-1042.jpg";
  EXPECT_EQ(lines[0], photo.string());
  QJsonParseError error{};
  const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(lines[1]), &error).object();
  EXPECT_EQ(error.error, QJsonParseError::NoError) << lines[1];
  EXPECT_TRUE(report.contains("pass") && report.contains("checks")) << lines[1];
  const QImage picture(QString::fromStdString(photo.string()), "JPG");
  EXPECT_FALSE(picture.isNull()) << photo << " does not decode";
  EXPECT_GT(picture.width(), 100);

  // The same photograph in the watcher's lines, with its subject.
  const std::string delivered = "PhotoDelivered\t" + photo.string() + "\tE-1042\n" + lines[1] + "\n";
  EXPECT_TRUE(WaitUntil([&] { return Has(Read(watch.out), delivered); }, 10000)) << Read(watch.out);

  // A subject that is not a plain file name is refused by the station, and nothing is written.
  const std::set<std::string> before = Names(photos_);
  EXPECT_EQ(Host({"--dbus", "capture", "../x"}, &out), 5) << out;
  EXPECT_EQ(out.rfind("torvane-host: The subject must be", 0), 0u) << out;
  EXPECT_EQ(Names(photos_), before);
  EXPECT_FALSE(fs::exists(dir_ / "x.jpg"));

  EXPECT_EQ(Host({"--dbus", "frame"}, &out), 0) << out;
  const std::set<std::string> outcomes = {"Framed", "No face found", "Move the subject closer",
                                          "Move the subject back", "Stopped"};
  EXPECT_EQ(Lines(out).size(), 1u) << out;
  EXPECT_TRUE(!Lines(out).empty() && outcomes.count(Lines(out)[0])) << out;

  EXPECT_EQ(Host({"--dbus", "hide"}, &out), 0) << out;
  EXPECT_EQ(Host({"--dbus", "show"}, &out), 0) << out;

  // Close: the watcher's last line is Closing and it ends with 0, as does the station.
  EXPECT_EQ(Host({"--dbus", "close"}, &out), 0) << out;
  EXPECT_EQ(Wait(watch, 20000), 0) << Read(watch.out);
  const std::vector<std::string> watched = Lines(Read(watch.out));
  EXPECT_TRUE(!watched.empty() && watched.back() == "Closing") << Read(watch.out);
  EXPECT_EQ(Wait(station, 20000), 0) << Read(station.out);
}

TEST_F(HostDbusTest, WatchHearsTheCameraGoAndComeBack) {
  const Child station = StartStation({"--sim-fault", "unplug=1000", "--sim-fault", "replug=3500", "--sim-fault", "plug-cycle=5000"});
  ASSERT_TRUE(StationOnTheBus(station)) << Read(station.out);
  const Child watch = StartWatch();
  auto seen = [&](const std::string& first, const std::string& then) {
    const std::string text = Read(watch.out);
    const size_t at = text.find(first);
    return at != std::string::npos && text.find(then, at) != std::string::npos;
  };
  EXPECT_TRUE(WaitUntil([&] { return seen("Live\tfalse\n", "Live\ttrue\n"); }, 15000)) << Read(watch.out);
  EXPECT_EQ(Host({"--dbus", "close"}), 0);
  EXPECT_EQ(Wait(watch, 20000), 0) << Read(watch.out);
}

TEST_F(HostDbusTest, WithoutAStationOrABusTheExitCodeSaysWhich) {
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool noBus;
    int code;
    const char* says;
  } cases[] = {
      {"no station", {"--dbus", "show"}, false, 1, "the station is not running"},
      {"no station to capture", {"--dbus", "capture", "E-1"}, false, 1, "the station is not running"},
      {"no station to watch", {"--dbus", "watch"}, false, 1, "the station is not running"},
      {"no session bus", {"--dbus", "show"}, true, 3, "no session bus"},
      {"capture needs the bus", {"capture", "E-1"}, false, 64, "capture needs --dbus"},
      {"capture needs a subject", {"--dbus", "capture"}, false, 64, "capture needs a SUBJECT"},
      {"no registration on the bus", {"--dbus", "register"}, false, 64, "with --dbus use watch"},
      {"no station to wait for", {"--dbus", "capture-ready", "E-1", "3000"}, false, 1, "the station is not running"},
      {"capture-ready needs the bus", {"capture-ready", "E-1"}, false, 64, "capture-ready needs --dbus"},
      {"capture-ready needs a subject", {"--dbus", "capture-ready"}, false, 64, "capture-ready needs a SUBJECT"},
      {"a wait that is no number", {"--dbus", "capture-ready", "E-1", "soon"}, false, 64, "TIMEOUT_MS must be"},
      {"a wait of nothing", {"--dbus", "capture-ready", "E-1", "0"}, false, 64, "TIMEOUT_MS must be"},
      {"one wait only", {"--dbus", "capture-ready", "E-1", "10", "20"}, false, 64, "unexpected '20'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ScopedEnv> address, runtime;
    if (c.noBus) {
      address.emplace("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
      runtime.emplace("XDG_RUNTIME_DIR", empty.string());
    }
    std::string out;
    EXPECT_EQ(Host(c.args, &out), c.code) << out;
    EXPECT_TRUE(Has(out, c.says)) << out;
  }
}

TEST_F(HostDbusTest, CaptureReadyOnATurnedHeadExitsNotReadyNamingThePose) {
  const Child station = StartStation({"--sim-look", "yaw=15"});
  ASSERT_TRUE(StationOnTheBus(station)) << Read(dir_ / "station_out");
  std::string out;
  int code = 0;
  // NoCamera (6) while the first picture is still on its way, and face_count
  // alone while the face finder has not had its first look (slow under the
  // sanitizers): asked again until the turned head is what keeps failing.
  WaitUntil([&] {
    code = Host({"--dbus", "capture-ready", "E-9", "3000"}, &out);
    return code != 6 && Has(out, "pose_yaw");
  }, 60000);
  EXPECT_EQ(code, 12) << out << Read(dir_ / "station_out");
  EXPECT_TRUE(Has(out, "pose_yaw")) << out;
  EXPECT_TRUE(Has(out, "nothing was written")) << out;
  EXPECT_EQ(Names(photos_), std::set<std::string>{}) << "a photograph was written";
}

// The camera pulled while the station waits for a subject who never turns to
// it: the call ends NoCamera, as a capture does, not NotReady at the end of
// the wait blaming a face the camera no longer shows.
TEST_F(HostDbusTest, CaptureReadyEndsNoCameraWhenTheCameraIsPulled) {
  const Child station = StartStation({"--sim-look", "yaw=15", "--sim-fault", "unplug=20000"});
  ASSERT_TRUE(StationOnTheBus(station)) << Read(dir_ / "station_out");
  // A short wait ends NotReady once the picture has come (NoCamera before it):
  // the long one below then starts while the camera is still there.
  std::string out;
  ASSERT_TRUE(WaitUntil([&] { return Host({"--dbus", "capture-ready", "E-9", "300"}, &out) == 12; }, 20000))
      << out << Read(dir_ / "station_out");
  const int code = Host({"--dbus", "capture-ready", "E-9", "60000"}, &out);
  EXPECT_EQ(code, 6) << out << Read(dir_ / "station_out");
  EXPECT_FALSE(Has(out, "not ready in time")) << out;
  EXPECT_EQ(Names(photos_), std::set<std::string>{}) << "a photograph was written";
}

// A station that takes a call for a photograph without review and never
// answers it: the host gives up at its deadline and says why.
TEST_F(HostDbusTest, ACaptureWithoutReviewEndsAtItsDeadline) {
  if (Run(TORVANE_PYTHON, {"-c", "from gi.repository import Gio"}) != 0) GTEST_SKIP() << "needs python3-gi";
  const fs::path stuck = dir_ / "stuck_station.py";
  std::ofstream(stuck) << R"(import sys
from gi.repository import Gio, GLib
node = Gio.DBusNodeInfo.new_for_xml("""<node><interface name="org.torvane.PtzStation1">
  <method name="Capture"><arg name="subject" type="s" direction="in"/>
    <arg name="path" type="s" direction="out"/><arg name="report" type="s" direction="out"/></method>
  <property name="Review" type="b" access="read"/></interface></node>""")
held = []
def call(connection, sender, path, interface, method, parameters, invocation):
    held.append(invocation)
    print("asked", flush=True)
def get(connection, sender, path, interface, name):
    return GLib.Variant("b", False)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object("/org/torvane/PtzStation", node.interfaces[0], call, get, None)
Gio.bus_own_name_on_connection(bus, "org.torvane.PtzStation", Gio.BusNameOwnerFlags.NONE,
                               lambda *a: print("owned", flush=True), None)
GLib.MainLoop().run()
)";
  const Child station = Spawn(TORVANE_PYTHON, {stuck.string()}, dir_ / "stuck_out");
  children_.push_back(station);
  ASSERT_TRUE(WaitUntil([&] { return Has(Read(station.out), "owned"); }, 20000)) << Read(station.out);

  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {"its own deadline", {"--dbus", "--timeout", "1500", "capture", "E-1"}, "no photograph within 2 s"},
      {"the default deadline", {"--dbus", "capture", "E-1"}, "no photograph within 30 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_EQ(Host(c.args, &out), 2) << out;
    EXPECT_TRUE(Has(out, c.says)) << out;
    EXPECT_TRUE(Has(out, "stuck")) << out;
  }
  EXPECT_EQ(Lines(Read(station.out)).size(), 3u) << "each capture asked once: " << Read(station.out);
}

// The README's Python client, taken from the README itself.
TEST_F(HostDbusTest, TheReadmesPythonClientTakesAPhotograph) {
  if (Run(TORVANE_PYTHON, {"-c", "from gi.repository import Gio"}) != 0) GTEST_SKIP() << "needs python3-gi";
  std::ifstream readme(TORVANE_README);
  std::string line, script;
  bool in = false, found = false;
  while (std::getline(readme, line)) {
    if (line == "```python") {
      in = found = true;
    } else if (in && line == "```") {
      break;
    } else if (in) {
      script += line + "\n";
    }
  }
  ASSERT_TRUE(found) << "no ```python block in " << TORVANE_README;
  const fs::path client = dir_ / "capture.py";
  std::ofstream(client) << script;

  const Child station = StartStation();
  ASSERT_TRUE(StationOnTheBus(station)) << Read(station.out);
  std::string out;
  int code = 0;
  WaitUntil([&] { return (code = Run(TORVANE_PYTHON, {client.string(), "E-2001"}, &out)) == 0 || !Has(out, "NoCamera"); },
            20000);
  ASSERT_EQ(code, 0) << out;
  const fs::path photo = photos_ / "E-2001.jpg";
  EXPECT_EQ(out.rfind(photo.string() + " ", 0), 0u) << out;
  EXPECT_TRUE(fs::exists(photo));
  EXPECT_NE(Run(TORVANE_PYTHON, {client.string(), "../x"}, &out), 0);
  EXPECT_TRUE(Has(out, "org.torvane.PtzStation1.Error.BadSubject")) << out;
  EXPECT_EQ(Host({"--dbus", "close"}), 0);
  EXPECT_EQ(Wait(station, 20000), 0) << Read(station.out);
}

}  // namespace
