#!/usr/bin/env bash
# Runs the real PICTRA.exe under Wine on the X display in DISPLAY and drives it as a user would:
# OK on the notice, checks that Edit1 and Edit2 draw their texts, marks a.jpg and c.jpg by
# keyboard, releases the right button over the list.
# Then PHOTO and QSOLOG must be as on Linux. Positions come from the designed geometry of the list
# (8,32 to 289,209 in the window), never from the size of its entries, which the fonts decide.
set -euo pipefail
source "$(dirname "$0")/../TinyJpeg.sh"
exe=$(realpath "$1")
pictures=$(mktemp -d "${TMPDIR:-/tmp}/pictra-wine.XXXXXX")
trap 'rm -rf "$pictures"' EXIT
cd "$pictures"
for name in a b c; do tiny_jpeg "$name" "$name.jpg"; done
cp a.jpg expected1; cp c.jpg expected2

fail() { echo "FAIL: $*"; exit 1; }

# How many pixels of the rectangle x y width height of an XWD screenshot differ from its most
# common colour: the strokes of a text drawn on a plain background.
strokes_in() {
  local file=$1 x=$2 y=$3 width=$4 height=$5
  field() { echo $((16#$(xxd -p -s $(($1 * 4)) -l 4 "$file"))); }  # the header is big-endian
  local header bytes_per_line bytes colours data row
  header=$(field 0) bytes_per_line=$(field 12) bytes=$(($(field 11) / 8)) colours=$(field 19)
  data=$((header + colours * 12))
  for ((row = y; row < y + height; row++)); do
    xxd -p -c "$bytes" -s $((data + row * bytes_per_line + x * bytes)) -l $((width * bytes)) "$file"
  done | sort | uniq -c | sort -rn | awk 'NR > 1 { n += $1 } END { print n + 0 }'
}
timeout 120 wine "$exe" >wine.log 2>&1 &
pid=$!

notice=$(timeout 60 xdotool search --sync --name '^Information$' | head -1) || fail "no notice box"
echo "notice box shown"
xdotool key --window "$notice" Return
form=$(timeout 30 xdotool search --sync --name '^PICTRA 20150102$' | head -1) || fail "no window"
echo "window \"PICTRA 20150102\" shown"
sleep 1
# Edit1 (8,8 121x21) and Edit2 (136,8 153x21) show the call sign and the status line: inside their
# frames there must be text, whatever font Wine chose.
xwd -silent -id "$form" >window.xwd || fail "no screenshot of the window"
for edit in "Edit1 12 12 113 13" "Edit2 140 12 145 13"; do
  set -- $edit
  drawn=$(strokes_in window.xwd "$2" "$3" "$4" "$5")
  [ "$drawn" -ge 20 ] || fail "$1 draws no text ($drawn pixels off its background)"
  echo "$1 draws its text ($drawn pixels)"
done
# The list has the focus from the start, its first entry current; a click below the entries
# keeps it there and marks nothing. Ctrl+Space marks a.jpg, Ctrl+Down moves on without marking,
# Ctrl+Space marks c.jpg.
xdotool mousemove --window "$form" 150 195 click 1
sleep 0.3
xdotool key ctrl+Home ctrl+space
sleep 0.2
xdotool key ctrl+Down ctrl+Down
sleep 0.2
xdotool key ctrl+space
sleep 0.3
xdotool mousemove --window "$form" 150 195 click 3
wait "$pid" || true

[ -f b.jpg ] || fail "the unmarked picture was moved"
for f in a.jpg c.jpg; do [ ! -e "$f" ] || fail "$f was not moved"; done
cmp -s expected1 PHOTO/MT7HWQ000001.jpg || fail "PHOTO/MT7HWQ000001.jpg is not a.jpg"
cmp -s expected2 PHOTO/MT7HWQ000002.jpg || fail "PHOTO/MT7HWQ000002.jpg is not c.jpg"
[ "$(ls PHOTO | wc -l)" = 2 ] || fail "PHOTO holds more than the two pictures"
[ "$(xxd -p -s 16 -l 4 QSOLOG/QSOMNG.dat)" = 00020003 ] || fail "QSOMNG.dat does not count two"
[ "$(stat -c %s QSOLOG/QSOPCTDIR.dat)" = 256 ] || fail "QSOPCTDIR.dat is not two records"
printf 'CALL=QQ7ZX\r\n' | cmp -s - <(tail -c 12 PICTRABilder.ini) || fail "settings file"
echo "PHOTO and QSOLOG as expected"
