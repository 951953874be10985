#!/usr/bin/env python3
"""The independent readings of tools/verificar/ on the worked examples of the markup, word,
index, topic and lookup rules, so that a checker that drifted from the rules cannot pass
the indexer's output by sharing its fault."""

import os
import struct
import sys
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(RAIZ, "tools", "verificar"))

from verificar_busqueda import Indice, buscar, interseccion, union  # noqa: E402
from verificar_indice import (Escaneo, clave_diccionario, filas_tematicas,  # noqa: E402
                              tablas_tematicas)


def cp(texto):
    return texto.encode("cp1252")


def lineas(*partes):
    return cp("".join(p + "\r\n" for p in partes))


def palabras_de(texto):
    """Words recorded for a text, each with its paragraph list."""
    return {p.decode("cp1252"): lista for p, lista in Escaneo(cp(texto)).apariciones.items()}


class Palabras(unittest.TestCase):
    def test_casos(self):
        casos = [
            ("Dios, Ñandú y ÜBER.", ["dios", "ñandú", "y", "über"]),
            ("l'amour co-operar año2000 ", ["l", "amour", "co", "operar", "año2000"]),
            ("constitucionalmente ", ["constitucionalme"]),
            ("São ", ["s", "o"]),
            ("abc#def ", ["def"]),
            ("dieciséisletrasx ", ["dieciséisletrasx"]),
            ("** __ ÝES ŒUVRE ", ["**", "__", "es", "uvre"]),
            ("uno dos", ["uno"]),  # the last word, without a separator after it, is lost
            ("fin#", []),
        ]
        for texto, esperadas in casos:
            with self.subTest(texto=texto):
                self.assertEqual(sorted(palabras_de(texto)), sorted(esperadas))

    def test_parrafos(self):
        palabras = palabras_de("antes dios\r\n#P 1\r\ndios dios dios\r\n#P 2\r\nx\r\n"
                               "#P 3\r\ndios\r\nabc#Pdef\r\n")
        self.assertEqual(palabras["antes"], [0])
        self.assertEqual(palabras["dios"], [0, 1, 3])
        self.assertEqual(palabras["p"], [1, 2, 3])
        self.assertNotIn("abc", palabras)
        self.assertEqual(palabras["pdef"], [4])  # "#P" inside a line starts paragraph 4

    def test_clave_y_orden(self):
        self.assertEqual(clave_diccionario(cp("camion"))[0], clave_diccionario(cp("camión"))[0])
        self.assertEqual(clave_diccionario(cp("nino"))[0], clave_diccionario(cp("niño"))[0])
        self.assertLess(clave_diccionario(cp("zorro")), clave_diccionario(cp("ç")))
        orden = ["a", "á", "ab", "anillo", "año", "anual"]
        self.assertEqual(sorted(orden[::-1], key=lambda p: clave_diccionario(cp(p))), orden)


class FicherosIndice(unittest.TestCase):
    def test_registro_de_dios(self):
        in1, in2 = Escaneo(lineas("#P 1", "dios", "#P 2", "dios")).ficheros_indice()
        registros = [in1[i:i + 22] for i in range(0, len(in1), 22)]
        self.assertEqual([r[:16].rstrip() for r in registros], [b"1", b"2", b"dios", b"p"])
        self.assertEqual(registros[2], b"dios" + b" " * 12 + b"\x02\x00" + b"\x08\x00\x00\x00")
        self.assertEqual(struct.unpack("<6i", in2), (1, 2, 1, 2, 1, 2))

    def test_punteros(self):
        # b in 2 paragraphs, c in 1, d in 4: offsets 0, 8 and 12, 28 bytes of postings.
        texto = "b c d\r\n#P\r\nb d\r\n#P\r\nd\r\n#P\r\nd\r\n"
        escaneo = Escaneo(cp(texto))
        in1, in2 = escaneo.ficheros_indice()
        campos = [struct.unpack("<16shi", in1[i:i + 22]) for i in range(0, len(in1), 22)]
        self.assertEqual([(p.rstrip(), c, o) for p, c, o in campos][:3],
                         [(b"b", 2, 0), (b"c", 1, 8), (b"d", 4, 12)])
        self.assertEqual(struct.unpack("<7i", in2[:28]), (0, 1, 0, 0, 1, 2, 3))

    def test_palabra_de_16_caracteres_sin_blanco(self):
        in1, _ = Escaneo(cp("abcdefghijklmnop ")).ficheros_indice()
        self.assertEqual(in1[:16], b"abcdefghijklmnop")

    def test_sin_palabras(self):
        self.assertEqual(Escaneo(cp("-- ; ,\r\n")).ficheros_indice(), (b"", b""))


