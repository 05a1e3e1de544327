#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer in build-fuzz (only what they need) and runs
# each for a few seconds from its seed corpus. Installs clang and its runtime libraries when missing.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${PORTIVEX_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
"$ROOT/tools/install-packages.sh" cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev \
  clang libclang-rt-14-dev
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORTIVEX_FUZZ=ON
fi
cmake --build "$BUILD_DIR" --target portivex_fuzzers
cd "$BUILD_DIR"
ctest -L fuzz --output-on-failure -j "$(nproc)"
