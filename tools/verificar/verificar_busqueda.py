#!/usr/bin/env python3
"""Independent check of the word search of an indexed text.

    verificar_busqueda.py [--buscar RUTA/morva-buscar] [--consultas N] [--semilla S] RUTA.mvi

Reads the dictionary RUTA.in1 and the postings file RUTA.in2 (formats described in
verificar_indice.py) and answers, with a lookup written here again from the rules of the
word window, a few hundred listings (`--lista`) and word queries joined by "Y" and "O",
drawn from the dictionary itself: whole words, prefixes, accent-free forms of accented
words, words typed with capitals, words longer than 16 characters, words that are not
there, surrounding blanks. Each answer is compared with the one of morva-buscar.

The typed text is lowered as the indexer lowers words (every stored word is lower case)
and folded (accents taken away). The listing: the first eleven records, in file order,
whose folded word begins with the folded typed text, each with the number of hits its
choice gives (its count less paragraph 0); found here by a plain walk over every record.
The choice:
  - the word itself when a record holds it exactly ("esta" is not "está");
  - otherwise every record whose folded word equals the folded text ("corazon" searches
    "corazón"), their paragraphs united;
  - otherwise the first listed record that begins with the typed text exactly, else the
    first listed (nothing listed: the word is refused).
Paragraph 0 (words before the first marker) is left out of every hit list; "O" is the
ascending union of the two lists.

Phrases: a term between double quotes finds the paragraphs whose words (as the indexer
cuts them) hold the phrase's words one after another; each word of the phrase is taken
by the first two rules of the choice. Checked here by a plain scan of the source text
split at its markers, on phrases cut from the text itself.

Exit status 0 when every answer matches, 1 on any difference, 2 when the check cannot run.
"""

import argparse
import bisect
import os
import random
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from verificar_indice import (CARACTERES_PALABRA, MINUSCULA, codificar, decodificar,  # noqa: E402
                              quitar_acentos)

TAMANO_REGISTRO = 22


