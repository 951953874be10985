#!/usr/bin/env python3
"""Independent check of an indexed text set against its source text.

    verificar_indice.py [--primera-palabra] [--temas] --titulo NOMBRE RUTA.txt

Reads the source text RUTA.txt (Windows-1252), works out from the markup and word rules
alone what the indexer must have written beside it, and compares that with the files that
are there:

  RUTA.in1  dictionary: 22-byte records, in dictionary order
              0  16  Palabra   stored word form, blank-padded, one byte per character
             16   2  Contador  signed little-endian: paragraphs in the word's block
             18   4  Puntero   signed little-endian: byte offset of the block in RUTA.in2
  RUTA.in2  postings: per word, Contador 4-byte signed little-endian paragraph numbers,
            strictly ascending, blocks in dictionary order without gaps
  RUTA.mvi  descriptor: the title as typed, CR LF, "True", CR LF (Windows-1252)
  RUTA.cap  chapter store (SQLite): rows of "Libros", "Capitulos", "Parrafos" in rowid order
  RUTA.mdb  topic file (SQLite), only with --temas and when some "#P" line is followed
            directly by a line that begins with "\": rows of "Temas", "Subtemas", "Referencias"

Text fields are stored as UTF-8 in the databases; the source bytes are decoded one byte to
one character by Windows-1252 (the five unassigned bytes become the C1 control of the same
value).

Prints a report of the first differences of each file and exits with 0 when everything
matches, 1 on any difference and 2 when the check cannot be made (missing source, bad
arguments).

This program uses nothing of the indexer: the rules are written out here again, on purpose,
so that a fault shared by the indexer and its own tests shows up as a difference.
"""

import argparse
import os
import sqlite3
import struct
import sys

# --- Windows-1252, one byte to one character ------------------------------------------

_INDEFINIDOS = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def _caracter(b):
    if b in _INDEFINIDOS:
        return chr(b)
    return bytes([b]).decode("cp1252")


DECODIFICAR = [_caracter(b) for b in range(256)]
CODIFICAR = {ch: b for b, ch in enumerate(DECODIFICAR)}


def decodificar(datos):
    return "".join(DECODIFICAR[b] for b in datos)


def codificar(texto):
    """Windows-1252 bytes of a text; None when a character has no byte."""
    try:
        return bytes(CODIFICAR[ch] for ch in texto)
    except KeyError:
        return None


def _cambiar_caso(b, funcion):
    ch = DECODIFICAR[b]
    otro = funcion(ch)
    # Only one-to-one mappings inside the code page count ("ß" stays "ß", "µ" stays "µ").
    if len(otro) == 1 and otro in CODIFICAR:
        return CODIFICAR[otro]
    return b


MINUSCULA = bytes(_cambiar_caso(b, str.lower) for b in range(256))
MAYUSCULA = bytes(_cambiar_caso(b, str.upper) for b in range(256))

# The 63 word characters, after lower-casing.
CARACTERES_PALABRA = frozenset(
    b"abcdefghijklmnopqrstuvwxyz0123456789*_"
    + "áéíóúñçâêîôûàèìòùäëïöüæßå".encode("cp1252")
)
assert len(CARACTERES_PALABRA) == 63

# QuitarAcentos on bytes (the byte value is the character code for every folded letter).
_PLEGAR = {}
for _grupo, _base in (("áàâäå", "a"), ("éèêë", "e"), ("íìîï", "i"), ("óòôö", "o"),
                      ("úùûü", "u"), ("ñ", "n")):
    for _ch in _grupo:
        _PLEGAR[_ch.encode("cp1252")[0]] = ord(_base)
TABLA_QUITAR_ACENTOS = bytes(_PLEGAR.get(b, b) for b in range(256))


def quitar_acentos(palabra):
    """QuitarAcentos of a byte string (Windows-1252)."""
    return palabra.translate(TABLA_QUITAR_ACENTOS)


def clave_diccionario(palabra):
    # Folded form first; equal folded forms by the stored form. Python compares bytes by
    # byte value with a prefix before its extensions, which is the order wanted.
    return (quitar_acentos(palabra), palabra)


# --- Widths of the text fields ------------------------------------------------------------

ANCHOS = {
    ("Libros", "Titulo"): 80,
    ("Capitulos", "Titulo"): 80,
    ("Parrafos", "Titulo"): 50,
    ("Temporal", "Materia"): 50,
    ("Temporal", "Tema"): 50,
    ("Temas", "Tema"): 50,
    ("Subtemas", "SubTema"): 50,
}

