#!/usr/bin/env bash
# Lintian on the Debian package, as Debian checks its own: no error, and no
# warning but the ones below, each with the reason it stays.
#   package_lintian.sh DEB_FOLDER VERSION
# Exit 77 (skipped) when lintian is missing.
set -uo pipefail
debs=$1 version=$2
command -v lintian > /dev/null || { echo "needs lintian"; exit 77; }
deb=$(ls "$debs"/torvane-ptz_"$version"_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no torvane-ptz_${version}_*.deb in $debs"; exit 1; }

accepted=(
)

out=$(lintian --no-cfg --display-info --tag-display-limit 0 "$deb" 2>&1)
echo "$out"
status=0
while read -r line; do
  case "$line" in
    E:*) echo "FAIL: lintian error: $line"; status=1 ;;
    W:*)
      tag=$(awk '{ print $3 }' <<< "$line")
      printf '%s\n' "${accepted[@]}" | grep -qx -- "$tag" || { echo "FAIL: lintian warning: $line"; status=1; }
      ;;
  esac
done <<< "$out"
[ $status -eq 0 ] && echo "ok"
exit $status
