#!/usr/bin/env bash
# Every program answers "--help" and "--version" at once, in Spanish, on standard output,
# with exit status 0, without a display and without writing any setting; an unknown
# option gives a message on standard error and exit status 2. Then a table of lines: options
# without their value, "--", words that look like options.
#
#   prueba_ordenes.sh BIN_DIR
set -uo pipefail
BIN=$(cd "$1" && pwd)
CASA=$(mktemp -d /tmp/ordenes-XXXXXX)
trap 'rm -rf "$CASA"' EXIT
# No display at all, and a home and configuration folder of the test's own.
export -n DISPLAY WAYLAND_DISPLAY
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$CASA/casa" XDG_CONFIG_HOME="$CASA/casa/.config"
mkdir -p "$HOME"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

for programa in Morvalet Indexar MorvaInstal morva-indexar morva-buscar morva-leer morva-importar; do
  [ -x "$BIN/$programa" ] || { echo "(sin $programa)"; continue; }
  for opcion in --help -h --version -V; do
    salida=$(cd "$CASA" && timeout 10 "$BIN/$programa" "$opcion" 2>"$CASA/err")
    estado=$?
    [ "$estado" = 0 ] || falla "$programa $opcion: estado $estado"
    [ -s "$CASA/err" ] && falla "$programa $opcion escribe en stderr: $(cat "$CASA/err")"
    case "$opcion" in
      --help|-h)
        grep -q '^Uso:' <<<"$salida" || falla "$programa $opcion: sin «Uso:»"
        grep -q -- '--version' <<<"$salida" || falla "$programa $opcion: no nombra --version" ;;
      *)
        head -1 <<<"$salida" | grep -Eq "^$programa \(Morvalet\) [0-9]" ||
          falla "$programa $opcion: primera línea «$(head -1 <<<"$salida")»"
        grep -q 'Licencia GPL-2.0 o posterior' <<<"$salida" || falla "$programa $opcion: sin licencia" ;;
    esac
  done
  salida=$(cd "$CASA" && timeout 10 "$BIN/$programa" --no-existe 2>"$CASA/err")
  estado=$?
  [ "$estado" = 2 ] || falla "$programa --no-existe: estado $estado"
  [ -n "$salida" ] && falla "$programa --no-existe escribe en stdout"
  grep -q 'no-existe' "$CASA/err" || falla "$programa --no-existe: mensaje «$(cat "$CASA/err")»"
done
# The window programs take no stray arguments either (the viewer takes a path).
for programa in Indexar MorvaInstal; do
  [ -x "$BIN/$programa" ] || continue
  (cd "$CASA" && timeout 10 "$BIN/$programa" sobra >/dev/null 2>&1)
  estado=$?
  [ "$estado" = 2 ] || falla "$programa sobra: estado $estado"
done
# Line by line (the command-line tools, and the window programs, which read theirs by the same
# rules): the exit status, the stream that speaks (the other stays silent) and what it says.
# "--" ends the options; in morva-buscar and morva-leer every word after the first argument is
# an argument, and help and version are found anywhere.
#   programa | estado | out o err | texto | argumentos
while IFS='|' read -r programa esperado flujo texto argumentos; do
  [ -x "$BIN/$programa" ] || continue
  read -ra args <<<"$argumentos"
  (cd "$CASA" && timeout 10 "$BIN/$programa" "${args[@]}" >"$CASA/out" 2>"$CASA/err")
  estado=$?
  otro=$([ "$flujo" = out ] && echo err || echo out)
  [ "$estado" = "$esperado" ] || falla "$programa $argumentos: estado $estado"
  grep -qF -- "$texto" "$CASA/$flujo" || falla "$programa $argumentos: «$(cat "$CASA/$flujo")»"
  [ -s "$CASA/$otro" ] && falla "$programa $argumentos escribe en $otro: $(cat "$CASA/$otro")"
done <<'CASOS'
morva-indexar|2|err|ERROR: falta el nombre después de --titulo|texto.txt --titulo
morva-importar|2|err|morva-importar: falta el valor de --titulo.|biblia.txt --titulo
morva-importar|2|err|morva-importar: falta el valor de --testamento.|--testamento
morva-indexar|2|err|ERROR: opción desconocida «--temas=1»|--temas=1 --titulo T texto.txt
morva-leer|2|err|morva-leer: opción desconocida «--zz»|--zz texto.mvi Juan 3
morva-buscar|2|err|morva-buscar: opción desconocida «-texto.mvi»|-texto.mvi dios
morva-buscar|2|err|las opciones --lista y --contexto no se usan juntas|--contexto --lista texto.mvi a
morva-indexar|0|out|Uso: morva-indexar|--titulo T texto.txt -h
morva-buscar|0|out|Uso:|texto.mvi dios Y amor --help
morva-leer|0|out|morva-leer (Morvalet)|texto.mvi Juan 3 -V
morva-buscar|2|err|morva-buscar: -texto.mvi|-- -texto.mvi dios
morva-buscar|2|err|La carpeta no existe.|--biblioteca no-hay -dios O --zz
morva-indexar|1|err|debe tener la extensión .txt|--titulo T -- -texto.doc
morva-importar|2|err|debe terminar en «.txt» (Indexar solo indexa textos .txt): «-m».|-- biblia -m
Indexar|2|err|Indexar: falta el valor de --platform|--platform
MorvaInstal|2|err|MorvaInstal: opción desconocida «-zz=1»|-zz=1
CASOS
rm -f "$CASA/out"
# Nothing was written: no settings, no file in the working folder or the home.
escrito=$(find "$CASA" -mindepth 1 ! -name err ! -path "$CASA/casa" -print)
[ -z "$escrito" ] || falla "se ha escrito: $escrito"
[ "$fallos" = 0 ] && echo "Todas las órdenes responden a --help y --version"
exit $((fallos > 0))
