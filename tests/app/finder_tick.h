// A frame tick of the main window on the virtual clock that, when it handed
// a frame to the face finder, waits in real time (the finder has its own
// thread) until the finder has looked at it.
#ifndef TORVANE_TESTS_APP_FINDER_TICK_H
#define TORVANE_TESTS_APP_FINDER_TICK_H

#include <chrono>
#include <thread>

#include "app/main_dialog.h"
#include "platform/clock.h"

namespace station_test {

inline void TickAndWaitForFinder(app::CKAPLOR09Dlg& dlg, platform::VirtualClock& clock) {
  ui::Message tick;
  tick.msg = ui::Msg::kTimer;
  tick.id = 1;
  app::FramingControl& f = dlg.Framing();
  const uint64_t offered = f.LastOffered();
  dlg.SendMessage(tick);
  clock.Advance(25);
  if (f.LastOffered() == offered) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((!f.Latest() || f.Latest()->frameNumber < f.LastOffered()) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace station_test

#endif  // TORVANE_TESTS_APP_FINDER_TICK_H
