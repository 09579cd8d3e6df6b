#!/usr/bin/env bash
# Cross-builds the core for Windows with mingw-w64 (GoogleTest from Debian's source package) and
# runs its tests under Wine. Called by test.sh after the native tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages mingw-w64 wine wine64 googletest

export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DPICTRA_BUILD_GUI=OFF -DPICTRA_GTEST_SOURCE=/usr/src/googletest
cmake --build build-windows --parallel "$(nproc 2>/dev/null || echo 2)"
# A new Wine prefix takes a while to set up; not part of any test.
timeout 300 wineboot --init >/dev/null 2>&1 || true
status=0
ctest --test-dir build-windows --output-on-failure || status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status
