#include "viewer/salida/guardar.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "formats/almacen.hpp"
#include "formats/descriptor.hpp"
#include "formats/errores.hpp"
#include "indexar/archivos.hpp"
#include "indexar/sesion.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::salida {
namespace {

std::string Nativa(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

ResultadoEscritura Fallo(int numeroError, const QString& detalle) {
    ResultadoEscritura r;
    r.fallo = numeroError ? FalloDeErrno(numeroError) : FalloEscritura::Otro;
    r.numeroError = numeroError;
    r.detalle = detalle;
    return r;
}

}  // namespace

FalloEscritura FalloDeErrno(int numeroError) {
    switch (numeroError) {
        case 0:
            return FalloEscritura::Ninguno;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOSPC:
        case EDQUOT:
            return FalloEscritura::DiscoLlenoOProtegido;
        default:
            return FalloEscritura::Otro;
    }
}

QString MensajeFallo(FalloEscritura fallo) {
    switch (fallo) {
        case FalloEscritura::Ninguno:
            return {};
        case FalloEscritura::DiscoLlenoOProtegido:
            return kMensajeDiscoLlenoOProtegido;
        case FalloEscritura::Otro:
            break;
    }
    return kMensajeErrorEscritura;
}

QString MensajeFallo(const ResultadoEscritura& r, const QString& ruta) {
    if (r.Correcto()) return {};
    QString m = MensajeFallo(r.fallo) + MVModulo::FinLinea + ruta;
    if (r.numeroError != 0)
        m += QStringLiteral(": ") + QString::fromStdString(MotivoSistema(r.numeroError));
    return m;
}

ResultadoEscritura EscribirBytes(const QString& ruta, const QByteArray& bytes) {
    // errno is read right after the call that failed: QSaveFile keeps only its own error
    // kinds, which do not tell a protected disk from any other failure.
    QSaveFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) return Fallo(errno, f.errorString());
    errno = 0;
    // Flushed here, not left to commit: a write that fails in the flush of commit (a text
    // small enough to stay in the buffer until then) is not reported by it, and the short
    // file would take the old one's place.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const int e = errno;
        const QString detalle = f.errorString();
        f.cancelWriting();
        return Fallo(e, detalle);
    }
    errno = 0;
    if (!f.commit()) return Fallo(errno, f.errorString());
    return {};
}

ResultadoEscritura GuardarTexto(const QString& ruta, const QString& texto) {
    const std::string bytes = plataforma::ACp1252(texto);
    QByteArray datos;
    datos.reserve(qsizetype(bytes.size()) + 2);
    datos.append(bytes.data(), qsizetype(bytes.size()));
    // A text that already ends with its line end is written as it is: saving it again
    // changes nothing.
    if (!datos.isEmpty() && !datos.endsWith('\n') && !datos.endsWith('\r')) datos.append("\r\n", 2);
    return EscribirBytes(ruta, datos);
}

ResultadoEscritura CopiarArchivo(const QString& origen, const QString& destino) {
    QFile f(origen);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) return Fallo(errno, f.errorString());
    errno = 0;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return Fallo(errno, f.errorString());
    f.close();
    return EscribirBytes(destino, bytes);
}

// ------------------------------------------------------------------ reindexing

namespace {

QString DesdeUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Whether the set was indexed with "only the first word" of the paragraph titles: then no
// paragraph title of its chapter store holds a blank (headings hold their marker instead
// of a title and are left out). A store without paragraph titles says no.
bool IndexadoConPrimeraPalabra(const QString& rutaCapitulos) {
    auto bd = BaseDatos::Abrir(Nativa(rutaCapitulos), true);
    if (!bd) return false;
    static const char* const kConsulta =
        "SELECT EXISTS(SELECT 1 FROM Parrafos WHERE Titulo NOT IN ('#L', '#C')), "
        "EXISTS(SELECT 1 FROM Parrafos WHERE Titulo NOT IN ('#L', '#C') "
        "AND instr(Titulo, ' ') > 0)";
    const auto fila = bd->ConsultarEnteros(kConsulta);
    return fila && fila->size() == 2 && (*fila)[0] != 0 && (*fila)[1] == 0;
}

QString Reindexar(const QString& mensaje) {
    return QStringLiteral("No se puede indexar de nuevo el texto: ") + mensaje;
}

}  // namespace

