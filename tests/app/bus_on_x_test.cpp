// The badge-program service end to end: the station executable on a private
// X server and a private session bus, called over D-Bus as a badge program
// calls it, its signals read by `gdbus monitor`, a window-message host beside
// it, and the operator's side (the review's buttons) clicked for real.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/station_on_x.h"

namespace {

namespace fs = std::filesystem;
using test_process::Read;
using test_process::WaitUntil;

constexpr char kName[] = "org.torvane.PtzStation", kPath[] = "/org/torvane/PtzStation",
               kInterface[] = "org.torvane.PtzStation1";

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BusOnX : public x_test::StationOnX {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "bus_on_x_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  void SetUp() override {
    StationOnX::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!test_process::PrivateSessionBus::DaemonPresent()) GTEST_SKIP() << "needs dbus-daemon";
    bus_ = std::make_unique<test_process::PrivateSessionBus>(runtime_->path());
    ASSERT_TRUE(bus_->Ok()) << Read(runtime_->path() / "dbus-daemon.log");
    connection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(bus_->address()), "client" + QString::number(++clients_)));
    ASSERT_TRUE(connection_->isConnected());
    fs::create_directories(Photos());
  }
  void TearDown() override {
    StopChild(monitor_);
    StopChild(host_);
    StationOnX::TearDown();
    connection_.reset();
    bus_.reset();
  }
  static void StopChild(test_process::Child& c) {
    if (c.pid > 0 && test_process::Running(c)) {
      kill(c.pid, SIGTERM);
      test_process::Wait(c, 5000);
    }
  }

  fs::path Photos() const { return dir_ / "photos"; }
  // The station on the simulated Mk3, photographs to JPG files in Photos().
  void Start(int review, std::vector<std::string> options = {}, const std::string& fixedName = {},
             x_test::Stored extra = {}) {
    options.insert(options.begin(), {"--sim-model", "14"});
    x_test::Stored stored = {{"PreviewCapture", review},
                             {"FlashCapture", 0},
                             {"QualityReport", 1},
                             {"Capture Type", 1},
                             {"Save File Type", 0},
                             {"JPG File Name", fixedName.empty() ? (Photos() / "badge.jpg").string() : fixedName}};
    stored.merge(extra);
    Launch(0, 1, stored, options);
    ASSERT_TRUE(WaitUntil([&] { return !Owner().empty(); }, 10000)) << Read(dir_ / "station.log");
    // Signals as any program on the bus sees them.
    monitor_ = test_process::Spawn("/usr/bin/gdbus", {"monitor", "--session", "--dest", kName}, dir_ / "monitor");
    ASSERT_TRUE(WaitUntil([&] { return Read(dir_ / "monitor").find("is owned by") != std::string::npos; }, 15000));
  }

  std::string Owner() {
    const QDBusMessage reply = connection_->call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner") << QString(kName));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString().toStdString() : "";
  }
  QDBusMessage Message(const char* method, const QList<QVariant>& args = {}, const char* interface = kInterface) {
    QDBusMessage m = QDBusMessage::createMethodCall(kName, kPath, interface, method);
    m.setArguments(args);
    return m;
  }
  QDBusMessage Call(const char* method, const QList<QVariant>& args = {}, int timeoutMs = 20000) {
    return connection_->call(Message(method, args), QDBus::Block, timeoutMs);
  }
  QDBusPendingCall Begin(const char* method, const QList<QVariant>& args = {}) {
    return connection_->asyncCall(Message(method, args), 60000);
  }
  static std::string ErrorOf(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName().toStdString() : "(no error)";
  }
  QVariant Property(const char* name) {
    const QDBusMessage reply =
        connection_->call(Message("Get", {QString(kInterface), QString(name)}, "org.freedesktop.DBus.Properties"));
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }
  // PhotoDelivered signals seen so far: (path, subject).
  std::vector<std::pair<std::string, std::string>> Delivered() {
    std::vector<std::pair<std::string, std::string>> seen;
    const std::string text = Read(dir_ / "monitor");
    const std::regex re(R"(PhotoDelivered \('([^']*)', '([^']*)')");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
      seen.emplace_back((*it)[1], (*it)[2]);
    }
    return seen;
  }
  bool ReviewShown() { return Grab(Width() + 130 + 290, Height() + 60).width == Width() + 130 + 290; }
  std::set<std::string> PhotoFiles() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Photos())) names.insert(e.path().filename().string());
    return names;
  }

  std::unique_ptr<test_process::PrivateSessionBus> bus_;
  std::unique_ptr<QDBusConnection> connection_;
  test_process::Child monitor_, host_;
  static inline int clients_ = 0;
};

