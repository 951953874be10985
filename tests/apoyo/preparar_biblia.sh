#!/usr/bin/env bash
# Test fixture: imports the Spanish Bible once for every whole-Bible test of a run.
#
#   preparar_biblia.sh MORVA-IMPORTAR DESTINO.txt
#
# Imports module spaRV1909eb (or $MORVA_MODULO_BIBLIA) into DESTINO.txt, unless the file is
# there already and newer than the importer. When the module is not installed it removes
# DESTINO.txt and ends well: the tests that need the Bible then skip themselves.
set -euo pipefail
importar=$1
destino=$2
modulo=${MORVA_MODULO_BIBLIA:-spaRV1909eb}
mkdir -p "$(dirname "$destino")"
if [ -s "$destino" ] && [ "$destino" -nt "$importar" ]; then
    echo "Biblia ya importada: $destino"
    exit 0
fi
rm -f "$destino"
set +e
"$importar" --titulo "Santa Biblia Reina-Valera 1909" "$modulo" "$destino"
codigo=$?
set -e
if [ "$codigo" -eq 3 ]; then
    echo "El módulo $modulo no está instalado: las pruebas de la Biblia entera se omiten."
    rm -f "$destino"
    exit 0
fi
exit "$codigo"
