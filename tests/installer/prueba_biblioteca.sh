#!/usr/bin/env bash
# The programs and their shared library libmorva.so.1 as the build leaves them in BIN:
#   - every shipped program needs libmorva.so.1 and looks for it through the run path
#     "$ORIGIN:$ORIGIN/../lib", never through a folder of the build;
#   - no program holds a second copy of the library's code (a function or a variable that
#     both define: each copy would keep its own state);
#   - the library and the command-line tools load nothing of Qt's GUI; MorvaInstal loads
#     nothing of ours;
#   - a program copied with the library into another folder, or into a bin/ folder beside a
#     lib/ folder, runs.
#
#   bash tests/installer/prueba_biblioteca.sh BIN
set -euo pipefail
BIN=$(cd "$1" && pwd)
BIBLIOTECA=libmorva.so.1
fallo() { echo "FALLO: $*"; exit 1; }
necesita() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
ruta() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }

[ -f "$BIN/$BIBLIOTECA" ] || fallo "falta $BIN/$BIBLIOTECA"
[ "$(readelf -d "$BIN/$BIBLIOTECA" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" = "$BIBLIOTECA" ] \
  || fallo "SONAME de $BIBLIOTECA"
GUI='^libQt6(Gui|Widgets|PrintSupport)\.'
! necesita "$BIN/$BIBLIOTECA" | grep -qE "$GUI" || fallo "$BIBLIOTECA carga la interfaz de Qt"

TMP=$(mktemp -d /tmp/morva-biblioteca-XXXXXX)
trap 'rm -rf "$TMP"' EXIT

# The strong definitions of the library (functions and data), by name.
nm -D --defined-only "$BIN/$BIBLIOTECA" | awk '$2 ~ /^[TDBR]$/ { print $3 }' | sort -u \
  > "$TMP/simbolos"
[ -s "$TMP/simbolos" ] || fallo "$BIBLIOTECA no exporta nada"

programas=(Morvalet Indexar morva-indexar morva-buscar)
[ -f "$BIN/morva-importar" ] && programas+=(morva-importar)
for p in "${programas[@]}"; do
  [ -x "$BIN/$p" ] || fallo "falta $BIN/$p"
  necesita "$BIN/$p" | grep -qx "$BIBLIOTECA" || fallo "$p no usa $BIBLIOTECA"
  [ "$(ruta "$BIN/$p")" = '$ORIGIN:$ORIGIN/../lib' ] || fallo "$p: ruta de bibliotecas $(ruta "$BIN/$p")"
  dobles=$(nm --defined-only "$BIN/$p" | awk '$2 ~ /^[TDBR]$/ { print $3 }' | sort -u |
           comm -12 - "$TMP/simbolos" | head -n 5)
  [ -z "$dobles" ] || fallo "$p lleva una segunda copia de $BIBLIOTECA: $dobles"
done
for p in morva-indexar morva-buscar; do
  ! necesita "$BIN/$p" | grep -qE "$GUI" || fallo "$p carga la interfaz de Qt"
done
! necesita "$BIN/MorvaInstal" | grep -qx "$BIBLIOTECA" || fallo "MorvaInstal usa $BIBLIOTECA"

# Copies of a program folder: without the library the program does not start; with it
# beside the program, or in the lib/ folder beside its bin/ folder, it does.
mkdir -p "$TMP/sola" "$TMP/junta" "$TMP/casa/bin" "$TMP/casa/lib"
cp "$BIN/morva-buscar" "$TMP/sola/"
! env -u LD_LIBRARY_PATH "$TMP/sola/morva-buscar" --help > /dev/null 2>&1 \
  || fallo "morva-buscar arranca sin $BIBLIOTECA: la encuentra fuera de su carpeta"
cp "$BIN/morva-buscar" "$BIN/$BIBLIOTECA" "$TMP/junta/"
cp "$BIN/morva-buscar" "$TMP/casa/bin/"
cp "$BIN/$BIBLIOTECA" "$TMP/casa/lib/"
for p in "$TMP/junta/morva-buscar" "$TMP/casa/bin/morva-buscar"; do
  env -u LD_LIBRARY_PATH "$p" --help > /dev/null || fallo "$p no arranca"
done
echo "Biblioteca compartida correcta: ${programas[*]}"
