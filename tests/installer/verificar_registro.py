#!/usr/bin/env python3
"""An independent reading of the installation log "Instalac_MV.log".

Recomputes, from the distribution folder alone, every line that a program installation
followed by a text installation writes (a plain user's folders, a library folder that holds
no copy yet and no registration) and compares the log with it byte for byte: UTF-8, CR LF
line ends, the header, the tree copies in listing order (each folder's subfolders first, then
its files, both by name), the phase lines, the desktop-integration lines and the library
phase: each shared library of ProgramaW98/ copied to the library folder and kept in the
program folder, where the programs load it.

    verificar_registro.py LOG DIST DESTINO DATOS APLICACIONES SISTEMA
"""
import re
import shutil
import sys
from pathlib import Path


def copias(origen: Path, destino: str) -> list[str]:
    """The "Copiado archivo" lines of the tree copy of origen into destino."""
    lineas = []

    def carpeta(c: Path, relativa: str) -> None:
        hijos = sorted(c.iterdir(), key=lambda p: p.name)
        for sub in hijos:
            if sub.is_dir() and not sub.is_symlink():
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
    log, dist, destino, datos, aplicaciones, sistema = sys.argv[1:7]
    bruto = Path(log).read_bytes()
    texto = bruto.decode("utf-8")
    if not texto.endswith("\r\n") or "\n" in texto.replace("\r\n", ""):
        print("El registro no termina cada línea en CR LF")
        return 1
    lineas = texto[:-2].split("\r\n")

    guiones = "-" * 36
    esperado = [guiones, None, guiones, "Creado directorio: " + destino]
    esperado += copias(Path(dist) / "ProgramaW98", destino)
    esperado += [
        "1ª fase: Copiados el programa Morvalet y los archivos auxiliares",
        "Creados Accesos-directos en Escritorio y en Menú-Programas",
    ]
    paquete = datos + "/mime/packages/morvalet.xml"
    hicolor = datos + "/icons/hicolor"
    esperado += ["Copiado archivo: " + paquete, herramienta("update-mime-database", paquete)]
    esperado += [
        "Copiado archivo: " + hicolor + "/256x256/apps/morvalet.png",
        "Copiado archivo: " + hicolor + "/48x48/apps/morvalet.png",
    ]
    esperado.append(herramienta("update-desktop-database", aplicaciones + "/morvalet.desktop"))
    for biblioteca in sorted((Path(dist) / "ProgramaW98").glob("lib*.so.*")):
        esperado += [
            "Copiado archivo: " + sistema + "/" + biblioteca.name,
            "Conservado archivo: "
            + destino
            + biblioteca.name
            + " [los programas la cargan desde su carpeta]",
        ]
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