LIMITE_CONTADOR = 32767


class Diferencias:
    """Collects the differences per file, keeping the first few of each."""

    def __init__(self, maximo=8):
        self.maximo = maximo
        self.por_archivo = {}
        self.notas = []

    def anotar(self, archivo, texto):
        lista = self.por_archivo.setdefault(archivo, [0, []])
        lista[0] += 1
        if len(lista[1]) < self.maximo:
            lista[1].append(texto)

    def nota(self, texto):
        self.notas.append(texto)

    def total(self):
        return sum(v[0] for v in self.por_archivo.values())

    def informe(self, salida):
        for texto in self.notas:
            print("NOTA: " + texto, file=salida)
        for archivo, (cuenta, primeras) in self.por_archivo.items():
            print(f"DIFERENCIA en {archivo}: {cuenta} en total; las primeras:", file=salida)
            for texto in primeras:
                print("  " + texto, file=salida)


# --- The scan: markers, titles and words ------------------------------------------------


class Escaneo:
    """What one indexing run must produce for a source text."""

    def __init__(self, datos, primera_palabra=False, anchos=ANCHOS):
        self.datos = datos
        self.primera_palabra = primera_palabra
        self.ancho_libros = anchos[("Libros", "Titulo")]
        self.ancho_parrafos = anchos[("Parrafos", "Titulo")]
        self.num_parrafo = 0
        self.num_libro = 0
        self.num_capitulo = 0
        self.titulos_pendientes = 0
        self.parrafos_tematicos = 0
        # The same count with the next-line character read from the file instead of the
        # 80-byte window (they differ only when a carriage return stands at byte 78 or 79).
        self.parrafos_tematicos_fichero = 0
        self.libros = []
        self.capitulos = []
        self.parrafos = []
        self.apariciones = {}  # word (bytes) -> ascending list of paragraph numbers
        self.excesos = []
        self._escanear()

    def _registrar(self, palabra, parrafo):
        lista = self.apariciones.get(palabra)
        if lista is None:
            self.apariciones[palabra] = [parrafo]
        elif lista[-1] != parrafo:
            lista.append(parrafo)

    def _escanear(self):
        datos = self.datos
        largo = len(datos)
        minuscula = MINUSCULA
        es_palabra = [b in CARACTERES_PALABRA for b in range(256)]
        palabra = bytearray()
        for i in range(largo):  # i is the 0-based offset, e = i + 1
            c = minuscula[datos[i]]
            if es_palabra[c]:
                palabra.append(c)
                continue
            if c != 0x23:  # any separator but "#"
                if palabra:
                    self._registrar(bytes(palabra[:16]), self.num_parrafo)
                    palabra.clear()
                continue
            if i + 1 < largo and datos[i + 1] in b"LCTP":
                self._tratar_marca(i)
            palabra.clear()  # "#" discards the word being collected, marker or not
        # A word still being collected at the end of the file is not recorded.

    def _titulo(self, i):
        ventana = self.datos[i:i + 80]
        ventana = ventana + b" " * (80 - len(ventana))
        cr = ventana.find(b"\r")
        if cr >= 0:
            siguiente = ventana[cr + 2:cr + 3]
            j = i + cr + 2
            siguiente_fichero = self.datos[j:j + 1]
            ventana = ventana[:cr]
        else:
            siguiente = ventana[1:2]
            siguiente_fichero = siguiente
        return decodificar(ventana[2:].strip(b" ")), siguiente, siguiente_fichero

    def _tratar_marca(self, i):
        letra = chr(self.datos[i + 1])
        self.num_parrafo += 1
        titulo, siguiente, siguiente_fichero = self._titulo(i)
        if letra in "LCT":
            ancho = self.ancho_libros
            if len(titulo) > ancho - 3:
                titulo = titulo[:ancho - 3] + "..."
        if titulo == "":
            titulo = "*"
        if letra == "L":
            self.num_libro += 1
            self.libros.append({"IdLibro": self.num_libro, "Titulo": titulo,
                                "IdParrafo": self.num_parrafo})
            self._parrafo(0, "#L", i)
        elif letra == "C":
            self.num_capitulo += self.titulos_pendientes + 1
            self.titulos_pendientes = 0
            self._capitulo(self.num_capitulo, titulo, i)
        elif letra == "T":
            self.titulos_pendientes += 1
            self._capitulo(self.num_capitulo + self.titulos_pendientes, titulo, i)
        else:
            if siguiente == b"\\":
                self.parrafos_tematicos += 1
            if siguiente_fichero == b"\\":
                self.parrafos_tematicos_fichero += 1
            if self.primera_palabra:
                blanco = titulo.find(" ")
                if blanco >= 0:
                    titulo = titulo[:blanco]
            ancho = self.ancho_parrafos
            if len(titulo) > ancho - 3:
                titulo = titulo[:ancho - 3] + "..."
            self._parrafo(self.num_capitulo, titulo, i)
        for nombre, valor in (("párrafos", self.num_parrafo), ("libros", self.num_libro),
                              ("capítulos", self.num_capitulo + self.titulos_pendientes)):
            if valor > LIMITE_CONTADOR and nombre not in self.excesos:
                self.excesos.append(nombre)

    def _capitulo(self, numero, titulo, i):
        self.capitulos.append({"IdLibro": self.num_libro, "IdCapitulo": numero,
                               "Titulo": titulo, "IdParrafo": self.num_parrafo})
        self._parrafo(numero, "#C", i)

    def _parrafo(self, capitulo, titulo, i):
        self.parrafos.append({"IdLibro": self.num_libro, "IdCapitulo": capitulo,
                              "IdParrafo": self.num_parrafo, "Titulo": titulo,
                              "Posicion": i})

    # Word index files.

    def palabras_ordenadas(self):
        return sorted(self.apariciones, key=clave_diccionario)

    def ficheros_indice(self):
        """The expected bytes of the dictionary and of the postings file."""
        in1 = bytearray()
        in2 = bytearray()
        for palabra in self.palabras_ordenadas():
            lista = self.apariciones[palabra]
            puntero = len(in2)
            in2 += struct.pack("<%di" % len(lista), *lista)
            in1 += palabra.ljust(16, b" ")
            in1 += struct.pack("<hi", len(lista) if len(lista) <= LIMITE_CONTADOR else -1,
                               puntero)
        return bytes(in1), bytes(in2)


