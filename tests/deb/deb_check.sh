#!/usr/bin/env bash
# Checks the Debian package that scripts/deb-package.sh made: its files, lintian, the desktop
# entry and the AppStream data, and the extracted program itself, started from the menu's command
# line with a picture folder and driven by keyboard on a virtual display until PHOTO and QSOLOG
# stand in that folder.
set -euo pipefail
package=$(realpath "$1")
id=io.github.pictra.PICTRA
work=$(mktemp -d "${TMPDIR:-/tmp}/pictra-deb-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

contents=$(dpkg-deb --contents "$package" | awk '{print $6}')
for file in ./usr/bin/pictra "./usr/share/applications/$id.desktop" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/metainfo/$id.metainfo.xml" \
  ./usr/share/man/man1/pictra.1.gz ./usr/share/man/de/man1/pictra.1.gz \
  ./usr/share/doc/pictra/copyright ./usr/share/doc/pictra/changelog.gz \
  "./usr/share/kio/servicemenus/$id.desktop" "./usr/share/nemo/actions/$id.nemo_action"; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done
depends=$(dpkg-deb --field "$package" Depends)
for runtime in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "$runtime" <<<"$depends" || fail "the package does not depend on $runtime"
done
echo "files and dependencies as expected"

lintian --fail-on error,warning "$package" 2>/dev/null || fail "lintian"
dpkg-deb -x "$package" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" | grep -v ': hint: ' &&
  fail "desktop entry" || true
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "AppStream data"
grep -qx "Exec=pictra --ordner-waehlen %f" "$work/root/usr/share/applications/$id.desktop" ||
  fail "the menu entry does not ask for the folder"
# PICTRA is never what opens a folder (gio open, a program that opens one): its menu entry names
# no file type; "Öffnen mit PICTRA" stands only in the file managers' own action files.
! grep -q '^MimeType=' "$work/root/usr/share/applications/$id.desktop" ||
  fail "the menu entry registers for a file type"
mkdir -p "$work/data/applications"
cp "$work/root/usr/share/applications/$id.desktop" "$work/data/applications/"
update-desktop-database "$work/data/applications"
! grep -q "$id" "$work/data/applications/mimeinfo.cache" 2>/dev/null ||
  fail "the menu entry is in the MIME cache"
for action in "$work/root/usr/share/kio/servicemenus/$id.desktop" \
  "$work/root/usr/share/nemo/actions/$id.nemo_action"; do
  grep -qx 'Name\[de\]=Öffnen mit PICTRA' "$action" && grep -qE '^Exec=pictra %[fF]$' "$action" ||
    fail "$action does not open the folder with PICTRA"
done
grep -qx 'MimeType=inode/directory;' "$work/root/usr/share/kio/servicemenus/$id.desktop" &&
  grep -qx 'Extensions=dir;' "$work/root/usr/share/nemo/actions/$id.nemo_action" ||
  fail "the file managers' actions are not for folders"
echo "lintian, desktop entry and AppStream data pass"

pictra="$work/root/usr/bin/pictra"
"$pictra" --help | grep -q -- "--ordner-waehlen" || fail "--help"
# German where the system's language is German, English elsewhere.
for language in de_DE.UTF-8:Unbekannte en_US.UTF-8:Unknown; do
  status=0
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="${language%%:*}" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$pictra" --bogus >/dev/null 2>"$work/error" || status=$?
  [ "$status" -ne 0 ] && grep -qi "${language#*:} option" "$work/error" ||
    fail "an unknown option, LANG=${language%%:*}"
done

# A folder as the file manager's "open with" passes it, the program started elsewhere.
folder="$work/Bilder für die Karte"
mkdir -p "$folder"
source "$(dirname "$0")/../TinyJpeg.sh"
for name in a b; do tiny_jpeg "$name" "$folder/$name.jpg"; done
cd "$work"
# On the virtual display, whatever platform the other tests chose. Positions come from the list's
# designed geometry (8,32 to 289,209 in the window): a click below the entries gives it the focus,
# Ctrl+A marks all, the right button releases over it.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb timeout 60 "$1" --ordner-waehlen "$2" >/dev/null 2>&1 &
  notice=$(timeout 30 xdotool search --sync --onlyvisible --name "^Information$" | head -1)
  sleep 0.5
  xdotool windowfocus --sync "$notice" key Return
  form=$(timeout 30 xdotool search --sync --onlyvisible --name "^PICTRA 20150102$" | head -1)
  sleep 1
  xdotool windowfocus --sync "$form"
  xdotool mousemove --window "$form" 150 195 click 1
  sleep 0.5
  xdotool key ctrl+a
  sleep 0.5
  xdotool mousemove --window "$form" 150 195 click 3
  wait' _ "$pictra" "$folder"
[ "$(ls "$folder/PHOTO" 2>/dev/null | wc -l)" = 2 ] || fail "PHOTO in the folder holds not the two pictures"
[ "$(xxd -p -s 16 -l 4 "$folder/QSOLOG/QSOMNG.dat")" = 00020003 ] || fail "QSOLOG in the folder"
[ ! -e "$work/PHOTO" ] || fail "PHOTO made in the directory started in"
echo "the extracted pictra ran in the folder given"
