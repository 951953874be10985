#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
# Test programs are also started by the build (test discovery): keep them off any display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bash scripts/compilar.sh
cd "${MORVA_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
[ "${MORVA_SANITIZADORES:-1}" = 0 ] || bash "$OLDPWD/scripts/pruebas-sanitizadores.sh"