# --- The topic file ---------------------------------------------------------------------


def lineas_cr(datos):
    """Lines as the topic pass reads them: a line ends at a carriage return, and the line
    feed right after it is not part of the next line. No empty line after the last end."""
    lineas = []
    pos = 0
    largo = len(datos)
    while pos < largo:
        cr = datos.find(b"\r", pos)
        if cr < 0:
            lineas.append(datos[pos:])
            break
        lineas.append(datos[pos:cr])
        pos = cr + 1
        if pos < largo and datos[pos] == 0x0A:
            pos += 1
    return lineas


def mayusculas(texto):
    return decodificar(codificar(texto).translate(MAYUSCULA))


def filas_tematicas(datos, anchos=ANCHOS):
    """Staging rows (Materia, Tema, Numero) of pass 1, in text order."""
    ancho_materia = anchos[("Temporal", "Materia")]
    ancho_tema = anchos[("Temporal", "Tema")]
    lineas = lineas_cr(datos)
    filas = []
    n = 0
    k = 0
    while k < len(lineas):
        linea = lineas[k]
        k += 1
        if not linea.startswith(b"#"):
            continue
        while True:
            n += 1
            if not linea.startswith(b"#P"):
                break
            tematica = None
            while k < len(lineas):
                candidata = lineas[k]
                k += 1
                if candidata.strip(b" "):
                    tematica = candidata
                    break
            if tematica is None:
                break
            if tematica.startswith(b"#"):
                linea = tematica  # no topic line: this line is the next one of the pass
                continue
            if tematica.startswith(b"\\"):
                _entradas(decodificar(tematica), n, ancho_materia, ancho_tema, filas)
            break
    return filas


def _entradas(linea, n, ancho_materia, ancho_tema, filas):
    p = 0
    while True:
        q = linea.find("\\", p + 1)
        entrada = linea[p + 1:q] if q >= 0 else linea[p + 1:]
        entrada = mayusculas(entrada).strip(" ")
        if ":" in entrada:
            dos_puntos = entrada.index(":")
            materia = entrada[:dos_puntos].strip(" ")
            tema = entrada[dos_puntos + 1:].strip(" ")
        else:
            materia = entrada
            tema = " "
        if materia == "":
            return
        tema = tema[:ancho_tema]
        filas.append((materia[:ancho_materia], tema if tema else " ", str(n)))
        if q < 0:
            return
        p = q


