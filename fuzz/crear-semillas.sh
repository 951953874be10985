#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/ from the sample texts and
# the programs of a build (default build/): small sets indexed by morva-indexar, and the
# damaged variants of their databases made with the sqlite3 shell. The seeds are kept in
# the repository; run this again only when a format or a target's input layout changes.
#
# Targets that read integers take them from the end of their input (libFuzzer's
# FuzzedDataProvider): the last byte read first, as the high byte of the first integer.
set -euo pipefail
cd "$(dirname "$0")"
BUILD=$(realpath "${1:-../build}")
INDEXAR="$BUILD/bin/morva-indexar"
CORPUS=corpus
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

rm -rf "$CORPUS"
mkdir -p "$CORPUS"/{indexar,descriptor,diccionario,almacen,buscar,ajustes,visor,importar}

# Appends the integers a target reads from the end, in the order it reads them:
#   cola.py ARCHIVO tipo:valor ...   (tipos: u8 u16 i16 u32 i64 r:MIN:MAX)
cat > "$TMP/cola.py" <<'PY'
import sys
def cola(especificaciones):
    trozos = []
    for e in especificaciones:
        tipo, _, valor = e.partition(':')
        if tipo == 'r':
            minimo, maximo, v = (int(x) for x in valor.split(':'))
            rango, bruto = maximo - minimo, v - minimo
        else:
            ancho = {'u8': 1, 'u16': 2, 'i16': 2, 'u32': 4, 'i64': 8}[tipo]
            rango = (1 << (8 * ancho)) - 1
            bruto = int(valor) - (-(1 << (8 * ancho - 1)) if tipo.startswith('i') else 0)
        n = 0
        while n < 8 and (rango >> (8 * n)) > 0:
            n += 1
        # The first byte read (the input's last) is the highest.
        trozos.append(bytes((bruto >> (8 * (n - 1 - k))) & 0xFF for k in range(n))[::-1])
    return b''.join(reversed(trozos))
with open(sys.argv[1], 'ab') as f:
    f.write(cola(sys.argv[2:]))
PY
cola() { python3 "$TMP/cola.py" "$@"; }

# fuzz_indexar: an options byte (1: first word of "#P" titles only, 2: topic file), a text.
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

# fuzz_descriptor: descriptors, well and badly formed.
printf 'Biblia\r\nTrue\r\n' > "$CORPUS/descriptor/normal"
printf '  T\xedtulo \r\nVerdadero\r\n' > "$CORPUS/descriptor/verdadero"
printf 'T\r\n' > "$CORPUS/descriptor/una-linea"
printf 'Uno\r\nFalse\r\nTrue\r\n' > "$CORPUS/descriptor/tres-lineas"
printf 'Sin fin de l\xednea\nFalse' > "$CORPUS/descriptor/lf"

# fuzz_ajustes: settings files.
printf 'C:\\Textos\\\r\n2\r\n1200\r\n1500\r\n8000\r\n11000\r\n0\r\n100\r\n200\r\n5000\r\n7000\r\nArial\r\n11\r\n0\r\n16777215\r\n' \
  > "$CORPUS/ajustes/normal"
printf '/home/lector/Textos/\r\n0\r\n1200,5\r\n-15\r\n8000\r\n11000\r\n2\r\n-32768\r\n32767\r\n0\r\n0\r\nDejaVu Sans\r\n10.5\r\n255\r\n65280' \
  > "$CORPUS/ajustes/comas-y-limites"
printf '/m\xc3\xbasica/\n1\n1e3\n2\n3\n4\n1\n1\n1\n1\n1\nLiberation Serif\n2048\n16777215\n0\n' \
  > "$CORPUS/ajustes/utf8-lf"
printf '/t/\r\n3\r\n' > "$CORPUS/ajustes/estado-fuera"

# fuzz_importar: an options byte (1: Spanish), then module text; 0x01 ends a verse, 0x02 a
# chapter, 0x03 a book.
printf '\001si Dios<transChange type="added">lo</transChange>permitiere\001D\xc3\xadgan<transChange>lo</transChange>los' \
  > "$CORPUS/importar/anadidas"
printf '\000In the beginning<transChange type="added">was</transChange>the Word\002John\003' \
  > "$CORPUS/importar/ingles"
printf '\001#P 3\\FE: ACTO\001\xc5\x82\xc3\xa1 \xe2\x80\x94 \xef\xac\x81n\xc2\xad \xc2\x85\xff\tfin  \r\n' \
  > "$CORPUS/importar/marcas-y-transcripcion"

# Indexed sets of two samples, their databases vacuumed to small pages.
for t in Relatos Rosario; do
  cp "../Textos/$t.txt" "$TMP/$t.txt"
  "$INDEXAR" --temas --titulo "$t" "$TMP/$t.txt" > /dev/null
  for db in "$TMP/$t.cap" "$TMP/$t.mdb"; do
    sqlite3 "$db" 'PRAGMA page_size=512; VACUUM;'
  done
