#include "installer/instalacion.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

#include "installer/escritorio.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Mensaje;
using plataforma::Respuesta;

namespace {

// A folder ends its path value with '/'.
QString ConBarra(const QString& ruta) { return ruta.endsWith('/') ? ruta : ruta + '/'; }

// Whether carpeta is base or lies inside it (both with a trailing '/').
bool Dentro(const QString& carpeta, const QString& base) {
    auto canonica = [](const QString& ruta) {
        // The deepest existing level decides; the levels below it are taken as written.
        QString existente = QDir::cleanPath(ruta);
        QString resto;
        while (!existente.isEmpty() && !QFileInfo(existente).exists()) {
            const qsizetype corte = existente.lastIndexOf('/');
            resto = existente.mid(corte) + resto;
            existente = existente.left(corte);
        }
        const QString real =
            QFileInfo(existente.isEmpty() ? QStringLiteral("/") : existente).canonicalFilePath();
        return ConBarra(QDir::cleanPath(real + resto));
    };
    const QString c = canonica(carpeta), b = canonica(base);
    return c.startsWith(b);
}

}  // namespace

Instalacion::Instalacion(Entorno entorno, QString carpetaInstalador, plataforma::Dialogos& dialogos,
                         Ventana ventana)
    : entorno_(std::move(entorno)),
      carpetaInstalador_(ConBarra(carpetaInstalador)),
      dialogos_(dialogos),
      ventana_(std::move(ventana)),
      tabla_(TablaBibliotecas()) {}

Instalacion::~Instalacion() { registro_.Cerrar(); }

QString Instalacion::PrepararDestino(const QString& respuesta, const QString& carpetaPersonal) {
    QString ruta = respuesta.trimmed();
    if (ruta.isEmpty()) return {};
    if (ruta == QLatin1String("~") || ruta.startsWith(QLatin1String("~/")))
        ruta = carpetaPersonal + ruta.mid(1);
    return ConBarra(QDir::cleanPath(ruta));
}

QString Instalacion::DestinoPredeterminadoPrograma() const {
    return entorno_.carpetaPersonal + '/' + textos::CarpetaPredeterminada;
}

QString Instalacion::DestinoPredeterminadoTextos() const {
    // After a program installation in this run, the texts go beside the program.
    const QString programa =
        carpetaPrograma_.isEmpty() ? DestinoPredeterminadoPrograma() : carpetaPrograma_;
    return programa + textos::SubcarpetaTextos;
}

// ---------------------------------------------------------------------------------------
// Program installation (Command1)

Resultado Instalacion::InstalarPrograma() {
    carpetaOrigen_ = carpetaInstalador_ + QStringLiteral("ProgramaW98/");
    if (!QFileInfo(carpetaOrigen_ + ProgramaVisor).isFile()) {
        Avisar(textos::FaltaPrograma);
        return Resultado::Terminada;
    }

    const QString destino = DestinoValido(
        dialogos_.PedirTexto(textos::PreguntaPrograma, {}, DestinoPredeterminadoPrograma()));
    if (destino.isEmpty()) return Resultado::Vuelta;
    if (!CrearCarpeta(destino)) return Resultado::Vuelta;

    carpetaDestino_ = destino;
    const QString rutaRegistro = destino + textos::NombreRegistro;
    if (!registro_.Abrir(rutaRegistro)) {
        // Also a folder that the user did not create after the folder-depth message.
        Avisar(textos::SinRegistro + rutaRegistro);
        return Resultado::Vuelta;
    }
    registros_.removeAll(rutaRegistro);
    registros_ << rutaRegistro;
    if (ventana_.comenzada) ventana_.comenzada(true);
    Anotar(textos::CreadoDirectorio + carpetaDestino_);

    Puntero(true);
    if (!CopiarCarpeta(carpetaOrigen_)) return Resultado::Terminada;
    Estado({});
    Anotar(textos::PrimeraFase);
    Avisar(textos::FinPrimeraFase);

    Estado(textos::EstadoAccesos);
    if (!CrearAccesos()) {
        Puntero(false);
        Avisar(textos::SinAccesos);
        Estado({});
        return Resultado::Detenida;
    }
    Anotar(textos::AccesosCreados);
    IntegrarEscritorio();

    Puntero(true);
    if (!InstalarBibliotecas(tabla_)) return Resultado::Terminada;
    carpetaPrograma_ = carpetaDestino_;
    Estado(textos::EstadoFinPrograma);
    Puntero(false);
    Avisar(textos::FinSegundaFase);
    return Resultado::Hecha;
}

