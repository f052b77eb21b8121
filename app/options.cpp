/*
 * Turns the command line into an Options record and supplies the usage text. ParseOptions walks
 * the arguments once and hands the compound values of the simulated camera to small helpers, which
 * write straight into the record and return an error text, empty on success. The first error ends
 * the walk and is kept in the record's error field, so a caller has to look there before using
 * anything else. Rules that span several options are checked after the walk, when their order no
 * longer matters.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <set>

namespace app {
namespace {

// Accepts only a text that is a decimal integer from end to end: "12ms" fails because parsing
// stops before the end, and so do an empty text, a leading space or plus sign, and a number too
// large for long long. With "12ms" the 12 has already been written to value, so callers must not
// use it after a false.
bool ParseInt(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Reads a rate from 0 to 1, both included. std::stod throws on text that is no number or is out of
// range, and the catch turns that into false; NaN fails both comparisons. A text such as "1.5" is
// refused too, but value holds 1.5 by then.
bool ParseRate(const std::string& text, double& value) {
  try {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value >= 0.0 && value <= 1.0;
  } catch (...) {
    return false;
  }
}

// Applies NAME[=VALUE]; an error text or "".
std::string ApplyFault(const std::string& fault, sim::SimCameraFaults& faults) {
  const size_t eq = fault.find('=');
  const std::string name = fault.substr(0, eq);
  // Keeps "slow" apart from "slow=": both have an empty value, but only the second has an equals
  // sign. The flags without a value insist that there is none, so "never-ready=1" is refused.
  const bool hasValue = eq != std::string::npos;
  const std::string value = hasValue ? fault.substr(eq + 1) : "";
  long long number = 0;
  if (name == "never-ready" && !hasValue) faults.neverReady = true;
  else if (name == "autofocus-off" && !hasValue) faults.autoFocusStuckOff = true;
  else if (name == "unplug" && hasValue && ParseInt(value, number) && number >= 0) faults.unplugAfterMs = number;
  else if (name == "replug" && hasValue && ParseInt(value, number) && number >= 0) faults.replugAfterMs = number;
  else if (name == "plug-cycle" && hasValue && ParseInt(value, number) && number > 0) faults.plugCycleMs = number;
  else if (name == "slow" && hasValue && ParseInt(value, number) && number >= 0 && number <= 60000)
    faults.slowFrameMs = static_cast<int>(number);
  else if (name == "defocus" && hasValue && ParseInt(value, number) && number >= 0 && number <= 50)
    faults.defocusPx = static_cast<int>(number);
  else if (name == "corrupt" && hasValue && ParseRate(value, faults.corruptFrameRate)) {
  } else if (name == "truncated" && hasValue && ParseRate(value, faults.truncatedFrameRate)) {
  } else {
    // A wrong name, a missing or unwanted value and a value out of range all end up here. The
    // branches for corrupt and truncated above are empty because ParseRate has already stored the
    // rate as part of the condition.
    return "unknown or malformed fault '" + fault + "'";
  }
  return "";
}

// std::from_chars also reads "nan" and "inf". The isfinite test is needed for NaN above all, as
// the caller's check for too large an angle compares false with it and would let it through.
bool ParseDegrees(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

// Applies one KEY=VALUE of --sim-look; an error text naming the key, or "".
std::string ApplyLookItem(const std::string& item, sim::SimLook& look) {
  const size_t eq = item.find('=');
  // An item without an equals sign or with nothing before it is refused here. An empty value, as
  // in "skin=", gets past and is refused by the checks of its own key.
  if (eq == std::string::npos || eq == 0) return "--sim-look needs KEY=VALUE items, not '" + item + "'";
  const std::string key = item.substr(0, eq);
  const std::string value = item.substr(eq + 1);
  long long number = 0;
  double degrees = 0;
  if (key == "skin") {
    if (!ParseInt(value, number) || number < 1 || number > 10) return "--sim-look skin needs a tone from 1 to 10";
    look.skin = static_cast<int>(number);
  } else if (key == "yaw" || key == "pitch" || key == "roll") {
    if (!ParseDegrees(value, degrees) || std::fabs(degrees) > sim::kMaxLookAngleDeg) {
      return "--sim-look " + key + " needs degrees from -45 to 45";
    }
    (key == "yaw" ? look.yawDeg : key == "pitch" ? look.pitchDeg : look.rollDeg) = degrees;
  } else if (key == "eyes") {
    if (value == "open") look.eyes = sim::SimEyes::kOpen;
    else if (value == "half") look.eyes = sim::SimEyes::kHalf;
    else if (value == "closed") look.eyes = sim::SimEyes::kClosed;
    else return "--sim-look eyes needs open, half or closed";
  } else if (key == "blink") {
    // Zero switches blinking off and is the one value allowed below 300. The lower limit stays
    // above the 250 ms that the usage text gives for a single blink.
    if (!ParseInt(value, number) || (number != 0 && (number < 300 || number > 3600000))) {
      return "--sim-look blink needs milliseconds from 300 to 3600000 (0: no blinking)";
    }
    look.blinkEveryMs = static_cast<int>(number);
  } else if (key == "mouth") {
    if (value == "closed") look.mouth = sim::SimMouth::kClosed;
    else if (value == "open") look.mouth = sim::SimMouth::kOpen;
    else if (value == "smile") look.mouth = sim::SimMouth::kSmile;
    else return "--sim-look mouth needs closed, open or smile";
  } else if (key == "glasses") {
    if (value == "none") look.glasses = sim::SimGlasses::kNone;
    else if (value == "clear") look.glasses = sim::SimGlasses::kClear;
    else if (value == "glare") look.glasses = sim::SimGlasses::kGlare;
    else return "--sim-look glasses needs none, clear or glare";
  } else if (key == "redeye") {
    if (value == "on") look.redEye = true;
    else if (value == "off") look.redEye = false;
    else return "--sim-look redeye needs on or off";
  } else {
    return "--sim-look has no key '" + key +
           "' (skin, yaw, pitch, roll, eyes, blink, mouth, glasses, redeye)";
  }
  return "";
}

// Applies KEY=VALUE[,KEY=VALUE...]; an error text or "".
std::string ApplyLook(const std::string& text, sim::SimLook& look) {
  if (text.empty()) return "--sim-look needs KEY=VALUE items";
  // Remembers the keys of this one option only. A second --sim-look may name the same key again,
  // and its value then replaces the earlier one.
  std::set<std::string> seen;
  size_t start = 0;
  // For "skin=3,yaw=10" the first comma is at 6, so the item is "skin=3" and start becomes 7; no
  // further comma is found, the rest is "yaw=10", and the loop ends. A trailing comma leaves an
  // empty last item, which ApplyLookItem refuses.
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::string key = item.substr(0, item.find('='));
    // An empty key is left out of the duplicate test so that ApplyLookItem can report the
    // malformed item with its own message.
    if (!key.empty() && !seen.insert(key).second) return "--sim-look gives " + key + " twice";
    const std::string error = ApplyLookItem(item, look);
    if (!error.empty()) return error;
    if (comma == std::string::npos) return "";
    start = comma + 1;
  }
}

// The plugging faults only make sense together: an error text or "".
std::string CheckPlugging(const sim::SimCameraFaults& f) {
  // A negative time stands for a fault that was not given, since ApplyFault stores no negative
  // numbers. Coming back makes sense only after going away, so equal times are refused as well.
  if (f.replugAfterMs >= 0 && (f.unplugAfterMs < 0 || f.replugAfterMs <= f.unplugAfterMs)) {
    return "the fault replug=MS needs unplug=MS with an earlier time";
  }
  // A cycle has to outlast the time the camera is away. With unplug=1000 and replug=3000 that is
  // 2000 ms, so plug-cycle=2000 is refused and 2001 is accepted.
  if (f.plugCycleMs > 0 && (f.replugAfterMs < 0 || f.plugCycleMs <= f.replugAfterMs - f.unplugAfterMs)) {
    return "the fault plug-cycle=MS needs unplug= and replug= and must be longer than the time unplugged";
  }
  return "";
}

}  // namespace

// The loop condition tests the error, so the first problem is the one reported. --help does not
// end the walk: a bad option after it still sets an error next to the help flag.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument as the value and moves the loop's own index past it, so it
    // isn't read as an option in turn. It does not look at the text: in "--registry --help" the
    // file is named "--help". At the end of the arguments it sets the error and returns false.
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string value;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--set-password") {
      o.setPassword = true;
    } else if (a == "--calibrate") {
      o.calibrate = true;
    } else if (a == "--list-cameras") {
      o.listCameras = true;
    } else if (a == "--camera") {
      if (next(value)) {
        if (value.empty()) o.error = "--camera needs sim, v4l2, a device path or a part of the camera's name";
        o.camera = value;
      }
    } else if (a == "--no-camera") {
      o.noCamera = true;
    } else if (a == "--registry") {
      if (next(value)) o.registryFile = value;
    } else if (a == "--camera-trace") {
      if (next(value)) o.cameraTrace = value;
    } else if (a == "--export-settings" || a == "--import-settings") {
      if (next(value)) {
        // An empty name has to be refused here, because the count of tasks below takes an empty
        // string to mean that the option was not given.
        if (value.empty()) o.error = a + " needs a file name";
        (a == "--export-settings" ? o.exportSettings : o.importSettings) = value;
      }
    } else if (a == "--sim-model") {
      long long code = 0;
      if (next(value) && !(ParseInt(value, code) && code >= 0 && code <= 65535)) {
        o.error = "--sim-model needs a number from 0 to 65535";
      }
      // Runs even if the value was missing or refused; the error is set in those cases and the
      // model code means nothing.
      o.sim.modelCode = static_cast<int>(code);
    } else if (a == "--sim-max") {
      if (!next(value)) break;
      // Splits at the first x, so "640x480x2" leaves "480x2" for the height and fails. Each side
      // must lie between 1 and 4096, and the record changes only when both are good.
      const size_t x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(value.substr(0, x), w) ||
          !ParseInt(value.substr(x + 1), h) || w < 1 || h < 1 || w > 4096 || h > 4096) {
        o.error = "--sim-max needs WIDTHxHEIGHT, e.g. 640x480";
      } else {
        o.sim.maxWidth = static_cast<int>(w);
        o.sim.maxHeight = static_cast<int>(h);
      }
    } else if (a == "--sim-mount") {
      if (next(value)) {
        if (value == "upright") o.sim.mount = sim::SimMount::kUpright;
        else if (value == "left") o.sim.mount = sim::SimMount::kLeft;
        else if (value == "right") o.sim.mount = sim::SimMount::kRight;
        else o.error = "--sim-mount needs upright, left or right";
      }
    } else if (a == "--sim-subject") {
      if (next(value)) {
        if (value == "one") o.sim.subject = sim::SimSubject::kOne;
        else if (value == "none") o.sim.subject = sim::SimSubject::kNone;
        else if (value == "two") o.sim.subject = sim::SimSubject::kTwo;
        else o.error = "--sim-subject needs one, none or two";
      }
    } else if (a == "--sim-light") {
      if (next(value)) {
        if (value == "even") o.sim.light = sim::SimLight::kEven;
        else if (value == "side") o.sim.light = sim::SimLight::kSide;
        else o.error = "--sim-light needs even or side";
      }
    } else if (a == "--sim-look") {
      // The look is changed in place, so several --sim-look options add up instead of each
      // starting from the defaults. The same goes for the faults below.
      if (next(value)) o.error = ApplyLook(value, o.sim.look);
    } else if (a == "--sim-fault") {
      if (next(value)) o.error = ApplyFault(value, o.sim.faults);
    } else {
      o.error = "unknown option '" + a + "'";
    }
  }
  // The plugging times can arrive in any order and in separate options, so they are compared only
  // once all of them are in.
  if (o.error.empty()) o.error = CheckPlugging(o.sim.faults);
  // Each flag or non-empty file name adds 1. --calibrate with --list-cameras makes 2 and is
  // refused, while --calibrate given twice still counts once.
  const int tasks =
      o.setPassword + o.calibrate + o.listCameras + !o.exportSettings.empty() + !o.importSettings.empty();
  if (o.error.empty() && tasks > 1) {
    o.error = "--set-password, --calibrate, --list-cameras, --export-settings and --import-settings each run alone";
  }
  return o;
}

// The defaults, ranges and option names in this text are written by hand and not taken from the
// parser, so a changed limit, such as the 50 pixels of defocus, has to be changed here and in
// ApplyFault. ParseOptions itself knows none of the Qt options mentioned and would report one as
// unknown, so they must be taken out of the arguments before it runs.
std::string Usage() {
  return "Usage: torvane-ptz [options] [Qt options such as -platform offscreen]\n"
         "\n"
         "The control station of the Torvane PTZ identity camera. Without options it\n"
         "runs on the simulated camera.\n"
         "\n"
         "  --camera CAMERA        sim (the simulated camera, the default), v4l2 (the V4L2\n"
         "                         camera the settings remember, else the first streaming\n"
         "                         MJPEG or YUYV), a device node such as /dev/video2, a\n"
         "                         stable name /dev/v4l/by-id/..., or a part of the camera's\n"
         "                         name in any case; also $TORVANE_CAMERA, the option wins\n"
         "  --list-cameras         list every V4L2 capture device: its name, stable name,\n"
         "                         formats at 640x480 and how it pans, tilts and zooms\n"
         "  --calibrate            measure the pan/tilt factor of the camera at a few zoom\n"
         "                         positions, store it for a V4L2 camera, and exit\n"
         "  --no-camera            start with no simulated camera attached\n"
         "  --sim-model CODE       model code the simulated camera reports (default 14,\n"
         "                         Pantilt Mk3; 2 Mk1, 8/13 Mk2, 26/27/62 Zoomonly Mk2)\n"
         "  --sim-max WxH          the simulated sensor's maximum size (default 640x480)\n"
         "  --sim-mount MOUNT      how the simulated camera is fixed: upright (the\n"
         "                         default), or on its side: right (the setting\n"
         "                         RotationAngle 1 shows it upright) or left (2)\n"
         "  --sim-subject WHO      who is in front of the simulated camera: one person\n"
         "                         (the default), none (the backdrop alone) or two (a\n"
         "                         second person beside the first, both in a wide shot)\n"
         "  --sim-light LIGHT      how the simulated scene is lit: even (the default) or\n"
         "                         side (from the left, one half of the face in shade)\n"
         "  --sim-look KEY=VALUE[,KEY=VALUE...]  how the simulated person looks:\n"
         "                         skin=1..10 (the Monk skin tone scale, 1 lightest),\n"
         "                         yaw=DEG (toward the picture's right), pitch=DEG\n"
         "                         (chin up), roll=DEG (leaning clockwise), each -45..45;\n"
         "                         eyes=open|half|closed, blink=MS (a 250 ms blink every\n"
         "                         MS), mouth=closed|open|smile, glasses=none|clear|glare,\n"
         "                         redeye=on (red pupils in flash shots)\n"
         "  --sim-fault NAME[=VALUE]  make the simulated camera misbehave; repeatable:\n"
         "                         never-ready, autofocus-off, unplug=MS, replug=MS\n"
         "                         (back MS after the start), plug-cycle=MS (unplug and\n"
         "                         replug again every MS), slow=MS, corrupt=RATE,\n"
         "                         truncated=RATE (RATE 0..1), defocus=PX (every\n"
         "                         frame blurred by PX pixels, 0..50)\n"
         "  --set-password         set the administrator password (asked twice without\n"
         "                         echo, or one line from standard input; empty removes\n"
         "                         it) and exit; only a salted hash is stored\n"
         "  --export-settings FILE write this desk's settings (never the password) to FILE\n"
         "                         as a .reg file and exit\n"
         "  --import-settings FILE check every value in FILE (a file written by\n"
         "                         --export-settings) and, when all are good, set them\n"
         "                         and exit; the settings FILE does not name and the\n"
         "                         password stay as they are; refused while a station runs\n"
         "  --registry FILE        keep the settings in FILE instead of\n"
         "                         $TORVANE_REGISTRY or ~/.config/torvane-ptz/registry.reg\n"
         "  --camera-trace FILE    append a line per call into the camera link to FILE\n"
         "                         (also $TORVANE_CAMERA_TRACE; see the README)\n"
         "  --help                 show this text\n"
         "\n"
         "Keys in the window: arrows pan and tilt, keypad + and - zoom, F frames the\n"
         "face, R (or \"Capture when ready\", Alt+R) takes the photograph once the\n"
         "subject is ready: the face framed if it is not, then every check judged on\n"
         "the live picture passing for half a second; after ReadyTimeout seconds (10 by\n"
         "default; \"Give up after\" on the Framing page) it gives up and names the\n"
         "checks that kept failing. Any key or click stops F and R. F1 About.\n"
         "\n"
         "Exit codes: 0 closed normally (also on SIGTERM / SIGINT), 1 no camera (also\n"
         "one that stopped answering during the start-up), 2 camera not recognised\n"
         "(--calibrate: no pan and tilt), 3 a station already running did not close in\n"
         "time, 4 calibration not measured, 5 a station already running keeps a\n"
         "photograph in its review (its window is raised), 64 bad command line or\n"
         "camera trace not writable. --export-settings and --import-settings: 0 done,\n"
         "1 not done (the reason on standard error).\n";
}

}  // namespace app
