/*
 * Puts the station on the session bus: method calls become badge requests or window calls, and the
 * window's events and polled state go back as replies and signals. A photograph or framing is
 * answered later, through a callback that keeps the call message. Events and polling begin only
 * once Start has registered the object and taken the bus name. At the close the waiting calls are
 * answered before the Closing signal goes out.
 */
#include "app/bus_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QTimer>
#include <QVariantMap>
#include <cstdlib>

#include "app/badge_requests.h"
#include "app/bus_interface_xml.h"
#include "app/main_dialog.h"

namespace app {
namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Members of the standard interfaces a caller may send without naming the interface.
bool StandardMember(const QString& member) {
  return member == "Introspect" || member == "Ping" || member == "GetMachineId";
}

// The session bus the way the bus library finds it, but never started on
// the fly: a station without a session has no service rather than a bus of its own.
bool SessionBusThere() {
  // An empty variable counts as unset. A set address is not tried here; a bus that cannot be
  // reached shows up when Start asks for the connection.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && QFileInfo(QString::fromLocal8Bit(runtime) + "/bus").exists();
}

}  // namespace

// Both the object on the bus and the listener for the window's events. The window must outlive it,
// since calls, polls and the destructor all use the window.
class BusService::Object : public QDBusVirtualObject, public CKAPLOR09Dlg::Events {
 public:
  explicit Object(CKAPLOR09Dlg& dlg)
      : dlg_(dlg), requests_(dlg.Desk()), connection_(QDBusConnection::sessionBus()) {
    // The present values are remembered so that the first poll tells only what has changed since.
    // The count of verdict changes starts at 0 instead, so verdicts already counted by then are
    // announced at the first poll.
    live_ = dlg_.PicturesComing();
    cameraType_ = dlg_.m_CameraType;
    review_ = dlg_.Desk().Record().PreviewCapture != 0;
    // The properties have no event of their own: a look four times a second.
    poll_.setInterval(250);
    // The timer is a member, so the connection that captures this ends with the object.
    QObject::connect(&poll_, &QTimer::timeout, [this] { PollProperties(); });
  }
  ~Object() override {
    // The window lets go of the listener first, so no event can reach an object that is being
    // destroyed.
    dlg_.SetEvents(nullptr);
    if (registered_) connection_.unregisterObject(kBusPath);
  }