// ---------------------------------------------------------------------------------------
// Text installation (Command2)

Resultado Instalacion::InstalarTextos() {
    carpetaOrigen_ = carpetaInstalador_ + QStringLiteral("Textos/");
    const QString destino = DestinoValido(
        dialogos_.PedirTexto(textos::PreguntaTextos, {}, DestinoPredeterminadoTextos()));
    if (destino.isEmpty()) return Resultado::Vuelta;
    if (!CrearCarpeta(destino)) return Resultado::Vuelta;

    carpetaDestino_ = destino;
    if (ventana_.comenzada) ventana_.comenzada(false);
    Puntero(true);
    if (!CopiarCarpeta(carpetaOrigen_)) return Resultado::Terminada;
    Puntero(false);
    Estado({});
    Avisar(textos::FinTextos);
    return Resultado::Hecha;
}

QString Instalacion::DestinoValido(const std::optional<QString>& respuesta) {
    if (!respuesta) return {};
    const QString destino = PrepararDestino(*respuesta, entorno_.carpetaPersonal);
    if (destino.isEmpty()) return {};
    if (!QDir::isAbsolutePath(destino)) {
        Avisar(textos::DestinoRelativo + DestinoPredeterminadoPrograma() + ')');
        return {};
    }
    // Copying a tree into itself would never end.
    if (Dentro(destino, carpetaOrigen_)) {
        Avisar(textos::DestinoDentroDeOrigen);
        return {};
    }
    return destino;
}

// ---------------------------------------------------------------------------------------
// Folder creation

bool Instalacion::CrearCarpeta(const QString& carpeta) {
    const QStringList niveles = carpeta.split('/', Qt::SkipEmptyParts);
    bool error = niveles.size() > 5;
    QString ruta = QStringLiteral("/");
    for (qsizetype i = 0; !error && i < niveles.size(); ++i) {
        ruta += niveles[i] + '/';
        if (QFileInfo(ruta).isDir()) continue;
        if (!QDir().mkdir(ruta)) error = true;
    }
    if (!error) return true;
    Mensaje m;
    m.texto = textos::DemasiadasCarpetas;
    m.titulo = textos::TituloError;
    m.botones = Botones::AceptarCancelar;
    m.icono = Icono::Exclamacion;
    const bool ocupado = ocupado_;
    Puntero(false);
    const bool seguir = dialogos_.MostrarMensaje(m) == Respuesta::Aceptar;
    Puntero(ocupado);
    return seguir;
}

// ---------------------------------------------------------------------------------------
// Tree copy

bool Instalacion::CopiarCarpeta(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        Puntero(false);
        dialogos_.MostrarMensaje(Mensaje{
            textos::SinListado1 + textos::FinLinea + textos::SinListado2 + textos::FinLinea +
                textos::FinLinea + textos::SinListado3 + textos::FinLinea,
            Botones::Aceptar,
            Icono::Error,
            {},
            0});
        Anotar(textos::SinListado1);
        Anotar(textos::SinListado2);
        Anotar(textos::SinListado3);
        registro_.Cerrar();
        Salir();
        return false;
    }

    const QDir dir(carpeta);
    // Subfolders first, each created (when missing) and copied whole; links to folders are
    // not followed, so the copy always ends.
    const QFileInfoList subcarpetas = dir.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : subcarpetas) {
        const QString origen = ConBarra(carpeta) + sub.fileName() + '/';
        const QString destino = carpetaDestino_ + Relativa(origen);
        if (!QFileInfo(destino).isDir()) QDir().mkdir(destino);
        if (!CopiarCarpeta(origen)) return false;
    }
    return CopiarArchivos(ConBarra(carpeta));
}

