#!/usr/bin/env bash
# Cross-builds PICTRA for Windows with mingw-w64 against the static Qt of windows-qt.sh, and runs
# the tests under Wine on a virtual X display: every test program (the window's with Qt's Windows
# platform, which draws their texts, and their text test again at 125 % and 150 % scaling), the
# check of PICTRA.exe's imports, and a run of PICTRA.exe itself driven with xdotool. Called by
# test.sh after the native tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages mingw-w64 wine wine64 fonts-wine googletest xvfb xauth xdotool xxd x11-apps
qt=$(bash scripts/windows-qt.sh | tail -1)

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPICTRA_WINDOWS_QT="$qt" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DPICTRA_GTEST_SOURCE=/usr/src/googletest
cmake --build build-windows --parallel "$(nproc 2>/dev/null || echo 2)"

export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine sees only its own Windows-metric fonts, whatever else the machine has, so that the texts
# measure and the rows of the list fall the same on every machine.
export FONTCONFIG_FILE="$PWD/tests/windows/fonts.conf"
# The window's test programs get Qt's Windows platform as an argument (tests/CMakeLists.txt), the
# others choose the offscreen platform themselves: Wine passes no QT_* variable on.
# Wine needs an X display even for Qt's offscreen platform. Its services are started before the
# tests, outside any pipe, and stopped afterwards. The server stays up between the test programs:
# one started just as an idle server quits is refused ("recvmsg: Connection reset by peer").
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  timeout 300 wineboot --init >/dev/null 2>&1 </dev/null || true
  wineserver --persistent >/dev/null 2>&1 </dev/null || true
  status=0
  ctest --test-dir build-windows --output-on-failure --timeout 600 || status=$?
  wineserver -k >/dev/null 2>&1 || true
  exit $status'
