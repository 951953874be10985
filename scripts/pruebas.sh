#!/usr/bin/env bash
# The test command, in two speeds.
#
#   bash scripts/pruebas.sh            everything: build with warnings as errors (benchmarks
#                                      included), format check, the whole suite, then the
#                                      sanitizer stage (a second build under AddressSanitizer
#                                      and UndefinedBehaviorSanitizer runs the suite again and
#                                      each fuzz target runs a short time on its corpus).
#                                      MORVA_SANITIZADORES=0 leaves that stage out.
#   bash scripts/pruebas.sh --rapida   the loop after each change: incremental build with
#                                      warnings as errors, format check, and the tests without
#                                      the labels "lenta" (whole Bible, independent checks,
#                                      the real program on a virtual display) and "empaquetado"
#                                      (distribution folder and Debian package).
set -euo pipefail
cd "$(dirname "$0")/.."
RAPIDA=0
if [ "${1:-}" = "--rapida" ]; then RAPIDA=1; shift; fi
bash scripts/instalar-dependencias.sh
# Test programs are also started by the build (test discovery): keep them off any display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
BUILD_DIR=${MORVA_BUILD_DIR:-build}
if [ "$RAPIDA" = 1 ]; then
  if grep -qs '^MORVA_WERROR:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
    bash scripts/compilar.sh
  else
    bash scripts/compilar.sh -DMORVA_WERROR=ON
  fi
  cmake --build "$BUILD_DIR" --target format-check
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" -LE 'lenta|empaquetado' "$@")
  exit 0
fi
bash scripts/compilar.sh -DMORVA_WERROR=ON -DMORVA_BENCH=ON
cmake --build "$BUILD_DIR" --target format-check
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)")
if [ "${MORVA_SANITIZADORES:-1}" != 0 ]; then
  bash scripts/pruebas-sanitizadores.sh
fi
