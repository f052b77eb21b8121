/*
 * Sorts the command line into one-shot jobs and the full station. Qt's options are skipped, the
 * rest parsed, and the first job that applies runs and returns its exit code: help, camera list,
 * password, export, import. Only then are the camera and its trace set up, for calibration or for
 * the window. The order matters, as the registry file must be chosen before any step that uses the
 * settings.
 */
#include "app/station_main.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/calibrate.h"
#include "app/camera_choice.h"
#include "app/options.h"
#include "app/set_password.h"
#include "app/station_app.h"
#include "settings/settings_transfer.h"
#include "v4l2/camera_list.h"
#include "camera/camera_trace.h"
#include "platform/device.h"
#include "platform/ipc/client.h"
#include "platform/ipc/messages.h"
#include "platform/ui/application.h"
#include "platform/ui/hooks.h"

namespace {

// Qt's own options and whether they take a value; they stay for Qt.
bool IsQtOption(const std::string& a, bool& takesValue) {
  static const std::set<std::string> withValue = {"-platform", "-display", "-style", "-geometry",
                                                  "-qwindowgeometry", "-title", "-qwindowtitle",
                                                  "-platformpluginpath", "-platformtheme", "-plugin",
                                                  "-qwindowicon", "-stylesheet"};
  static const std::set<std::string> flags = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                              "-sync"};
  // The value is expected as the next argument; the caller skips it on this flag.
  takesValue = withValue.count(a) != 0;
  return takesValue || flags.count(a) != 0;
}

// A station of this user answers on its socket, as a second start finds it.
bool StationRunning() { return ipc::Probe(ipc::kStationTitle) == ipc::Presence::kLive; }

// Success goes to standard output and failure to standard error, with exit code 0 or 1 to match.
int Report(const settings::Outcome& outcome) {
  std::ostream& out = outcome.done ? std::cout : std::cerr;
  for (const std::string& line : outcome.lines) out << "torvane-ptz: " << line << "\n";
  return outcome.done ? 0 : 1;
}

}  // namespace

namespace app {

int StationMain(int argc, char** argv, std::shared_ptr<v4l2::Io> io) {
  std::vector<std::string> ours;
  for (int i = 1; i < argc; ++i) {
    bool takesValue = false;
    if (IsQtOption(argv[i], takesValue)) {
      // Skips the value as well: "-platform offscreen --calibrate" leaves only "--calibrate" in
      // `ours`. argv itself is untouched, so Qt still finds its options there.
      if (takesValue) ++i;
      continue;
    }
    ours.emplace_back(argv[i]);
  }
  const Options options = ParseOptions(ours);
  // Checked before any job, so a refused command line does nothing, even with --help in it.
  if (!options.error.empty()) {
    std::cerr << "torvane-ptz: " << options.error << "\n\n" << Usage();
    return 64;
  }
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  if (options.listCameras) {
    std::cout << v4l2::ListCameras(io ? *io : *v4l2::SystemIo());
    return 0;
  }
  // Passed on through the environment; the final 1 lets the command line replace an inherited
  // value.
  if (!options.registryFile.empty()) setenv("TORVANE_REGISTRY", options.registryFile.c_str(), 1);
  if (options.setPassword) return SetPassword(stdin, stderr);
  if (!options.exportSettings.empty()) return Report(settings::ExportSettings(options.exportSettings));
  if (!options.importSettings.empty()) {
    return Report(settings::ImportSettings(options.importSettings, StationRunning()));
  }
  const std::string camera = ResolveCamera(options.camera, std::getenv("TORVANE_CAMERA"));
  // Opened before anything reaches the camera, so the trace has the whole session.
  std::string tracePath = options.cameraTrace;
  // The command line wins; the environment counts only when no trace file was given there.
  if (const char* env = std::getenv("TORVANE_CAMERA_TRACE"); tracePath.empty() && env) tracePath = env;
  if (!tracePath.empty() && CamTraceOpen(tracePath.c_str()) != 0) {
    std::cerr << "torvane-ptz: cannot write the camera trace '" << tracePath << "': " << std::strerror(errno)
              << "\n";
    return 64;
  }

  if (options.calibrate) {
    // Measured with the field-of-view factor alone, never with an earlier measurement.
    platform::SetDeviceProvider(MakeCameraProvider(camera, options, false, io));
    // Calibration returns before a ui::Application is made, so it needs no display.
    const int code = RunCalibration(camera, std::cout, std::cerr);
    platform::SetDeviceProvider(nullptr);
    CamTraceClose();
    return code;
  }

  ui::Application application(argc, argv);
  ui::SetApplicationName("torvane-ptz");
  // As packaging/com.torvane.ptz.desktop names them, so the desktop groups the window under its entry.
  ui::SetDesktopIdentity("torvane-ptz", "com.torvane.ptz");
  platform::SetDeviceProvider(MakeCameraProvider(camera, options, true, io));

  CKAPLOR09App theApp(application);
  theApp.InitInstance();
  // The provider goes before the trace is closed, the reverse of the order they were set up in;
  // the calibration path does the same.
  platform::SetDeviceProvider(nullptr);
  CamTraceClose();
  // InitInstance returns false however the window ended, so the result is taken from here.
  return theApp.ExitCode();
}

}  // namespace app