class Indice:
    def __init__(self, base):
        with open(base + ".in1", "rb") as f:
            self.in1 = f.read()
        with open(base + ".in2", "rb") as f:
            self.in2 = f.read()
        if len(self.in1) % TAMANO_REGISTRO:
            raise ValueError(f"{base}.in1 mide {len(self.in1)} bytes, no un múltiplo de 22")
        self.n = len(self.in1) // TAMANO_REGISTRO
        self.registros = []
        for r in range(self.n):
            reg = self.in1[r * 22:(r + 1) * 22]
            contador, puntero = struct.unpack("<hi", reg[16:])
            if contador < 0 or puntero < 0 or puntero + 4 * contador > len(self.in2):
                raise ValueError(f"registro {r + 1} fuera del archivo de apariciones")
            self.registros.append((reg[:16], contador, puntero))
        self.plegadas = [quitar_acentos(p) for p, _, _ in self.registros]
        # The folded words without their blanks, ascending (the dictionary order).
        self.recortadas = [p.rstrip(b" ") for p in self.plegadas]
        self.base = base
        self._parrafos = None

    def palabra(self, r):
        return self.registros[r - 1][0]

    def plegada(self, r):
        return self.plegadas[r - 1]

    def listar(self, texto):
        t = texto.strip(b" ").translate(MINUSCULA)
        q = quitar_acentos(t)
        if not q or len(q) > 16:
            return []
        lista = []
        r = bisect.bisect_left(self.recortadas, q) + 1
        while r <= self.n and len(lista) < 11 and self.plegada(r)[:len(q)] == q:
            lista.append(r)
            r += 1
        return lista

    def exactas(self, texto):
        """Records a whole word stands for: itself, else the words that fold to it."""
        t = texto.strip(b" ").translate(MINUSCULA)
        if not t or len(t) > 16:
            return []
        q = quitar_acentos(t)
        iguales = list(range(bisect.bisect_left(self.recortadas, q) + 1,
                             bisect.bisect_right(self.recortadas, q) + 1))
        mismas = [r for r in iguales if self.palabra(r).rstrip(b" ") == t]
        return mismas or iguales

    def elegir(self, texto):
        """Records chosen for a typed text (empty when the window would refuse it)."""
        formas = self.exactas(texto)
        if formas:
            return formas
        lista = self.listar(texto)
        if not lista:
            return []
        t = texto.strip(b" ").translate(MINUSCULA)
        empiezan = [r for r in lista if self.palabra(r)[:len(t)] == t]
        return [(empiezan or lista)[0]]

    def parrafos_del_texto(self):
        """The words of each paragraph of the source text (a marker starts one), as the
        indexer cuts them; entry 0 holds the words before the first marker."""
        if self._parrafos is None:
            with open(self.base + ".txt", "rb") as f:
                datos = f.read()
            self._parrafos = [[]]
            actual = bytearray()
            for i, b in enumerate(datos):
                c = MINUSCULA[b]
                if c in CARACTERES_PALABRA:
                    actual.append(c)
                    continue
                if b == 0x23:  # "#": drops the word it ends; a marker starts a paragraph
                    actual.clear()
                    if datos[i + 1:i + 2] in (b"L", b"C", b"T", b"P"):
                        self._parrafos.append([])
                    continue
                if actual:
                    self._parrafos[-1].append(bytes(actual[:16]))
                    actual.clear()
        return self._parrafos

    def frase(self, termino):
        """Paragraphs holding a quoted phrase, by a plain scan; None when a word of the
        phrase is in the text in no form."""
        texto = codificar(termino.strip(" ").strip('"'))
        palabras = [p for p in
                    bytes(c if c in CARACTERES_PALABRA else 0x20
                          for c in texto.translate(MINUSCULA)).split(b" ") if p]
        if not palabras:
            return None
        formas = []
        for p in palabras:
            registros = self.exactas(p[:16] if len(p) > 16 else p)
            if not registros:
                return None
            formas.append({self.palabra(r).rstrip(b" ") for r in registros})
        n = len(formas)
        hallados = []
        for numero, lista in enumerate(self.parrafos_del_texto()):
            if numero == 0:
                continue
            if any(all(lista[i + k] in formas[k] for k in range(n))
                   for i in range(len(lista) - n + 1)):
                hallados.append(numero)
        return hallados

    def apariciones(self, r):
        _, contador, puntero = self.registros[r - 1]
        return list(struct.unpack_from("<%di" % contador, self.in2, puntero))

    def aciertos(self, r):
        """Hits a word's choice gives: its paragraphs but paragraph 0."""
        return len([p for p in self.apariciones(r) if p != 0])


def interseccion(aciertos, nuevas):
    """The "Y" merge as the window does it: walk the new postings against the old list."""
    resultado = []
    c = 0
    for p in nuevas:
        while c < len(aciertos) and aciertos[c] < p:
            c += 1
        if c >= len(aciertos):
            break
        if aciertos[c] == p:
            resultado.append(p)
            c += 1
    return resultado


def union(aciertos, nuevas):
    resultado = []
    i = j = 0
    while i < len(aciertos) and j < len(nuevas):
        if aciertos[i] < nuevas[j]:
            resultado.append(aciertos[i])
            i += 1
        elif nuevas[j] < aciertos[i]:
            resultado.append(nuevas[j])
            j += 1
        else:
            resultado.append(aciertos[i])
            i += 1
            j += 1
    return resultado + aciertos[i:] + nuevas[j:]


