#!/usr/bin/env python3
"""An independent reading of the installation log "Instalac_MV.log".

Recomputes, from the distribution folder and the list of folders that existed before the
installation, every line that a program installation followed by a text installation
writes (a plain user's installation: no library folder, no registration, links to the
commands) and compares the log with it byte for byte: UTF-8, CR LF line ends, the header,
the folders created (only those that did not exist), the tree copies in listing order
(each folder's subfolders first, then its files, both by name), the phase lines, the
desktop entries, the desktop-integration lines, the links and the library kept beside the
programs.

    verificar_registro.py LOG DIST DESTINO DATOS APLICACIONES ESCRITORIO ORDENES PREVIAS

PREVIAS is a file with one folder per line: the folders of the home before installing.
"""
import os
import re
import shutil
import sys
from pathlib import Path

existentes: set[str] = set()


def crear(carpeta: str) -> list[str]:
    """The "Creado directorio" lines for the missing levels of carpeta, outermost first."""
    faltan = []
    c = os.path.normpath(carpeta)
    while c != "/" and c not in existentes:
        faltan.insert(0, c)
        c = os.path.dirname(c)
    existentes.update(faltan)
    return ["Creado directorio: " + f + "/" for f in faltan]


def copias(origen: Path, destino: str) -> list[str]:
    """The lines of the tree copy of origen into destino."""
    lineas = []

    def carpeta(c: Path, relativa: str) -> None:
        hijos = sorted(c.iterdir(), key=lambda p: p.name)
        for sub in hijos:
            if sub.is_dir() and not sub.is_symlink():
                lineas.extend(crear(destino + relativa + sub.name))
                carpeta(sub, relativa + sub.name + "/")
        for f in hijos:
            if f.is_file():
                lineas.append("Copiado archivo: " + destino + relativa + f.name)

    carpeta(origen, "")
    return lineas


def herramienta(nombre: str, archivo: str) -> str:
    if shutil.which(nombre) is None:
        return f"No registrado archivo: {archivo} [falta {nombre}]"
    return "Registrado archivo: " + archivo


def main() -> int:
    log, dist, destino, datos, aplicaciones, escritorio, ordenes, previas = sys.argv[1:9]
    existentes.update(
        os.path.normpath(l) for l in Path(previas).read_text().splitlines() if l.strip()
    )
    bruto = Path(log).read_bytes()
    texto = bruto.decode("utf-8")
    if not texto.endswith("\r\n") or "\n" in texto.replace("\r\n", ""):
        print("El registro no termina cada línea en CR LF")
        return 1
    lineas = texto[:-2].split("\r\n")
    programa = Path(dist) / "ProgramaW98"

    guiones = "-" * 36
    esperado = [guiones, None, guiones] + crear(destino)
    esperado += copias(programa, destino)
    esperado.append("1ª fase: Copiados el programa Morvalet y los archivos auxiliares")
    esperado += crear(escritorio) + crear(aplicaciones)
    esperado += [
        "Creados Accesos-directos en Escritorio y en Menú-Programas",
        "Creado archivo: " + escritorio + "/Programa Morvalet.desktop",
        "Creado archivo: " + aplicaciones + "/morvalet.desktop",
    ]
    paquete = datos + "/mime/packages/morvalet.xml"
    hicolor = datos + "/icons/hicolor"
    esperado += crear(datos + "/mime/packages")
    esperado += ["Copiado archivo: " + paquete, herramienta("update-mime-database", paquete)]
    for tamano, nombre in (("256x256", "morvalet.png"), ("48x48", "morvalet-48.png")):
        if (programa / nombre).exists():
            esperado += crear(f"{hicolor}/{tamano}/apps")
            esperado.append(f"Copiado archivo: {hicolor}/{tamano}/apps/morvalet.png")
    esperado.append(herramienta("update-desktop-database", aplicaciones + "/morvalet.desktop"))
    for orden, nombre in (
        ("morvalet", "Morvalet"),
        ("morvalet-indexar", "Indexar"),
        ("morva-indexar", "morva-indexar"),
        ("morva-buscar", "morva-buscar"),
        ("morva-leer", "morva-leer"),
        ("morva-importar", "morva-importar"),
    ):
        if (programa / nombre).is_file():
            esperado += crear(ordenes)
            esperado.append(f"Creado enlace: {ordenes}/{orden} -> {destino}{nombre}")
    for biblioteca in sorted(programa.glob("lib*.so.*")):
        esperado.append(
            "Conservado archivo: "
            + destino
            + biblioteca.name
            + " [los programas la cargan desde su carpeta]"
        )
    esperado += crear(destino + "Textos")
    esperado += copias(Path(dist) / "Textos", destino + "Textos/")

    if not re.fullmatch(r"\S.*    \d\d:\d\d:\d\d", lineas[1] if len(lineas) > 1 else ""):
        print("Línea de fecha y hora:", lineas[1:2])
        return 1
    lineas[1] = None
    if lineas != esperado:
        for i, (a, b) in enumerate(zip(lineas, esperado)):
            if a != b:
                print(f"Línea {i + 1}: {a!r}\n  esperada: {b!r}")
                break
        print(f"{len(lineas)} líneas; esperadas {len(esperado)}")
        return 1
    print(f"Registro correcto: {len(lineas)} líneas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
