#!/usr/bin/env bash
# Measures the window's texts, German and English, where Wine really draws them at 125 % and 150 % scaling (100 % is
# the window test program's own run): the window test program with Qt's Windows platform, in the
# fonts that windows-test.sh pins. The scaling is Wine's LogPixels setting, set back to 96
# afterwards.
set -u
exe=$1
here=$(dirname "$0")
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT
status=0
for dpi in 120 144; do
  echo "== $((dpi * 100 / 96)) % ($dpi dpi)"
  set_dpi "$dpi" || { echo "FAIL: Wine's LogPixels cannot be set"; exit 1; }
  bash "$here/wine_once_more.sh" "$exe" -platform windows \
    --gtest_filter=WindowTest.LayoutAsDesigned:WindowTest.EveryTextFitsItsControl:WindowTest.EveryEnglishTextFitsItsControl || status=1
done
exit $status
