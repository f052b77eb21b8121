#include "app/station_app.h"

#include "app/main_dialog.h"
#include "platform/ui/bitmap.h"
#include "resources/resources.h"

namespace app {

bool CKAPLOR09App::InitInstance() {
  for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
  CKAPLOR09Dlg dlg;
  application_.OnTerminationSignal([&dlg] {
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
