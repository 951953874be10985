#!/usr/bin/env bash
# The distribution folder as a new user meets it: build it, start MorvaInstal on a virtual
# display, accept its default answers with the keyboard and the mouse (the program, then
# the texts, then "Salir"), and start the installed Morvalet on an installed sample text
# with the command line of its menu entry.
#
#   bash tests/installer/prueba_distribucion.sh [BUILD_DIR]      (default: build)
#
# Everything is installed into a new temporary home four levels deep (so the program folder
# is six levels deep and its texts seven); the data, applications and command folders are
# pointed there too and the installation is a plain user's (MORVAINSTAL_*), so the run
# behaves as a plain user's also when started as root. The home is removed after a run that passes unless
# CONSERVAR=1; screenshots of each step go to $SHOTS (default: the home's "capturas/").
# Needs xvfb-run, xdotool and imagemagick; desktop-file-validate when present.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(cd "${1:-build}" && pwd)

for herramienta in xvfb-run xdotool import; do
  command -v "$herramienta" >/dev/null || { echo "Falta $herramienta"; exit 1; }
done

cmake --build "$BUILD" --target distribucion
DIST="$BUILD/distribucion"
[ -x "$DIST/MorvaInstal" ] && [ -x "$DIST/ProgramaW98/Morvalet" ] || { echo "Distribución incompleta"; exit 1; }

RAIZ=$(mktemp -d /tmp/morvainstal-XXXXXX)
[ -n "$RAIZ" ] && [ -d "$RAIZ" ] || exit 1
CASA="$RAIZ/home/usuarios/ana"
mkdir -p "$CASA"
export SHOTS=${SHOTS:-$CASA/capturas}
mkdir -p "$SHOTS"

# The user's session.
export HOME="$CASA" XDG_DATA_HOME="$CASA/.local/share" XDG_CONFIG_HOME="$CASA/.config"
export XDG_RUNTIME_DIR="$CASA/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
export MORVAINSTAL_SISTEMA= MORVAINSTAL_DATOS="$CASA/.local/share" MORVAINSTAL_PARA_TODOS=0
export MORVAINSTAL_APLICACIONES="$CASA/.local/share/applications" MORVAINSTAL_REGISTRO=
export MORVAINSTAL_ORDENES="$CASA/.local/bin" MORVAINSTAL_ESCRITORIO="$CASA/Escritorio"
export MORVALET_ESPERA_MS=200

