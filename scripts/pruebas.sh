#!/usr/bin/env bash
# Installs the dependencies, builds everything with warnings as errors, checks the
# formatting and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
# Test programs are also started by the build (test discovery): keep them off any display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
BUILD_DIR=${MORVA_BUILD_DIR:-build}
bash scripts/compilar.sh -DMORVA_WERROR=ON
cmake --build "$BUILD_DIR" --target format-check
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
# The sanitizer stage (a second build under ASan and UBSan, the suite and short fuzz runs)
# runs when MORVA_SANITIZADORES=1.
[ "${MORVA_SANITIZADORES:-0}" = 1 ] && bash "$OLDPWD/scripts/pruebas-sanitizadores.sh"
exit 0