TEST_F(BusOnX, EveryCallAnswersAsTheInterfaceSays) {
  Start(0);
  // Introspection gives the interface as the package installs it.
  const std::string installed = Text(TORVANE_BUS_XML);
  const std::string element = installed.substr(installed.find("<interface"),
                                               installed.rfind("</interface>") + 12 - installed.find("<interface"));
  const QDBusMessage introspection = connection_->call(Message("Introspect", {}, "org.freedesktop.DBus.Introspectable"));
  EXPECT_NE(introspection.arguments().value(0).toString().toStdString().find(element), std::string::npos)
      << introspection.arguments().value(0).toString().toStdString();
  EXPECT_EQ(Property("CameraType"), QVariant(5));
  EXPECT_EQ(Property("Live"), QVariant(true));
  const QDBusMessage all = connection_->call(Message("GetAll", {QString(kInterface)}, "org.freedesktop.DBus.Properties"));
  EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments().value(0)).keys(), (QStringList{"CameraType", "Live", "LiveChecks", "Review"}));
  EXPECT_EQ(Property("Review"), QVariant(false));
  // The guide is on: the live face checks come, as the report's checks array.
  ASSERT_TRUE(WaitUntil([&] { return !Property("LiveChecks").toString().isEmpty(); }, 15000)) << "no live checks";
  const QJsonDocument live = QJsonDocument::fromJson(Property("LiveChecks").toString().toUtf8());
  ASSERT_TRUE(live.isArray()) << Property("LiveChecks").toString().toStdString();
  EXPECT_EQ(live.array().size(), 18);
  EXPECT_EQ(live.array().at(0).toObject().value("name").toString(), "face_count");
  EXPECT_EQ(live.array().at(8).toObject().value("name").toString(), "eyes_open");
  EXPECT_EQ(ErrorOf(connection_->call(
                Message("Set", {QString(kInterface), QString("Live"), QVariant::fromValue(QDBusVariant(false))},
                        "org.freedesktop.DBus.Properties"))),
            "org.freedesktop.DBus.Error.PropertyReadOnly");

  // A subject is a file name, never a path: refused with nothing written.
  for (const std::string& subject : std::vector<std::string>{"../x", "", std::string(65, 'a'), ".hidden", "a/b", "x y"}) {
    EXPECT_EQ(ErrorOf(Call("Capture", {QString::fromStdString(subject)})), "org.torvane.PtzStation1.Error.BadSubject")
        << "\"" << subject << "\"";
  }
  EXPECT_EQ(ErrorOf(Call("Capture", {42})), "org.freedesktop.DBus.Error.InvalidArgs");

  // A method the service does not have is named back, with or without the interface.
  for (const char* interface : {kInterface, ""}) {
    for (const char* method : {"CaptureWhenRedy", "capture"}) {
      SCOPED_TRACE(std::string(method) + " on '" + interface + "'");
      QDBusMessage m = Message(method, {QString("E-1")}, interface);
      const QDBusMessage reply = connection_->call(m, QDBus::Block, 20000);
      EXPECT_EQ(ErrorOf(reply), "org.freedesktop.DBus.Error.UnknownMethod");
      EXPECT_NE(reply.errorMessage().toStdString().find(std::string("'") + method + "'"), std::string::npos)
          << reply.errorMessage().toStdString();
    }
  }
  const QDBusMessage pong = connection_->call(Message("Ping", {}, "org.freedesktop.DBus.Peer"), QDBus::Block, 20000);
  EXPECT_EQ(pong.type(), QDBusMessage::ReplyMessage) << pong.errorMessage().toStdString();
  EXPECT_TRUE(PhotoFiles().empty());

  // The subject's earlier photograph is replaced whole.
  std::ofstream(Photos() / "E-1042.jpg") << "an earlier photograph";
  const QDBusMessage taken = Call("Capture", {QString("E-1042")});
  ASSERT_EQ(taken.type(), QDBusMessage::ReplyMessage) << taken.errorMessage().toStdString();
  const std::string path = taken.arguments().value(0).toString().toStdString();
  const std::string report = taken.arguments().value(1).toString().toStdString();
  EXPECT_EQ(path, (Photos() / "E-1042.jpg").string());
  QImage photo;
  EXPECT_TRUE(photo.load(QString::fromStdString(path), "JPG")) << "not a whole JPG";
  EXPECT_EQ(photo.size(), QSize(624, 468));
  EXPECT_EQ(report, Text(Photos() / "E-1042.json")) << "the reply's report differs from the file beside";
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(report)).object();
  EXPECT_EQ(json.value("file").toString().toStdString(), path);
  EXPECT_EQ(json.value("checks").toArray().size(), 18);
  EXPECT_EQ(PhotoFiles(), (std::set<std::string>{"E-1042.jpg", "E-1042.json"})) << "a temporary left behind";
  ASSERT_TRUE(WaitUntil([&] { return !Delivered().empty(); }, 15000)) << Read(dir_ / "monitor");
  EXPECT_EQ(Delivered().front(), std::make_pair(path, std::string("E-1042")));

  const QDBusMessage framed = Call("Frame", {}, 30000);
  EXPECT_EQ(framed.arguments().value(0).toString(), "Framed") << framed.errorMessage().toStdString();

  EXPECT_EQ(Call("Hide").type(), QDBusMessage::ReplyMessage);
  // The server unmaps it in its own time: gone within a generous while, not at once.
  EXPECT_TRUE(WaitUntil([&] { return display_->FindWindow("Torvane PTZ Identity Camera", 200) == 0; }, 10000))
      << "still shown after Hide";
  EXPECT_EQ(Call("Show").type(), QDBusMessage::ReplyMessage);
  EXPECT_NE(display_->FindWindow("Torvane PTZ Identity Camera", 5000), 0u) << "not shown after Show";

  EXPECT_EQ(Call("Close").type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(test_process::Wait(station_, 15000), 0) << Read(dir_ / "station.log");
  EXPECT_TRUE(WaitUntil([&] { return Read(dir_ / "monitor").find("PtzStation1.Closing ()") != std::string::npos; },
                        15000))
      << Read(dir_ / "monitor");
  EXPECT_EQ(Owner(), "");
}

