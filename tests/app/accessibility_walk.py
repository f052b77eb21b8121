#!/usr/bin/python3
# The running station as a screen reader sees it, through AT-SPI: the names
# and roles of its controls, the live picture's description, where the focus
# is, and a photograph taken by pressing CAPTURE and "Save" through their
# Action interface, heard as an announcement; "Capture when ready" pressed
# twice the same way starts the wait and stops it (the station's log says so).
#   accessibility_walk.py [STATION_LOG]
# Needs the session bus with the accessibility bus of a running station.
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Torvane PTZ Identity Camera"
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what)


def pump(seconds):
    """Runs the main context for a while, so that events reach the listeners."""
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
        except Exception:  # an object that went away while it was asked
            found = None
        if found or time.monotonic() > end:
            return found
        pump(0.1)


def station_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "torvane-ptz":
            continue
        for window in app:
            if window is not None and window.name == TITLE:
                return window
    return None


def descendants(root):
    out = []
    for child in root:
        if child is None:
            continue
        out.append(child)
        out.extend(descendants(child))
    return out


def showing(o):
    return o.getState().contains(pyatspi.STATE_SHOWING)


def focused(o):
    return o.getState().contains(pyatspi.STATE_FOCUSED)


def named(window, name, role=None):
    for o in descendants(window):
        if o.name == name and (role is None or o.getRoleName() == role):
            return o
    return None


def press(o):
    action = o.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r has no Press action (%s)" % (o.name, names))
        return
    try:
        action.doAction(names.index("Press"))
    except Exception as e:  # the station may still be busy with it when the call times out
        print("note: the press of %r answered %s" % (o.name, e))


window = wait_for(station_window, 30)
if window is None:
    print("FAIL: no station window on the accessibility bus")
    sys.exit(1)

heard = []


def on_name(event):
    try:
        if event.source.getRoleName() == "status bar" and event.source.name:
            heard.append(event.source.name)
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

# Every control the operator sees has the name the screen reader must say, in its role.
expected = [
    ("Tilt up", "push button"), ("Tilt down", "push button"), ("Pan left", "push button"),
    ("Pan right", "push button"), ("Zoom in", "push button"), ("Zoom out", "push button"),
    ("Brighter", "push button"), ("Darker", "push button"), ("CAPTURE", "push button"),
    ("Home", "push button"), ("Adjust", "push button"), ("Frame", "push button"),
    ("Capture when ready", "push button"),
    ("Flash Off", "radio button"), ("Flash On", "radio button"), ("Yes", "radio button"),
    ("No", "radio button"), ("Subject distance", "text"), ("Live picture", "image"),
]
for name, role in expected:
    o = wait_for(lambda: named(window, name, role), 5)
    if o is None:
        found = [(c.name, c.getRoleName()) for c in descendants(window) if c.name == name]
        fail("no %s named %r (with that name: %s)" % (role, name, found))
    elif not showing(o):
        fail("%r is not showing" % name)

interactive = {"push button", "radio button", "check box", "slider", "text", "spin button", "image"}
for o in descendants(window):
    if showing(o) and o.getRoleName() in interactive and not o.name.strip():
        fail("a showing %s without a name" % o.getRoleName())

picture = named(window, "Live picture", "image")
if picture is not None:
    described = wait_for(lambda: picture.description.startswith("Framing guide: "), 20)
    if not described:
        fail("the live picture's description is %r, not the framing guide" % picture.description)
    else:
        print("the live picture: " + picture.description)

capture = named(window, "CAPTURE", "push button")
if capture is not None and not wait_for(lambda: focused(capture), 5):
    focus = [o.name for o in descendants(window) if focused(o)]
    fail("the focus starts on %s, not on CAPTURE" % focus)

# CAPTURE through the Action interface: the review, with the focus on "Save".
if capture is not None:
    press(capture)
    save = wait_for(lambda: (lambda s: s if s is not None and showing(s) else None)(named(window, "Save", "push button")), 30)
    if save is None:
        fail("no review after CAPTURE")
    else:
        if not wait_for(lambda: focused(save), 5):
            fail("the review's focus is on %s, not on Save" % [o.name for o in descendants(window) if focused(o)])
        dont = named(window, "Don't Save", "push button")
        if dont is None or not showing(dont):
            fail("no Don't Save in the review")
        press(save)
        if not wait_for(lambda: "Photograph delivered to the clipboard" in heard, 30):
            fail("no photograph delivered announced (heard %s)" % heard)
        if not wait_for(lambda: not showing(save), 10):
            fail("the review stays after Save")
        if not wait_for(lambda: focused(capture), 5):
            fail("the focus is not back on CAPTURE after the review")

# "Capture when ready" through the Action interface: a second press only stops it.
ready = named(window, "Capture when ready", "push button")
if ready is not None and len(sys.argv) > 1:
    def log():
        with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
            return f.read()
    waits, stops = log().count("when ready: waiting"), log().count("when ready: stopped")
    press(ready)
    if not wait_for(lambda: log().count("when ready: waiting") > waits, 10):
        fail("pressing Capture when ready started no wait:\n" + log()[-400:])
    press(ready)
    if not wait_for(lambda: log().count("when ready: stopped") > stops, 10):
        fail("a second press did not stop the wait:\n" + log()[-400:])
    pump(1)
    if log().count("when ready: waiting") != waits + 1:
        fail("the second press started it again:\n" + log()[-400:])

if failures:
    sys.exit(1)
print("heard: %s" % heard)
print("ok")
