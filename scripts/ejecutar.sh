#!/usr/bin/env bash
# Installs the dependencies, builds, prepares the Spanish Bible (imported and indexed once;
# the bundled sample text when the Bible module cannot be had) and starts the viewer on it.
# With no display, the viewer runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh
BIN=${MORVA_BUILD_DIR:-build}/bin
descriptor=$(bash scripts/preparar-biblia.sh)
if [ ! -x "$BIN/Morvalet" ]; then
    echo "Texto preparado en $descriptor (el visor aún no está compilado)."
    exit 0
fi
echo "Abriendo $descriptor"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$BIN/Morvalet" "$descriptor"
fi
exec "$BIN/Morvalet" "$descriptor"
