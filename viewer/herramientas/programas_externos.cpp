#include "viewer/herramientas/programas_externos.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <optional>

#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/programas.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::herramientas {
namespace {

namespace MV = MVModulo;
using plataforma::Icono;

// How often the listing is looked at while a search runs.
constexpr int kPausaSondeoMs = 20;

// A command that searches the disk is running (window events go on meanwhile, so the
// same or the other command could be asked for again).
bool g_buscando = false;

class Buscando {
  public:
    Buscando() { g_buscando = true; }
    ~Buscando() { g_buscando = false; }
    Buscando(const Buscando&) = delete;
    Buscando& operator=(const Buscando&) = delete;
};

bool Iniciar(const QString& programa) {
    return plataforma::programas().IniciarDesacoplado(programa, {});
}

QString MensajeSinProcesador() {
    const QString& f = MV::FinLinea;
    return QStringLiteral("     ATENCION: no se ha encontrado ningún procesador de textos.") + f +
           f + QStringLiteral("     Para que el programa pueda localizar al procesador de") + f +
           QStringLiteral("textos, éste debe estar instalado (por ejemplo LibreOffice") + f +
           QStringLiteral("Writer, AbiWord o el editor de textos del escritorio) en") + f +
           QStringLiteral("algún subdirectorio que se encuentre dentro del path") + f +
           QStringLiteral("general del ordenador.");
}

// The path remembered in "Morvaemp.TXK": its first line up to a comma, trimmed; "" when
// the file is missing or unreadable.
QString RutaRecordada() {
    QFile f(RutaArchivoPropio(kArchivoInformacion, UsoArchivo::Leer));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString linea = QFile::decodeName(f.readLine());
    const qsizetype coma = linea.indexOf(u',');
    if (coma >= 0) linea.truncate(coma);
    return linea.trimmed();
}

void RecordarRuta(const QString& ruta) {
    const QString archivo = RutaArchivoPropio(kArchivoInformacion, UsoArchivo::Escribir);
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    // A new file put in the old one's place once whole: a failure leaves the old path.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) return;  // not remembered
    f.write(QFile::encodeName(ruta) + "\r\n");
    f.commit();
}

}  // namespace

QString BuscarPrograma(const QString& nombreDado, const OpcionesBusqueda& opciones) {
    QString nombre = nombreDado.trimmed();
    if (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) nombre.chop(4);
    if (nombre.isEmpty() || nombre.contains(u'/')) return {};
    // Without the program's own temporary folder there is no safe place for the listing.
    if (opciones.listado.isEmpty() && MV::RutaTemporal.isEmpty()) return {};
    const QString listado =
        opciones.listado.isEmpty() ? MV::RutaTemporal + kArchivoListado : opciones.listado;
    // Whatever an earlier search left must not be taken for this one's answer.
    if (QFileInfo::exists(listado) && !QFile::remove(listado)) return {};

    // find ROOT ( -path A -o -path B ... ) -prune -o -type f -iname NAME -fprint LISTING -quit
    QStringList argumentos{opciones.raiz};
    if (!opciones.excluidas.isEmpty()) {
        argumentos << QStringLiteral("(");
        for (qsizetype i = 0; i < opciones.excluidas.size(); ++i) {
            if (i > 0) argumentos << QStringLiteral("-o");
            argumentos << QStringLiteral("-path") << opciones.excluidas[i];
        }
        argumentos << QStringLiteral(")") << QStringLiteral("-prune") << QStringLiteral("-o");
    }
    argumentos << QStringLiteral("-type") << QStringLiteral("f") << QStringLiteral("-iname")
               << nombre << QStringLiteral("-fprint") << listado << QStringLiteral("-quit");

    // The search is a child of ours, so that it can be stopped once it is no longer wanted
    // (it would go on reading the whole disk otherwise).
    QProcess busqueda;
    busqueda.setStandardOutputFile(QProcess::nullDevice());
    busqueda.setStandardErrorFile(QProcess::nullDevice());
    busqueda.start(QStringLiteral("find"), argumentos);
    if (!busqueda.waitForStarted(opciones.limiteMs)) return {};

    QElapsedTimer reloj;
    reloj.start();
    QString resultado;
    for (;;) {
        const bool terminada = busqueda.state() == QProcess::NotRunning;
        QFile f(listado);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray linea = f.readLine();
            // Only a whole line: the search may still be writing it.
            if (linea.endsWith('\n')) {
                const QString ruta = QFile::decodeName(linea).trimmed();
                if (ruta.contains(nombre, Qt::CaseInsensitive)) resultado = ruta;
                break;
            }
        }
        if (terminada || reloj.elapsed() >= opciones.limiteMs) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPausaSondeoMs);
        QThread::msleep(kPausaSondeoMs);
    }
    if (busqueda.state() != QProcess::NotRunning) {
        busqueda.kill();
        busqueda.waitForFinished(1000);
    }
    return resultado;
}

