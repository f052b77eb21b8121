#!/usr/bin/env bash
# The Debian package unpacked into a scratch root: every file a desktop looks
# for is where it looks, the installed programs run, and the manual pages
# render cleanly and cover every option the programs offer.
#   package_scratch_root.sh DEB_FOLDER VERSION
# Exit 77 (skipped) when dpkg-deb or man is missing.
set -uo pipefail
debs=$1 version=$2
for tool in dpkg-deb man file; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
deb=$(ls "$debs"/torvane-ptz_"$version"_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no torvane-ptz_${version}_*.deb in $debs"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
share=$root/usr/share
for f in usr/bin/torvane-ptz usr/bin/torvane-host \
         usr/share/applications/com.torvane.ptz.desktop usr/share/metainfo/com.torvane.ptz.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/torvane-ptz.svg \
         usr/share/man/man1/torvane-ptz.1.gz usr/share/man/man1/torvane-host.1.gz \
         usr/share/doc/torvane-ptz/copyright usr/share/doc/torvane-ptz/changelog.gz \
         usr/share/dbus-1/interfaces/org.torvane.PtzStation1.xml; do
  [ -s "$root/$f" ] || fail "$f missing or empty"
done
# Each theme size holds a picture of that size.
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/torvane-ptz.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x${size}: $(file -b "$png")"
done
# The entry starts what the package installs and shows the icon it installs.
desktop=$share/applications/com.torvane.ptz.desktop
exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exe" ] || fail "Exec=$exe is not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = torvane-ptz ] || fail "Icon=$icon, the theme has torvane-ptz"
# The version is the project's.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
# Dependencies come from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsodium libc6; do
  grep -q "$lib" <<< "$depends" || fail "Depends lacks $lib: $depends"
done

# The installed programs run.
help=$("$root/usr/bin/torvane-ptz" --help) || fail "torvane-ptz --help: exit $?"
grep -q '^Usage: torvane-ptz' <<< "$help" || fail "torvane-ptz --help: $help"
hosthelp=$("$root/usr/bin/torvane-host" --help) || fail "torvane-host --help: exit $?"
grep -q '^usage: torvane-host' <<< "$hosthelp" || fail "torvane-host --help: $hosthelp"

# Each page renders without a warning from man or groff (as lintian reads it),
# and names every option its program's --help lists.
render() { LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l "$1" 2> /dev/null; }
for page in torvane-ptz torvane-host; do
  gz=$share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  text=$(render "$gz")
  grep -q 'EXIT STATUS' <<< "$text" || fail "$page.1 did not render: $(head -5 <<< "$text")"
  [ $page = torvane-ptz ] && usage=$help || usage=$hosthelp
  for option in $(grep -oE '(^|[ [])--[a-z][a-z-]*' <<< "$usage" | tr -d ' [' | sort -u); do
    grep -q -- "$option" <<< "$text" || fail "$page.1 does not mention $option"
  done
done
# The commands of torvane-host, and the station's options not yet in its --help.
host_text=$(render "$share/man/man1/torvane-host.1.gz")
for command in register show hide close watch capture frame; do
  grep -qE "^ +$command( |$)" <<< "$host_text" || fail "torvane-host.1 does not describe '$command'"
done
station_text=$(render "$share/man/man1/torvane-ptz.1.gz")
for word in --camera --calibrate TORVANE_CAMERA TORVANE_REGISTRY TORVANE_CAMERA_TRACE XDG_RUNTIME_DIR \
            -platform replug= plug-cycle= 0x4D505654 org.torvane.PtzStation1 DBUS_SESSION_BUS_ADDRESS; do
  grep -q -- "$word" <<< "$station_text" || fail "torvane-ptz.1 does not mention $word"
done
[ $status -eq 0 ] && echo "ok"
exit $status
