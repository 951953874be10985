#!/usr/bin/env python3
"""Indexes texts with morva-indexar and checks every file it writes, and the answers of
morva-buscar, with the independent readings in tools/verificar/.

    verificar_textos.py --indexar EXE --buscar EXE --muestras CARPETA_TEXTOS
    verificar_textos.py --indexar EXE --buscar EXE --casos LISTA
    verificar_textos.py --indexar EXE --buscar EXE --biblia BIBLIA.txt

--muestras takes the sample texts with the titles and options that Textos/CMakeLists.txt
gives them; --casos takes a list of lines "file|title|options" (files beside the list);
--biblia takes the Spanish Bible imported once by the tests' fixture and exits with 77
(skipped) when it is not there (the SWORD module is not installed).

Every run works in a temporary folder, with its own copy of the indexer, of the shared
libraries it loads from its folder and of the four templates beside it, so that it shares no
staging database with other runs.
"""

import argparse
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

OMITIDA = 77
PLANTILLAS = ("MorvaPal.mdb", "MorvaCap.mdb", "MorvaTem1.mdb", "MorvaTem2.mdb")
RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(RAIZ, "tools", "verificar"))

import verificar_busqueda  # noqa: E402
import verificar_indice  # noqa: E402


def casos_muestras(carpeta):
    with open(os.path.join(carpeta, "CMakeLists.txt"), encoding="utf-8") as f:
        texto = f.read()
    casos = [(os.path.join(carpeta, fichero), titulo, shlex.split(opciones))
             for fichero, titulo, opciones in
             re.findall(r'"([^"|]+\.txt)\|([^"|]*)\|([^"|]*)"', texto)]
    if not casos:
        raise SystemExit(f"No hay textos de muestra en {carpeta}/CMakeLists.txt")
    return casos


def casos_lista(ruta):
    carpeta = os.path.dirname(os.path.abspath(ruta))
    casos = []
    with open(ruta, encoding="utf-8") as f:
        for linea in f:
            linea = linea.rstrip("\n")
            if not linea.strip() or linea.startswith("#"):
                continue
            fichero, titulo, opciones = linea.split("|")
            casos.append((os.path.join(carpeta, fichero), titulo, opciones.split()))
    return casos


def preparar_indexador(indexar, destino):
    carpeta = os.path.join(destino, "bin")
    os.makedirs(carpeta)
    copia = os.path.join(carpeta, os.path.basename(indexar))
    shutil.copy2(indexar, copia)
    for plantilla in PLANTILLAS:
        shutil.copy2(os.path.join(os.path.dirname(indexar), plantilla), carpeta)
    for biblioteca in glob.glob(os.path.join(os.path.dirname(indexar), "lib*.so.*")):
        shutil.copy2(biblioteca, carpeta)
    return copia


def comprobar(indexar, buscar, caso, carpeta, consultas):
    origen, titulo, opciones = caso
    os.makedirs(carpeta)
    texto = os.path.join(carpeta, os.path.basename(origen))
    if os.path.abspath(origen) != os.path.abspath(texto):
        shutil.copy2(origen, texto)
    print(f"\n=== {os.path.basename(origen)} «{titulo}» {' '.join(opciones)}", flush=True)
    proceso = subprocess.run([indexar] + opciones + ["--titulo", titulo, texto],
                             capture_output=True, text=True)
    if proceso.returncode != 0:
        print(f"FALLO: morva-indexar terminó con {proceso.returncode}: "
              f"{proceso.stderr.strip()}", flush=True)
        return 1
    fallos = verificar_indice.verificar(texto, titulo, "--primera-palabra" in opciones,
                                        "--temas" in opciones)
    fallos += verificar_busqueda.verificar(texto[:-4] + ".mvi", buscar, consultas)
    sys.stdout.flush()
    return fallos


def main():
    analizador = argparse.ArgumentParser()
    analizador.add_argument("--indexar", required=True)
    analizador.add_argument("--buscar", required=True)
    analizador.add_argument("--consultas", type=int, default=300)
    grupo = analizador.add_mutually_exclusive_group(required=True)
    grupo.add_argument("--muestras")
    grupo.add_argument("--casos")
    grupo.add_argument("--biblia", metavar="BIBLIA.txt",
                       help="the Bible imported by the test fixture (skipped when it is absent)")
    args = analizador.parse_args()

    with tempfile.TemporaryDirectory(prefix="verificar-") as destino:
        indexar = preparar_indexador(args.indexar, destino)
        if args.muestras:
            casos = casos_muestras(args.muestras)
        elif args.casos:
            casos = casos_lista(args.casos)
        else:
            if not os.path.exists(args.biblia):
                print(f"No está {args.biblia} (módulo no instalado): se omite la Biblia.")
                return OMITIDA
            casos = [(args.biblia, "Santa Biblia Reina-Valera 1909", ["--temas"])]
        fallidos = []
        for k, caso in enumerate(casos, 1):
            carpeta = os.path.join(destino, f"caso{k}")
            if comprobar(indexar, args.buscar, caso, carpeta, args.consultas):
                fallidos.append(f"{os.path.basename(caso[0])} «{caso[1]}»")
        print()
        if fallidos:
            print("Con diferencias: " + "; ".join(fallidos))
            return 1
        print(f"Los {len(casos)} textos coinciden.")
        return 0


if __name__ == "__main__":
    sys.exit(main())
