#!/usr/bin/env bash
# Installs everything the build, the tests, the benchmarks and the first run need
# on a Debian 12 machine. Safe to run again: apt-get skips what is there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PAQUETES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-gtk-platformtheme qt6-svg-dev
  libsqlite3-dev sqlite3 python3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm-14 llvm
  xvfb xauth x11-utils poppler-utils fonts-dejavu-core fontconfig
  libsword-dev libsword-utils diatheke sword-text-sparv sword-text-kjv
  xdotool imagemagick desktop-file-utils shared-mime-info dpkg-dev file ccache
  strace time lintian piuparts debootstrap help2man appstream
)
# One query for the whole list: the packages it reports as installed, against the list.
faltan=$(comm -13 \
  <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PAQUETES[@]}" 2>/dev/null |
      awk '$2 == "ii" { print $1 }' | sort -u) \
  <(printf '%s\n' "${PAQUETES[@]}" | sort -u))
if [ -n "$faltan" ]; then
  echo "Faltan paquetes: $(echo $faltan)" >&2
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${PAQUETES[@]}"
fi
