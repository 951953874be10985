#!/usr/bin/env bash
# Configures and builds into build/ (or $MORVA_BUILD_DIR).
#
#   bash scripts/compilar.sh [OPCIONES DE CMAKE]...
#
# The build folder is configured when it has no build files yet or when options are given;
# otherwise the build alone runs (it configures again by itself when a CMakeLists.txt has
# changed), so that a build with nothing to do costs a fraction of a second.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${MORVA_BUILD_DIR:-build}
if [ $# -gt 0 ] || { [ ! -f "$BUILD_DIR/build.ninja" ] && [ ! -f "$BUILD_DIR/Makefile" ]; }; then
    GEN=()
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then GEN=(-G Ninja); fi
    cmake -S . -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