class Marcas(unittest.TestCase):
    def test_ejemplo(self):
        escaneo = Escaneo(lineas("#L Primero", "#C Uno", "#P 1", "#T Nota", "#P 2", "#C Dos",
                                 "#P 3", "#L Segundo", "#P 4"))
        self.assertEqual([tuple(f.values()) for f in escaneo.libros],
                         [(1, "Primero", 1), (2, "Segundo", 8)])
        self.assertEqual([(f["IdLibro"], f["IdCapitulo"], f["Titulo"], f["IdParrafo"])
                          for f in escaneo.capitulos],
                         [(1, 1, "Uno", 2), (1, 2, "Nota", 4), (1, 3, "Dos", 6)])
        self.assertEqual([(f["IdLibro"], f["IdCapitulo"], f["Titulo"])
                          for f in escaneo.parrafos],
                         [(1, 0, "#L"), (1, 1, "#C"), (1, 1, "1"), (1, 2, "#C"), (1, 1, "2"),
                          (1, 3, "#C"), (1, 3, "3"), (2, 0, "#L"), (2, 3, "4")])
        self.assertEqual(escaneo.parrafos[1]["Posicion"], 12)

    def test_titulos(self):
        cien = "x" * 100
        casos = [
            # (text, option "first word", expected "Titulo" of the last "Parrafos" row)
            ("#P\r\n", False, "*"),
            ("#P   \r\n", False, "*"),
            ("#P 12. En el principio\r\n", True, "12."),
            ("#P 12. En el principio\r\n", False, "12. En el principio"),
            ("#P" + cien + "\r\n", False, "x" * 47 + "..."),
            ("#P uno", False, "uno"),  # no line end: blanks past the end are trimmed
            ("texto #P dentro\r\n", False, "dentro"),
        ]
        for texto, primera, esperado in casos:
            with self.subTest(texto=texto, primera=primera):
                escaneo = Escaneo(cp(texto), primera)
                self.assertEqual(escaneo.parrafos[-1]["Titulo"], esperado)
        libros = Escaneo(cp("#L" + cien + "\r\n#LGénesis\r\n#L Génesis\r\n" + "#L " + cien))
        self.assertEqual([f["Titulo"] for f in libros.libros],
                         ["x" * 77 + "...", "Génesis", "Génesis", "x" * 77])
        self.assertEqual(len(Escaneo(cp("# P #p #x\r\n")).parrafos), 0)

    def test_parrafos_tematicos(self):
        casos = [(lineas("#P 1", "\\FE: ACTO\\ESPERANZA\\CARIDAD"), 1),
                 (lineas("#P 1", "", "\\FE"), 0),
                 (b"#P\r\n\\FE\r\n", 1),
                 (b"#P 1\r\\FE\r\n", 0)]  # the next-line character is past the line feed
        for texto, esperados in casos:
            with self.subTest(texto=texto):
                self.assertEqual(Escaneo(texto).parrafos_tematicos, esperados)


class Temas(unittest.TestCase):
    def tablas(self, texto):
        temas, subtemas, referencias = tablas_tematicas(filas_tematicas(texto))
        return ([tuple(f.values()) for f in temas], [tuple(f.values()) for f in subtemas],
                [tuple(f.values()) for f in referencias])

    def test_fe_y_esperanza(self):
        texto = lineas("#L Libro", "#C Uno", "#P 1", "#P 2", "#P 3", "\\FE: ACTO\\ESPERANZA",
                       "#P 4", "#P 5", "#P 6", "#P 7", "\\FE: ACTO")
        temas, subtemas, referencias = self.tablas(texto)
        self.assertEqual(temas, [(1, "ESPERANZA"), (2, "FE")])
        self.assertEqual(subtemas, [(1, "_General", 1), (2, "ACTO", 2)])
        self.assertEqual(referencias, [(1, 5, 0), (2, 5, 0), (2, 9, 0)])

    def test_grupos_que_vuelven(self):
        texto = lineas("#P", "\\FE: ACTO", "#P", "\\fe:virtud", "#P", "\\Fe : Acto")
        _, subtemas, referencias = self.tablas(texto)
        self.assertEqual(subtemas, [(1, "ACTO", 1), (1, "VIRTUD", 2), (1, "ACTO", 3)])
        self.assertEqual(referencias, [(1, 1, 0), (2, 2, 0), (3, 3, 0)])

    def test_entradas(self):
        filas = filas_tematicas(lineas("#P", "\\CARIDAD:\\FE\\\\ESPERANZA", "#P", "", "  ",
                                       "\\ORACIÓN: ñandú", "#P", "#P", "\\X"))
        self.assertEqual(filas, [("CARIDAD", " ", "1"), ("FE", " ", "1"),
                                 ("ORACIÓN", "ÑANDÚ", "2"), ("X", " ", "4")])