done

# fuzz_diccionario: the dictionary, the postings file, the dictionary's length.
semilla_diccionario() {  # in1 in2 name
  cat "$1" "$2" > "$CORPUS/diccionario/$3"
  cola "$CORPUS/diccionario/$3" "u16:$(stat -c %s "$1")"
}
semilla_diccionario "$TMP/Relatos.in1" "$TMP/Relatos.in2" relatos
head -c 440 "$TMP/Rosario.in1" > "$TMP/corto.in1"
semilla_diccionario "$TMP/corto.in1" "$TMP/Rosario.in2" rosario-corto
head -c 100 "$TMP/Rosario.in2" > "$TMP/corto.in2"
semilla_diccionario "$TMP/Rosario.in1" "$TMP/corto.in2" postings-truncado

# fuzz_buscar: the dictionary, three typed texts, the postings file; then the paragraph
# limit, the operators and the dictionary's length.
semilla_buscar() {  # in1 in2 name texto1 texto2 texto3 limite
  local s="$CORPUS/buscar/$3"
  { cat "$1"; printf '%s\\\001%s\\\001%s\\\001' "$4" "$5" "$6"; cat "$2"; } > "$s"
  cola "$s" "r:-1:40000:$7" "u8:6" "u16:$(stat -c %s "$1")"
}
semilla_buscar "$TMP/Relatos.in1" "$TMP/Relatos.in2" relatos niebla pastor perro 30
semilla_buscar "$TMP/Rosario.in1" "$TMP/Rosario.in2" rosario a mar "" -1
semilla_buscar "$TMP/corto.in1" "$TMP/Rosario.in2" corto de la el 3

# fuzz_almacen: a database, then the keys it seeks (the integer, the text's bytes and
# their count, read from the end).
semilla_almacen() {  # database name
  cp "$1" "$CORPUS/almacen/$2"
  cola "$CORPUS/almacen/$2" "i64:1" "u32:$((0x61 + 0x62 * 256))" "r:0:4:2"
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
# Keys that do not read back as stored: text that is not UTF-8, a real and a blob where a
# whole number belongs (a walk by the index once found the same row forever).
danar Relatos.mdb claves-que-no-vuelven.mdb \
  "UPDATE Temas SET Tema = CAST(x'4E494542BB41' AS TEXT) WHERE IdTema = 1;
   UPDATE Subtemas SET IdTema = 1.5 WHERE rowid = 2;
   UPDATE Subtemas SET IdTema = x'01' WHERE rowid = 3;"
danar Relatos.mdb referencias-al-reves.mdb \
  'UPDATE Referencias SET Comienzo = Final + 5, Final = -3;'
danar Relatos.mdb vista.mdb \
  'DROP TABLE Subtemas; CREATE VIEW Subtemas AS SELECT 1 AS IdTema, NULL AS SubTema, 1 AS IdReferencia;'
head -c 3000 "$TMP/Relatos.cap" > "$TMP/truncado.cap"
semilla_almacen "$TMP/truncado.cap" truncado.cap

# fuzz_visor: a chapter store of Textos/Relatos.txt, then the keys (the set of page keys,
# the second and first paragraph asked for, read from the end).
semilla_visor() {  # database name primero segundo teclas
  cp "$1" "$CORPUS/visor/$2"
  cola "$CORPUS/visor/$2" "i16:$3" "i16:$4" "u8:$5"
}
semilla_visor "$TMP/Relatos.cap" relatos 3 5 63
cp "$TMP/Relatos.cap" "$TMP/medio.cap"
sqlite3 "$TMP/medio.cap" 'UPDATE Parrafos SET Posicion = 1099511627776 WHERE IdParrafo = 4;'
semilla_visor "$TMP/medio.cap" posicion-en-medio 3 4 9
cp "$TMP/Relatos.cap" "$TMP/ultimo.cap"
sqlite3 "$TMP/ultimo.cap" 'UPDATE Parrafos SET IdParrafo = 32767 WHERE IdParrafo = (SELECT MAX(IdParrafo) FROM Parrafos);'
semilla_visor "$TMP/ultimo.cap" ultimo-32767 32767 32766 18
cp "$TMP/Relatos.cap" "$TMP/real.cap"
sqlite3 "$TMP/real.cap" "UPDATE Parrafos SET Posicion = 2.5e18 WHERE IdParrafo = 2; UPDATE Parrafos SET Titulo = '[1]' WHERE IdParrafo = 3;"
semilla_visor "$TMP/real.cap" posicion-real 3 2 7

echo "Semillas en fuzz/$CORPUS: $(find "$CORPUS" -type f | wc -l) archivos," \
     "$(du -sh "$CORPUS" | cut -f1)"
