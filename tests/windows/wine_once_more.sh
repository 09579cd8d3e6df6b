#!/usr/bin/env bash
# Runs a Windows test program under Wine. When Wine itself fails before the program can run
# ("wine client error": its server went away just as the program started), the program is
# started once more; a failure of the program's own is never repeated.
set -u
log=$(mktemp "${TMPDIR:-/tmp}/pictra-wine.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
for attempt in 1 2; do
  wine "$@" >"$log" 2>&1
  status=$?
  cat "$log"
  [ "$status" -eq 0 ] && exit 0
  grep -q "wine client error" "$log" || exit "$status"
  echo "Wine's server failed, not the test: starting it once more (attempt $attempt)" >&2
  sleep 2
done
exit "$status"
