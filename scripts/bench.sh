#!/usr/bin/env bash
# Builds PICTRA optimised and runs the benchmarks; the ratios to their baselines come last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages imagemagick  # the shrinker's peer, for the benchmarks only
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTRA_BUILD_TESTS=OFF
cmake --build build-bench --parallel "$(nproc 2>/dev/null || echo 2)" --target pictra_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/pictra_bench "$@"
