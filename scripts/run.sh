#!/usr/bin/env bash
# Builds PICTRA and starts it in the picture directory given as the only argument
# (default: the current directory). PICTRA itself takes no arguments: it works where it starts.
set -euo pipefail
pictures=$(realpath "${1:-.}")
[ -d "$pictures" ] || { echo "Kein Verzeichnis: $pictures" >&2; exit 1; }
cd "$(dirname "$0")/.."
repository=$(pwd)
source scripts/packages.sh
ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc 2>/dev/null || echo 2)" --target PICTRA
cd "$pictures"
exec "$repository/build/app/PICTRA"
