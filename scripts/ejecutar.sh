#!/usr/bin/env bash
# Installs the dependencies, builds, and indexes the bundled sample text.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh
echo "Compilado en build/bin/"
