#!/usr/bin/env bash
# The sanitizer stage: builds build-asan/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets) and runs in it what the first run cannot
# see: every quick test and the real program on a virtual display, under the sanitizers,
# then each fuzz target for a short time on its corpus ($MORVA_FUZZ_SEGUNDOS, 20 by
# default). The slow tests (the whole Bible, the independent checks, the crash test) and
# the packaging tests run once, in the first run: they read the same code on bigger inputs,
# which the fuzz targets and the quick tests reach under the sanitizers, and the package is
# made of the release build. MORVA_ASAN_TODO=1 runs the whole suite here as well.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
BUILD_DIR=${MORVA_ASAN_DIR:-build-asan}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bash scripts/compilar-sanitizadores.sh

# A leak inside a system library is suppressed by name (tests/lsan-supresiones.txt);
# leak detection itself stays on.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$RAIZ/tests/lsan-supresiones.txt:print_suppressions=0
# Reports name functions and lines (llvm-symbolizer, from the package llvm).
if SIMBOLIZADOR=$(command -v llvm-symbolizer); then export ASAN_SYMBOLIZER_PATH=$SIMBOLIZADOR; fi
if [ "${MORVA_ASAN_TODO:-0}" = 1 ]; then
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)")
else
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" -LE 'lenta|empaquetado')
  (cd "$BUILD_DIR" && ctest --output-on-failure --no-tests=error -R '^Smoke[.]')
fi

bash scripts/fuzz.sh "${MORVA_FUZZ_SEGUNDOS:-20}"
