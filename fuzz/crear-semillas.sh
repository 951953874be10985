#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/ from the sample texts and
# the programs of a build (default build/): small sets indexed by morva-indexar, and the
# damaged variants of their databases made with the sqlite3 shell. The seeds are kept in
# the repository; run this again only when a format changes.
set -euo pipefail
cd "$(dirname "$0")"
BUILD=$(realpath "${1:-../build}")
INDEXAR="$BUILD/bin/morva-indexar"
CORPUS=corpus
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

rm -rf "$CORPUS"
mkdir -p "$CORPUS"/{indexar,descriptor,diccionario,almacen}

# The options byte of fuzz_indexar (1: first word of "#P" titles only, 2: topic file),
# then a text.
semilla_indexar() { { printf "$1"; cat; } > "$CORPUS/indexar/$2"; }
for t in ../Textos/Relatos.txt ../Textos/Rosario.txt; do
  semilla_indexar '\002' "$(basename "$t" .txt)" < "$t"
done
printf '#L Libro\r\n#C Uno\r\n#P 1 Primera palabra\r\nTexto del p\xe1rrafo.\r\n' |
  semilla_indexar '\001' primera-palabra
printf 'antes\r\n#T Nota\r\n#C Dos\r\n#P\r\n  \r\n\\FE: ACTO\\ESPERANZA\r\n#P 2\r\nx\r\n' |
  semilla_indexar '\003' titulos-y-temas
printf '#P \xc1RBOL \xd1and\xda ni\xf1o ni\xd1o supercalifragilisticoespialidoso\r\n' |
  semilla_indexar '\000' acentos
printf '#Px#Ly#C\r#T\n#' | semilla_indexar '\000' marcas-pegadas

# Descriptors, well and badly formed.
printf 'Biblia\r\nTrue\r\n' > "$CORPUS/descriptor/normal"
printf '  T\xedtulo \r\nVerdadero\r\n' > "$CORPUS/descriptor/verdadero"
printf 'T\r\n' > "$CORPUS/descriptor/una-linea"
printf 'Uno\r\nFalse\r\nTrue\r\n' > "$CORPUS/descriptor/tres-lineas"
printf 'Sin fin de l\xednea\nFalse' > "$CORPUS/descriptor/lf"

# Indexed sets of two samples, their databases vacuumed to small pages.
for t in Relatos Rosario; do
  cp "../Textos/$t.txt" "$TMP/$t.txt"
  "$INDEXAR" --temas --titulo "$t" "$TMP/$t.txt" > /dev/null
  for db in "$TMP/$t.cap" "$TMP/$t.mdb"; do
    sqlite3 "$db" 'PRAGMA page_size=512; VACUUM;'
  done
done

# fuzz_diccionario: the dictionary's length (2 bytes, little-endian), the dictionary, the
# postings file.
semilla_diccionario() {  # in1 in2 name
  python3 - "$1" "$2" "$CORPUS/diccionario/$3" <<'PY'
import struct, sys
in1 = open(sys.argv[1], 'rb').read(); in2 = open(sys.argv[2], 'rb').read()
open(sys.argv[3], 'wb').write(struct.pack('<H', len(in1) & 0xFFFF) + in1 + in2)
PY
}
semilla_diccionario "$TMP/Relatos.in1" "$TMP/Relatos.in2" relatos
head -c 440 "$TMP/Rosario.in1" > "$TMP/corto.in1"
semilla_diccionario "$TMP/corto.in1" "$TMP/Rosario.in2" rosario-corto
head -c 100 "$TMP/Rosario.in2" > "$TMP/corto.in2"
semilla_diccionario "$TMP/Rosario.in1" "$TMP/corto.in2" postings-truncado

# fuzz_almacen: a database and the 9 bytes of keys it reads from the end.
CLAVES='\001\000\000\000\000\000\000\000\004'
semilla_almacen() {  # database name
  { cat "$1"; printf "$CLAVES"; } > "$CORPUS/almacen/$2"
}
danar() {  # source name sql
  cp "$TMP/$1" "$TMP/$2"
  sqlite3 "$TMP/$2" "$3"
  semilla_almacen "$TMP/$2" "$2"
}
semilla_almacen "$TMP/Relatos.cap" relatos.cap
semilla_almacen "$TMP/Relatos.mdb" relatos.mdb
danar Relatos.cap sin-parrafos.cap 'DROP TABLE Parrafos;'
danar Relatos.cap posicion-texto.cap \
  "UPDATE Parrafos SET Posicion = 'abc' WHERE IdParrafo = 2;
   UPDATE Parrafos SET Posicion = 1e300 WHERE IdParrafo = 3;
   UPDATE Parrafos SET IdParrafo = x'00ff' WHERE IdParrafo = 4;"
danar Relatos.cap posicion-enorme.cap \
  'UPDATE Parrafos SET Posicion = 1099511627776 WHERE IdParrafo = 2;
   UPDATE Parrafos SET IdParrafo = 2147483647 WHERE IdParrafo = (SELECT MAX(IdParrafo) FROM Parrafos);'
danar Relatos.cap columna-renombrada.cap 'ALTER TABLE Parrafos RENAME COLUMN Posicion TO Lugar;'
danar Relatos.cap sin-indices.cap 'DROP INDEX Parrafos_IdParrafo; DROP INDEX Libros_IdLibro;'
danar Relatos.mdb referencias-al-reves.mdb \
  'UPDATE Referencias SET Comienzo = Final + 5, Final = -3;'
danar Relatos.mdb vista.mdb \
  'DROP TABLE Subtemas; CREATE VIEW Subtemas AS SELECT 1 AS IdTema, NULL AS SubTema, 1 AS IdReferencia;'
head -c 3000 "$TMP/Relatos.cap" > "$TMP/truncado.cap"
semilla_almacen "$TMP/truncado.cap" truncado.cap
echo "Semillas en fuzz/$CORPUS: $(find "$CORPUS" -type f | wc -l) archivos," \
     "$(du -sh "$CORPUS" | cut -f1)"
