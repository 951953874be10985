#!/usr/bin/env bash
# The Debian packages: build them, read their control fields and contents with dpkg-deb, unpack
# the viewer's into a temporary folder and start the unpacked Morvalet, through its command in
# usr/bin, on an unpacked sample text on a virtual display. (lintian and piuparts:
# scripts/probar-paquete.sh.)
#
#   bash tests/installer/prueba_paquete.sh [BUILD_DIR]      (default: build)
#
# Installing the package itself is:  sudo apt-get install ./build/morvalet_*.deb
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=$(cd "${1:-build}" && pwd)
fallo() { echo "FALLO: $*"; exit 1; }

rm -f "$BUILD"/morvalet_*.deb "$BUILD"/morvalet-importar_*.deb
cmake --build "$BUILD" --target paquete
DEB=$(ls "$BUILD"/morvalet_*_*.deb)
[ "$(echo "$DEB" | wc -l)" = 1 ] || fallo "paquetes: $DEB"
VERSION=$(sed -n 's/^project(Morvalet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-1
ARQ=$(dpkg --print-architecture)
[ "$(basename "$DEB")" = "morvalet_${VERSION}_$ARQ.deb" ] || fallo "nombre $DEB"
# morva-importar, with the SWORD library, in a package of its own that the viewer only suggests.
IMPORTAR="$BUILD/morvalet-importar_${VERSION}_$ARQ.deb"
if [ -f "$IMPORTAR" ]; then
  # Each listing is read whole before it is searched: with pipefail, "dpkg-deb | grep -q" fails
  # whenever grep stops reading at its first match while dpkg-deb is still writing.
  IMPORTAR_DEPENDE=$(dpkg-deb -f "$IMPORTAR" Depends)
  IMPORTAR_CONTENIDO=$(dpkg-deb -c "$IMPORTAR")
  grep -q "morvalet (= $VERSION)" <<< "$IMPORTAR_DEPENDE" || fallo "morvalet-importar: Depends"
  grep -q libsword <<< "$IMPORTAR_DEPENDE" || fallo "morvalet-importar sin libsword"
  grep -q '\./usr/bin/morva-importar -> ' <<< "$IMPORTAR_CONTENIDO" || fallo "orden morva-importar"
  ! grep -q sword <<< "$(dpkg-deb -f "$DEB" Depends)" || fallo "morvalet depende de SWORD"
  grep -q morvalet-importar <<< "$(dpkg-deb -f "$DEB" Suggests)" || fallo "Suggests morvalet-importar"
fi
# No maintainer scripts: the library is private, the desktop's databases have triggers.
dpkg-deb -e "$DEB" "$BUILD/paquete-control"
for guion in preinst postinst prerm postrm; do
  [ ! -e "$BUILD/paquete-control/$guion" ] || fallo "el paquete tiene $guion"
done
rm -rf "$BUILD/paquete-control"

# Control fields.
[ "$(dpkg-deb -f "$DEB" Package)" = morvalet ] || fallo "Package"
DEPENDE=$(dpkg-deb -f "$DEB" Depends)
for paquete in libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0; do
  echo "$DEPENDE" | grep -qE "(^|, )$paquete( |,|$)" || fallo "Depends sin $paquete: $DEPENDE"
done
# The programs' own library comes with them, not from another package.
! echo "$DEPENDE" | grep -q morva || fallo "Depends con una biblioteca propia: $DEPENDE"
grep -q qt6-translations-l10n <<< "$(dpkg-deb -f "$DEB" Recommends)" || fallo "Recommends"

# Contents.
dpkg-deb -c "$DEB" | awk '{ print $6 ($7 ? " " $7 " " $8 : "") }' > "$BUILD/paquete-contenido.txt"
for linea in \
    "./usr/bin/morvalet -> ../lib/morvalet/Morvalet" \
    "./usr/bin/morvalet-indexar -> ../lib/morvalet/Indexar" \
    "./usr/bin/morva-indexar -> ../lib/morvalet/morva-indexar" \
    "./usr/bin/morva-buscar -> ../lib/morvalet/morva-buscar" \
    "./usr/lib/morvalet/Morvalet" "./usr/lib/morvalet/Indexar" "./usr/lib/morvalet/libmorva.so.1" \
    "./usr/lib/morvalet/MorvaPal.mdb" "./usr/lib/morvalet/MorvaCap.mdb" \
    "./usr/lib/morvalet/MorvaTem1.mdb" "./usr/lib/morvalet/MorvaTem2.mdb" \
    "./usr/lib/morvalet/Morvalet.html" \
    "./usr/lib/morvalet/Textos -> ../../share/morvalet/Textos" \
    "./usr/share/morvalet/Textos/Huerta.mvi" "./usr/share/morvalet/Textos/Huerta.cap" \
    "./usr/share/applications/morvalet.desktop" "./usr/share/mime/packages/morvalet.xml" \
    "./usr/share/icons/hicolor/16x16/apps/morvalet.png" \
    "./usr/share/icons/hicolor/256x256/apps/morvalet.png" \
    "./usr/share/icons/hicolor/512x512/apps/morvalet.png" \
    "./usr/share/icons/hicolor/scalable/apps/morvalet.svg" \
    "./usr/share/metainfo/org.example.morvalet.metainfo.xml" \
    "./usr/share/man/man1/morvalet.1.gz" "./usr/share/man/man1/morvalet-indexar.1.gz" \
    "./usr/share/man/man1/morva-indexar.1.gz" "./usr/share/man/man1/morva-buscar.1.gz" \
    "./usr/share/man/man1/morva-leer.1.gz" "./usr/bin/morva-leer -> ../lib/morvalet/morva-leer" \
    "./usr/share/doc/morvalet/changelog.Debian.gz" \
    "./usr/share/doc/morvalet/copyright"; do
  grep -qxF "$linea" "$BUILD/paquete-contenido.txt" || fallo "falta en el paquete: $linea"
done
# Nothing of a developer's own texts or of the installer, nor the link that only builds
# against the library.
! grep -qE 'MorvaInstal|Instalac_MV|Temporal\.mdb|BibliaRV|libmorva\.so( |$)' \
  "$BUILD/paquete-contenido.txt" || fallo "sobra en el paquete"

# Unpacked: the entry, and the program started through its link on a sample.
RAIZ=$(mktemp -d /tmp/morvalet-deb-XXXXXX)
[ -n "$RAIZ" ] && [ -d "$RAIZ" ] || exit 1
dpkg-deb -x "$DEB" "$RAIZ"
ENTRADA="$RAIZ/usr/share/applications/morvalet.desktop"
grep -qx 'Exec=morvalet %f' "$ENTRADA" || fallo "Exec"
grep -qx 'Icon=morvalet' "$ENTRADA" || fallo "Icon"
grep -qx 'MimeType=application/x-morvalet;' "$ENTRADA" || fallo "MimeType"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ENTRADA" || fallo "entrada no válida"
fi
# The unpacked programs load the package's libmorva.so.1, found beside them through their run
# path (the links in usr/bin lead the loader to the real folder); one answers on a sample.
L="$RAIZ/usr/lib/morvalet"
# Stripped as Debian strips them: no compiler notes left in any program or in the library.
for f in "$L"/*; do
  [ -f "$f" ] && [ "$(head -c 4 "$f" | tr -d '\0')" = $'\x7fELF' ] || continue
  ! grep -qF '.comment' <<< "$(readelf -S "$f")" \
    || fallo "$(basename "$f") conserva las notas del compilador"
done
for p in Morvalet Indexar morva-indexar morva-buscar; do
  [ "$(env -u LD_LIBRARY_PATH ldd "$L/$p" | sed -n 's/^\s*libmorva\.so\.1 => \(.*\) (.*/\1/p')" \
      = "$L/libmorva.so.1" ] || fallo "$p no carga la libmorva.so.1 del paquete"
done
env -u LD_LIBRARY_PATH "$RAIZ/usr/bin/morva-buscar" "$RAIZ/usr/share/morvalet/Textos/Huerta.mvi" \
  riego > "$RAIZ/buscar.txt" || fallo "morva-buscar del paquete"
[ -s "$RAIZ/buscar.txt" ] || fallo "morva-buscar del paquete no encuentra \"riego\""
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  cat > "$RAIZ/visor.sh" <<'VISOR'
"$RAIZ/usr/bin/morvalet" "$RAIZ/usr/share/morvalet/Textos/Huerta.mvi" > "$RAIZ/morvalet.out" 2>&1 &
pid=$!
titulo=
for _ in $(seq 1 80); do
  w=$(xdotool search --onlyvisible --name '^Morvalet' 2>/dev/null | tail -n 1)
  [ -n "$w" ] && titulo=$(xdotool getwindowname "$w")
  case "$titulo" in *huerta*) break ;; esac
  sleep 0.25
done
kill -TERM "$pid" 2>/dev/null; wait "$pid"
echo "$titulo" > "$RAIZ/titulo.txt"
VISOR
  env -u QT_QPA_PLATFORM HOME="$RAIZ" MORVALET_ESPERA_MS=200 RAIZ="$RAIZ" \
    xvfb-run -a -s "-screen 0 1280x900x24" bash "$RAIZ/visor.sh" || fallo "Morvalet del paquete"
  grep -q 'Cuaderno de la huerta' "$RAIZ/titulo.txt" || fallo "Morvalet no muestra el texto: $(cat "$RAIZ/titulo.txt")"
fi
rm -rf "$RAIZ"
echo "Paquete correcto: $(basename "$DEB")"
