#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the desktop's own tools read
# them: no errors and no warnings.
#   desktop_entry_valid.sh DESKTOP_FILE METAINFO_FILE
# Exit 77 (skipped) when a validator is missing.
set -uo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
status=0
# desktop-file-validate prints nothing for a clean file but exits 0 on hints too.
out=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$out" ] || { echo "desktop-file-validate:"; echo "$out"; status=1; }
appstreamcli validate --no-net --explain "$metainfo" || { echo "appstreamcli validate failed"; status=1; }
# The entry and the metainfo name each other.
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  { echo "the metainfo does not launch $(basename "$desktop")"; status=1; }
[ $status -eq 0 ] && echo "ok"
exit $status
