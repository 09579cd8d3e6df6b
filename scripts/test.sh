#!/usr/bin/env bash
# Builds PICTRA and runs every test through CTest: once as built for use, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; then makes the Debian package and checks it
# (tests/deb/deb_check.sh), and runs the core once cross-built for Windows under Wine
# (scripts/windows-test.sh, which builds Qt for Windows first when it is not cached).
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages dosfstools fusefat mtools lintian desktop-file-utils appstream xvfb xauth xdotool xxd

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

build_and_test() {
  local directory=$1
  shift
  cmake -S . -B "$directory" -G Ninja "$@"
  cmake --build "$directory" --parallel "$jobs"
  ctest --test-dir "$directory" --output-on-failure --parallel "$jobs"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPICTRA_SANITIZE=ON
package=$(bash scripts/deb-package.sh | tail -1)
bash tests/deb/deb_check.sh "$package"
bash scripts/windows-test.sh
