#!/usr/bin/env bash
# The installer's copy of a text, killed at each of its writing system calls in turn
# (strace's fault injection: the Nth call of one system call gets SIGKILL), as a power cut
# or a killed installer would leave it. After every kill the installed text must be the old
# one or the whole new one, byte for byte. Prints the number of kill points tried.
#
#   prueba_cortes_copia.sh COPIAR       (the test program copiar, built beside the tests)
set -uo pipefail
COPIAR=$1
command -v strace >/dev/null || { echo "falta strace"; exit 77; }
T=$(mktemp -d /tmp/cortes-copia-XXXXXX)
trap 'rm -rf "$T"' EXIT
# Old and new texts of different sizes, the new one over several write blocks.
python3 - "$T" <<'PY'
import sys, pathlib
t = pathlib.Path(sys.argv[1])
(t / "viejo.txt").write_bytes(b"#L Viejo\r\n" + b"texto antiguo\r\n" * 3000)
(t / "nuevo.txt").write_bytes(b"#L Nuevo\r\n" + b"texto de la distribucion\r\n" * 12000)
PY
strace -f -o /dev/null true 2>/dev/null || { echo "strace no puede seguir procesos aquí"; exit 77; }
puntos=0
fallos=0
for llamada in openat write fchmod utimensat fsync close rename unlink; do
  n=1
  while :; do
    cp "$T/viejo.txt" "$T/instalado.txt"
    # Waited for in the background, so that the shell does not announce each kill.
    strace -f -o /dev/null -e trace="$llamada" -e inject="$llamada":signal=KILL:when="$n" \
      "$COPIAR" "$T/nuevo.txt" "$T/instalado.txt" 2>/dev/null &
    wait $! 2>/dev/null
    estado=$?
    if cmp -s "$T/instalado.txt" "$T/viejo.txt" || cmp -s "$T/instalado.txt" "$T/nuevo.txt"; then :
    else
      echo "FALLO: $llamada nº $n deja un texto que no es ni el viejo ni el nuevo"
      fallos=$((fallos + 1))
    fi
    # Not killed: every call of this kind has been tried.
    [ "$estado" = 137 ] || break
    puntos=$((puntos + 1))
    n=$((n + 1))
    [ "$n" -gt 200 ] && { echo "FALLO: demasiadas llamadas $llamada"; fallos=$((fallos + 1)); break; }
  done
  echo "  $llamada: $((n - 1)) puntos de corte"
  # The run that was not killed copied the new text.
  cmp -s "$T/instalado.txt" "$T/nuevo.txt" || { echo "FALLO: sin corte, $llamada"; fallos=$((fallos + 1)); }
done
echo "Puntos de corte probados: $puntos; fallos: $fallos"
exit $((fallos > 0))
