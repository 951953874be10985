#!/usr/bin/env bash
# Imports the Spanish Bible (SWORD module spaRV1909eb, Debian package sword-text-sparv) as a
# marked-up text titled "Santa Biblia Reina-Valera 1909" and indexes it.
#
#   bash scripts/preparar-biblia.sh [CARPETA]
#
# CARPETA defaults to the build's bin/Textos/ (build/ or $MORVA_BUILD_DIR). The text is
# imported once (kept while it exists) and indexed once (skipped while its .mvi is newer than
# the .txt). When the module cannot be had (not installed and the package cannot be installed)
# the bundled sample text stands in for it, and the script says so.
#
# Standard output gets one line: the path of the descriptor (.mvi) to open, or of the .txt when
# the indexer is not built. Messages go to standard error. Exit status 0 when a text is ready.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${MORVA_BUILD_DIR:-build}
BIN=$BUILD_DIR/bin
CARPETA=${1:-$BIN/Textos}
MODULO=${MORVA_MODULO_BIBLIA:-spaRV1909eb}  # another module's name, to try the fallback
PAQUETE=sword-text-sparv
TITULO="Santa Biblia Reina-Valera 1909"
NOMBRE=BibliaRV1909
MUESTRA=Huerta
TITULO_MUESTRA="Cuaderno de la huerta"

aviso() { echo "preparar-biblia: $*" >&2; }

instalar_modulo() {
    local como=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null || return 1
        como=(sudo -n "${como[@]}")
    fi
    aviso "instalando el paquete $PAQUETE"
    local instalar=("${como[@]}" apt-get install -y --no-install-recommends "$PAQUETE")
    "${instalar[@]}" >&2 && return 0
    "${como[@]}" apt-get update >&2 || return 1
    "${instalar[@]}" >&2
}

# Imports the module into $1; 0 on success, 3 when the module is not installed, else 1.
importar() {
    local estado=0
    "$BIN/morva-importar" --titulo "$TITULO" "$MODULO" "$1" || estado=$?
    return "$estado"
}

# Indexes $1 (a .txt) with the given title and extra options, unless its .mvi is newer.
indexar() {
    local texto=$1 titulo=$2
    shift 2
    local descriptor=${texto%.*}.mvi
    if [ ! -x "$BIN/morva-indexar" ]; then
        aviso "no está $BIN/morva-indexar: el texto queda sin indexar"
        echo "$texto"
        return 0
    fi
    if [ -f "$descriptor" ] && [ "$descriptor" -nt "$texto" ]; then
        aviso "ya indexado: $descriptor"
    else
        aviso "indexando $texto"
        "$BIN/morva-indexar" "$@" --titulo "$titulo" "$texto" >&2
    fi
    echo "$descriptor"
}

muestra() {
    aviso "$*; se usa en su lugar el texto de muestra $MUESTRA.txt"
    local texto=$CARPETA/$MUESTRA.txt
    if [ ! -f "$texto" ] || [ Textos/$MUESTRA.txt -nt "$texto" ]; then
        cp Textos/$MUESTRA.txt "$texto"
    fi
    indexar "$texto" "$TITULO_MUESTRA" --temas
}

mkdir -p "$CARPETA"
TEXTO=$CARPETA/$NOMBRE.txt

if [ ! -f "$TEXTO" ]; then
    if [ ! -x "$BIN/morva-importar" ] && [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake --build "$BUILD_DIR" --target morva-importar >&2 || true
    fi
    if [ ! -x "$BIN/morva-importar" ]; then
        muestra "no está $BIN/morva-importar (hace falta libsword-dev para compilarlo)"
        exit 0
    fi
    estado=0
    importar "$TEXTO" || estado=$?
    if [ "$estado" -eq 3 ]; then
        if instalar_modulo; then
            estado=0
            importar "$TEXTO" || estado=$?
        else
            aviso "no se pudo instalar el paquete $PAQUETE"
        fi
    fi
    if [ "$estado" -ne 0 ]; then
        muestra "no se pudo importar la Biblia (módulo $MODULO)"
        exit 0
    fi
fi

indexar "$TEXTO" "$TITULO"