TEST_F(BusOnX, TheReviewDecidesAndBothKindsOfHostHearOfEachPhotograph) {
  Start(1);
  host_ = test_process::Spawn(TORVANE_HOST_EXE, {"watch"}, dir_ / "host");
  ASSERT_TRUE(WaitUntil([&] { return test_process::Running(host_); }, 2000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto hostHeard = [&] {
    const std::string text = Read(dir_ / "host");
    size_t n = 0;
    for (size_t at = text.find("0x52C"); at != std::string::npos; at = text.find("0x52C", at + 1)) ++n;
    return n;
  };

  // "Don't Save": the call is cancelled, nothing written, nobody told of a photograph.
  QDBusPendingCall first = Begin("Capture", {QString("E-7")});
  ASSERT_TRUE(WaitUntil([&] { return ReviewShown(); }, 15000)) << "no review";
  EXPECT_EQ(ErrorOf(Call("Capture", {QString("E-8")})), "org.torvane.PtzStation1.Error.Busy");
  EXPECT_EQ(ErrorOf(Call("Frame")), "org.torvane.PtzStation1.Error.Busy");
  Click(Width() * 3 / 4, Height() + 12);  // Don't Save
  first.waitForFinished();
  EXPECT_EQ(first.error().name().toStdString(), "org.torvane.PtzStation1.Error.Cancelled");
  EXPECT_TRUE(PhotoFiles().empty());

  // "Save": the call gets its photograph, and the bus and the window-message
  // host hear of it. A registered window-message host takes its photographs
  // from the clipboard, so it goes there, and to the subject's file as a JPG.
  QDBusPendingCall second = Begin("Capture", {QString("E-7")});
  ASSERT_TRUE(WaitUntil([&] { return ReviewShown(); }, 15000)) << "no review";
  Click(Width() / 4, Height() + 12);  // Save
  second.waitForFinished();
  ASSERT_FALSE(second.isError()) << second.error().message().toStdString();
  const QList<QVariant> reply = QDBusMessage(second.reply()).arguments();
  const std::string path = (Photos() / "E-7.jpg").string();
  EXPECT_EQ(reply.value(0).toString().toStdString(), path);
  EXPECT_EQ(QJsonDocument::fromJson(reply.value(1).toString().toUtf8()).object().value("checks").toArray().size(), 18);
  EXPECT_EQ(PhotoFiles(), (std::set<std::string>{"E-7.jpg", "E-7.json"}));
  QImage photo;
  EXPECT_TRUE(photo.load(QString::fromStdString(path), "JPG")) << "not a whole JPG";
  ASSERT_TRUE(WaitUntil([&] { return Delivered().size() == 1 && hostHeard() == 1; }, 15000))
      << Read(dir_ / "monitor") << Read(dir_ / "host");
  EXPECT_EQ(Delivered()[0], std::make_pair(path, std::string("E-7")));

  // A photograph taken at the desk reaches both too, with no subject.
  Click(Width() / 2, Height() + 12);  // CAPTURE
  ASSERT_TRUE(WaitUntil([&] { return ReviewShown(); }, 15000)) << "no review";
  Click(Width() / 4, Height() + 12);  // Save
  ASSERT_TRUE(WaitUntil([&] { return Delivered().size() == 2 && hostHeard() == 2; }, 15000))
      << Read(dir_ / "monitor") << Read(dir_ / "host");
  EXPECT_EQ(Delivered()[1], std::make_pair(std::string(), std::string()));
}

TEST_F(BusOnX, CaptureWhenReadyFramesTheSubjectFromAWideStartAndTakesItOnceReady) {
  Start(0);
  QDBusPendingCall call = connection_->asyncCall(Message("CaptureWhenReady", {QString("E-1042"), QVariant(20000u)}), 90000);
  ASSERT_FALSE(LogMatch("(when ready: waiting up to 20000 ms)", 15000).empty()) << Read(dir_ / "station.log");
  // While it waits nothing else is taken.
  EXPECT_EQ(ErrorOf(Call("Capture", {QString("E-2")})), "org.torvane.PtzStation1.Error.Busy");
  call.waitForFinished();
  ASSERT_FALSE(call.isError()) << call.error().name().toStdString() << ": " << call.error().message().toStdString()
                               << "\n" << Read(dir_ / "station.log");
  const QList<QVariant> reply = QDBusMessage(call.reply()).arguments();
  const std::string path = (Photos() / "E-1042.jpg").string();
  EXPECT_EQ(reply.value(0).toString().toStdString(), path);
  const QJsonObject report = QJsonDocument::fromJson(reply.value(1).toString().toUtf8()).object();
  EXPECT_TRUE(report.value("pass").toBool()) << reply.value(1).toString().toStdString();
  EXPECT_EQ(PhotoFiles(), (std::set<std::string>{"E-1042.jpg", "E-1042.json"}));
  const std::string log = Read(dir_ / "station.log");
  EXPECT_NE(log.find("framing: Framed"), std::string::npos) << "the wide start was not framed first\n" << log;
  EXPECT_NE(log.find("when ready: ready"), std::string::npos) << log;
}

TEST_F(BusOnX, CaptureWhenReadyGivesUpOnATurnedHeadAndAKeyStopsIt) {
  Start(0, {"--sim-look", "yaw=15"});
  // Turned: NotReady naming the pose once the time is up, not before, and nothing written.
  const auto began = std::chrono::steady_clock::now();
  const QDBusMessage notReady = Call("CaptureWhenReady", {QString("E-9"), QVariant(4000u)}, 60000);
  const auto tookMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(ErrorOf(notReady), "org.torvane.PtzStation1.Error.NotReady") << notReady.errorMessage().toStdString();
  EXPECT_NE(notReady.errorMessage().toStdString().find("pose_yaw"), std::string::npos)
      << notReady.errorMessage().toStdString();
  EXPECT_GE(tookMs, 4000) << "gave up before its time";
  EXPECT_TRUE(PhotoFiles().empty());

  // A key at the desk while it waits ends the call, and nothing is taken.
  const size_t waits = [&] {
    const std::string log = Read(dir_ / "station.log");
    size_t n = 0;
    for (size_t at = log.find("when ready: waiting"); at != std::string::npos; at = log.find("when ready: waiting", at + 1)) ++n;
    return n;
  }();
  QDBusPendingCall waiting = connection_->asyncCall(Message("CaptureWhenReady", {QString("E-9"), QVariant(60000u)}), 90000);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::string log = Read(dir_ / "station.log");
        size_t n = 0;
        for (size_t at = log.find("when ready: waiting"); at != std::string::npos; at = log.find("when ready: waiting", at + 1)) ++n;
        return n > waits;
      },
      15000))
      << Read(dir_ / "station.log");
  EXPECT_FALSE(waiting.isFinished());
  Key("Left");
  waiting.waitForFinished();
  EXPECT_EQ(waiting.error().name().toStdString(), "org.torvane.PtzStation1.Error.Cancelled");
  EXPECT_NE(Read(dir_ / "station.log").find("when ready: stopped"), std::string::npos);
  EXPECT_TRUE(PhotoFiles().empty());
}

