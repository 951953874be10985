// The programs the viewer starts: the desktop's word processor, the indexer Indexar
// beside the viewer, and a system information program (from the About window); and
// BuscarPrograma, which looks for a program file on disk when none starts by name.
//
// Programs are started through plataforma::programas() with an argument list, never
// through a shell. A start that fails is followed by the next attempt, and the last
// failure by one Spanish message.
//
// Files:
//   RutaTemporal + "zkwbqrtp.txk"   the listing of the last search: the full path of the
//                                   file found, one line; removed before each search and
//                                   left in place after it
//   "Morvaemp.TXK"                  the full path of the system information program found
//                                   by the last successful search, one line ended by CR LF
//                                   (UTF-8, as the system writes file names); read up to
//                                   the first comma. In the program folder, or in the
//                                   user's configuration folder when the program folder
//                                   cannot be written (read there first when it holds it).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace morva::herramientas {

// The word processor (it plays WordPad's part): the first of these that starts.
inline const QStringList kProcesadoresTexto = {
    QStringLiteral("abiword"), QStringLiteral("lowriter"), QStringLiteral("gnome-text-editor"),
    QStringLiteral("gedit"),   QStringLiteral("kate"),     QStringLiteral("mousepad"),
    QStringLiteral("pluma"),   QStringLiteral("xed")};
// The file looked for on disk when none of them starts: the word processor of LibreOffice,
// which an installation in /opt keeps outside the path.
inline const QString kProcesadorEnDisco = QStringLiteral("swriter");

// System information programs, in order of preference; the first two are also looked for
// on disk, one after the other.
inline const QStringList kProgramasInformacion = {QStringLiteral("hardinfo"),
                                                  QStringLiteral("kinfocenter"),
                                                  QStringLiteral("gnome-system-monitor"),
                                                  QStringLiteral("mate-system-monitor"),
                                                  QStringLiteral("xfce4-taskmanager"),
                                                  QStringLiteral("lxtask")};

// The system information programs in the order they are tried: the desktop's own first
// (XDG_CURRENT_DESKTOP: KDE, GNOME, XFCE, MATE, LXDE/LXQt), then the others of the list.
QStringList ProgramasInformacion();

inline const QString kArchivoListado = QStringLiteral("zkwbqrtp.txk");
inline const QString kArchivoInformacion = QStringLiteral("Morvaemp.TXK");
// The indexer beside the viewer.
inline const QString kProgramaIndexar = QStringLiteral("Indexar");
// The longest a search of the disk may take, in milliseconds.
inline constexpr int kLimiteBusquedaMs = 25000;

struct OpcionesBusqueda {
    QString raiz = QStringLiteral("/");  // where the search starts
    int limiteMs = kLimiteBusquedaMs;
    QString listado;  // the listing file; "" for RutaTemporal + kArchivoListado
    // Folders left out (they are no disk: processes, devices, kernel objects).
    QStringList excluidas = {QStringLiteral("/proc"), QStringLiteral("/sys"),
                             QStringLiteral("/dev")};
};

// The full path of a file named nombre (letter case ignored; a trailing ".exe" dropped)
// anywhere under the root, or "" when none is found within the time limit. The search is
// `find` writing the listing file; the listing is removed first, so the line read is
// always this search's, and the search is stopped when the answer is in or the time is
// up. The first line of the listing is the answer only when it contains the name; any
// failure (no `find`, a listing that cannot be written) yields "". Window events go on
// meanwhile.
QString BuscarPrograma(const QString& nombre, const OpcionesBusqueda& opciones = {});

// A search of the disk as the commands use it (BuscarPrograma with its defaults); tests
// put a scripted one in its place.
using Buscador = std::function<QString(const QString& nombre)>;
QString BuscarEnDisco(const QString& nombre);

// "&Ver otros textos (con el procesador de textos)": the first word processor of the list that
// starts; else, with the busy pointer, the one found on disk; else the "AVISO" message.
void VerOtrosTextos(const Buscador& buscar = BuscarEnDisco);

// "&Indexar un nuevo texto": starts Indexar from the program folder, without arguments and
// without waiting. A failed start is told in a message. True when it started.
bool IndexarNuevoTexto();

// The button "Información del sistema": the system information programs by name in order
// (ProgramasInformacion); then, with the busy pointer and the window's buttons disabled
// (habilitarBotones), the program remembered in "Morvaemp.TXK", then a search of the disk
// for the first and then the second of them, remembering the one found; the "ERROR"
// message when none starts. The buttons are enabled again in every outcome. avisar is
// given a line that says what is being done while the disk is searched, and "" after.
void InformacionSistema(const std::function<void(bool)>& habilitarBotones,
                        const Buscador& buscar = BuscarEnDisco,
                        const std::function<void(const QString&)>& avisar = {});
inline const QString kAvisoBuscandoInformacion = QStringLiteral(
    "Buscando en el disco un programa de información del sistema; puede tardar unos "
    "segundos...");

// True when the path names one of the system information programs (its file name, letter
// case ignored).
bool EsProgramaInformacion(const QString& ruta);

}  // namespace morva::herramientas