# --- 1. MorvaInstal, driven as a user would --------------------------------------------
# The helpers expect failing searches while they wait: no "set -e" in the scripts below.
cat > "$CASA/ayudas.sh" <<'AYUDAS'
set -u
# Waits until a visible window whose name matches $1 exists; prints its id.
wait_window() {
  local w i
  for i in $(seq 1 "${2:-40}"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.25
  done
  return 1
}
focus() { xdotool windowactivate --sync "$1" 2>/dev/null; xdotool windowfocus --sync "$1" 2>/dev/null; }
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
shot() { import -window root "$SHOTS/$1.png" 2>/dev/null; }
windows() { for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do echo "$w $(xdotool getwindowname "$w")"; done; }
fallo() { echo "FALLO: $*"; windows; shot fallo; exit 1; }
AYUDAS

cat > "$CASA/guion.sh" <<'GUION'
source "$CASA/ayudas.sh"
# Waits for a message box (title "MorvaInstal"), answers it with Enter (its default button,
# or the default answer of the input box) and waits until it has gone.
responder() {
  local d
  d=$(wait_window '^MorvaInstal$' 60) || fallo "no aparece el mensaje: $1"
  focus "$d"; shot "$1"; keys Return
  for _ in $(seq 1 40); do
    xdotool search --onlyvisible --name '^MorvaInstal$' 2>/dev/null | grep -qx "$d" || return 0
    sleep 0.25
  done
  fallo "el mensaje no se cierra: $1"
}

"$DIST/MorvaInstal" > "$CASA/morvainstal.out" 2>&1 &
pid=$!
w=$(wait_window '^Instalar Morvalet$') || fallo "no aparece la ventana del instalador"
sleep 0.5; focus "$w"; shot 01-instalador
# The keyboard only: the focus starts on "Instalación del programa" and goes to "Salir"
# after each installation; Shift+Tab twice from there ("Desinstalar" first) reaches
# "Instalación de los textos".
keys space
responder 02-carpeta-del-programa   # the default answer
responder 03-primera-fase
responder 04-segunda-fase
focus "$w"; keys shift+Tab shift+Tab space
responder 05-carpeta-de-los-textos  # the default answer: beside the program
responder 06-textos-copiados
focus "$w"; keys space
responder 07-registro
for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fallo "MorvaInstal no ha terminado"; fi
wait "$pid" || fallo "MorvaInstal ha terminado con error"
GUION
# The folders of the home before installing, for the independent reading of the log.
find "$CASA" -type d > "$RAIZ/previas.txt"
DIST="$DIST" CASA="$CASA" xvfb-run -a -s "-screen 0 1280x900x24" bash "$CASA/guion.sh"

# --- 2. What it left ---------------------------------------------------------------------
fallo() { echo "FALLO: $*"; exit 1; }
P="$CASA/Archivos de programa/Morvalet"
LOG="$P/Instalac_MV.log"
[ -f "$LOG" ] || fallo "no hay registro en $LOG"
for f in Morvalet Indexar morva-indexar morva-buscar libmorva.so.1 MorvaPal.mdb MorvaCap.mdb \
         MorvaTem1.mdb MorvaTem2.mdb Morvalet.html Textos/Huerta.mvi Textos/Huerta.cap Textos/Huerta.in1 Textos/Huerta.in2; do
  [ -f "$P/$f" ] || fallo "falta $P/$f"
done
[ -x "$P/Morvalet" ] || fallo "Morvalet no es ejecutable"
tr -d '\r' < "$LOG" > "$CASA/registro.txt"
head -n 1 "$CASA/registro.txt" | grep -qx -- '------------------------------------' || fallo "cabecera"
grep -qx "Creado directorio: $P/" "$CASA/registro.txt" || fallo "falta Creado directorio"
grep -qx "1ª fase: Copiados el programa Morvalet y los archivos auxiliares" "$CASA/registro.txt" || fallo "1ª fase"
grep -qx "Creados Accesos-directos en Escritorio y en Menú-Programas" "$CASA/registro.txt" || fallo "accesos"
grep -qx "Copiado archivo: $P/Textos/Huerta.mvi" "$CASA/registro.txt" || fallo "textos en el registro"
[ "$(grep -c -- '^------------------------------------$' "$CASA/registro.txt")" = 2 ] || fallo "un solo registro"
[ ! -e "$P/Textos/Instalac_MV.log" ] || fallo "un segundo registro en Textos"
# Every line, recomputed from the distribution folder without the installer's code.
python3 tests/installer/verificar_registro.py "$LOG" "$DIST" "$P/" "$CASA/.local/share" \
  "$CASA/.local/share/applications" "$CASA/Escritorio" "$CASA/.local/bin" "$RAIZ/previas.txt" \
  || fallo "registro"

# The programs' shared library stays beside the programs, which load it from there (run
# path "$ORIGIN:$ORIGIN/../lib"); nothing goes to ~/.local/lib, which no loader searches.
cmp -s "$P/libmorva.so.1" "$DIST/ProgramaW98/libmorva.so.1" || fallo "libmorva.so.1 instalada"
[ ! -e "$CASA/.local/lib" ] || fallo "algo se ha copiado en ~/.local/lib"
# The commands, on the PATH that a Debian session gives (~/.local/bin).
for orden in morvalet morvalet-indexar morva-indexar morva-buscar; do
  [ -L "$CASA/.local/bin/$orden" ] || fallo "falta el enlace ~/.local/bin/$orden"
done
PATH="$CASA/.local/bin:$PATH" morva-buscar --version | grep -q '^morva-buscar (Morvalet)' \
  || fallo "morva-buscar desde ~/.local/bin"
for p in Morvalet Indexar morva-indexar morva-buscar; do
  readelf -d "$P/$p" | grep -q 'NEEDED.*\[libmorva\.so\.1\]' || fallo "$p no usa libmorva.so.1"
  [ "$(readelf -d "$P/$p" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')" = '$ORIGIN:$ORIGIN/../lib' ] \
    || fallo "$p: ruta de bibliotecas"
  [ "$(env -u LD_LIBRARY_PATH ldd "$P/$p" | sed -n 's/^\s*libmorva\.so\.1 => \(.*\) (.*/\1/p')" \
      = "$P/libmorva.so.1" ] || fallo "$p no carga la libmorva.so.1 instalada con él"
done
# A command-line program answers from its new folder, on an installed text.
env -u LD_LIBRARY_PATH "$P/morva-buscar" "$P/Textos/Huerta.mvi" riego > "$CASA/buscar.txt" \
  || fallo "morva-buscar instalado"
[ -s "$CASA/buscar.txt" ] || fallo "morva-buscar no encuentra \"riego\" en Huerta"

MENU="$CASA/.local/share/applications/morvalet.desktop"
ESCRITORIO=$(find "$CASA" -name 'Programa Morvalet.desktop' -print -quit)
[ -f "$MENU" ] || fallo "falta la entrada del menú"
[ -n "$ESCRITORIO" ] || fallo "falta el acceso del escritorio"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$MENU" "$ESCRITORIO" || fallo "entradas no válidas"
fi
grep -q 'application/x-morvalet=morvalet.desktop' "$CASA/.local/share/applications/mimeinfo.cache" \
  || fallo "los .mvi no se abren con Morvalet"
grep -q 'application/x-morvalet:\*\.mvi' "$CASA/.local/share/mime/globs2" || fallo "tipo .mvi"
[ -f "$CASA/.local/share/icons/hicolor/256x256/apps/morvalet.png" ] || fallo "icono"

# --- 3. The installed Morvalet, started as its menu entry says, on an installed text -----
EXEC=$(sed -n 's/^Exec=//p' "$MENU")
TEXTO="$P/Textos/Huerta.mvi"
# The entry's quoting is the shell's double-quote quoting; %f is the file to open.
eval "set -- ${EXEC/\%f/\"\$TEXTO\"}"
[ "$1" = "$P/Morvalet" ] && [ "$2" = "$TEXTO" ] || fallo "Exec: $EXEC"
printf '%s\n' "$@" > "$CASA/orden.txt"
cat > "$CASA/visor.sh" <<'VISOR'
source "$CASA/ayudas.sh"
mapfile -t orden < "$CASA/orden.txt"
"${orden[@]}" > "$CASA/morvalet.out" 2>&1 &
pid=$!
w=$(wait_window '^Morvalet' 60) || fallo "no aparece Morvalet"
for _ in $(seq 1 40); do
  xdotool getwindowname "$w" | grep -q 'huerta' && break; sleep 0.25
done
sleep 1; shot 08-morvalet
xdotool getwindowname "$w" > "$CASA/titulo.txt"
kill -0 "$pid" || fallo "Morvalet ha terminado"
kill -TERM "$pid"; wait "$pid"
VISOR
CASA="$CASA" xvfb-run -a -s "-screen 0 1280x900x24" bash "$CASA/visor.sh" || fallo "Morvalet instalado"
grep -q 'Cuaderno de la huerta' "$CASA/titulo.txt" || fallo "Morvalet no muestra el texto: $(cat "$CASA/titulo.txt")"

echo "Instalación correcta"
if [ "${CONSERVAR:-0}" = 1 ]; then echo "Casa de prueba: $CASA (capturas en $SHOTS)"
else rm -rf "$RAIZ"; fi
