// The main window on a traced fake camera, with message boxes and beeps
// recorded and the settings in a registry file of the test's own.
#ifndef TORVANE_TESTS_APP_STATION_FIXTURE_H
#define TORVANE_TESTS_APP_STATION_FIXTURE_H

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/ui/hooks.h"
#include "tests/ptz/controller_trace.h"

namespace station_test {

class StationTest : public trace_test::ControllerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A controller that is ready, has auto focus on and reports this model.
  void HealthyCamera(int modelCode = 14);
  // Load-key values (numbers) written to the registry file before the start.
  void StoreSettings(const std::map<std::string, int>& values);
  // Builds the main window and runs its initialisation (nothing shown).
  app::CKAPLOR09Dlg& Start();
  // One tick of the frame timer.
  void Tick();
  // One tick after ms of time passed.
  void TickAfter(int ms) {
    Clock().Advance(ms);
    Tick();
  }
  // What the operator was told, in order: "box TEXT|CAPTION", "beep F MS".
  std::vector<std::string> events_;
  std::filesystem::path registry_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;

 private:
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

// A frame in the camera's JPEG form whose pixels tell their place.
std::vector<uint8_t> TestFrame(uint32_t seed = 1);

}  // namespace station_test

#endif  // TORVANE_TESTS_APP_STATION_FIXTURE_H
