#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (mingw-w64) from Debian's source package qt6-base of
# exactly the host's Qt version, and installs it into a cache directory that PICTRA.exe is then
# linked against. The first build takes about 40 minutes on two cores; once the cache directory
# is complete this script does nothing. Prints the cache directory as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages mingw-w64 dpkg-dev xz-utils

package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)  # e.g. 6.4.2+dfsg-10
qt_version=${package_version%%[+-]*}                             # e.g. 6.4.2
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/pictra/qt-${qt_version}-mingw-w64"

if [ -f "$prefix/.complete" ]; then
  echo "Qt $qt_version für Windows liegt bereit: $prefix" >&2
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pictra-windows-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Baue Qt $qt_version für Windows (mingw-w64, statisch) in $work; Ziel: $prefix" >&2

# A source index of its own, made from the machine's configured Debian sources: apt's own
# configuration stays as it is.
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial"
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -e "$sources" ] || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$sources" >"$work/apt/sources.list.d/$(basename "$sources")"
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$list" ] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$list" \
    >"$work/apt/sources.list.d/$(basename "$list" .list)-src.list"
done
apt_options=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "APT::Sandbox::User=root"
)
echo "Lese die Quellpaketliste ..." >&2
apt-get "${apt_options[@]}" -q update >&2
mkdir -p "$work/source"
(cd "$work/source" && apt-get "${apt_options[@]}" -q source --download-only \
  "qt6-base=$package_version" >&2)
(cd "$work/source" && dpkg-source -x --no-check ./*.dsc qtbase >/dev/null)

echo "Konfiguriere Qt ..." >&2
features_off=(
  opengl dynamicgl vulkan network sql dbus printsupport concurrent xml icu tabletevent
  system_zlib system_jpeg system_png system_pcre2 system_freetype system_harfbuzz
  system_doubleconversion
)
feature_options=()
for feature in "${features_off[@]}"; do feature_options+=("-DFEATURE_${feature}=OFF"); done
cmake -S "$work/source/qtbase" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR= \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_jpeg=ON -DFEATURE_png=ON \
  "${feature_options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -60 "$work/configure.log" >&2; exit 1; }

echo "Übersetze Qt (beim ersten Mal etwa 40 Minuten) ..." >&2
cmake --build "$work/build" --parallel "$(nproc 2>/dev/null || echo 2)" >"$work/build.log" 2>&1 &
build=$!
# Once a minute: ninja's step count and an estimate of the time left, so that the build is not
# taken for a hang.
started=$SECONDS
while kill -0 "$build" 2>/dev/null; do
  for _ in $(seq 60); do kill -0 "$build" 2>/dev/null && sleep 1; done
  kill -0 "$build" 2>/dev/null || break
  step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/build.log" | tail -1 | tr -d '[]' || true)
  done_steps=${step%/*} all_steps=${step#*/}
  if [ -n "$step" ] && [ "${done_steps:-0}" -gt 0 ]; then
    elapsed=$((SECONDS - started))
    left=$((elapsed * (all_steps - done_steps) / done_steps / 60))
    echo "Qt: Schritt $done_steps von $all_steps nach $((elapsed / 60)) Minuten, noch etwa $left Minuten" >&2
  else
    echo "Qt: die Übersetzung läuft seit $(((SECONDS - started) / 60)) Minuten" >&2
  fi
done
wait "$build" || { tail -60 "$work/build.log" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
# Debug sections are most of the archives' size and never reach PICTRA.exe.
find "$prefix" -name '*.a' -exec x86_64-w64-mingw32-strip --strip-debug {} +
touch "$prefix/.complete"
echo "Qt $qt_version für Windows installiert: $prefix ($(du -sh "$prefix" | cut -f1))" >&2
echo "$prefix"
