#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SEGUNDOS each, one after another, so that
# each run has one core to itself. Each target starts from its seeds in fuzz/corpus/<name>/
# plus what earlier runs found, kept in build-asan/fuzz-corpus/<name>/; anything that
# crashes, hangs, leaks or trips a sanitizer is written to build-asan/fuzz-hallazgos/<name>/.
#
#   scripts/fuzz.sh SEGUNDOS [indexar descriptor ...]
#
# Prints one line per target (executions, wall time, corpus size, outcome) and exits with
# 1 when any target failed. One input that runs longer than MORVA_FUZZ_LIMITE_ENTRADA
# seconds (20 by default; wall time, so raise it for a run at low priority on a busy
# machine) counts as a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "Uso: scripts/fuzz.sh SEGUNDOS [objetivo ...]" >&2
  exit 2
fi
SEGUNDOS=$1
LIMITE_ENTRADA=${MORVA_FUZZ_LIMITE_ENTRADA:-20}
shift
BUILD_DIR=${MORVA_ASAN_DIR:-build-asan}
bash scripts/compilar-sanitizadores.sh > /dev/null
BUILD=$(realpath "$BUILD_DIR")

OBJETIVOS=("$@")
if [ ${#OBJETIVOS[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do OBJETIVOS+=("$(basename "$d")"); done
fi

# Leaks inside system libraries are named in the suppression file; everything else counts.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$RAIZ/tests/lsan-supresiones.txt}
export QT_QPA_PLATFORM=offscreen
# The targets write their files in a scratch folder: in memory where the machine has one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

fallos=0
printf '%-12s %12s %9s %8s  %s\n' objetivo ejecuciones segundos corpus resultado
for nombre in "${OBJETIVOS[@]}"; do
  programa="$BUILD/bin/fuzz_$nombre"
  if [ ! -x "$programa" ]; then
    echo "No existe el objetivo fuzz_$nombre" >&2
    fallos=1
    continue
  fi
  corpus="$BUILD/fuzz-corpus/$nombre"
  hallazgos="$BUILD/fuzz-hallazgos/$nombre"
  registro="$BUILD/fuzz-hallazgos/$nombre.log"
  mkdir -p "$corpus" "$hallazgos"
  cp -n "fuzz/corpus/$nombre"/* "$corpus"/ 2> /dev/null || true
  inicio=$(date +%s.%N)
  estado=0
  # The outer limit only catches a run that libFuzzer itself cannot stop.
  timeout --signal=KILL $((SEGUNDOS + 6 * LIMITE_ENTRADA)) "$programa" "$corpus" \
    -max_total_time="$SEGUNDOS" -timeout="$LIMITE_ENTRADA" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$hallazgos/" > "$registro" 2>&1 || estado=$?
  fin=$(date +%s.%N)
  ejecuciones=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro" | tail -1)
  resultado="limpio"
  if [ "$estado" -ne 0 ]; then
    resultado="FALLO (estado $estado; véase $registro)"
    fallos=1
  fi
  printf '%-12s %12s %9.0f %8s  %s\n' "$nombre" "${ejecuciones:-?}" \
    "$(awk "BEGIN { print $fin - $inicio }")" "$(find "$corpus" -type f | wc -l)" "$resultado"
done
exit $fallos