QString BuscarEnDisco(const QString& nombre) { return BuscarPrograma(nombre); }

void VerOtrosTextos(const Buscador& buscar) {
    if (g_buscando) {
        plataforma::dialogos().Pitido();
        return;
    }
    for (const QString& programa : kProcesadoresTexto)
        if (Iniciar(programa)) return;
    QString ruta;
    {
        Buscando buscando;
        plataforma::CursorOcupado ocupado;
        ruta = buscar(kProcesadorEnDisco);
    }
    if (!ruta.isEmpty() && Iniciar(ruta)) return;
    plataforma::MsgBox(MensajeSinProcesador(), Icono::Informacion, QStringLiteral("AVISO"));
}

bool IndexarNuevoTexto() {
    const QString ruta = MV::RutaPrograma + kProgramaIndexar;
    if (Iniciar(ruta)) return true;
    plataforma::MsgBox(QStringLiteral("No se ha podido iniciar el programa Indexar.") +
                           MV::FinLinea + ruta + MV::FinLinea + MV::FinLinea +
                           QStringLiteral("Compruebe que el archivo está junto a Morvalet") +
                           MV::FinLinea + QStringLiteral("y que se puede ejecutar."),
                       Icono::Exclamacion);
    return false;
}

QStringList ProgramasInformacion() {
    // The program each desktop has for it, by the names XDG_CURRENT_DESKTOP uses.
    static const std::pair<const char*, const char*> kPropios[] = {
        {"KDE", "kinfocenter"},
        {"GNOME", "gnome-system-monitor"},
        {"UNITY", "gnome-system-monitor"},
        {"XFCE", "xfce4-taskmanager"},
        {"MATE", "mate-system-monitor"},
        {"LXDE", "lxtask"},
        {"LXQT", "lxtask"}};
    QStringList orden = kProgramasInformacion;
    const QStringList escritorios =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper().split(u':', Qt::SkipEmptyParts);
    for (const QString& e : escritorios) {
        for (const auto& [nombre, programa] : kPropios) {
            if (e != QLatin1String(nombre)) continue;
            const QString propio = QString::fromLatin1(programa);
            orden.removeAll(propio);
            orden.prepend(propio);
            return orden;
        }
    }
    return orden;
}

bool EsProgramaInformacion(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    for (const QString& programa : kProgramasInformacion)
        if (nombre.compare(programa, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void InformacionSistema(const std::function<void(bool)>& habilitarBotones, const Buscador& buscar,
                        const std::function<void(const QString&)>& avisar) {
    if (g_buscando) {
        plataforma::dialogos().Pitido();
        return;
    }
    const QStringList programas = ProgramasInformacion();
    for (const QString& programa : programas)
        if (Iniciar(programa)) return;
    Buscando buscando;

    auto habilitar = [&](bool si) {
        if (habilitarBotones) habilitarBotones(si);
    };
    auto aviso = [&](const QString& texto) {
        if (avisar) avisar(texto);
    };
    habilitar(false);
    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);

    bool iniciado = false;
    const QString recordada = RutaRecordada();
    if (!recordada.isEmpty() && EsProgramaInformacion(recordada)) {
        ocupado.reset();
        iniciado = Iniciar(recordada);
        if (!iniciado) ocupado.emplace();
    }
    // One search of the disk after the other, each name of the first two in turn; the
    // program started is remembered for the next time.
    for (qsizetype i = 0; !iniciado && i < 2 && i < programas.size(); ++i) {
        // The reader sees why the window waits (a search of the whole disk takes seconds).
        aviso(kAvisoBuscandoInformacion);
        QCoreApplication::processEvents();
        const QString ruta = buscar(programas[i]);
        if (ruta.isEmpty()) continue;
        ocupado.reset();
        iniciado = Iniciar(ruta);
        if (iniciado) {
            RecordarRuta(ruta);
            break;
        }
        ocupado.emplace();
    }
    ocupado.reset();
    aviso(QString());
    if (!iniciado)
        plataforma::MsgBox(QStringLiteral("ERROR: No se pudo encontrar los archivos") +
                               MV::FinLinea + QStringLiteral("de información del sistema.") +
                               MV::FinLinea + MV::FinLinea,
                           Icono::Error);
    habilitar(true);
}

}  // namespace morva::herramientas
