#!/usr/bin/env bash
# Configures and builds the sanitizer build folder build-asan/ (or $MORVA_ASAN_DIR): every
# program and test with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (stopping at the first report), and the fuzz targets. Lean on purpose: -O1 with line
# tables only, no benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${MORVA_ASAN_DIR:-build-asan}
LANZADOR=()
if command -v ccache >/dev/null; then LANZADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  GEN=()
  if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
  cmake -S . -B "$BUILD_DIR" "${GEN[@]}" "${LANZADOR[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DMORVA_SANITIZERS=address,undefined -DMORVA_FUZZ=ON -DMORVA_BENCH=OFF
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