bool Instalacion::CopiarArchivos(const QString& carpeta) {
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& archivo : archivos) {
        Estado(textos::EstadoCopiando + archivo.fileName());
        archivoOrigen_ = carpeta + archivo.fileName();
        archivoDestino_ = carpetaDestino_ + Relativa(archivoOrigen_);
        if (CopiarArchivo(archivoOrigen_, archivoDestino_)) {
            Anotar(textos::CopiadoArchivo + archivoDestino_);
            continue;
        }
        const bool seguir = Preguntar(textos::ErrorCopia + archivoOrigen_ + textos::ErrorCopiaFin,
                                      textos::TituloErrorCopia);
        Anotar(textos::ErrorAlCopiar + archivoOrigen_);
        if (!seguir) {
            Cancelar();
            return false;
        }
    }
    return true;
}

bool Instalacion::CopiarArchivo(const QString& origen, const QString& destino) {
    const QFileInfo info(origen);
    if (!info.isFile()) return false;
    const QString temporal = QFileInfo(destino).absolutePath() + QStringLiteral("/.") +
                             QFileInfo(destino).fileName() + QStringLiteral(".morvainstal");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal)) return false;
    QFile copia(temporal);
    bool ok =
        copia.setPermissions(info.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadUser | QFileDevice::WriteUser) &&
        copia.open(QIODevice::ReadWrite) &&
        copia.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
    copia.close();
    ok = ok && std::rename(QFile::encodeName(temporal).constData(),
                           QFile::encodeName(destino).constData()) == 0;
    if (!ok) QFile::remove(temporal);
    return ok;
}

// ---------------------------------------------------------------------------------------
// Shortcuts and desktop integration

bool Instalacion::CrearAccesos() {
    QFile archivo(carpetaDestino_ + PlantillaEntrada);
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    const QString plantilla = QString::fromUtf8(archivo.readAll());
    const QString programa = carpetaDestino_ + ProgramaVisor;
    const QString icono = carpetaDestino_ + IconoPng;
    return EscribirEntrada(entorno_.escritorio + '/' + EntradaEscritorio,
                           RellenarEntrada(plantilla, NombreAccesoEscritorio, programa, icono)) &&
           EscribirEntrada(entorno_.aplicaciones + '/' + EntradaMenu,
                           RellenarEntrada(plantilla, NombreAccesoMenu, programa, icono));
}

void Instalacion::IntegrarEscritorio() {
    // The ".mvi" file type, for the desktop's file database.
    const QString mime = entorno_.datos + QStringLiteral("/mime");
    const QString paquete = mime + QStringLiteral("/packages/morvalet.xml");
    if (ColocarArchivo(carpetaDestino_ + PaqueteMime, paquete))
        Herramienta(QStringLiteral("update-mime-database"), {mime}, paquete);

    // The icon, in the default theme, by name.
    const QString hicolor = entorno_.datos + QStringLiteral("/icons/hicolor");
    ColocarArchivo(carpetaDestino_ + IconoPng,
                   hicolor + QStringLiteral("/256x256/apps/") + NombreIcono + ".png");
    ColocarArchivo(carpetaDestino_ + IconoPng48,
                   hicolor + QStringLiteral("/48x48/apps/") + NombreIcono + ".png");
    // A theme folder with a cache shows no new icon until its cache is rebuilt.
    if (QFileInfo::exists(hicolor + QStringLiteral("/icon-theme.cache")))
        Herramienta(QStringLiteral("gtk-update-icon-cache"),
                    {QStringLiteral("-f"), QStringLiteral("-t"), hicolor}, hicolor);

    // The menu entry as the handler of ".mvi" files: a double click opens them in Morvalet.
    Herramienta(QStringLiteral("update-desktop-database"), {entorno_.aplicaciones},
                entorno_.aplicaciones + '/' + EntradaMenu);
}