def tablas_tematicas(filas):
    """Rows of "Temas", "Subtemas" and "Referencias" from the staging rows (pass 2)."""
    # The index "MATERIA" of the store: ascending Materia by character code (the order of
    # SQLite's BINARY collation on UTF-8), equal values in the order they were added.
    ordenadas = sorted(filas, key=lambda fila: fila[0])
    temas, subtemas, referencias = [], [], []
    materia_previa = ""
    tema_previo = ""
    num_tema = 0
    num_grupo = 0
    for materia, tema, numero in ordenadas:
        materia = materia.strip(" ")
        tema = (tema or "").strip(" ") or "_General"
        numero = int(numero) if numero and numero.strip() else 0
        if materia != materia_previa:
            num_tema += 1
            temas.append({"IdTema": num_tema, "Tema": materia})
            materia_previa = materia
            tema_previo = ""
        if tema != tema_previo:
            num_grupo += 1
            subtemas.append({"IdTema": num_tema, "SubTema": tema, "IdReferencia": num_grupo})
            tema_previo = tema
        referencias.append({"IdReferencia": num_grupo, "Comienzo": numero, "Final": 0})
    return temas, subtemas, referencias


# --- Comparison ---------------------------------------------------------------------------


def _palabra_legible(campo):
    return decodificar(campo).rstrip(" ")


def comparar_in1(esperado, hallado, dif, nombre):
    if len(hallado) != len(esperado):
        dif.anotar(nombre, f"longitud: se esperaban {len(esperado)} bytes "
                           f"({len(esperado) // 22} registros), hay {len(hallado)}")
    registros = max(len(esperado), len(hallado)) // 22 + 1
    for r in range(registros):
        a = esperado[r * 22:(r + 1) * 22]
        b = hallado[r * 22:(r + 1) * 22]
        if a == b:
            continue

        def describir(reg):
            if len(reg) < 22:
                return "(no hay registro)" if not reg else f"(registro incompleto {reg!r})"
            contador, puntero = struct.unpack("<hi", reg[16:])
            return f"«{_palabra_legible(reg[:16])}» Contador={contador} Puntero={puntero}"

        dif.anotar(nombre, f"registro {r + 1} (byte {r * 22}): se esperaba {describir(a)}, "
                           f"hay {describir(b)}")


