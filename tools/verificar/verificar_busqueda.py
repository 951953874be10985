#!/usr/bin/env python3
"""Independent check of the word search of an indexed text.

    verificar_busqueda.py [--buscar RUTA/morva-buscar] [--consultas N] [--semilla S] RUTA.mvi

Reads the dictionary RUTA.in1 and the postings file RUTA.in2 (formats described in
verificar_indice.py) and answers, with a lookup written here again from the rules of the
word window, a few hundred listings (`--lista`) and word queries joined by "Y" and "O",
drawn from the dictionary itself: whole words, prefixes, accent-free forms of accented
words, words typed with capitals, words longer than 16 characters, words that are not
there, surrounding blanks. Each answer is compared with the one of morva-buscar.

The lookup (LocalizarPalabra): the typed text is lowered as the indexer lowers words (every
stored word is lower case), then a binary search over record numbers compares the folded
text with the folded 16-byte field (blanks included), stopped when the two are equal
or when the bracket is narrower than five records; then the first record from five before
to five after the bracket whose field begins with the typed text exactly. The listing: up to
eleven records from the one found whose folded field begins with the folded typed text,
each with the number of hits its choice gives (its count less paragraph 0).

Choices of the search tool followed here (the window's own rules leave them open):
  - no record of the scan begins with the typed text exactly: the first listed word is the
    one chosen (nothing listed: the word is refused);
  - paragraph 0 (words before the first marker) is left out of every hit list;
  - "O" is the ascending union of the two lists (a merge, not a neighbour-exchange sort;
    the result is the same).

Exit status 0 when every answer matches, 1 on any difference, 2 when the check cannot run.
"""

import argparse
import os
import random
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from verificar_indice import MINUSCULA, codificar, decodificar, quitar_acentos  # noqa: E402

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

    def palabra(self, r):
        return self.registros[r - 1][0]

    def plegada(self, r):
        return self.plegadas[r - 1]

    # LocalizarPalabra: returns (record number, found exactly).
    def localizar(self, texto):
        s = texto.strip(b" ").translate(MINUSCULA)
        q = quitar_acentos(s)
        lo, hi = 0, self.n + 1
        while True:
            mid = (lo + hi) // 2
            campo = self.plegada(mid)
            if q < campo:
                hi = mid
            else:
                lo = mid
            if campo == q or hi < lo + 5:
                break
        for r in range(lo - 5, hi + 6):
            if 1 <= r <= self.n and self.palabra(r)[:len(s)] == s:
                return r, True
        return hi + 6, False

    def listar(self, texto):
        t = texto.strip(b" ").translate(MINUSCULA)
        if not t or self.n == 0:
            return [], None
        encontrada, exacta = self.localizar(t)
        q = quitar_acentos(t)
        lista = []
        for i in range(11):
            r = encontrada + i
            if r > self.n:
                break
            if self.plegada(r)[:len(q)] == q:
                lista.append(r)
                if r == self.n:
                    break
        return lista, (encontrada if exacta else None)

    def elegir(self, texto):
        """Record chosen for a typed text, or None when the window would refuse it."""
        lista, exacta = self.listar(texto)
        if not lista:
            return None
        return exacta if exacta is not None else lista[0]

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
        r = indice.elegir(codificar(termino))
        if r is None:
            return None, termino
        nuevas = [p for p in indice.apariciones(r) if p != 0]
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
    # Accent-free forms that no word of the scan window begins with exactly, while words
    # further on fold to them: the case where the chosen word is the first one listed.
    sin_exacta = []
    for p in azar.sample(acentuadas, len(acentuadas)):
        plegada = decodificar(quitar_acentos(codificar(p)))
        for forma in (plegada, plegada[:max(1, len(plegada) - 2)]):
            lista, exacta = indice.listar(codificar(forma))
            if lista and exacta is None and forma not in sin_exacta:
                sin_exacta.append(forma)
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

    listas = consultas_lista(indice, cuantas, azar)
    for texto in listas:
        if codificar(texto) is None:
            continue
        registros, _ = indice.listar(codificar(texto))
        esperado = [f"{_texto(indice.palabra(r))}\t{indice.aciertos(r)}" for r in registros]
        codigo, lineas, error = ejecutar(programa, ["--lista", ruta_mvi, texto])
        codigo_esperado = 0 if esperado else 1
        if codigo != codigo_esperado or lineas != esperado:
            anotar(f"--lista «{texto}»: se esperaba (salida {codigo_esperado}) {esperado}, "
                   f"hay (salida {codigo}) {lineas} {error.strip()}")

    busquedas = consultas_busqueda(indice, cuantas, azar)
    # Words met before the first marker: their paragraph 0 must not reach the hit list.
    antes = [r for r in range(1, indice.n + 1) if indice.apariciones(r)[:1] == [0]]
    for r in azar.sample(antes, min(len(antes), 10)):
        palabra = _texto(indice.palabra(r))
        busquedas += [[palabra], [palabra, "O", _texto(indice.palabra(indice.n))],
                      [palabra, "Y", palabra]]
    for texto in listas:
        forma = codificar(texto)
        if forma is not None and indice.n:
            lista, exacta = indice.listar(forma)
            if lista and exacta is None:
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
