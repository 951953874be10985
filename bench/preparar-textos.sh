#!/usr/bin/env bash
# Prepares the benchmarks' reference load in bench/data/ (not kept in git):
#
#   biblia.txt    the Spanish Bible (SWORD module spaRV1909eb) imported by morva-importar
#   biblia.mvi …  its indexed set (morva-indexar), for the viewer and search benchmarks
#   biblia10.txt  the same markers, each verse's text line repeated ten times on its line,
#                 separated by a blank: ten times the text with the same paragraphs
#   kjv.txt …     the English King James Version (SWORD module engKJV2006eb, Debian package
#                 sword-text-kjv), imported and indexed the same way
#   biblioteca/   a library of 100 indexed texts for bench_biblioteca: 50 copies of each
#                 indexed Bible (biblia-01 … biblia-50, kjv-01 … kjv-50), real copies so
#                 that the page cache holds each one apart
#
#   bash bench/preparar-textos.sh
#
# Uses the build's bin/morva-importar (build/ or $MORVA_BUILD_DIR) and builds it when the
# build is configured. Each file is made again only when what it comes from is newer.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${MORVA_BUILD_DIR:-build}
IMPORTADOR=$BUILD_DIR/bin/morva-importar
MODULO=spaRV1909eb
PAQUETE=sword-text-sparv
DATOS=bench/data

aviso() { echo "preparar-textos: $*" >&2; }

if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake --build "$BUILD_DIR" --target morva-importar >&2
fi
if [ ! -x "$IMPORTADOR" ]; then
    aviso "no está $IMPORTADOR: compile antes (bash scripts/compilar.sh; hace falta libsword-dev)"
    exit 1
fi
mkdir -p "$DATOS"

if [ ! -f "$DATOS/biblia.txt" ] || [ "$IMPORTADOR" -nt "$DATOS/biblia.txt" ]; then
    estado=0
    "$IMPORTADOR" --titulo "Santa Biblia Reina-Valera 1909" "$MODULO" "$DATOS/biblia.txt" ||
        estado=$?
    if [ "$estado" -eq 3 ]; then
        aviso "falta el módulo $MODULO: instálelo con «apt-get install $PAQUETE»" \
            "(o con bash scripts/instalar-dependencias.sh)"
    fi
    [ "$estado" -eq 0 ] || exit 1
fi

if [ ! -f "$DATOS/biblia10.txt" ] || [ "$DATOS/biblia.txt" -nt "$DATOS/biblia10.txt" ]; then
    # Byte-exact: Windows-1252 text, CR LF line ends kept. Marker lines begin with "#"; the
    # importer never lets a verse line begin with one.
    LC_ALL=C awk '
        { sub(/\r$/, "") }
        /^#/ { printf "%s\r\n", $0; next }
        { linea = $0; for (i = 1; i < 10; i++) linea = linea " " $0; printf "%s\r\n", linea }
    ' "$DATOS/biblia.txt" >"$DATOS/biblia10.txt.tmp"
    mv "$DATOS/biblia10.txt.tmp" "$DATOS/biblia10.txt"
fi

for texto in "$DATOS/biblia.txt" "$DATOS/biblia10.txt"; do
    aviso "$texto: $(wc -c <"$texto") bytes, $(LC_ALL=C grep -c '^#' "$texto") marcas"
done

# The viewer and search benchmarks read the indexed set of the Bible.
INDEXADOR=$BUILD_DIR/bin/morva-indexar
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake --build "$BUILD_DIR" --target morva-indexar plantillas >&2
fi
if [ -x "$INDEXADOR" ]; then
    if [ ! -f "$DATOS/biblia.mvi" ] || [ "$DATOS/biblia.txt" -nt "$DATOS/biblia.mvi" ]; then
        "$INDEXADOR" --titulo "Santa Biblia Reina-Valera 1909" "$DATOS/biblia.txt" >&2
    fi
else
    aviso "no está $INDEXADOR: el conjunto indexado de bench/data/biblia queda sin hacer"
fi

# The English Bible, for the library of two languages.
if [ -x "$IMPORTADOR" ] && { [ ! -f "$DATOS/kjv.txt" ] || [ "$IMPORTADOR" -nt "$DATOS/kjv.txt" ]; }; then
    estado=0
    "$IMPORTADOR" --titulo "Holy Bible, King James Version" engKJV2006eb "$DATOS/kjv.txt" ||
        estado=$?
    if [ "$estado" -eq 3 ]; then
        aviso "falta el módulo engKJV2006eb: instálelo con «apt-get install sword-text-kjv»"
    fi
    [ "$estado" -eq 0 ] || rm -f "$DATOS/kjv.txt"
fi
if [ -x "$INDEXADOR" ] && [ -f "$DATOS/kjv.txt" ] &&
    { [ ! -f "$DATOS/kjv.mvi" ] || [ "$DATOS/kjv.txt" -nt "$DATOS/kjv.mvi" ]; }; then
    "$INDEXADOR" --titulo "Holy Bible, King James Version" "$DATOS/kjv.txt" >&2
fi

# The library: 50 copies of each indexed Bible, the source text copied first and every
# file keeping its time, so that no copy looks changed after its indexing.
BIBLIOTECA=$DATOS/biblioteca
mkdir -p "$BIBLIOTECA"
for texto in biblia kjv; do
    [ -f "$DATOS/$texto.mvi" ] || { aviso "falta $DATOS/$texto.mvi: la biblioteca queda sin él"; continue; }
    for i in $(seq -w 1 50); do
        destino=$BIBLIOTECA/$texto-$i
        if [ -f "$destino.mvi" ] && [ ! "$DATOS/$texto.mvi" -nt "$destino.mvi" ]; then continue; fi
        for ext in txt cap in1 in2 mvi; do cp -p "$DATOS/$texto.$ext" "$destino.$ext"; done
    done
done
aviso "$BIBLIOTECA: $(ls "$BIBLIOTECA"/*.mvi 2>/dev/null | wc -l) textos, $(du -sh "$BIBLIOTECA" | cut -f1)"