// The share of eye-white pixels (near white) in the photograph's eye band, middle
// third across: the backdrop's dots lie outside it, the collar below it.
double EyeWhites(const QImage& photo) {
  const int x0 = photo.width() / 3, x1 = photo.width() * 2 / 3;
  const int y0 = photo.height() / 5, y1 = photo.height() / 2;
  int white = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const QRgb p = photo.pixel(x, y);
      if (qRed(p) > 215 && qGreen(p) > 215 && qBlue(p) > 215) ++white;
    }
  }
  return static_cast<double>(white) / ((x1 - x0) * (y1 - y0));
}

TEST_F(BusOnX, ABlinkingSubjectGivesTwentyPhotographsByKeyEachWithTheEyesOpen) {
  Start(0, {"--sim-look", "blink=1200"});
  Key("f");
  ASSERT_FALSE(LogMatch("(framing: Framed)", 30000).empty()) << Read(dir_ / "station.log");
  auto taken = [&] {
    const std::string log = Read(dir_ / "station.log");
    std::vector<int> retaken;
    const std::regex re(R"(capture: taken again (\d+) time)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it) {
      retaken.push_back(std::stoi((*it)[1]));
    }
    return retaken;
  };
  std::vector<double> whites, reported;
  for (size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE("photograph " + std::to_string(i + 1));
    Key("alt+c");  // CAPTURE
    ASSERT_TRUE(WaitUntil([&] { return Delivered().size() == i + 1; }, 20000)) << Read(dir_ / "station.log");
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(Text(Photos() / "badge.json"))).object();
    for (const QJsonValue c : report.value("checks").toArray()) {
      if (c.toObject().value("name").toString() != "eyes_open") continue;
      EXPECT_TRUE(c.toObject().value("pass").toBool()) << Text(Photos() / "badge.json");
      reported.push_back(c.toObject().value("value").toDouble());
    }
    QImage photo;
    ASSERT_TRUE(photo.load(QString::fromStdString((Photos() / "badge.jpg").string()), "JPG"));
    whites.push_back(EyeWhites(photo));
    // Each kept beside the log, for a look when a check fails.
    fs::copy_file(Photos() / "badge.jpg", dir_ / ("photo_" + std::to_string(i + 1) + ".jpg"),
                  fs::copy_options::overwrite_existing);
    // Not in step with the blinks.
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + 170 * (i % 5)));
  }
  const std::vector<int> retaken = taken();
  ASSERT_EQ(retaken.size(), 20u) << Read(dir_ / "station.log");
  int total = 0;
  for (const int n : retaken) {
    EXPECT_LE(n, 3);
    total += n;
  }
  std::printf("[ measured ] 20 photographs, %d taken again for a blink\n", total);
  // What the report says and what the pixels show agree: wide open, every one.
  // The report's against its middle reading: the drawn eyes read open from
  // 0.29 to 0.42 as framed (half shut under 0.18, shut under 0.1), so the
  // widest is no yardstick.
  const double widest = *std::max_element(whites.begin(), whites.end());
  std::vector<double> sorted = reported;
  std::sort(sorted.begin(), sorted.end());
  const double middle = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  for (size_t i = 0; i < whites.size(); ++i) {
    EXPECT_GT(whites[i], 0.6 * widest) << "photograph " << i + 1 << ": the eye whites say shut ("
                                       << (dir_ / ("photo_" + std::to_string(i + 1) + ".jpg")).string() << ")";
    if (i < reported.size()) {
      EXPECT_GT(reported[i], 0.7 * middle) << "photograph " << i + 1 << ": the report says shut";
    }
  }
}

