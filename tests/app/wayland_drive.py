#!/usr/bin/python3
# The station on a Wayland compositor, driven as a desk would drive it: the
# badge program's bus, a screen reader's AT-SPI and typed keys (wtype), with
# screenshots (grim) of the live window, the review and the settings sheet.
#   wayland_drive.py TRACE SHOTS_DIR
# WAYLAND_DISPLAY and the session bus (with its accessibility bus) are set.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

trace, shots = sys.argv[1], sys.argv[2]
BUS = ["gdbus", "call", "--session", "--dest", "org.torvane.PtzStation", "--object-path",
       "/org/torvane/PtzStation"]
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, seconds):
    end = time.monotonic() + seconds
    while True:
        try:
            found = what()
        except Exception:
            found = None
        if found or time.monotonic() > end:
            return found
        pump(0.1)


def station_windows():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "torvane-ptz":
            return [w for w in app if w is not None]
    return []


def main_window():
    return next((w for w in station_windows() if w.name == "Torvane PTZ Identity Camera"), None)


def descendants(root):
    out = []
    for child in root:
        if child is not None:
            out.append(child)
            out.extend(descendants(child))
    return out


def showing_named(root, name, role):
    for o in descendants(root):
        if o.name == name and o.getRoleName() == role and o.getState().contains(pyatspi.STATE_SHOWING):
            return o
    return None


def press(o):
    action = o.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    try:
        action.doAction(names.index("Press"))
    except Exception as e:  # the station may still be busy with it when the call times out
        print("note: the press of %r answered %s" % (o.name, e))


def shot(name):
    path = os.path.join(shots, name)
    if subprocess.run(["grim", path]).returncode != 0 or not os.path.getsize(path):
        fail("no screenshot " + name)
    else:
        print("screenshot " + path)


def commands_since(line):
    with open(trace) as f:
        rows = f.read().splitlines()[line:]
    return [r.split()[3] for r in rows if len(r.split()) >= 4 and r.split()[1:3] == ["set", "11"]]


def trace_lines():
    with open(trace) as f:
        return len(f.read().splitlines())


# A keyboard on the seat for the whole run: the station binds it once, and
# the typed keys' own keyboard later finds it there (a keyboard that comes
# with its first key would lose that key while the station binds it).
keyboard = subprocess.Popen(["wtype", "-s", "300000"])
window = wait_for(main_window, 30)
if window is None:
    keyboard.kill()
    print("FAIL: no station window on the accessibility bus")
    sys.exit(1)

# The badge program's bus: the picture is coming.
live = wait_for(lambda: "true" in subprocess.run(
    BUS + ["--method", "org.freedesktop.DBus.Properties.Get", "org.torvane.PtzStation1", "Live"],
    capture_output=True, text=True).stdout, 30)
if not live:
    fail("the bus never says Live")

for name in ("Pan left", "Tilt up", "Zoom in", "CAPTURE"):
    if wait_for(lambda: showing_named(window, name, "push button"), 5) is None:
        fail("no %r push button" % name)
pump(1.0)  # the window's first frames and the keyboard's focus
shot("wayland_live.png")

# A held key, typed through the compositor: four steps, then the motion
# starts once and stops once, however often Wayland's client repeats it.
expected = ["164", "164", "164", "164", "63", "65"]
mark = trace_lines()
subprocess.run(["wtype", "-s", "200", "-P", "Left", "-s", "1600", "-p", "Left"], check=False)
got = wait_for(lambda: commands_since(mark) if commands_since(mark) == expected else None, 5)
if got is None:
    pump(1.0)
    fail("held Left sent %s, not %s" % (commands_since(mark), expected))

# A photograph through the bus, with its review: "Save" pressed through AT-SPI.
capture = subprocess.Popen(BUS + ["--timeout", "120", "--method", "org.torvane.PtzStation1.Capture", "'S1234'"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
save = wait_for(lambda: showing_named(window, "Save", "push button"), 30)
if save is None:
    capture.kill()
    fail("no review after the bus's Capture (it answered %r)" % capture.communicate()[0])
else:
    wait_for(lambda: showing_named(window, "Photograph checks", "panel"), 10)
    pump(0.5)
    shot("wayland_review.png")
    press(save)
    try:
        out, _ = capture.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        capture.kill()
        out = "(no answer)"
    if capture.returncode != 0 or not out.startswith("('',"):
        fail("Capture answered %r" % out)

# The settings sheet ("Adjust", no password set): its pages, one chosen.
adjust = showing_named(window, "Adjust", "push button")
if adjust is None:
    fail("no Adjust button")
else:
    press(adjust)
    sheet = wait_for(lambda: next((w for w in station_windows() if w != window and
                                   showing_named(w, "Crop", "page tab")), None), 20)
    if sheet is None:
        fail("no settings sheet with its pages")
    else:
        for page in ("Flesh Tones", "Advanced", "Capture Type", "Crop", "Framing"):
            if showing_named(sheet, page, "page tab") is None:
                fail("no %r page" % page)
        press(showing_named(sheet, "Crop", "page tab"))
        if wait_for(lambda: showing_named(sheet, "No Cropping", "radio button"), 10) is None:
            fail("the Crop page does not show")
        pump(0.5)
        shot("wayland_settings.png")

keyboard.kill()
if failures:
    sys.exit(1)
print("ok")