ResultadoReindexado ReindexarTexto(const QString& rutaTexto, const QString& rutaPrograma,
                                   const indexar::Avisos& avisos) {
    ResultadoReindexado r;
    auto fallar = [&r](const QString& mensaje) {
        r.estado = indexar::Estado::Fallido;
        r.error = mensaje;
        return r;
    };
    auto archivo = [&rutaTexto](const char* extension) {
        return MVModulo::ArchivoDelConjunto(rutaTexto, QLatin1String(extension));
    };

    const QString rutaDescriptor = archivo(".mvi");
    Descriptor descriptor;
    std::string motivo;
    if (!LeerDescriptor(Nativa(rutaDescriptor), descriptor, &motivo))
        return fallar(Reindexar(DesdeUtf8(motivo)));
    const QString rutaFuente = archivo(".txt");
    if (!indexar::MotivoFuenteIlegible(Nativa(rutaFuente)).empty())
        return fallar(Reindexar(QStringLiteral("no se puede leer el archivo ") + rutaFuente));
    r.soloPrimeraPalabra = IndexadoConPrimeraPalabra(archivo(".cap"));
    const QString rutaTemas = archivo(".mdb");
    const bool teniaTemas = QFileInfo::exists(rutaTemas);

    // The run works in a folder of its own beside the text, so that the renames at the end
    // stay on one file system.
    const QFileInfo fuente(rutaFuente);
    QTemporaryDir trabajo(fuente.absolutePath() + QStringLiteral("/.reindexado-XXXXXX"));
    if (!trabajo.isValid())
        return fallar(Reindexar(QStringLiteral("no se puede crear una carpeta de trabajo en ") +
                                fuente.absolutePath() + QStringLiteral(" (") +
                                DesdeUtf8(MotivoSistema(errno ? errno : EIO)) +
                                QStringLiteral(").")));
    const QString nombre = QFileInfo(rutaTexto).fileName();
    const QString base = trabajo.path() + u'/' + nombre;

    indexar::Sesion sesion;
    indexar::OpcionesIndexado& op = sesion.opciones;
    op.rutaPrograma = Nativa(rutaPrograma);
    op.rutaTexto = Nativa(base);
    op.rutaFuente = Nativa(rutaFuente);
    op.tituloTexto = descriptor.Titulo;
    op.soloPrimeraPalabra = r.soloPrimeraPalabra;
    // A topic file again only for a text that had one; its staging database goes into the
    // folder of the run.
    const std::string carpeta = Nativa(trabajo.path()) + "/";
    sesion.carpetaTemas = [&](const indexar::ResultadoIndexado&) -> std::optional<std::string> {
        if (!teniaTemas) return std::nullopt;
        return carpeta;
    };
    const indexar::ResultadoSesion s = indexar::IndexarSesion(sesion, avisos);
    r.indexado = s.indexado;
    if (s.estado != indexar::Estado::Completo) {
        r.estado = s.estado;
        if (r.estado == indexar::Estado::Fallido) r.error = DesdeUtf8(s.error);
        return r;
    }
    r.conTemas = s.conTemas;

    // The descriptor keeps its second line (whether the viewer may modify the text).
    if (descriptor.Linea2 != "True" &&
        !EscribirDescriptor(op.rutaTexto + ".mvi", descriptor.Titulo, nullptr, descriptor.Linea2))
        return fallar(Reindexar(QStringLiteral("no se puede escribir el descriptor nuevo.")));

    // Into place: the index files first, the descriptor last. Each keeps the name and the
    // permissions of the file it replaces.
    auto poner = [&](const char* extension, const QString& destino) {
        const QString nuevo = base + QLatin1String(extension);
        if (QFileInfo::exists(destino)) QFile::setPermissions(nuevo, QFile::permissions(destino));
        errno = 0;
        if (std::rename(QFile::encodeName(nuevo).constData(),
                        QFile::encodeName(destino).constData()) == 0)
            return QString();
        return DesdeUtf8(MotivoSistema(errno ? errno : EIO));
    };
    // While the files change places the set is a mix of old and new ones: its descriptor
    // is emptied first, so that a run stopped on the way (a crash, a kill) leaves a set
    // that is refused as not indexed, never one that opens with the wrong index.
    if (!CrearDescriptorVacio(Nativa(rutaDescriptor)))
        return fallar(Reindexar(QStringLiteral("no se puede escribir el descriptor ") +
                                rutaDescriptor + QStringLiteral(" (") +
                                DesdeUtf8(MotivoSistema(errno ? errno : EIO)) +
                                QStringLiteral(").")));
    for (const char* extension : {".cap", ".in1", ".in2", ".mdb"}) {
        if (std::strcmp(extension, ".mdb") == 0 && !r.conTemas) continue;
        const QString error = poner(extension, archivo(extension));
        if (!error.isEmpty()) {
            // The set is now a mix of old and new files: its descriptor is emptied so that
            // it no longer looks complete, as after an interrupted indexing.
            CrearDescriptorVacio(Nativa(rutaDescriptor));
            return fallar(Reindexar(QStringLiteral("no se puede sustituir ") + archivo(extension) +
                                    QStringLiteral(" (") + error +
                                    QStringLiteral("). Indexe el texto de nuevo.")));
        }
    }
    if (teniaTemas && !r.conTemas) {
        // Topics of the old text would point at paragraphs that are no longer theirs.
        QFile::remove(rutaTemas);
        r.temasQuitados = true;
    }
    if (const QString error = poner(".mvi", rutaDescriptor); !error.isEmpty()) {
        CrearDescriptorVacio(Nativa(rutaDescriptor));
        return fallar(Reindexar(QStringLiteral("no se puede sustituir ") + rutaDescriptor +
                                QStringLiteral(" (") + error +
                                QStringLiteral("). Indexe el texto de nuevo.")));
    }
    return r;
}

}  // namespace morva::salida
