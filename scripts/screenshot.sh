#!/usr/bin/env bash
# Draws the README's pictures with the program's own code: the main window and the check window,
# in German (docs/window.png, docs/check.png) and in English (docs/window-en.png,
# docs/check-en.png).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target pictra_screenshot
export QT_QPA_PLATFORM=offscreen
build/docs/pictra_screenshot docs/window.png de
build/docs/pictra_screenshot docs/window-en.png en
build/docs/pictra_screenshot docs/check.png de check
build/docs/pictra_screenshot docs/check-en.png en check