bool Instalacion::ColocarArchivo(const QString& origen, const QString& destino) {
    Estado(textos::EstadoCopiando + QFileInfo(origen).fileName());
    if (QDir().mkpath(QFileInfo(destino).absolutePath()) && CopiarArchivo(origen, destino)) {
        Anotar(textos::CopiadoArchivo + destino);
        return true;
    }
    Anotar(textos::ErrorAlCopiar + origen);
    return false;
}

void Instalacion::Herramienta(const QString& nombre, const QStringList& argumentos,
                              const QString& archivo) {
    const QString programa = QStandardPaths::findExecutable(nombre, entorno_.herramientas);
    if (programa.isEmpty()) {
        Anotar(textos::NoRegistrado + archivo + QStringLiteral(" [falta ") + nombre + ']');
        return;
    }
    Estado(textos::EstadoRegistrando + archivo);
    QProcess proceso;
    // Their remarks (update-mime-database's about the search path, say) are of no use here.
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    const bool hecho = proceso.waitForFinished(60000) &&
                       proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    if (proceso.state() != QProcess::NotRunning) {
        proceso.kill();
        proceso.waitForFinished(1000);
    }
    Anotar((hecho ? textos::Registrado : textos::ErrorAlRegistrar) + archivo);
}

// ---------------------------------------------------------------------------------------
// Libraries

bool Instalacion::InstalarBibliotecas(const std::vector<Biblioteca>& tabla) {
    Estado(textos::EstadoBibliotecas);
    auto fallo = [this] {
        const bool seguir =
            Preguntar(textos::ErrorBiblioteca + archivoOrigen_ + textos::ErrorBibliotecaFin,
                      textos::TituloErrorCopia);
        Anotar(textos::ErrorAlCopiar + archivoOrigen_);
        if (!seguir) Cancelar();
        return seguir;
    };

    // A library leaves the program folder only where the programs still find it.
    const bool sirve = SistemaSirveALosProgramas();
    auto retirar = [&] {
        if (!sirve) {
            Anotar(textos::Conservado + archivoOrigen_ + " [" + textos::MotivoConservado + ']');
            return true;
        }
        if (QFile::remove(archivoOrigen_)) {
            Anotar(textos::Borrado + archivoOrigen_);
            return true;
        }
        return fallo();
    };

    for (const Biblioteca& b : tabla) {
        archivoOrigen_ = carpetaDestino_ + b.archivo;
        archivoDestino_ = entorno_.sistema + '/' + b.archivo;
        const QFileInfo origen(archivoOrigen_), sistema(archivoDestino_);

        if (sistema.exists() && !origen.exists()) {
            // Nothing to compare with: the system's copy stays and serves the programs.
            Anotar(textos::NoCopiado + archivoOrigen_ + " [" + textos::NoExiste + ']');
            Anotar(textos::Sobre + archivoDestino_ + " [" +
                   Registro::FechaHora(sistema.lastModified()) + ']');
            continue;
        }
        if (sistema.exists() && !(sistema.lastModified() < origen.lastModified())) {
            Anotar(textos::NoCopiado + archivoOrigen_ + " [" +
                   Registro::FechaHora(origen.lastModified()) + ']');
            Anotar(textos::Sobre + archivoDestino_ + " [" +
                   Registro::FechaHora(sistema.lastModified()) + ']');
            if (!retirar()) return false;
            continue;
        }

        Estado(textos::EstadoCopiando + archivoOrigen_);
        const bool copiado =
            QDir().mkpath(entorno_.sistema) && CopiarArchivo(archivoOrigen_, archivoDestino_);
        if (copiado)
            Anotar(textos::CopiadoArchivo + archivoDestino_);
        else if (!fallo())
            return false;
        // A library that could not be copied stays in the program folder, where the
        // programs still find it.
        if (copiado && !retirar()) return false;

        if (!copiado || !b.registrar || entorno_.registro.isEmpty()) continue;
        Estado(textos::EstadoRegistrando + archivoDestino_);
        QProcess registro;
        registro.setProgram(entorno_.registro.first());
        registro.setArguments(entorno_.registro.mid(1));
        registro.setStandardOutputFile(QProcess::nullDevice());
        registro.setStandardErrorFile(QProcess::nullDevice());
        if (registro.startDetached()) {
            Anotar(textos::Registrado + archivoDestino_);
            continue;
        }
        const bool seguir =
            Preguntar(textos::ErrorRegistro + archivoOrigen_ + textos::FinLinea + textos::FinLinea +
                          textos::ErrorRegistroNumero + QString::number(int(registro.error())) +
                          textos::FinLinea + QStringLiteral("= ") + registro.errorString() +
                          textos::ErrorRegistroFin,
                      textos::TituloErrorCopia);
        Anotar(textos::ErrorAlRegistrar + archivoOrigen_);
        if (!seguir) {
            Cancelar();
            return false;
        }
    }
    return true;
}

