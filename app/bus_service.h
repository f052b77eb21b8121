// The station on the session bus for badge programs: org.torvane.PtzStation
// at /org/torvane/PtzStation, interface org.torvane.PtzStation1 (its
// introspection data is packaging/org.torvane.PtzStation1.xml). What each
// call may do and answers is BadgeRequests; this converts to and from D-Bus.
#ifndef TORVANE_APP_BUS_SERVICE_H
#define TORVANE_APP_BUS_SERVICE_H

#include <memory>
#include <string>

namespace app {

class CKAPLOR09Dlg;

inline constexpr char kBusName[] = "org.torvane.PtzStation";
inline constexpr char kBusPath[] = "/org/torvane/PtzStation";
inline constexpr char kBusInterface[] = "org.torvane.PtzStation1";

class BusService {
 public:
  explicit BusService(CKAPLOR09Dlg& dlg);
  ~BusService();
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;

  // Takes the name on the session bus (from an earlier station too); false,
  // with the reason in error(), leaves the station without the service.
  bool Start();
  const std::string& error() const { return error_; }

 private:
  class Object;
  std::unique_ptr<Object> object_;
  std::string error_;
};

}  // namespace app

#endif  // TORVANE_APP_BUS_SERVICE_H
