#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "${MORVA_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
