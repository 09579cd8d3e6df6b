#!/usr/bin/env bash
# Makes dist/PICTRA-<version>-windows-x86_64.zip: PICTRA.exe (one file, static Qt), LIESMICH.txt
# and the licence notes for the statically linked Qt. Builds Qt for Windows first when it is not
# cached yet (scripts/windows-qt.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages mingw-w64 zip
qt=$(bash scripts/windows-qt.sh | tail -1)
qt_version=$(basename "$qt" | sed -E 's/^qt-([0-9.]+)-.*/\1/')

cmake -S . -B build-windows-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPICTRA_WINDOWS_QT="$qt" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DPICTRA_BUILD_TESTS=OFF
cmake --build build-windows-release --parallel "$(nproc 2>/dev/null || echo 2)" --target PICTRA
version=$(sed -nE 's/^project\(PICTRA VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
folder="$staging/PICTRA-$version"
mkdir -p "$folder"
cp build-windows-release/app/PICTRA.exe "$folder/"
sed "s/@QT_VERSION@/$qt_version/g" scripts/windows/LIESMICH.txt | sed 's/$/\r/' >"$folder/LIESMICH.txt"
sed "s/@QT_VERSION@/$qt_version/g" scripts/windows/LIZENZEN.txt | sed 's/$/\r/' >"$folder/LIZENZEN.txt"
cp /usr/share/common-licenses/LGPL-3 "$folder/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$folder/GPL-3.0.txt"

mkdir -p dist
archive="$PWD/dist/PICTRA-$version-windows-x86_64.zip"
rm -f "$archive"
(cd "$staging" && zip -q -r "$archive" "PICTRA-$version")
echo "$archive"
