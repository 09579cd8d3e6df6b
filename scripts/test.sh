#!/usr/bin/env bash
# Builds PICTRA and runs every test through CTest: once as built for use, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; then makes the Debian package and checks it
# (tests/deb/deb_check.sh), and runs the core once cross-built for Windows under Wine
# (scripts/windows-test.sh, which builds Qt for Windows first when it is not cached).
# With --quick, for the developer's loop: only the build for use and its CTest run.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
if [ $# -eq 1 ] && [ "$1" = --quick ]; then
  quick=true
elif [ $# -ne 0 ]; then
  echo "usage: bash scripts/test.sh [--quick]" >&2
  exit 2
fi
source scripts/packages.sh
if $quick; then
  ensure_packages dosfstools fusefat xxd
else
  ensure_packages dosfstools fusefat lintian desktop-file-utils appstream xvfb xauth xdotool xxd
fi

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
$quick && exit 0
build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPICTRA_SANITIZE=ON
package=$(bash scripts/deb-package.sh | tail -1)
bash tests/deb/deb_check.sh "$package"
bash scripts/windows-test.sh
