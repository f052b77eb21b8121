// torvane-host: a reference host for the station. It finds the station by its
// window title, sends it one message, or registers and reports what the
// station tells it until the station closes. With --dbus it makes the same
// calls, and takes photographs, through the station's service on the session bus.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFileInfo>
#include <QObject>
#include <QVariantMap>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/bus_service.h"
#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/event_loop.h"
#include "platform/ipc/messages.h"
#include "platform/ipc/server.h"

namespace {

enum Exit {
  kDone = 0,
  kNotRunning = 1,    // no station found
  kNoAnswer = 2,      // found, but it did not answer in time
  kNoRuntimeDir = 3,  // no private runtime directory, or a foreign listener; no session bus
  kVanished = 4,      // watch: the station ended without saying it closes
  // The service's errors (--dbus), in the order the interface lists them.
  kBadSubject = 5,
  kNoCamera = 6,
  kBusy = 7,
  kCancelled = 8,
  kNotSaved = 9,
  kCannotFrame = 10,
  kOtherBusError = 11,  // any other error of the bus or the station
  kNotReady = 12,       // capture-ready: the subject was not ready in time
  kUsage = 64,
};

constexpr const char* kUsageText =
    "usage: torvane-host [--timeout MS] [--handle N] COMMAND\n"
    "       torvane-host --dbus [--timeout MS] COMMAND [SUBJECT]\n"
    "\n"
    "Drives a running station (window \"Torvane PTZ Identity Camera\") the way a badge\n"
    "program does: through its window messages, or with --dbus through its service\n"
    "org.torvane.PtzStation on the session bus.\n"
    "\n"
    "commands:\n"
    "  register   register window N (--handle, default this process id) as the host (0x4C8)\n"
    "  show       show the station and start its preview (0x4FA; Show)\n"
    "  hide       stop the preview, hide the station and save its settings (0x4D2; Hide)\n"
    "  close      close the station the orderly way (WM_CLOSE; Close)\n"
    "  watch      register this process as the host and print each notification\n"
    "             (\"0x52C photo delivered\", \"0x52D station closed\") until the station closes;\n"
    "             with --dbus print \"Watching<TAB>OWNER\" once subscribed, then one line per\n"
    "             signal until Closing: \"PhotoDelivered<TAB>PATH<TAB>SUBJECT\" followed by the\n"
    "             report's line, \"Live<TAB>true|false\", \"CameraType<TAB>N\",\n"
    "             \"Review<TAB>true|false\", \"Closing\"\n"
    "  capture SUBJECT  (--dbus) take the photograph as CAPTURE does, with the review if\n"
    "             the settings ask for it, to SUBJECT.jpg or SUBJECT.BMP (a JPG, and the\n"
    "             clipboard too, when the output is the clipboard); print its path (empty\n"
    "             for the clipboard alone), then its quality report (JSON) on one line\n"
    "  capture-ready SUBJECT [TIMEOUT_MS]  (--dbus) as capture, once the subject is ready:\n"
    "             the face framed if it is not, then every live check passing for half a\n"
    "             second; the station waits TIMEOUT_MS (default its ReadyTimeout setting,\n"
    "             10 s) and then gives up naming the checks that kept failing (exit 12)\n"
    "  frame      (--dbus) frame the face; print the outcome (\"Framed\", \"No face found\",\n"
    "             \"Move the subject closer\", \"Move the subject back\", \"Stopped\")\n"
    "\n"
    "options:\n"
    "  --dbus        use the station's service on the session bus\n"
    "  --timeout MS  how long to wait for the station's reply (default 5000; with --dbus,\n"
    "                capture waits 30000 without the review and as long as the operator\n"
    "                takes with it, frame as long as the station takes, unless given)\n"
    "  --handle N    the window handle to register (register only)\n"
    "  --            ends the options: a SUBJECT may start with '-'\n"
    "\n"
    "exit codes: 0 done, 1 station not running, 2 no reply in time, 3 no private runtime\n"
    "directory ($XDG_RUNTIME_DIR, mode 0700) or, with --dbus, no session bus, 4 the station\n"
    "ended without closing (watch), 64 usage error; the service's errors (--dbus):\n"
    "5 BadSubject, 6 NoCamera, 7 Busy, 8 Cancelled, 9 NotSaved, 10 CannotFrame,\n"
    "11 any other error from the bus or the station, 12 NotReady (capture-ready)\n";

int Report(const ipc::SendResult& r) {
  switch (r.status) {
    case ipc::SendStatus::kReplied: return kDone;
    case ipc::SendStatus::kNoWindow:
      std::cerr << "torvane-host: the station is not running\n";
      return kNotRunning;
    case ipc::SendStatus::kNoRuntimeDir:
      std::cerr << "torvane-host: " << r.error << "\n";
      return kNoRuntimeDir;
    case ipc::SendStatus::kRefused:
      std::cerr << "torvane-host: the station's socket belongs to another user\n";
      return kNoRuntimeDir;
    default:
      std::cerr << "torvane-host: the station did not answer: " << ipc::StatusName(r.status) << "\n";
      return kNoAnswer;
  }
}

int Send(uint32_t message, uint64_t wParam, int timeoutMs) {
  return Report(ipc::SendMessage(ipc::kStationTitle, message, wParam, 0, timeoutMs));
}

const char* Meaning(uint32_t message) {
  switch (message) {
    case ipc::kMsgPhotoDelivered: return "photo delivered";
    case ipc::kMsgStationClosed: return "station closed";
    default: return "unknown message";
  }
}

int Watch(int timeoutMs) {
  const uint64_t handle = static_cast<uint64_t>(getpid());
  ipc::PollLoop loop;
  bool closed = false;
  ipc::Server window(loop, [&closed](const ipc::Frame& f) {
    std::printf("0x%X %s\n", f.message, Meaning(f.message));
    std::fflush(stdout);
    if (f.message == ipc::kMsgStationClosed) closed = true;
    return int64_t{0};
  });
  if (!window.Listen(ipc::WindowHandleName(handle))) {
    std::cerr << "torvane-host: cannot open a window socket: " << window.error() << "\n";
    return kNoRuntimeDir;
  }
  if (const int code = Send(ipc::kMsgRegisterHost, handle, timeoutMs); code != kDone) return code;
  std::printf("registered as window %llu\n", static_cast<unsigned long long>(handle));
  std::fflush(stdout);
  int quietRounds = 0;
  while (!closed) {
    loop.RunOnce(100);
    // Now and then make sure the station is still there; a crash sends nothing.
    if (!closed && ++quietRounds % 5 == 0 && ipc::Probe(ipc::kStationTitle) != ipc::Presence::kLive) {
      // It may have closed between our look and its message: one more round.
      loop.RunOnce(0);
      if (closed) break;
      std::cerr << "torvane-host: the station ended without closing\n";
      return kVanished;
    }
  }
  return kDone;
}

bool ParseNumber(const std::string& text, unsigned long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// The --dbus commands. A named namespace: moc cannot name a class in an anonymous one.
namespace bus_client {

// libdbus's "no timeout" (DBUS_TIMEOUT_INFINITE): a capture's review waits for the operator.
constexpr int kNoTimeout = INT_MAX;

// Exit codes of the service's errors, named under org.torvane.PtzStation1.Error.
constexpr struct {
  const char* name;
  int code;
} kServiceErrors[] = {{"BadSubject", kBadSubject}, {"NoCamera", kNoCamera},   {"Busy", kBusy},
                      {"Cancelled", kCancelled},   {"NotSaved", kNotSaved},   {"CannotFrame", kCannotFrame},
                      {"NotReady", kNotReady}};

int Fail(int code, const std::string& text) {
  std::cerr << "torvane-host: " << text << "\n";
  return code;
}

// Where the station looks for the session bus; the bus library alone could
// start a bus of its own for an X display, where no station would be.
bool SessionBusThere() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && QFileInfo(QString::fromLocal8Bit(runtime) + "/bus").exists();
}

int NotRunning() {
  return Fail(kNotRunning, std::string("the station is not running (nobody owns ") + app::kBusName +
                               " on the session bus)");
}

// `late`, when given, is what a reply that did not come in time means.
int ReportError(const QDBusMessage& reply, const std::string& late = {}) {
  const QString name = reply.errorName();
  const std::string text = reply.errorMessage().toStdString();
  const QString ours = QString(app::kBusInterface) + ".Error.";
  for (const auto& e : kServiceErrors) {
    if (name == ours + e.name) return Fail(e.code, text);
  }
  if (name == "org.freedesktop.DBus.Error.NameHasNoOwner") return NotRunning();
  switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown: return NotRunning();
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut: return Fail(kNoAnswer, late.empty() ? "the station did not answer: " + text : late);
    default: return Fail(kOtherBusError, text + " (" + name.toStdString() + ")");
  }
}

// One call to the station; its reply's values in *values, checked against `signature`.
int Call(QDBusConnection& bus, const char* method, const QList<QVariant>& args, int timeoutMs,
         const char* signature, QList<QVariant>* values, const std::string& late = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(app::kBusName, app::kBusPath, app::kBusInterface, method);
  // Nobody owning the name means no station; the bus must not try to start one.
  call.setAutoStartService(false);
  call.setArguments(args);
  const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return ReportError(reply, late);
  if (reply.signature() != signature) {
    return Fail(kOtherBusError, std::string("the station's reply to ") + method + " has the values \"" +
                                    reply.signature().toStdString() + "\", not \"" + signature + "\"");
  }
  if (values) *values = reply.arguments();
  return kDone;
}

// How long a capture without review may take before the station counts as stuck.
constexpr int kCaptureDeadlineMs = 30000;

// Whether the station's Capture holds the photograph for the operator's
// review; a station that cannot say is taken to.
bool Reviews(QDBusConnection& bus, int timeoutMs) {
  QDBusMessage get = QDBusMessage::createMethodCall(app::kBusName, app::kBusPath, "org.freedesktop.DBus.Properties", "Get");
  get.setAutoStartService(false);
  get << QString(app::kBusInterface) << QString("Review");
  const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return true;
  const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
  return value.typeId() != QMetaType::Bool || value.toBool();
}

// The report is one line of JSON; whatever it ends with, it stays one line here.
std::string OneLine(const QString& text) {
  return text.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
}

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The station's signals as lines. QtDBus delivers signals to slots by name only.
class Watcher : public QObject {
  Q_OBJECT

