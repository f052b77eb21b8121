#!/usr/bin/env bash
# Lintian on the Debian package, as Debian checks its own: no error and no
# warning (the informational tags are shown, not held against it).
#   package_lintian.sh DEB_FOLDER VERSION
# Exit 77 (skipped) when lintian is missing.
set -uo pipefail
debs=$1 version=$2
command -v lintian > /dev/null || { echo "needs lintian"; exit 77; }
deb=$(ls "$debs"/torvane-ptz_"$version"_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no torvane-ptz_${version}_*.deb in $debs"; exit 1; }

out=$(lintian --no-cfg --display-info --tag-display-limit 0 "$deb" 2>&1)
rc=$?
echo "$out"
status=0
[ $rc -eq 0 ] || { echo "FAIL: lintian exit status $rc"; status=1; }
while read -r line; do
  case "$line" in
    E:* | W:*) echo "FAIL: $line"; status=1 ;;
  esac
done <<< "$out"
[ $status -eq 0 ] && echo "ok"
exit $status
