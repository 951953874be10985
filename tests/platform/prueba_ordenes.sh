#!/usr/bin/env bash
# Every program answers "--help" and "--version" at once, in Spanish, on standard output,
# with exit status 0, without a display and without writing any setting; an unknown
# option gives a message on standard error and exit status 2.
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
# Nothing was written: no settings, no file in the working folder or the home.
escrito=$(find "$CASA" -mindepth 1 ! -name err ! -path "$CASA/casa" -print)
[ -z "$escrito" ] || falla "se ha escrito: $escrito"
[ "$fallos" = 0 ] && echo "Todas las órdenes responden a --help y --version"
exit $((fallos > 0))
