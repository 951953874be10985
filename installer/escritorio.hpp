// Desktop entries (the installer's two shortcuts) and the files of the desktop integration
// that the distribution's "ProgramaW98/" carries and the program installation places.
//
// The entry template is a freedesktop desktop entry with four fields to fill:
//   @NOMBRE@    the shortcut's name
//   @EXEC@      the program, quoted for the Exec key (the entry adds " %f": one file to open)
//   @PROGRAMA@  the program's plain path, for TryExec
//   @ICONO@     the icon: a path, or a name of the icon theme
#pragma once

#include <QString>

namespace morva::instalar {

// Files of the program folder.
inline const QString ProgramaVisor = QStringLiteral("Morvalet");
inline const QString PlantillaEntrada = QStringLiteral("morvalet.desktop.in");
inline const QString PaqueteMime = QStringLiteral("morvalet-mime.xml");
// The icon at 256 and at 48 pixels (drawn by the build from dibujo/dibujo.cpp).
inline const QString IconoPng = QStringLiteral("morvalet.png");
inline const QString IconoPng48 = QStringLiteral("morvalet-48.png");

// Where they go.
inline const QString NombreIcono = QStringLiteral("morvalet");
inline const QString EntradaMenu = QStringLiteral("morvalet.desktop");
inline const QString EntradaEscritorio = QStringLiteral("Programa Morvalet.desktop");
inline const QString NombreAccesoEscritorio = QStringLiteral("Programa Morvalet");
inline const QString NombreAccesoMenu = QStringLiteral("Morvalet");
inline const QString TipoMvi = QStringLiteral("application/x-morvalet");

// A path as one argument of an Exec key: quoted when it holds a reserved character, then
// escaped as a string value of the entry file.
QString CitarExec(const QString& ruta);

// The template with its four fields filled.
QString RellenarEntrada(const QString& plantilla, const QString& nombre, const QString& programa,
                        const QString& icono);

// Writes a desktop entry (creating its folder) and marks it executable, as desktops ask of
// launchers outside the menu; false when it cannot be written.
bool EscribirEntrada(const QString& ruta, const QString& contenido);

}  // namespace morva::instalar
