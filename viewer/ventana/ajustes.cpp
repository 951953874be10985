#include "viewer/ventana/ajustes.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <limits>

#include "formats/errores.hpp"
#include "formats/reglas.hpp"
#include "lugares/carpeta_ajustes.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {
namespace {

// Fifteen lines of settings never come near this; more is not read.
constexpr qint64 kLongitudMaximaAjustes = 64 * 1024;

// Whole number within [minimo, maximo]; a fraction is rounded.
template <typename T>
std::optional<T> LeerEnteroEn(const QString& linea, double minimo, double maximo) {
    const auto v = LeerNumero(linea);
    if (!v) return std::nullopt;
    const double r = std::round(*v);
    if (r < minimo || r > maximo) return std::nullopt;
    return T(r);
}

template <typename T>
std::optional<T> LeerEntero(const QString& linea) {
    return LeerEnteroEn<T>(linea, double(std::numeric_limits<T>::min()),
                           double(std::numeric_limits<T>::max()));
}

}  // namespace

QString TextoNumero(double valor) {
    // Shortest form that reads back the same value; QString::number ignores the locale.
    return QString::number(valor, 'g', 15);
}

std::optional<double> LeerNumero(const QString& linea) {
    QString t = linea.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok && t.count(u',') == 1 && !t.contains(u'.'))
        v = QLocale::c().toDouble(t.replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool LeerAjustes(const QString& ruta, AjustesVisor& a) {
    // Only a regular file, and only as much of it as 15 lines can take: a FIFO or a device
    // in its place would hang the start or fill the memory.
    if (!QFileInfo(ruta).isFile()) return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(kLongitudMaximaAjustes);
    if (f.error() != QFileDevice::NoError) return false;
    f.close();

    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
    QStringList lineas = texto.split(u'\n');
    // The line end after line 15 leaves an empty piece behind: it is no line.
    if (!lineas.isEmpty() && lineas.back().isEmpty()) lineas.removeLast();
    for (QString& l : lineas)
        if (l.endsWith(u'\r')) l.chop(1);

    int i = 0;
    auto siguiente = [&]() -> const QString* { return i < lineas.size() ? &lineas[i++] : nullptr; };
    const QString* l = nullptr;

    if (!(l = siguiente())) return false;
    a.RutaTextos = *l;
    if (!(l = siguiente()) || !(a.EstadoPrincipal = LeerEnteroEn<int>(*l, 0, 2))) return false;
    for (std::optional<double>* campo :
         {&a.ArribaPrincipal, &a.IzquierdaPrincipal, &a.AltoPrincipal, &a.AnchoPrincipal}) {
        if (!(l = siguiente()) || !(*campo = LeerNumero(*l))) return false;
    }
    if (!(l = siguiente()) || !(a.EstadoVentanaTexto = LeerEnteroEn<int16_t>(*l, 0, 2)))
        return false;
    for (std::optional<int16_t>* campo : {&a.ArribaVentanaTexto, &a.IzquierdaVentanaTexto,
                                          &a.AltoVentanaTexto, &a.AnchoVentanaTexto}) {
        if (!(l = siguiente()) || !(*campo = LeerEntero<int16_t>(*l))) return false;
    }
    if (!(l = siguiente())) return false;
    a.NombreFuente = *l;
    if (!(l = siguiente())) return false;
    const auto tamano = LeerNumero(*l);
    if (!tamano || *tamano <= 0 || *tamano > kTamanoFuenteMaximo) return false;
    a.TamanoFuente = float(*tamano);
    if (!(l = siguiente()) || !(a.ColorLetra = LeerEnteroEn<int32_t>(*l, 0, reglas::kColorMaximo)))
        return false;
    if (!(l = siguiente()) ||
        !(a.ColorFondoTexto = LeerEnteroEn<int32_t>(*l, 0, reglas::kColorMaximo)))
        return false;
    return true;
}

QString MensajeAjustesNoGuardados(const QString& ruta, int numeroError) {
    return QStringLiteral("No se pueden guardar los ajustes en ") + ruta + QStringLiteral(": ") +
           QString::fromStdString(MotivoSistema(numeroError)) + MVModulo::FinLinea +
           QStringLiteral("Los ajustes anteriores se conservan.");
}

bool EscribirAjustes(const QString& ruta, const AjustesVisor& a, int* numeroError) {
    if (numeroError) *numeroError = 0;
    if (!a.RutaTextos || !a.EstadoPrincipal || !a.ArribaPrincipal || !a.IzquierdaPrincipal ||
        !a.AltoPrincipal || !a.AnchoPrincipal || !a.EstadoVentanaTexto || !a.ArribaVentanaTexto ||
        !a.IzquierdaVentanaTexto || !a.AltoVentanaTexto || !a.AnchoVentanaTexto ||
        !a.NombreFuente || !a.TamanoFuente || !a.ColorLetra || !a.ColorFondoTexto)
        return false;
    const QStringList lineas = {
        *a.RutaTextos,
        QString::number(*a.EstadoPrincipal),
        TextoNumero(*a.ArribaPrincipal),
        TextoNumero(*a.IzquierdaPrincipal),
        TextoNumero(*a.AltoPrincipal),
        TextoNumero(*a.AnchoPrincipal),
        QString::number(*a.EstadoVentanaTexto),
        QString::number(*a.ArribaVentanaTexto),
        QString::number(*a.IzquierdaVentanaTexto),
        QString::number(*a.AltoVentanaTexto),
        QString::number(*a.AnchoVentanaTexto),
        *a.NombreFuente,
        // The float's own shortest form: 10.5 stays "10.5", not 10.5000000001.
        QString::number(double(*a.TamanoFuente), 'g', 7),
        QString::number(*a.ColorLetra),
        QString::number(*a.ColorFondoTexto),
    };
    QString texto;
    for (const QString& l : lineas) texto += l + QStringLiteral("\r\n");

    QByteArray bytes;
    const std::string cp = plataforma::ACp1252(texto);
    if (DesdeCp1252(cp) == texto)
        bytes = QByteArray(cp.data(), qsizetype(cp.size()));
    else
        bytes = texto.toUtf8();

    // A new file beside the old one, renamed over it when complete: never the old file
    // truncated and rewritten in place, which a full disk would leave empty.
    QSaveFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (numeroError) *numeroError = errno;
        return false;
    }
    // The bytes are flushed here, not left to commit: a write that fails in the flush of
    // commit (a small file kept in the buffer until then, a disk that fills) is not reported
    // by it, and the short file would take the old one's place.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        if (numeroError) *numeroError = errno;
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (numeroError) *numeroError = errno;
        return false;
    }
    return true;
}

