#!/usr/bin/env bash
# The sanitizer stage: builds build-asan/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets), runs the whole test suite in it, then each
# fuzz target for a short time on its corpus ($MORVA_FUZZ_SEGUNDOS, 20 by default).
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
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)")

bash scripts/fuzz.sh "${MORVA_FUZZ_SEGUNDOS:-20}"
