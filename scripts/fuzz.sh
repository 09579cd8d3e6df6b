#!/usr/bin/env bash
# Runs each fuzz target of fuzz/ with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) for SECONDS seconds, 60 unless given: bash scripts/fuzz.sh [SECONDS].
# Builds in build-fuzz, installing clang when missing. What a run finds new is kept in
# build-fuzz/corpus/<target>, beside the checked-in corpus in fuzz/corpus/<target>; a crash leaves
# its input as build-fuzz/crash-* and stops the script with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
seconds=${1:-60}
ensure_packages clang

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DPICTRA_SANITIZE=ON \
  -DPICTRA_BUILD_FUZZERS=ON -DPICTRA_BUILD_TESTS=OFF
targets=(card_check settings jpeg_check picture_decode exif_orientation)
cmake --build build-fuzz --target "${targets[@]/%/_fuzz}"

# The targets write their card directory, settings file and picture anew for every input: in
# memory when the machine has /dev/shm.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target: $seconds s" >&2
  (cd build-fuzz && "./fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    "corpus/$target" "../fuzz/corpus/$target")
done