bool Instalacion::SistemaSirveALosProgramas() const {
    if (!entorno_.registro.isEmpty()) return true;
    auto canonica = [](const QString& ruta) {
        const QString real = QFileInfo(ruta).canonicalFilePath();
        return real.isEmpty() ? QDir::cleanPath(ruta) : real;
    };
    return canonica(carpetaDestino_ + QStringLiteral("../lib")) == canonica(entorno_.sistema);
}

// ---------------------------------------------------------------------------------------
// Log, messages and exit

void Instalacion::Anotar(const QString& linea) {
    if (registro_.Escribir(linea)) return;
    if (registro_.Abierto()) return;  // a failed write to an open log is not retried
    const QString ruta = carpetaDestino_ + textos::NombreRegistro;
    if (!registro_.Abrir(ruta)) return;
    registros_.removeAll(ruta);
    registros_ << ruta;
    registro_.Escribir(linea);
}

void Instalacion::Cancelar() {
    Anotar(textos::Cancelado);
    registro_.Cerrar();
    Salir();
}

void Instalacion::Salir() {
    registro_.Cerrar();
    Puntero(false);
    if (registros_.isEmpty())
        Avisar(textos::SalidaSinRegistro);
    else
        Avisar(textos::Salida + registros_.join(textos::FinLinea));
}

void Instalacion::Avisar(const QString& texto) {
    const bool ocupado = ocupado_;
    Puntero(false);
    dialogos_.MostrarMensaje(Mensaje{texto, Botones::Aceptar, Icono::Ninguno, {}, 0});
    Puntero(ocupado);
}

bool Instalacion::Preguntar(const QString& texto, const QString& titulo) {
    Puntero(false);
    Mensaje m;
    m.texto = texto;
    m.titulo = titulo;
    m.botones = Botones::AceptarCancelar;
    m.icono = Icono::Error;
    const bool seguir = dialogos_.MostrarMensaje(m) == Respuesta::Aceptar;
    if (seguir) Puntero(true);
    return seguir;
}

void Instalacion::Estado(const QString& texto) {
    if (ventana_.estado) ventana_.estado(texto);
}

void Instalacion::Puntero(bool ocupado) {
    if (ocupado == ocupado_) return;
    ocupado_ = ocupado;
    if (ventana_.puntero) ventana_.puntero(ocupado);
}

}  // namespace morva::instalar
