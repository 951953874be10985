// The installer's fixed texts: captions, prompts, messages and the entries of the log
// "Instalac_MV.log". Each is written once here; the core, the window and the tests use them.
#pragma once

#include <QString>

namespace morva::instalar::textos {

// Line break inside messages.
inline const QString FinLinea = QStringLiteral("\r\n");

// --- Window frmInstalMV ---
inline const QString TituloVentana = QStringLiteral("Instalar Morvalet");
inline const QString Titulo = QStringLiteral("Morvalet");
inline const QString Subtitulo = QStringLiteral("Programa de instalación");
inline const QString Observacion = QStringLiteral("Para Linux, con Qt 6 y SQLite 3");
inline const QString BotonPrograma = QStringLiteral("Instalación del programa");
inline const QString BotonTextos = QStringLiteral("Instalación de los textos");
inline const QString BotonSalir = QStringLiteral("Salir");

// --- Prompts of the text-input box ---
inline const QString PreguntaPrograma =
    QStringLiteral("     Indicar el subdirectorio al que se desea copiar el programa Morvalet");
inline const QString PreguntaTextos = QStringLiteral(
    "     Indicar el subdirectorio al que se desea copiar los textos del programa Morvalet. ");
// Default answers, below the user's home folder.
inline const QString CarpetaPredeterminada = QStringLiteral("Archivos de programa/Morvalet/");
inline const QString SubcarpetaTextos = QStringLiteral("Textos/");

// --- Status line Label3 ---
inline const QString EstadoCopiando = QStringLiteral("COPIANDO:   ");
inline const QString EstadoAccesos = QStringLiteral("CREANDO Accesos Directos");
inline const QString EstadoBibliotecas = QStringLiteral("COPIANDO bibliotecas");
inline const QString EstadoRegistrando = QStringLiteral("REGISTRANDO:   ");
inline const QString EstadoFinPrograma = QStringLiteral("Puede copiar los Textos, si le interesa");

// --- Messages ---
inline const QString FaltaPrograma = QStringLiteral(
    "ERROR: no se ha encontrado Morvalet\r\n"
    "o no se ha podido ejecutar \r\n"
    "el programa de instalación");
inline const QString TituloError = QStringLiteral("Error");
inline const QString DemasiadasCarpetas = QStringLiteral(
    "Hay un ERROR ...O no es posible crear tantos subdirectorios\r\n"
    "\r\n"
    "Haga click en CANCELAR y salga del programa de instalación\r\n"
    "     Cree los subdirectorios a mano desde el gestor de archivos.\r\n"
    "\r\n"
    "Después comience de nuevo y, al llegar a este\r\n"
    "mismo error, haga click en ACEPTAR\r\n");
// + the folder + NoSePuedeEscribirFin
inline const QString NoSePuedeEscribir =
    QStringLiteral("No tiene permiso para escribir en la carpeta\r\n\r\n");
inline const QString NoSePuedeEscribirFin = QStringLiteral(
    "\r\n\r\n"
    "Elija otra carpeta, por ejemplo dentro de su carpeta personal.");
// + the folder + DestinoNoLegibleFin (an installation for every user)
inline const QString DestinoNoLegible =
    QStringLiteral("Los demás usuarios no pueden leer la carpeta\r\n\r\n");
inline const QString DestinoNoLegibleFin = QStringLiteral(
    "\r\n\r\n"
    "El menú y el tipo de archivo se instalan para todos los usuarios:\r\n"
    "elija una carpeta que todos puedan leer (por ejemplo, /opt/Morvalet/).");
inline const QString TituloErrorCopia = QStringLiteral("Error de copia");
// Inside the copy error, after the source: + the target + ": " + the reason.
inline const QString ErrorCopiaDestino = QStringLiteral("\r\nen ");
// + the source file + ErrorCopiaFin
inline const QString ErrorCopia = QStringLiteral("Error al copiar el archivo\r\n\r\n");
inline const QString ErrorCopiaFin = QStringLiteral(
    "\r\n\r\n"
    "Comprobar que el archivo no está en uso\r\n"
    "y que el disco de destino no está lleno\r\n"
    "o protegido contra escritura.\r\n"
    "\r\n"
    "    ¿Desea continuar?");
// + the library in the program folder + ErrorBibliotecaFin
inline const QString ErrorBiblioteca =
    QStringLiteral("COPIA DE LIBRERIAS: \r\n\r\nError al copiar: ");
inline const QString ErrorBibliotecaFin = QStringLiteral(
    "\r\n\r\n"
    "Puede que el archivo esté en uso\r\n"
    "o que el disco de destino esté lleno\r\n"
    "o protegido contra escritura.\r\n"
    "\r\n"
    "    ¿Desea continuar?");
// + the library + "\r\n\r\n" + ErrorRegistroNumero + number + FinLinea + "= " + description
// + ErrorRegistroFin
inline const QString ErrorRegistro =
    QStringLiteral("REGISTRO DE LIBRERIAS: \r\n\r\nError al registrar: ");
inline const QString ErrorRegistroNumero = QStringLiteral("Error nº: ");
inline const QString ErrorRegistroFin = QStringLiteral("\r\n\r\n    ¿Desea continuar?");
// A source folder that cannot be listed: the message is these three texts, the log gets
// them as three lines.
inline const QString SinListado1 = QStringLiteral("ERROR ...No se puede leer la carpeta de origen");
inline const QString SinListado2 = QStringLiteral("de la distribución (falta o no se puede abrir)");
inline const QString SinListado3 =
    QStringLiteral("Compruebe que la carpeta de distribución está completa");
inline const QString FinPrimeraFase = QStringLiteral(
    "1ª fase: Copiados el programa Morvalet\r\n"
    "y los archivos auxiliares");
inline const QString SinAccesos = QStringLiteral(
    "ERROR. No se han creado los \r\n"
    "accesos directos\r\n");
// The closing message of the library phase says what was done.
inline const QString FinSegundaFase =
    QStringLiteral("2ª fase: Copiadas y registradas las bibliotecas compartidas");
inline const QString FinSegundaFaseCopiadas =
    QStringLiteral("2ª fase: Copiadas las bibliotecas compartidas");
inline const QString FinSegundaFaseEnPrograma = QStringLiteral(
    "2ª fase: Las bibliotecas compartidas quedan\r\n"
    "junto a los programas, que las cargan desde allí");
inline const QString FinTextos = QStringLiteral(
    "Copiados los textos de Morvalet:\r\n"
    "puede comenzar a trabajar");
// Appended to FinTextos: + the number of files kept + TextosConservados2.
inline const QString TextosConservados1 = QStringLiteral("Se han conservado ");
inline const QString TextosConservados2 = QStringLiteral(
    " archivos de la carpeta de destino,\r\n"
    "más recientes que los de la distribución\r\n"
    "(véase el registro de operaciones).");
inline const QString Salida = QStringLiteral("Registro de operaciones realizadas en: \r\n\r\n");
inline const QString SalidaSinRegistro = QStringLiteral(
    "No se ha instalado nada:\r\n"
    "no se ha escrito ningún registro de operaciones.");
// + the log's path
inline const QString SinRegistro =
    QStringLiteral("ERROR: no se puede escribir el registro de operaciones\r\n\r\n");
inline const QString DestinoRelativo = QStringLiteral(
    "Indique la carpeta con su ruta completa,\r\n"
    "que comience por / (por ejemplo, ");
inline const QString DestinoDentroDeOrigen = QStringLiteral(
    "La carpeta de destino no puede estar dentro\r\n"
    "de la carpeta de la distribución.");

// --- Entries of the log ---
inline const QString NombreRegistro = QStringLiteral("Instalac_MV.log");
inline const QString LineaGuiones = QStringLiteral("------------------------------------");
inline const QString CreadoDirectorio = QStringLiteral("Creado directorio: ");
inline const QString CopiadoArchivo = QStringLiteral("Copiado archivo: ");
inline const QString ErrorAlCopiar = QStringLiteral("Error al copiar el archivo: ");
inline const QString PrimeraFase =
    QStringLiteral("1ª fase: Copiados el programa Morvalet y los archivos auxiliares");
inline const QString AccesosCreados =
    QStringLiteral("Creados Accesos-directos en Escritorio y en Menú-Programas");
inline const QString NoCopiado = QStringLiteral("No copiado archivo: ");
// A program file of the target newer than the distribution's, replaced all the same:
// + path + " [" + its date + "]", before its "Copiado archivo" line.
inline const QString Reemplazado = QStringLiteral("Reemplazado archivo más reciente: ");
// A desktop entry written by the installation.
inline const QString CreadoArchivo = QStringLiteral("Creado archivo: ");
// A link to a command: + link + " -> " + program; one that is not made: + link + " [" +
// reason + "]".
inline const QString CreadoEnlace = QStringLiteral("Creado enlace: ");
inline const QString NoCreadoEnlace = QStringLiteral("No creado enlace: ");
inline const QString MotivoEnlaceOcupado = QStringLiteral("ya existe otro archivo con ese nombre");
inline const QString Sobre = QStringLiteral("             sobre: ");
inline const QString Borrado = QStringLiteral("Borrado archivo: ");
// A library left in the program folder as well (the loader would not find it in
// DirectorioSistema): + path + " [" + MotivoConservado + "]".
inline const QString Conservado = QStringLiteral("Conservado archivo: ");
inline const QString MotivoConservado = QStringLiteral("los programas la cargan desde su carpeta");
inline const QString Registrado = QStringLiteral("Registrado archivo: ");
inline const QString ErrorAlRegistrar = QStringLiteral("Error al registrar el archivo: ");
inline const QString Cancelado = QStringLiteral("Proceso CANCELADO por el usuario");
// Desktop integration: a file that could not be registered because its tool is missing,
// + path + " [falta " + tool + "]".
inline const QString NoRegistrado = QStringLiteral("No registrado archivo: ");
// The date of a library that is not in the program folder.
inline const QString NoExiste = QStringLiteral("no existe");

// --- Removing an installation (installer/desinstalacion.hpp) ---
inline const QString BotonDesinstalar = QStringLiteral("Desinstalar");
inline const QString PreguntaDesinstalar =
    QStringLiteral("     Indicar el subdirectorio en el que está instalado el programa Morvalet");
// + the log's path + SinInstalacionFin
inline const QString SinInstalacion =
    QStringLiteral("No se encuentra el registro de la instalación\r\n\r\n");
inline const QString SinInstalacionFin = QStringLiteral(
    "\r\n\r\n"
    "Indique la carpeta en la que se instaló Morvalet.");
// + the program folder + ConfirmarDesinstalarFin
inline const QString ConfirmarDesinstalar =
    QStringLiteral("¿Desea quitar el programa Morvalet instalado en\r\n\r\n");
inline const QString ConfirmarDesinstalarFin = QStringLiteral(
    "\r\n\r\n"
    "y lo que su instalación añadió al escritorio y al menú?");
inline const QString TituloDesinstalar = QStringLiteral("Desinstalar Morvalet");
// The closing message: FinDesinstalar, then, when something stayed, Conservados and one
// line per kind.
inline const QString FinDesinstalar = QStringLiteral("Quitado el programa Morvalet.");
inline const QString ConservadosTitulo = QStringLiteral("Se han conservado:");
inline const QString ConservadosAjustes = QStringLiteral("  - sus ajustes, en ");
inline const QString ConservadosArchivos =
    QStringLiteral("  - archivos y carpetas que usted cambió o añadió: ");
inline const QString ConservadoRegistro = QStringLiteral("  - el registro de operaciones, ");
// Log lines of a removal.
inline const QString Desinstalacion = QStringLiteral("DESINSTALACIÓN de ");
inline const QString BorradoEnlace = QStringLiteral("Borrado enlace: ");
inline const QString BorradoDirectorio = QStringLiteral("Borrado directorio: ");
inline const QString ConservadaCarpeta = QStringLiteral("Conservada carpeta: ");
inline const QString MotivoModificado = QStringLiteral("modificado después de instalarlo");
inline const QString MotivoNoVacia = QStringLiteral("contiene archivos que no instaló el programa");
inline const QString MotivoNoBorrado = QStringLiteral("no se puede borrar");

}  // namespace morva::instalar::textos
