#!/usr/bin/env bash
# The PICTRA program started as from a terminal without any display: the command line is answered
# with a message on standard error and status 2, or help and status 0, and Qt's own options are
# left to Qt. Never a window: no platform, X display or Wayland display is named. German where the
# system's language is German, English everywhere else.
set -u
pictra=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'picture' >"$dir/bild.jpg"
cd "$dir" || exit 1
failures=0

# expect STATUS STREAM TEXT ARGUMENTS...: the run's status, and TEXT as the whole of STREAM.
expect() {
  local status=$1 stream=$2 text=$3
  shift 3
  # A window that opened would wait for a user: the time limit ends it.
  timeout 60 env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES \
    -u LANGUAGE LANG="$language" "$pictra" "$@" >out 2>err </dev/null
  local got=$?
  local other=err
  [ "$stream" = err ] && other=out
  if [ "$got" != "$status" ] || [ "$(cat "$stream")" != "$text" ] || [ -s "$other" ]; then
    echo "FAILED: LANG=$language pictra $*"
    echo "  status $got, expected $status"
    echo "  stdout: $(cat out)"
    echo "  stderr: $(cat err)"
    echo "  expected on std$stream: $text"
    failures=$((failures + 1))
  else
    echo "ok: LANG=$language pictra $*"
  fi
}

language=de_DE.UTF-8
unknown="Unbekannte Option „--verbose“. pictra --help zeigt, was PICTRA versteht."
missing="Das Bildverzeichnis „/gibt/es/nicht“ gibt es nicht."
file="„bild.jpg“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, in dem die Bilder liegen."
expect 2 err "$unknown" --verbose
expect 2 err "$unknown" -platform offscreen -style Fusion --verbose
expect 0 out "PICTRA 1.0" --version
expect 0 out "PICTRA 1.0" -platform offscreen --version
expect 2 err "$missing" /gibt/es/nicht
expect 2 err "$missing" -reverse -session S -platformtheme T -plugin P -qwindowgeometry 300x200 \
  -display :9 --style=Fusion /gibt/es/nicht
expect 2 err "$file" bild.jpg
expect 2 err "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben." a b
expect 0 out "$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=$language "$pictra" -h)" --help
grep -q '^Aufruf: pictra \[--ordner-waehlen\] \[BILDVERZEICHNIS\]$' out || {
  echo "FAILED: pictra --help gives no German usage"
  failures=$((failures + 1))
}
language=de_AT.UTF-8
expect 2 err "$unknown" --verbose

for language in en_US.UTF-8 C C.UTF-8 fr_FR.UTF-8; do
  expect 2 err 'Unknown option "--verbose". pictra --help shows what PICTRA understands.' --verbose
  expect 0 out "PICTRA 1.0" --version
  expect 2 err 'The picture folder "/gibt/es/nicht" does not exist.' /gibt/es/nicht
  expect 0 out "$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=$language "$pictra" -h)" --help
  grep -q '^Usage: pictra \[--ordner-waehlen\] \[PICTURE_FOLDER\]$' out || {
    echo "FAILED: LANG=$language pictra --help gives no English usage"
    failures=$((failures + 1))
  }
done
exit $((failures > 0))