TEST_F(BusOnX, AnUnpluggedCameraAndAFailedSaveAreErrorsThatSaySo) {
  Start(0, {}, "/nonexistent-folder/badge.jpg");
  // The folder does not exist: the caller is told at once, with the file and
  // the reason, not after the operator's OK on the box.
  QDBusPendingCall unsaved = Begin("Capture", {QString("E-1")});
  unsaved.waitForFinished();
  EXPECT_EQ(unsaved.error().name().toStdString(), "org.torvane.PtzStation1.Error.NotSaved");
  EXPECT_EQ(unsaved.error().message().toStdString(),
            "Error in JPG file save: cannot create a temporary beside /nonexistent-folder/E-1.jpg: No such file or "
            "directory");
  ASSERT_NE(display_->FindWindow("torvane-ptz", 10000), 0u) << "the operator's box";
  display_->Xdotool({"key", "Return"});  // the message box's OK
  ASSERT_TRUE(WaitUntil([&] { return display_->FindWindow("torvane-ptz", 200) == 0; }, 10000)) << "the box stayed";
  // The photograph waits in the review for the operator, who discards it.
  ASSERT_TRUE(WaitUntil([&] { return ReviewShown(); }, 10000)) << "no review";
  Click(Width() * 3 / 4, Height() + 12);
  EXPECT_TRUE(WaitUntil([&] { return !ReviewShown(); }, 10000)) << "the review stayed";
  kill(station_.pid, SIGTERM);
  ASSERT_EQ(test_process::Wait(station_, 15000), 0) << Read(dir_ / "station.log");
  StopChild(monitor_);

  // A camera pulled out once the station is up. The sim's clock starts with
  // the station, whose start-up on a busy machine takes seconds of its own:
  // a camera gone before it ends is a failed start, not what this is about.
  Start(0, {"--sim-fault", "unplug=20000"});
  ASSERT_TRUE(WaitUntil([&] { return Property("Live") == QVariant(false); }, 45000)) << "the camera never went";
  EXPECT_EQ(ErrorOf(Call("Capture", {QString("E-1")})), "org.torvane.PtzStation1.Error.NoCamera");
  EXPECT_EQ(ErrorOf(Call("Frame")), "org.torvane.PtzStation1.Error.NoCamera");
  EXPECT_TRUE(WaitUntil(
      [&] { return Read(dir_ / "monitor").find("'Live': <false>") != std::string::npos; }, 15000))
      << Read(dir_ / "monitor");
}

TEST_F(BusOnX, ASecondStationTakesTheName) {
  Start(0);
  const std::string first = Owner();
  test_process::Child second =
      test_process::Spawn(TORVANE_STATION_EXE, {"--sim-model", "14"}, dir_ / "second.log");
  EXPECT_EQ(test_process::Wait(station_, 20000), 0) << "the first station did not close";
  ASSERT_TRUE(WaitUntil([&] { const std::string o = Owner(); return !o.empty() && o != first; }, 20000))
      << Read(dir_ / "second.log");
  EXPECT_EQ(Property("Live"), QVariant(true));
  kill(second.pid, SIGTERM);
  EXPECT_EQ(test_process::Wait(second, 15000), 0);
}

}  // namespace
