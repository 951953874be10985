#!/usr/bin/env bash
# Installs the dependencies, builds everything with warnings as errors, checks the
# formatting and runs every test headless; then the sanitizer stage: a second build under
# AddressSanitizer and UndefinedBehaviorSanitizer runs the whole suite again, and each fuzz
# target runs for a short time on its corpus. MORVA_SANITIZADORES=0 leaves that stage out
# (for a quick run on one's own machine).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
# Test programs are also started by the build (test discovery): keep them off any display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
BUILD_DIR=${MORVA_BUILD_DIR:-build}
bash scripts/compilar.sh -DMORVA_WERROR=ON
cmake --build "$BUILD_DIR" --target format-check
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)")
if [ "${MORVA_SANITIZADORES:-1}" != 0 ]; then
  bash scripts/pruebas-sanitizadores.sh
fi