class Busqueda(unittest.TestCase):
    def setUp(self):
        self.carpeta = tempfile.TemporaryDirectory()
        texto = ("antes\r\n#P\r\ncanción canciones cancionero\r\n#P\r\ncanciones "
                 "constitucionalmente\r\n#P\r\ncamión\r\n")
        in1, in2 = Escaneo(cp(texto)).ficheros_indice()
        base = os.path.join(self.carpeta.name, "t")
        for ext, datos in ((".in1", in1), (".in2", in2)):
            with open(base + ext, "wb") as f:
                f.write(datos)
        self.indice = Indice(base)

    def tearDown(self):
        self.carpeta.cleanup()

    def listadas(self, texto):
        lista = self.indice.listar(cp(texto))
        return [self.indice.palabra(r).rstrip().decode("cp1252") for r in lista]

    def elegidas(self, texto):
        return [self.indice.palabra(r).rstrip().decode("cp1252")
                for r in self.indice.elegir(cp(texto))]

    def test_lista_y_eleccion(self):
        # Accents and capitals are ignored in the listing.
        for escrito in ("cancion", "canción", "Cancion"):
            self.assertEqual(self.listadas(escrito), ["canción", "cancionero", "canciones"])
        self.assertEqual(self.listadas("CAMIÓN"), ["camión"])
        self.assertEqual(self.listadas("camion"), ["camión"])
        self.assertEqual(self.listadas("constitucionalmente"), [])
        self.assertEqual(self.listadas("  camión "), ["camión"])
        # The word itself; else the words that fold to it; else the first listed word that
        # begins with the text.
        self.assertEqual(self.elegidas("cancion"), ["canción"])
        self.assertEqual(self.elegidas("canciones"), ["canciones"])
        self.assertEqual(self.elegidas("camion"), ["camión"])
        self.assertEqual(self.elegidas("cancione"), ["cancionero"])
        self.assertEqual(self.elegidas("zzz"), [])

    def test_cuenta_sin_parrafo_cero(self):
        # "antes" stands only before the first marker: no hit to count.
        r = self.indice.elegir(cp("antes"))[0]
        self.assertEqual(self.indice.registros[r - 1][1], 1)
        self.assertEqual(self.indice.aciertos(r), 0)
        self.assertEqual(self.indice.aciertos(self.indice.elegir(cp("canciones"))[0]), 2)

    def test_eleccion_de_todas_las_formas(self):
        # "ña..." and "na..." fold alike; "nae" is in the text in two forms but not as typed.
        palabras = " ".join("ña" + chr(ord("a") + i) for i in range(20)) + " náe"
        in1, in2 = Escaneo(cp("#P\r\n" + palabras + "\r\n")).ficheros_indice()
        base = os.path.join(self.carpeta.name, "n")
        for ext, datos in ((".in1", in1), (".in2", in2)):
            with open(base + ext, "wb") as f:
                f.write(datos)
        indice = Indice(base)
        self.assertEqual(len(indice.listar(cp("na"))), 11)
        formas = [indice.palabra(r).rstrip().decode("cp1252") for r in indice.elegir(cp("nae"))]
        self.assertEqual(sorted(formas), ["náe", "ñae"])

    def test_frases(self):
        texto = ("#P 1\r\nde tal manera, amó\r\n#P 2\r\nde tal\r\n#P 3\r\nmanera amó\r\n"
                 "#P 4\r\nmanera de tal\r\n")
        base = os.path.join(self.carpeta.name, "f")
        with open(base + ".txt", "wb") as f:
            f.write(cp(texto))
        in1, in2 = Escaneo(cp(texto)).ficheros_indice()
        for ext, datos in ((".in1", in1), (".in2", in2)):
            with open(base + ext, "wb") as f:
                f.write(datos)
        indice = Indice(base)
        self.assertEqual(indice.frase('"de tal manera"'), [1])
        self.assertEqual(indice.frase('"tal manera amo"'), [1])  # amo stands for amó
        self.assertEqual(indice.frase('"de tal"'), [1, 2, 4])
        self.assertEqual(indice.frase('"tal manera maner"'), None)
        self.assertEqual(buscar(indice, ['"de tal"', "Y", "manera"]), ([1, 4], None))

    def test_combinaciones(self):
        self.assertEqual(buscar(self.indice, ["canciones"]), ([1, 2], None))
        self.assertEqual(buscar(self.indice, ["canciones", "Y", "canciones"]), ([1, 2], None))
        self.assertEqual(buscar(self.indice, ["canción", "Y", "camión"]), ([], None))
        self.assertEqual(buscar(self.indice, ["canción", "O", "camión"]), ([1, 3], None))
        self.assertEqual(buscar(self.indice, ["antes", "O", "camión"]), ([3], None))
        self.assertEqual(buscar(self.indice, ["canción", "Y", "xyz"]), (None, "xyz"))
        self.assertEqual(interseccion([1, 4, 9], [2, 4, 9, 12]), [4, 9])
        self.assertEqual(union([1, 4, 9], [2, 4, 12]), [1, 2, 4, 9, 12])
        self.assertEqual(union([], [2]), [2])


if __name__ == "__main__":
    unittest.main()
