#!/usr/bin/env bash
# Draws docs/window.png, the README's picture of the main window, with the program's own code.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target pictra_screenshot
QT_QPA_PLATFORM=offscreen build/docs/pictra_screenshot docs/window.png
