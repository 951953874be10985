#!/usr/bin/env bash
# The Debian packages as Debian would build and check them:
#
#   bash scripts/probar-paquete.sh            build, lintian, piuparts
#   bash scripts/probar-paquete.sh --sin-piuparts
#
# 1. Builds the programs in their own folder (build-paquete/, or MORVA_BUILD_PAQUETE) with
#    Debian's compiler and linker flags (dpkg-buildflags, every hardening feature on:
#    fortify, stack protector, relro, bind-now, PIE) and makes the packages (target paquete).
# 2. lintian -I -E --pedantic on both packages: any error or warning fails the script; the
#    full report goes to build-paquete/lintian.txt.
# 3. piuparts: installs, removes and purges the packages in a clean Debian 12 chroot, made
#    once with debootstrap from Debian's mirror (kept in MORVA_PIUPARTS_BASE, by default
#    /var/cache/morvalet/bookworm.tgz); its log goes to build-paquete/piuparts.txt. Needs
#    root and the network; without them it says so and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
PIUPARTS=1
[ "${1:-}" = "--sin-piuparts" ] && PIUPARTS=0
BUILD=${MORVA_BUILD_PAQUETE:-build-paquete}
BASE=${MORVA_PIUPARTS_BASE:-/var/cache/morvalet/bookworm.tgz}
ESPEJO=${MORVA_ESPEJO:-http://deb.debian.org/debian}

bash scripts/instalar-dependencias.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
rm -f "$BUILD"/morvalet_*.deb "$BUILD"/morvalet-importar_*.deb
cmake --build "$BUILD" --target paquete
PAQUETES=("$BUILD"/morvalet_*.deb)
[ -f "$BUILD"/morvalet-importar_*.deb ] && PAQUETES+=("$BUILD"/morvalet-importar_*.deb)
echo "Paquetes: ${PAQUETES[*]}"

echo "== lintian $(lintian --version | awk '{print $2}') -I -E --pedantic"
estado=0
lintian -I -E --pedantic "${PAQUETES[@]}" > "$BUILD/lintian.txt" 2>&1 || true
cat "$BUILD/lintian.txt"
if grep -qE '^[EW]: ' "$BUILD/lintian.txt"; then
  echo "lintian: hay errores o avisos"
  estado=1
else
  echo "lintian: ningún error ni aviso"
fi

if [ "$PIUPARTS" = 1 ]; then
  if [ "$(id -u)" != 0 ] || ! command -v piuparts >/dev/null || ! command -v debootstrap >/dev/null
  then
    echo "piuparts: omitido (hace falta ser root y tener piuparts y debootstrap)"
  else
    if [ ! -s "$BASE" ]; then
      echo "== debootstrap bookworm desde $ESPEJO (una sola vez)"
      mkdir -p "$(dirname "$BASE")"
      raiz=$(mktemp -d /var/tmp/morvalet-bookworm-XXXXXX)
      if debootstrap --variant=minbase bookworm "$raiz" "$ESPEJO" > "$BUILD/debootstrap.txt" 2>&1
      then
        tar -C "$raiz" -czf "$BASE" .
      else
        echo "debootstrap ha fallado (véase $BUILD/debootstrap.txt)"
      fi
      rm -rf "$raiz"
    fi
    if [ -s "$BASE" ]; then
      echo "== piuparts (instalar, quitar y purgar en un Debian 12 limpio)"
      if piuparts --basetgz="$BASE" --distribution=bookworm --mirror="$ESPEJO main" \
           --warn-on-debsums-errors "${PAQUETES[@]}" > "$BUILD/piuparts.txt" 2>&1; then
        tail -n 3 "$BUILD/piuparts.txt"
        echo "piuparts: correcto"
      else
        tail -n 40 "$BUILD/piuparts.txt"
        echo "piuparts: FALLO (registro completo en $BUILD/piuparts.txt)"
        estado=1
      fi
    else
      echo "piuparts: omitido (no hay imagen de Debian 12)"
    fi
  fi
fi
exit $estado
