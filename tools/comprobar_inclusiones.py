#!/usr/bin/env python3
"""Checks that includes run only down the house: a source file may include a header of its own
folder, or of a folder whose library its own target links (directly or through another of
our libraries), as the CMakeLists say. Anything else is an include that runs back up, or
sideways into a library the file's target does not link, and is reported by file and line.

    comprobar_inclusiones.py RAIZ [--plantar ARCHIVO:RUTA]...

--plantar adds '#include "RUTA"' to ARCHIVO (in memory only), to show that the check fails.
Exit status 0 when every include is allowed, 1 otherwise (one line per fault).
"""
import argparse
import os
import re
import sys

# Folders with the programs' and libraries' own code; tests, benchmarks and fuzz targets
# link whatever they test and are left out.
FUERA = {"tests", "bench", "fuzz", "build", "tools", "Textos", "cmake", "scripts"}
ORDEN = re.compile(
    r"\b(add_library|add_executable|target_link_libraries|morva_programa|target_sources)"
    r"\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
FUENTE = re.compile(r"\.(cpp|hpp|h)$")


def leer_cmake(raiz):
    """Targets by name: their folder, their own files and the targets of ours they link."""
    objetivos = {}
    for carpeta, subcarpetas, archivos in os.walk(raiz):
        rel = os.path.relpath(carpeta, raiz)
        primera = rel.split(os.sep)[0]
        if rel != "." and (primera in FUERA or primera.startswith(("build", "."))):
            subcarpetas[:] = []
            continue
        if "CMakeLists.txt" not in archivos:
            continue
        texto = open(os.path.join(carpeta, "CMakeLists.txt"), encoding="utf-8").read()
        texto = re.sub(r"#[^\n]*", "", texto)
        for orden, args in ORDEN.findall(texto):
            palabras = args.split()
            if not palabras:
                continue
            nombre = palabras[0]
            if orden in ("add_library", "add_executable"):
                archivos_obj = {os.path.normpath(os.path.join("" if rel == "." else rel, p))
                                for p in palabras[1:] if FUENTE.search(p)}
                objetivos[nombre] = {"carpeta": "" if rel == "." else rel,
                                     "archivos": archivos_obj, "enlaza": set()}
            elif nombre in objetivos:
                if orden == "target_sources":
                    objetivos[nombre]["archivos"] |= {
                        os.path.normpath(os.path.join(rel, p)) for p in palabras[1:]
                        if FUENTE.search(p)}
                else:
                    objetivos[nombre]["enlaza"] |= {p for p in palabras[1:]
                                                    if p.startswith("morva")}
    return objetivos


def alcanzables(objetivos, nombre):
    vistos, pendientes = set(), [nombre]
    while pendientes:
        n = pendientes.pop()
        if n in vistos or n not in objetivos:
            continue
        vistos.add(n)
        pendientes.extend(objetivos[n]["enlaza"])
    return vistos


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raiz")
    parser.add_argument("--plantar", action="append", default=[])
    args = parser.parse_args()
    raiz = os.path.abspath(args.raiz)
    objetivos = leer_cmake(raiz)
    plantados = {}
    for p in args.plantar:
        archivo, ruta = p.split(":", 1)
        plantados.setdefault(os.path.normpath(archivo), []).append(ruta)

    # Folders each target may include from: its own and those of every target it reaches.
    permitidas = {n: {objetivos[m]["carpeta"] for m in alcanzables(objetivos, n)}
                  for n in objetivos}
    por_carpeta = {}
    for n, o in objetivos.items():
        por_carpeta.setdefault(o["carpeta"], []).append(n)

    faltas = []
    revisados = 0
    for carpeta in sorted(por_carpeta):
        base = os.path.join(raiz, carpeta)
        for archivo in sorted(os.listdir(base)):
            if not FUENTE.search(archivo):
                continue
            rel = os.path.normpath(os.path.join(carpeta, archivo))
            # The targets that list the file; a file no target lists belongs to them all.
            suyos = [n for n in por_carpeta[carpeta] if rel in objetivos[n]["archivos"]]
            suyos = suyos or por_carpeta[carpeta]
            libres = set.intersection(*(permitidas[n] for n in suyos))
            texto = open(os.path.join(base, archivo), encoding="utf-8").read()
            texto += "".join(f'\n#include "{r}"\n' for r in plantados.get(rel, []))
            revisados += 1
            for m in INCLUDE.finditer(texto):
                incluida = m.group(1)
                destino = os.path.dirname(os.path.normpath(incluida))
                if "/" not in incluida or destino == carpeta or destino in libres:
                    continue
                linea = texto.count("\n", 0, m.start()) + 1
                faltas.append(f'{rel}:{linea}: #include "{incluida}": '
                              f"{' y '.join(sorted(suyos))} no enlaza la biblioteca de "
                              f"{destino}/ (una inclusión que sube o cruza la casa)")
    if revisados == 0:
        print("comprobar_inclusiones: ningún archivo revisado en " + raiz, file=sys.stderr)
        return 1
    for f in faltas:
        print(f, file=sys.stderr)
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