  bool Start(std::string& error) {
    if (!connection_.isConnected()) {
      error = "cannot reach the session bus: " + connection_.lastError().message().toStdString();
      return false;
    }
    // SingleNode covers this one path and no paths below it.
    if (!connection_.registerVirtualObject(kBusPath, this, QDBusConnection::SingleNode)) {
      error = std::string("cannot register ") + kBusPath + " on the session bus";
      return false;
    }
    // Set before the name is asked for, so the destructor removes the object even when taking the
    // name fails.
    registered_ = true;
    // The last station started takes the name, as it takes the window socket.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = connection_.interface()->registerService(
        kBusName, QDBusConnectionInterface::ReplaceExistingService, QDBusConnectionInterface::AllowReplacement);
    // A valid reply only says that the bus answered. The name is ours only with ServiceRegistered,
    // and an earlier owner gives way only if it allowed replacement.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
      error = std::string("cannot take the name ") + kBusName + ": " +
              (reply.isValid() ? "another program holds it" : reply.error().message().toStdString());
      return false;
    }
    // Listening and polling start last, when callers can already find the station by its name.
    dlg_.SetEvents(this);
    poll_.start();
    return true;
  }

  QString introspect(const QString&) const override {
    // The interface element of the installed file; the bus library adds the standard ones.
    const QString xml = QString::fromUtf8(kBusInterfaceXml);
    const qsizetype from = xml.indexOf("<interface");
    const qsizetype to = xml.lastIndexOf("</interface>");
    // The 12 is the length of the closing tag, so the slice includes it. If either tag is missing
    // the text is empty.
    return from < 0 || to < 0 ? QString() : xml.mid(from, to + 12 - from);
  }

  // True means the call was dealt with here, even if its reply comes later; false hands it back to
  // the bus library. A call that names no interface is taken as one for the station's own.
  bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
    if (call.type() != QDBusMessage::MethodCallMessage) return false;
    if (call.interface() == kProperties) return Properties(call);
    if (!call.interface().isEmpty() && call.interface() != kBusInterface) return false;
    const QString member = call.member();
    const QString signature = call.signature();
    const bool noArgs = signature.isEmpty();
    // The signature is compared exactly, "s" for one string and "su" for a string and an unsigned
    // number. The argument indexes below rely on it.
    if (member == "Capture" && signature == "s") {
      const std::string subject = call.arguments().at(0).toString().toStdString();
      // The callback holds its own copy of the message, because a photograph ends long after this
      // function has returned. A refused call runs it before Capture returns.
      requests_.Capture(subject, [this, call](const BusReply& r) { Reply(call, r); });
    } else if (member == "CaptureWhenReady" && signature == "su") {
      const std::string subject = call.arguments().at(0).toString().toStdString();
      const uint32_t timeoutMs = call.arguments().at(1).toUInt();
      requests_.CaptureWhenReady(subject, timeoutMs, [this, call](const BusReply& r) { Reply(call, r); });
    } else if (member == "Frame" && noArgs) {
      requests_.Frame([this, call](const BusReply& r) { Reply(call, r); });
    } else if (member == "Show" && noArgs) {
      dlg_.ShowForHost();
      connection_.send(call.createReply());
    } else if (member == "Hide" && noArgs) {
      dlg_.HideForHost();
      connection_.send(call.createReply());
    } else if (member == "Close" && noArgs) {
      // The reply first: the station may be gone before it could be sent afterwards.
      connection_.send(call.createReply());
      // The close runs from the event loop once this handler has returned. With poll_ as its
      // context it is dropped if the object is destroyed first.
      QTimer::singleShot(0, &poll_, [this] { CloseWindow(); });
    } else if (member == "Capture" || member == "CaptureWhenReady" || member == "Frame" || member == "Show" || member == "Hide" ||
               member == "Close") {
      // Reached by a known name whose arguments did not match above, so the caller learns that the
      // arguments are wrong and not the method.
      connection_.send(call.createErrorReply(QDBusError::InvalidArgs,
                                             "Wrong arguments for " + member + ": see the introspection data."));
    } else if (call.interface().isEmpty() && StandardMember(member)) {
      return false;  // the bus library answers introspection and pings
    } else {
      connection_.send(call.createErrorReply(
          QDBusError::UnknownMethod, QStringLiteral("No method '%1' (arguments '%2') in interface '%3': see the "
                                                    "introspection data.")
                                         .arg(member, signature, QString(kBusInterface))));
    }
    return true;
  }

  // CKAPLOR09Dlg::Events
  void CaptureEnded(const capture::CaptureEnd& end) override {
    // A waiting caller is answered inside this call, so its reply is sent before the signal.
    const std::optional<Delivery> delivered = requests_.CaptureEnded(end);
    if (!delivered) return;
    QDBusMessage signal = QDBusMessage::createSignal(kBusPath, kBusInterface, "PhotoDelivered");
    // The order is path, subject, report; the subject is empty for a photograph taken at the desk.
    signal << Q(delivered->path) << Q(delivered->subject) << Q(delivered->report);
    connection_.send(signal);
  }
  void FramingEnded(framing::Outcome outcome) override { requests_.FramingEnded(outcome); }
  void ReadyEnded(const capture::ReadyEnd& end) override { requests_.ReadyEnded(end); }
  void Closing() override {
    // Polling stops first, so no property change is announced after Closing. The waiting calls are
    // then cancelled while the connection can still carry their replies.
    poll_.stop();
    requests_.Closing();
    connection_.send(QDBusMessage::createSignal(kBusPath, kBusInterface, "Closing"));
    // A round trip to the bus: everything sent before it has left this process.
    connection_.interface()->isServiceRegistered(kBusName);
  }

 private:
  void Reply(const QDBusMessage& call, const BusReply& r) {
    if (r.error) {
      // The short name is put behind the interface name: "Busy" ends up as ".Error.Busy" after it.
      connection_.send(call.createErrorReply(Q(std::string(kBusInterface) + ".Error." + r.error->name), Q(r.error->text)));
      return;
    }
    QList<QVariant> values;
    // Each string becomes one reply argument: two for a photograph, one for a framing.
    for (const std::string& v : r.values) values << Q(v);
    connection_.send(call.createReply(values));
  }

  bool Properties(const QDBusMessage& call) {
    const QList<QVariant> args = call.arguments();
    const QString member = call.member();
    // Returns true so that Get and GetAll can answer the error and finish in one statement.
    auto wrongInterface = [&] {
      connection_.send(call.createErrorReply(QDBusError::UnknownInterface,
                                             "No properties on interface " + args.value(0).toString()));
      return true;
    };
    if (member == "Get" && call.signature() == "ss") {
      if (args[0].toString() != kBusInterface) return wrongInterface();
      const QVariant value = Property(args[1].toString());
      // Property gives an invalid value for a name it does not know, and that is what tells an
      // unknown property here.
      if (!value.isValid()) {
        connection_.send(call.createErrorReply(QDBusError::UnknownProperty, "No property " + args[1].toString()));
      } else {
        // Get must reply with a variant, so the value is wrapped; sent bare it would go out as a
        // plain string, number or boolean. The map of GetAll needs no wrapping, as its entries are
        // sent as variants already.
        connection_.send(call.createReply(QVariant::fromValue(QDBusVariant(value))));
      }
      return true;
    }
    if (member == "GetAll" && call.signature() == "s") {
      if (args[0].toString() != kBusInterface) return wrongInterface();
      connection_.send(call.createReply(QVariant(All())));
      return true;
    }
    if (member == "Set") {
      // Answered the same way whatever the arguments, without looking at the interface or the
      // property.
      connection_.send(call.createErrorReply(QDBusError::PropertyReadOnly, "The station's properties are read-only."));
      return true;
    }
    return false;
  }

  QVariant Property(const QString& name) const {
    if (name == "CameraType") return QVariant(static_cast<int>(dlg_.m_CameraType));
    // Asks only whether pictures are coming, while a photograph also needs the first one to have
    // been seen. A call made just after this turns true can therefore still be answered NoCamera.
    if (name == "Live") return QVariant(dlg_.PicturesComing());
    if (name == "LiveChecks") return QVariant(Q(dlg_.Framing().Live().ChecksJson()));
    if (name == "Review") return QVariant(dlg_.Desk().Record().PreviewCapture != 0);
    return {};
  }
  QVariantMap All() const {
    return {{"CameraType", Property("CameraType")}, {"Live", Property("Live")}, {"LiveChecks", Property("LiveChecks")},
            {"Review", Property("Review")}};
  }

  void PollProperties() {
    QVariantMap changed;
    // The assignment inside insert also stores the value as the last one told, so each change is
    // announced once.
    if (const bool live = dlg_.PicturesComing(); live != live_) changed.insert("Live", live_ = live);
    if (dlg_.m_CameraType != cameraType_) changed.insert("CameraType", cameraType_ = dlg_.m_CameraType);
    // Told when a verdict changes, not for every new value: a badge program
    // shows the same prompts, and reads the values when it wants them.
    if (const uint64_t n = dlg_.Framing().Live().Changes(); n != liveChanges_) {
      liveChanges_ = n;
      changed.insert("LiveChecks", Property("LiveChecks"));
    }
    if (const bool review = dlg_.Desk().Record().PreviewCapture != 0; review != review_) {
      changed.insert("Review", review_ = review);
    }
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(kBusPath, kProperties, "PropertiesChanged");
    // The arguments are the interface, the changed values and the names that became invalid; the
    // last list is empty because the new values are sent along.
    signal << QString(kBusInterface) << changed << QStringList();
    connection_.send(signal);
  }

  void CloseWindow() {
    ui::Message close;
    close.msg = ui::Msg::kClose;
    // The window gets its ordinary close message first; if that goes unhandled, the dialog is
    // ended as cancelled.
    if (!dlg_.SendMessage(close)) dlg_.EndDialog(ui::IDCANCEL);
  }

  CKAPLOR09Dlg& dlg_;
  BadgeRequests requests_;
  QDBusConnection connection_;
  QTimer poll_;
  bool live_ = false;
  bool review_ = false;
  int cameraType_ = 0;
  uint64_t liveChanges_ = 0;
  bool registered_ = false;
};

BusService::BusService(CKAPLOR09Dlg& dlg) : object_(std::make_unique<Object>(dlg)) {}

BusService::~BusService() = default;

bool BusService::Start() {
  // Asked before the object starts, so without a bus nothing is registered and error_ tells why.
  if (!SessionBusThere()) {
    error_ = "no session bus";
    return false;
  }
  return object_->Start(error_);
}

}  // namespace app
