#include "app/station_app.h"

#include <iostream>

#include "app/bus_service.h"
#include "app/host_link.h"
#include "app/main_dialog.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"

namespace app {

bool CKAPLOR09App::InitInstance() {
  for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
  if (const int code = CloseEarlierCopy(std::cerr); code != 0) {
    exitCode_ = code;
    return false;
  }
  CKAPLOR09Dlg dlg;
  HostLink host(dlg);
  if (!host.Listen()) std::cerr << "torvane-ptz: no host connection: " << host.error() << "\n";
  BusService bus(dlg);
  if (!bus.Start()) std::cerr << "torvane-ptz: no badge-program service on the bus: " << bus.error() << "\n";
  application_.OnTerminationSignal([&dlg] {
    // A box waiting for OK would hold the close up for as long as nobody is at the desk.
    ui::EndModalRuns();
    ui::Message close;
    close.msg = ui::Msg::kClose;
    dlg.PostMessage(close);
  });
  dlg.DoModal();
  application_.OnTerminationSignal(nullptr);
  exitCode_ = dlg.ProcessExitCode().value_or(0);
  return false;
}

}  // namespace app
