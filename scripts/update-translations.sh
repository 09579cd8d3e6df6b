#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts marked in the sources (lupdate, Debian's
# qt6-l10n-tools): new texts come in unfinished, texts no longer used go. Then translate the
# unfinished ones in Qt Linguist (linguist translations/pictra_en.ts).
#
# With --check it changes nothing and fails when a .ts file is out of date with the sources or
# holds a text without a finished translation; the test command runs it so.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}"

update() {  # the .ts file to bring up to date
  "$lupdate" -silent -locations none -no-obsolete -source-language de_DE \
    -extensions cpp,h -I . text logset app -ts "$1" 2>/dev/null
}

if [ "${1:-}" != "--check" ]; then
  for ts in translations/pictra_*.ts; do update "$ts"; done
  exit 0
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in translations/pictra_*.ts; do
  copy="$scratch/$(basename "$ts")"
  cp "$ts" "$copy"
  update "$copy"
  if ! cmp -s "$ts" "$copy"; then
    echo "$ts is out of date with the sources; run scripts/update-translations.sh:" >&2
    diff -u "$ts" "$copy" | head -40 >&2 || true
    status=1
  fi
  if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" >&2; then
    echo "$ts holds texts without a finished translation (above)" >&2
    status=1
  fi
done
exit "$status"