def buscar(indice, terminos):
    """(hits, None) or (None, refused word) for [w1, op, w2, ...]."""
    aciertos = None
    operador = None
    for k, termino in enumerate(terminos):
        if k % 2:
            operador = termino
            continue
        if termino.startswith('"'):
            nuevas = indice.frase(termino)
            if nuevas is None:
                return None, termino
        else:
            formas = indice.elegir(codificar(termino))
            if not formas:
                return None, termino
            nuevas = []
            for r in formas:
                nuevas = union(nuevas, [p for p in indice.apariciones(r) if p != 0])
        if aciertos is None:
            aciertos = nuevas
        elif operador == "Y":
            aciertos = interseccion(aciertos, nuevas)
        else:
            aciertos = union(aciertos, nuevas)
    return aciertos, None


# --- Queries drawn from the dictionary ------------------------------------------------


def _texto(campo):
    return decodificar(campo.rstrip(b" "))


def _tal_cual(indice, forma):
    """True when the text holds the typed word as it is typed."""
    t = forma.strip(b" ").translate(MINUSCULA)
    return any(indice.palabra(r).rstrip(b" ") == t for r in indice.exactas(forma))


def consultas_frases(indice, cuantas, azar):
    """Phrases cut from the text: two to four words that follow one another in a paragraph,
    some without their accents, some combined with a word or another phrase; and phrases
    whose words are in the text but never in that order."""
    parrafos = [p for p in indice.parrafos_del_texto()[1:] if len(p) >= 2]
    if not parrafos:
        return []
    consultas = []
    for _ in range(max(4, cuantas // 10)):
        lista = azar.choice(parrafos)
        k = azar.randint(2, min(4, len(lista)))
        i = azar.randint(0, len(lista) - k)
        palabras = [decodificar(p) for p in lista[i:i + k]]
        if azar.random() < 0.2:
            palabras = [decodificar(quitar_acentos(codificar(p))) for p in palabras]
        if azar.random() < 0.15:
            palabras.reverse()
        frase = '"' + " ".join(palabras) + '"'
        forma = azar.random()
        if forma < 0.15:
            consultas.append([frase, "Y", decodificar(azar.choice(lista))])
        elif forma < 0.25:
            consultas.append([frase, "O", '"' + " ".join(palabras[:2]) + '"'])
        else:
            consultas.append([frase])
    return consultas


def consultas_lista(indice, cuantas, azar):
    palabras = [_texto(p) for p, _, _ in indice.registros]
    consultas = []
    if not palabras:
        return ["a", "zzz"]
    muestra = azar.sample(palabras, min(len(palabras), cuantas // 4))
    acentuadas = [p for p in palabras if codificar(p) != quitar_acentos(codificar(p))]
    largas = [p for p in palabras if len(p) == 16]
    for p in muestra:
        consultas.append(p)
        consultas.append(p[:azar.randint(1, len(p))])
        consultas.append(p.upper() if azar.random() < 0.5 else p[:1].upper() + p[1:])
    for p in azar.sample(acentuadas, min(len(acentuadas), cuantas // 6)):
        consultas.append(p)
        consultas.append(decodificar(quitar_acentos(codificar(p))))
        consultas.append(decodificar(quitar_acentos(codificar(p)))[:max(1, len(p) - 1)])
    # Accent-free forms of accented words that the text does not hold as typed: the choice
    # then searches every word that folds to them.
    sin_exacta = []
    for p in azar.sample(acentuadas, len(acentuadas)):
        plegada = decodificar(quitar_acentos(codificar(p)))
        if plegada not in sin_exacta and not _tal_cual(indice, codificar(plegada)):
            sin_exacta.append(plegada)
        if len(sin_exacta) >= 20:
            break
    consultas += sin_exacta
    # Words with their accents moved about: the scan window then often holds no word that
    # begins with the typed text exactly.
    variantes = {}
    for grupo in ("aáàâäå", "eéèêë", "iíìîï", "oóòôö", "uúùûü", "nñ"):
        for letra in grupo:
            variantes[letra] = grupo
    for p in azar.sample(palabras, min(len(palabras), cuantas // 4)):
        cambiada = "".join(azar.choice(variantes[c]) if c in variantes and azar.random() < 0.5
                           else c for c in p)
        consultas.append(cambiada[:azar.randint(1, len(cambiada))])
    for p in azar.sample(largas, min(len(largas), 5)):
        consultas.append(p)
        consultas.append(p + "s")
        consultas.append(p + "mente")
    consultas += ["a", "á", "e", "de", "co", "con", "*", "_", "1", "0", "zzzzzz", "qxwk",
                  "ñ", "ü", "ç", "  de  ", "anteriormentexyzw", "abcdefghijklmnopq",
                  "\u00e1rbol", "camion", "nino", "Z", "{", "~", "de la", "\u0109a"]
    return consultas


def consultas_busqueda(indice, cuantas, azar):
    palabras = [_texto(p) for p, _, _ in indice.registros]
    if not palabras:
        return [["a"]]
    frecuentes = [_texto(p) for p, c, _ in
                  sorted(indice.registros, key=lambda reg: -reg[1])[:12]]
    consultas = []
    for _ in range(cuantas):
        k = azar.choice([1, 2, 2, 3, 4])
        terminos = []
        for i in range(k):
            if i:
                terminos.append(azar.choice(["Y", "O"]))
            origen = frecuentes if azar.random() < 0.35 else palabras
            p = azar.choice(origen)
            forma = azar.random()
            if forma < 0.15:
                p = p[:max(1, len(p) // 2)]  # a prefix: chosen as the window would
            elif forma < 0.22:
                p = decodificar(quitar_acentos(codificar(p)))
            elif forma < 0.25:
                p = p.upper()
            terminos.append(p)
        consultas.append(terminos)
    w = frecuentes[0] if frecuentes else palabras[0]
    consultas += [[w, "Y", w], [w, "O", w], ["zzzzzz"], [w, "Y", "qxwk"]]
    if len(frecuentes) > 1:
        consultas += [[frecuentes[0], "O", frecuentes[1]], [frecuentes[0], "Y", frecuentes[1]]]
    return consultas


# --- Comparison with morva-buscar -------------------------------------------------------


def ejecutar(programa, argumentos):
    proceso = subprocess.run([programa] + argumentos, capture_output=True)
    salida = proceso.stdout.decode("utf-8", errors="replace")
    return proceso.returncode, salida.splitlines(), proceso.stderr.decode("utf-8", "replace")


def verificar(ruta_mvi, programa, cuantas=300, semilla=1909, salida=sys.stdout):
    base = ruta_mvi[:-4]
    indice = Indice(base)
    azar = random.Random(semilla)
    diferencias = []

    def anotar(texto):
        diferencias.append(texto)
        if len(diferencias) <= 15:
            print("DIFERENCIA " + texto, file=salida)

    if len(indice.parrafos_del_texto()) == 1:
        # A text without a single marker has no paragraph to show or to search: every
        # reader of the set refuses it, and says so of its chapter store.
        palabra = _texto(indice.palabra(1)) if indice.n else "a"
        for argumentos in (["--lista", ruta_mvi, palabra[:1]], [ruta_mvi, palabra]):
            codigo, lineas, error = ejecutar(programa, argumentos)
            if codigo != 2 or lineas or "ningún párrafo" not in error:
                anotar(f"{' '.join(argumentos)}: un texto sin párrafos debe rechazarse (salida 2, "
                       f"«ningún párrafo»), hay (salida {codigo}) {lineas[:5]} {error.strip()}")
        print(f"{ruta_mvi}: sin párrafos; rechazo comprobado; {len(diferencias)} diferencias",
              file=salida)
        return len(diferencias)

    listas = consultas_lista(indice, cuantas, azar)
    for texto in listas:
        if codificar(texto) is None:
            continue
        registros = indice.listar(codificar(texto))
        esperado = [f"{_texto(indice.palabra(r))}\t{indice.aciertos(r)}" for r in registros]
        codigo, lineas, error = ejecutar(programa, ["--lista", ruta_mvi, texto])
        codigo_esperado = 0 if esperado else 1
        if codigo != codigo_esperado or lineas != esperado:
            anotar(f"--lista «{texto}»: se esperaba (salida {codigo_esperado}) {esperado}, "
                   f"hay (salida {codigo}) {lineas} {error.strip()}")

    busquedas = consultas_busqueda(indice, cuantas, azar) + consultas_frases(indice, cuantas, azar)
    # Words met before the first marker: their paragraph 0 must not reach the hit list.
    antes = [r for r in range(1, indice.n + 1) if indice.apariciones(r)[:1] == [0]]
    for r in azar.sample(antes, min(len(antes), 10)):
        palabra = _texto(indice.palabra(r))
        busquedas += [[palabra], [palabra, "O", _texto(indice.palabra(indice.n))],
                      [palabra, "Y", palabra]]
    for texto in listas:
        forma = codificar(texto)
        if forma is not None and indice.n:
            if indice.listar(forma) and not _tal_cual(indice, forma):
                busquedas += [[texto], [texto, "O", _texto(indice.palabra(1))]]
    for terminos in busquedas:
        if any(codificar(t) is None for t in terminos):
            continue
        aciertos, rechazada = buscar(indice, terminos)
        codigo, lineas, error = ejecutar(programa, [ruta_mvi] + terminos)
        consulta = " ".join(terminos)
        if rechazada is not None:
            if codigo != 1 or lineas:
                anotar(f"«{consulta}»: «{rechazada}» no debe elegirse (salida 1, nada en la "
                       f"salida estándar), hay (salida {codigo}) {lineas[:5]}")
            continue
        esperado = [str(len(aciertos))] + [str(p) for p in aciertos]
        if codigo != 0 or lineas != esperado:
            anotar(f"«{consulta}»: se esperaban {len(aciertos)} párrafos "
                   f"{esperado[1:13]}, hay (salida {codigo}) {lineas[:13]} {error.strip()}")

    # Ten words are accepted, eleven are one too many.
    if indice.n:
        diez = []
        for i in range(10):
            diez += (["O"] if i else []) + [_texto(indice.palabra(1 + i % indice.n))]
        aciertos, _ = buscar(indice, diez)
        codigo, lineas, _ = ejecutar(programa, [ruta_mvi] + diez)
        if codigo != 0 or lineas[:1] != [str(len(aciertos))]:
            anotar(f"diez palabras: se esperaban {len(aciertos)} párrafos, hay (salida {codigo}) "
                   f"{lineas[:3]}")
        once = []
        for i in range(11):
            once += (["O"] if i else []) + [_texto(indice.palabra(1))]
        codigo, _, _ = ejecutar(programa, [ruta_mvi] + once)
        if codigo == 0:
            anotar("once palabras: se esperaba un rechazo, la búsqueda se hizo")

    print(f"{ruta_mvi}: {indice.n} palabras en el diccionario; {len(listas)} listas y "
          f"{len(busquedas)} búsquedas comparadas; {len(diferencias)} diferencias", file=salida)
    return len(diferencias)


def main(argv=None):
    analizador = argparse.ArgumentParser(
        description="Compara las respuestas de morva-buscar con una búsqueda independiente.")
    analizador.add_argument("--buscar", default="morva-buscar", help="programa morva-buscar")
    analizador.add_argument("--consultas", type=int, default=300,
                            help="número aproximado de listas y de búsquedas")
    analizador.add_argument("--semilla", type=int, default=1909)
    analizador.add_argument("descriptor", help="RUTA.mvi del texto indexado")
    args = analizador.parse_args(argv)
    try:
        diferencias = verificar(args.descriptor, args.buscar, args.consultas, args.semilla)
    except (OSError, ValueError) as fallo:
        print(f"No se puede comprobar {args.descriptor}: {fallo}", file=sys.stderr)
        return 2
    return 1 if diferencias else 0


if __name__ == "__main__":
    sys.exit(main())