bool ArchivoSoloLectura(const QString& ruta) {
    const QFileInfo fi(ruta);
    if (!fi.exists()) return false;
    const auto permisos = fi.permissions();
    const bool algunaEscritura =
        permisos & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    return !algunaEscritura || !fi.isWritable();
}

QString RutaArchivoPropio(const QString& nombre, UsoArchivo uso) {
    const QString carpeta = CarpetaAjustes();
    const QString configuracion = carpeta + nombre;
    if (uso == UsoArchivo::Escribir || MVModulo::RutaPrograma.isEmpty() ||
        QFileInfo::exists(configuracion))
        return configuracion;
    // The file of an older installation, kept beside the program: carried over once. The
    // copy belongs to the user and can be written, whoever owned the old one.
    const QString antiguo = MVModulo::RutaPrograma + nombre;
    if (!QFileInfo(antiguo).isFile()) return configuracion;
    if (!QDir().mkpath(carpeta) || !QFile::copy(antiguo, configuracion)) return antiguo;
    QFile::setPermissions(configuracion, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser);
    return configuracion;
}

QString RutaArchivoAjustes(UsoArchivo uso) {
    return RutaArchivoPropio(QStringLiteral("Morvalet.ini"), uso);
}

void PresentacionPredeterminada() {
    MVModulo::EstadoVentanaTexto = kEstadoVentanaTextoPredeterminado;
    MVModulo::NombreFuente = QString::fromUtf8(kFuentePredeterminada);
    MVModulo::TamanoFuente = kTamanoPredeterminado;
    MVModulo::ColorLetra = kColorLetraPredeterminado;
    MVModulo::ColorFondoTexto = kColorFondoPredeterminado;
}

AjustesVisor CargarAjustes() {
    using namespace MVModulo;
    AjustesVisor a;
    const bool leido = LeerAjustes(RutaArchivoAjustes(UsoArchivo::Leer), a);
    if (a.EstadoVentanaTexto) EstadoVentanaTexto = *a.EstadoVentanaTexto;
    if (a.ArribaVentanaTexto) ArribaVentanaTexto = *a.ArribaVentanaTexto;
    if (a.IzquierdaVentanaTexto) IzquierdaVentanaTexto = *a.IzquierdaVentanaTexto;
    if (a.AltoVentanaTexto) AltoVentanaTexto = *a.AltoVentanaTexto;
    if (a.AnchoVentanaTexto) AnchoVentanaTexto = *a.AnchoVentanaTexto;
    if (a.NombreFuente) NombreFuente = *a.NombreFuente;
    if (a.TamanoFuente) TamanoFuente = *a.TamanoFuente;
    if (a.ColorLetra) ColorLetra = *a.ColorLetra;
    if (a.ColorFondoTexto) ColorFondoTexto = *a.ColorFondoTexto;
    if (leido) {
        RutaTextos = *a.RutaTextos;
    } else {
        PresentacionPredeterminada();
        // The folder "Textos" beside the program when there is one.
        RutaTextos = QDir(RutaPrograma + QStringLiteral("Textos")).exists()
                         ? RutaPrograma + QStringLiteral("Textos/")
                         : RutaPrograma;
    }
    const int textos = int(RutaTextos.indexOf(QStringLiteral("Textos/")));
    if (textos >= 0) RutaTextos = RutaTextos.left(textos + 7);
    return a;
}

bool GuardarAjustes(const LugarPrincipal& principal, int* numeroError) {
    using namespace MVModulo;
    AjustesVisor a;
    a.RutaTextos = RutaTextos;
    a.EstadoPrincipal = principal.estado;
    a.ArribaPrincipal = principal.arriba;
    a.IzquierdaPrincipal = principal.izquierda;
    a.AltoPrincipal = principal.alto;
    a.AnchoPrincipal = principal.ancho;
    a.EstadoVentanaTexto = EstadoVentanaTexto;
    a.ArribaVentanaTexto = ArribaVentanaTexto;
    a.IzquierdaVentanaTexto = IzquierdaVentanaTexto;
    a.AltoVentanaTexto = AltoVentanaTexto;
    a.AnchoVentanaTexto = AnchoVentanaTexto;
    a.NombreFuente = NombreFuente;
    a.TamanoFuente = TamanoFuente;
    a.ColorLetra = ColorLetra;
    a.ColorFondoTexto = ColorFondoTexto;
    const QString ruta = RutaArchivoAjustes(UsoArchivo::Escribir);
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    return EscribirAjustes(ruta, a, numeroError);
}

}  // namespace morva