 public:
  bool closed = false;

 public slots:
  void PhotoDelivered(const QString& path, const QString& subject, const QString& report) {
    PrintLine("PhotoDelivered\t" + path.toStdString() + "\t" + subject.toStdString());
    PrintLine(OneLine(report));
  }
  void Closing() {
    PrintLine("Closing");
    closed = true;
    QCoreApplication::exit(kDone);
  }
  void PropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
    if (interface != app::kBusInterface) return;
    for (auto it = changed.begin(); it != changed.end(); ++it) {
      const QVariant& v = it.value();
      const std::string value =
          v.typeId() == QMetaType::Bool ? (v.toBool() ? "true" : "false") : v.toString().toStdString();
      PrintLine(it.key().toStdString() + "\t" + value);
    }
  }
};

int Watch(QDBusConnection& bus) {
  Watcher watcher;
  const bool subscribed =
      bus.connect(app::kBusName, app::kBusPath, app::kBusInterface, "PhotoDelivered", &watcher,
                  SLOT(PhotoDelivered(QString, QString, QString))) &&
      bus.connect(app::kBusName, app::kBusPath, app::kBusInterface, "Closing", &watcher, SLOT(Closing())) &&
      bus.connect(app::kBusName, app::kBusPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", &watcher,
                  SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
  if (!subscribed) return Fail(kOtherBusError, "cannot subscribe to the station's signals: " +
                                                   bus.lastError().message().toStdString());
  QDBusServiceWatcher owner(app::kBusName, bus, QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(&owner, &QDBusServiceWatcher::serviceOwnerChanged,
                   [&watcher](const QString&, const QString&, const QString& now) {
                     if (watcher.closed) return;
                     if (!now.isEmpty()) {
                       PrintLine("Watching\t" + now.toStdString());  // a newer station took the name over
                       return;
                     }
                     Fail(kVanished, "the station ended without closing");
                     QCoreApplication::exit(kVanished);
                   });
  // A round trip after the subscriptions: once it returns, no signal can be missed.
  const QDBusReply<QString> current = bus.interface()->serviceOwner(app::kBusName);
  if (!current.isValid()) return NotRunning();
  PrintLine("Watching\t" + current.value().toStdString());
  return QCoreApplication::exec();
}

// The longest the station waits for a subject by its own setting (ReadyTimeout's bound).
constexpr int kLongestReadyMs = 120000;

int Run(const std::string& command, const std::string& subject, std::optional<int> timeoutMs,
        uint32_t readyMs = 0) {
  if (!SessionBusThere()) {
    return Fail(kNoRuntimeDir, "no session bus: DBUS_SESSION_BUS_ADDRESS is unset and there is no $XDG_RUNTIME_DIR/bus");
  }
  int argc = 1;
  char name[] = "torvane-host";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return Fail(kNoRuntimeDir, "cannot reach the session bus: " + bus.lastError().message().toStdString());
  }
  const int quick = timeoutMs.value_or(5000), patient = timeoutMs.value_or(kNoTimeout);
  QList<QVariant> values;
  if (command == "show") return Call(bus, "Show", {}, quick, "", nullptr);
  if (command == "hide") return Call(bus, "Hide", {}, quick, "", nullptr);
  if (command == "close") return Call(bus, "Close", {}, quick, "", nullptr);
  if (command == "watch") return Watch(bus);
  if (command == "frame") {
    const int code = Call(bus, "Frame", {}, patient, "s", &values);
    if (code == kDone) PrintLine(values[0].toString().toStdString());
    return code;
  }
  // capture: a review waits for the operator; without one the photograph is
  // taken in seconds, and a station that does not answer by then is stuck.
  const bool ready = command == "capture-ready";
  int captureWait = patient;
  if (!timeoutMs && !Reviews(bus, quick)) {
    captureWait = kCaptureDeadlineMs + (ready ? (readyMs > 0 ? static_cast<int>(readyMs) : kLongestReadyMs) : 0);
  }
  std::string late;
  if (captureWait != kNoTimeout) {
    late = "no photograph within " + std::to_string((captureWait + 999) / 1000) +
           " s: the station took too long or is stuck; see its window";
  }
  const int code =
      ready ? Call(bus, "CaptureWhenReady", {QString::fromStdString(subject), QVariant::fromValue(readyMs)}, captureWait,
                   "ss", &values, late)
            : Call(bus, "Capture", {QString::fromStdString(subject)}, captureWait, "ss", &values, late);
  if (code == kDone) {
    PrintLine(values[0].toString().toStdString());
    PrintLine(OneLine(values[1].toString()));
  }
  return code;
}

}  // namespace bus_client