def comparar_in2(esperado, hallado, in1, dif, nombre):
    if len(hallado) != len(esperado):
        dif.anotar(nombre, f"longitud: se esperaban {len(esperado)} bytes, hay {len(hallado)}")
    # Compare word block by word block, following the expected dictionary.
    for r in range(len(in1) // 22):
        reg = in1[r * 22:(r + 1) * 22]
        contador, puntero = struct.unpack("<hi", reg[16:])
        a = esperado[puntero:puntero + 4 * contador]
        b = hallado[puntero:puntero + 4 * contador]
        if a != b:
            numeros_a = list(struct.unpack("<%di" % (len(a) // 4), a[:len(a) // 4 * 4]))
            numeros_b = list(struct.unpack("<%di" % (len(b) // 4), b[:len(b) // 4 * 4]))
            dif.anotar(nombre, f"bloque de «{_palabra_legible(reg[:16])}» (byte {puntero}): "
                               f"se esperaba {_recortar(numeros_a)}, hay {_recortar(numeros_b)}")


def _recortar(lista, maximo=12):
    if len(lista) <= maximo:
        return str(lista)
    return str(lista[:maximo])[:-1] + f", ... ({len(lista)} números)]"


def comparar_bytes(esperado, hallado, dif, nombre):
    if esperado != hallado:
        dif.anotar(nombre, f"se esperaba {esperado!r}, hay {hallado!r}")


def _abrir_sqlite(ruta):
    conexion = sqlite3.connect(f"file:{ruta}?mode=ro", uri=True)
    conexion.text_factory = bytes
    return conexion


def _valor_legible(valor):
    if isinstance(valor, bytes):
        try:
            return valor.decode("utf-8")
        except UnicodeDecodeError:
            return f"(no es UTF-8: {valor!r})"
    return valor


def comparar_tabla(conexion, tabla, esperadas, campos, dif, nombre, anchos=None,
                   indices=()):
    etiqueta = f"{nombre} tabla \"{tabla}\""
    columnas = {_valor_legible(fila[1]): _valor_legible(fila[2])
                for fila in conexion.execute(f'PRAGMA table_info("{tabla}")')}
    if not columnas:
        dif.anotar(etiqueta, "la tabla no existe")
        return
    faltan = [c for c in campos if c not in columnas]
    if faltan:
        dif.anotar(etiqueta, f"faltan los campos {faltan}")
        return
    for campo, ancho in (anchos or {}).items():
        declarado = columnas[campo]
        if declarado.upper().replace(" ", "") != f"VARCHAR({ancho})":
            dif.anotar(etiqueta, f"campo {campo}: se esperaba VARCHAR({ancho}), "
                                 f"está declarado {declarado}")
    presentes = {}
    for fila in conexion.execute("SELECT name, tbl_name FROM sqlite_master WHERE type='index'"):
        presentes[_valor_legible(fila[0])] = _valor_legible(fila[1])
    for indice, campo in indices:
        nombre_indice = f"{tabla}_{indice}"
        if presentes.get(nombre_indice) != tabla:
            dif.anotar(etiqueta, f"falta el índice {nombre_indice}")
            continue
        claves = [_valor_legible(f[2]) for f in
                  conexion.execute(f'PRAGMA index_info("{nombre_indice}")')]
        if claves[:1] != [campo]:
            dif.anotar(etiqueta, f"el índice {nombre_indice} ordena por {claves}, "
                                 f"se esperaba {campo}")
    lista = ", ".join(f'"{c}"' for c in campos)
    halladas = conexion.execute(f'SELECT rowid, {lista} FROM "{tabla}" ORDER BY rowid').fetchall()
    if len(halladas) != len(esperadas):
        dif.anotar(etiqueta, f"número de filas: se esperaban {len(esperadas)}, "
                             f"hay {len(halladas)}")
    for k in range(max(len(esperadas), len(halladas))):
        esperada = tuple(esperadas[k][c] for c in campos) if k < len(esperadas) else None
        hallada = tuple(_valor_legible(v) for v in halladas[k][1:]) if k < len(halladas) \
            else None
        if esperada != hallada:
            rowid = halladas[k][0] if k < len(halladas) else "-"
            dif.anotar(etiqueta, f"fila {k + 1} (rowid {rowid}) {campos}: "
                                 f"se esperaba {esperada}, hay {hallada}")


def verificar(ruta_txt, titulo, primera_palabra=False, temas=False, salida=sys.stdout):
    """Checks the set beside ruta_txt; returns the number of differences."""
    base = ruta_txt[:-4]
    with open(ruta_txt, "rb") as f:
        datos = f.read()
    dif = Diferencias()
    if not datos:
        dif.nota("el texto está vacío: el indexador debe negarse a indexarlo")
    escaneo = Escaneo(datos, primera_palabra)
    if escaneo.excesos:
        dif.nota("el texto pasa el límite de 32.767 " + ", ".join(escaneo.excesos))

    # Word index.
    in1_esperado, in2_esperado = escaneo.ficheros_indice()
    for ext, esperado in ((".in1", in1_esperado), (".in2", in2_esperado)):
        if not os.path.exists(base + ext):
            dif.anotar(ext, "el archivo no existe")
    if os.path.exists(base + ".in1"):
        with open(base + ".in1", "rb") as f:
            comparar_in1(in1_esperado, f.read(), dif, ".in1")
    if os.path.exists(base + ".in2"):
        with open(base + ".in2", "rb") as f:
            comparar_in2(in2_esperado, f.read(), in1_esperado, dif, ".in2")

    # Descriptor.
    titulo_bytes = codificar(titulo)
    if titulo_bytes is None:
        dif.nota("el título tiene caracteres que Windows-1252 no tiene: no se comprueba el .mvi")
    elif not os.path.exists(base + ".mvi"):
        dif.anotar(".mvi", "el archivo no existe")
    else:
        with open(base + ".mvi", "rb") as f:
            comparar_bytes(titulo_bytes + b"\r\nTrue\r\n", f.read(), dif, ".mvi")

    # Chapter store.
    if not os.path.exists(base + ".cap"):
        dif.anotar(".cap", "el archivo no existe")
    else:
        conexion = _abrir_sqlite(base + ".cap")
        try:
            comparar_tabla(conexion, "Libros", escaneo.libros,
                           ["IdLibro", "Titulo", "IdParrafo"], dif, ".cap",
                           {"Titulo": ANCHOS[("Libros", "Titulo")]}, [("IdLibro", "IdLibro")])
            comparar_tabla(conexion, "Capitulos", escaneo.capitulos,
                           ["IdLibro", "IdCapitulo", "Titulo", "IdParrafo"], dif, ".cap",
                           {"Titulo": ANCHOS[("Capitulos", "Titulo")]},
                           [("IdLibro", "IdLibro"), ("IdCapitulo", "IdCapitulo")])
            comparar_tabla(conexion, "Parrafos", escaneo.parrafos,
                           ["IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"], dif,
                           ".cap", {"Titulo": ANCHOS[("Parrafos", "Titulo")]},
                           [("IdParrafo", "IdParrafo"), ("IdCapitulo", "IdCapitulo"),
                            ("Posicion", "Posicion")])
        finally:
            conexion.close()

    # Topic file: offered only when the scan counted a topic paragraph.
    ofrecido = escaneo.parrafos_tematicos > 0
    if ofrecido != (escaneo.parrafos_tematicos_fichero > 0):
        dif.nota("un título de 78 o 79 bytes hace dudoso si se ofrece el fichero temático; "
                 "se acepta cualquiera de las dos respuestas")
        ofrecido = os.path.exists(base + ".mdb")
    esperar_mdb = temas and ofrecido
    if os.path.exists(base + ".mdb") and not esperar_mdb:
        dif.anotar(".mdb", "el fichero temático existe y no se esperaba "
                           f"(--temas={'sí' if temas else 'no'}, "
                           f"párrafos temáticos={escaneo.parrafos_tematicos})")
    elif esperar_mdb and not os.path.exists(base + ".mdb"):
        dif.anotar(".mdb", f"el fichero temático no existe (párrafos temáticos="
                           f"{escaneo.parrafos_tematicos})")
    elif esperar_mdb:
        temas_f, subtemas_f, referencias_f = tablas_tematicas(filas_tematicas(datos))
        conexion = _abrir_sqlite(base + ".mdb")
        try:
            comparar_tabla(conexion, "Temas", temas_f, ["IdTema", "Tema"], dif, ".mdb",
                           {"Tema": ANCHOS[("Temas", "Tema")]}, [("IndiceTemas", "Tema")])
            comparar_tabla(conexion, "Subtemas", subtemas_f,
                           ["IdTema", "SubTema", "IdReferencia"], dif, ".mdb",
                           {"SubTema": ANCHOS[("Subtemas", "SubTema")]},
                           [("IndiceSubtemas", "IdTema")])
            comparar_tabla(conexion, "Referencias", referencias_f,
                           ["IdReferencia", "Comienzo", "Final"], dif, ".mdb", None,
                           [("IndiceReferencias", "IdReferencia")])
        finally:
            conexion.close()

    # Left-overs of the run.
    if os.path.exists(base + "temp.mdb"):
        dif.anotar("temp.mdb", "la base de datos de la tabla de palabras no se borró")

    print(f"{ruta_txt}: {escaneo.num_parrafo} párrafos, {escaneo.num_libro} libros, "
          f"{len(escaneo.capitulos)} capítulos, {len(escaneo.apariciones)} palabras, "
          f"{escaneo.parrafos_tematicos} párrafos temáticos", file=salida)
    dif.informe(salida)
    if dif.total() == 0:
        print("Todo coincide.", file=salida)
    return dif.total()


def main(argv=None):
    analizador = argparse.ArgumentParser(
        description="Comprueba los archivos que el indexador escribió junto a un texto.")
    analizador.add_argument("--primera-palabra", action="store_true",
                            help="el texto se indexó con títulos de párrafo de una palabra")
    analizador.add_argument("--temas", action="store_true",
                            help="el texto se indexó pidiendo el fichero temático")
    analizador.add_argument("--titulo", required=True, help="nombre dado al texto")
    analizador.add_argument("texto", help="RUTA.txt del texto indexado")
    args = analizador.parse_args(argv)
    if not args.texto.lower().endswith(".txt") or not os.path.isfile(args.texto):
        print(f"No existe el texto {args.texto} (debe terminar en .txt)", file=sys.stderr)
        return 2
    diferencias = verificar(args.texto, args.titulo, args.primera_palabra, args.temas)
    return 1 if diferencias else 0


if __name__ == "__main__":
    sys.exit(main())