namespace {

int Usage(const std::string& problem) {
  std::cerr << "torvane-host: " << problem << "\n\n" << kUsageText;
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<int> timeoutMs;
  std::optional<unsigned long long> handle;
  bool dbus = false, optionsEnded = false;
  std::vector<std::string> words;  // the command and its subject
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    unsigned long long n = 0;
    if (optionsEnded || a.rfind("-", 0) != 0) {
      words.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsageText;
      return kDone;
    } else if (a == "--dbus") {
      dbus = true;
    } else if (a == "--timeout" || a == "--handle") {
      if (i + 1 >= args.size() || !ParseNumber(args[i + 1], n) ||
          (a == "--timeout" && (n < 1 || n > 600000)) || (a == "--handle" && n == 0)) {
        return Usage(a + " needs a positive number");
      }
      ++i;
      if (a == "--timeout") timeoutMs = static_cast<int>(n);
      else handle = n;
    } else {
      return Usage("unexpected '" + a + "'");
    }
  }
  if (words.empty()) return Usage("no command");
  const std::string& command = words[0];
  const bool busOnly = command == "capture" || command == "capture-ready" || command == "frame";
  const bool known = busOnly || command == "register" || command == "show" || command == "hide" ||
                     command == "close" || command == "watch";
  if (!known) return Usage("unknown command '" + command + "'");
  if (busOnly && !dbus) return Usage(command + " needs --dbus");
  if (dbus && command == "register") return Usage("register is for the window messages; with --dbus use watch");
  if (dbus && handle) return Usage("--handle is for register without --dbus");
  const bool subjectFirst = command == "capture" || command == "capture-ready";
  const size_t wanted = subjectFirst ? 2 : 1;
  if (words.size() < wanted) return Usage(command + " needs a SUBJECT");
  // capture-ready's own wait, after the subject.
  uint32_t readyMs = 0;
  size_t allowed = wanted;
  if (command == "capture-ready" && words.size() > wanted) {
    unsigned long long n = 0;
    if (!ParseNumber(words[wanted], n) || n < 1 || n > 600000) return Usage("TIMEOUT_MS must be 1 to 600000");
    readyMs = static_cast<uint32_t>(n);
    ++allowed;
  }
  if (words.size() > allowed) return Usage("unexpected '" + words[allowed] + "'");
  if (dbus) return bus_client::Run(command, subjectFirst ? words[1] : std::string(), timeoutMs, readyMs);

  const int timeout = timeoutMs.value_or(5000);
  if (command == "register") {
    return Send(ipc::kMsgRegisterHost, handle.value_or(static_cast<unsigned long long>(getpid())), timeout);
  }
  if (command == "show") return Send(ipc::kMsgShow, 0, timeout);
  if (command == "hide") return Send(ipc::kMsgHide, 0, timeout);
  if (command == "close") return Send(ipc::WM_CLOSE, 0, timeout);
  return Watch(timeout);
}

#include "torvane_host.moc"
