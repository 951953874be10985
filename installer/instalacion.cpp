#include "installer/instalacion.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "installer/escritorio.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Mensaje;
using plataforma::Respuesta;

namespace {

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
    if (entorno_.paraTodos) return ProgramaParaTodos;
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
    AnotarCarpetasCreadas();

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
    Anotar(textos::CreadoArchivo + entorno_.escritorio + '/' + EntradaEscritorio);
    Anotar(textos::CreadoArchivo + entorno_.aplicaciones + '/' + EntradaMenu);
    IntegrarEscritorio();
    EnlazarOrdenes();

    Puntero(true);
    registradas_ = copiadas_ = 0;
    if (!InstalarBibliotecas(tabla_)) return Resultado::Terminada;
    carpetaPrograma_ = carpetaDestino_;
    Estado(textos::EstadoFinPrograma);
    Puntero(false);
    Avisar(registradas_ > 0 ? textos::FinSegundaFase
           : copiadas_ > 0  ? textos::FinSegundaFaseCopiadas
                            : textos::FinSegundaFaseEnPrograma);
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
    AnotarCarpetasCreadas();
    Puntero(true);
    copiandoTextos_ = true;
    conservados_ = 0;
    const bool copiados = CopiarCarpeta(carpetaOrigen_);
    copiandoTextos_ = false;
    if (!copiados) return Resultado::Terminada;
    Puntero(false);
    Estado({});
    Avisar(conservados_ == 0 ? textos::FinTextos
                             : textos::FinTextos + textos::FinLinea + textos::FinLinea +
                                   textos::TextosConservados1 + QString::number(conservados_) +
                                   textos::TextosConservados2);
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
    // The menu entry and file type of an installation for every user must not point at a
    // program that the other users cannot reach (root's own home, say).
    if (entorno_.paraTodos) {
        for (QString nivel = QDir::cleanPath(destino); nivel != QLatin1String("/");
             nivel = QFileInfo(nivel).path()) {
            const QFileInfo info(nivel);
            if (info.exists() && !(info.permissions() & QFileDevice::ExeOther)) {
                Avisar(textos::DestinoNoLegible + destino + textos::DestinoNoLegibleFin);
                return {};
            }
        }
    }
    return destino;
}

// ---------------------------------------------------------------------------------------
// Folder creation

bool Instalacion::CrearCarpeta(const QString& carpeta) {
    // The deepest level that exists, and the levels below it, to be made in order.
    QString existente = QDir::cleanPath(carpeta);
    QStringList faltan;
    while (existente != QLatin1String("/") && !QFileInfo::exists(existente)) {
        faltan.prepend(existente);
        existente = QFileInfo(existente).path();
    }
    const QFileInfo base(existente);
    auto sinPermiso = [this](const QString& ruta) {
        Avisar(textos::NoSePuedeEscribir + ConBarra(ruta) + textos::NoSePuedeEscribirFin);
        return false;
    };
    bool error = !base.isDir();
    if (!error && !(base.isWritable() && base.isExecutable())) return sinPermiso(existente);
    for (const QString& nivel : faltan) {
        if (error) break;
        if (QDir().mkdir(nivel))
            creadas_ << ConBarra(nivel);
        else
            error = true;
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
        if (!QFileInfo(destino).isDir() && QDir().mkdir(destino))
            Anotar(textos::CreadoDirectorio + destino);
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
        // A file of the target newer than the distribution's: a text the user changed is
        // kept; a program file is replaced, and that is said.
        const QFileInfo anterior(archivoDestino_);
        if (anterior.isFile() && archivo.lastModified() < anterior.lastModified()) {
            if (copiandoTextos_) {
                Anotar(textos::NoCopiado + archivoOrigen_ + " [" +
                       Registro::FechaHora(archivo.lastModified()) + ']');
                Anotar(textos::Sobre + archivoDestino_ + " [" +
                       Registro::FechaHora(anterior.lastModified()) + ']');
                ++conservados_;
                continue;
            }
            Anotar(textos::Reemplazado + archivoDestino_ + " [" +
                   Registro::FechaHora(anterior.lastModified()) + ']');
        }
        const int numero = CopiarArchivo(archivoOrigen_, archivoDestino_);
        if (numero == 0) {
            Anotar(textos::CopiadoArchivo + archivoDestino_);
            continue;
        }
        const bool seguir = Preguntar(
            textos::ErrorCopia + archivoOrigen_ + textos::ErrorCopiaDestino + archivoDestino_ +
                QStringLiteral(": ") + Motivo(numero) + textos::ErrorCopiaFin,
            textos::TituloErrorCopia);
        Anotar(textos::ErrorAlCopiar + archivoDestino_ + " [" + Motivo(numero) + ']');
        if (!seguir) {
            Cancelar();
            return false;
        }
    }
    return true;
}

int Instalacion::CopiarArchivo(const QString& origen, const QString& destino) {
    const QByteArray rutaOrigen = QFile::encodeName(origen);
    const QByteArray rutaDestino = QFile::encodeName(destino);
    const QByteArray temporal =
        QFile::encodeName(QFileInfo(destino).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(destino).fileName() + QStringLiteral(".morvainstal"));
    const int entrada = ::open(rutaOrigen.constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) return errno;
    struct stat datos {};
    if (::fstat(entrada, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        const int numero = S_ISDIR(datos.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(entrada);
        return numero;
    }
    // A copy left by an earlier run that was stopped is of no use.
    ::unlink(temporal.constData());
    const int salida =
        ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (salida < 0) {
        const int numero = errno;
        ::close(entrada);
        return numero;
    }
    int numero = 0;
    char bloque[65536];
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) {
            numero = errno;
            break;
        }
        if (leidos == 0) break;
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t escritos = ::write(salida, bloque + hecho, size_t(leidos - hecho));
            if (escritos < 0 && errno == EINTR) continue;
            if (escritos < 0) {
                numero = errno;
                break;
            }
            hecho += escritos;
        }
        if (numero) break;
    }
    const mode_t modo = (datos.st_mode & 07777) | S_IRUSR | S_IWUSR;
    const struct timespec fechas[2] = {datos.st_atim, datos.st_mtim};
    if (!numero &&
        (::fchmod(salida, modo) != 0 || ::futimens(salida, fechas) != 0 || ::fsync(salida) != 0))
        numero = errno;
    if (::close(salida) != 0 && !numero) numero = errno;
    ::close(entrada);
    if (!numero && ::rename(temporal.constData(), rutaDestino.constData()) != 0) numero = errno;
    if (numero) ::unlink(temporal.constData());
    return numero;
}

QString Instalacion::Motivo(int numeroError) {
    switch (numeroError) {
        case ENOSPC:
            return QStringLiteral("el disco está lleno");
        case EDQUOT:
            return QStringLiteral("se ha agotado el espacio de disco permitido al usuario");
        case EROFS:
            return QStringLiteral("el disco está protegido contra escritura");
        case EACCES:
        case EPERM:
            return QStringLiteral("no hay permiso para usar el archivo o su carpeta");
        case ETXTBSY:
            return QStringLiteral("el archivo está en uso por un programa");
        case ENOENT:
            return QStringLiteral("no existe el archivo o su carpeta");
        case EISDIR:
            return QStringLiteral("hay una carpeta con ese nombre");
        case ENOTDIR:
            return QStringLiteral("una parte de la ruta no es una carpeta");
        case EIO:
            return QStringLiteral("error de lectura o escritura en el disco");
        default:
            return QStringLiteral("error del sistema nº ") + QString::number(numeroError) +
                   QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(numeroError)) + ')';
    }
}

int Instalacion::CrearNiveles(const QString& carpeta) {
    // The levels made here are logged, so that removing the program can remove them.
    QStringList faltan;
    for (QString nivel = QDir::cleanPath(carpeta);
         nivel != QLatin1String("/") && !QFileInfo::exists(nivel); nivel = QFileInfo(nivel).path())
        faltan.prepend(nivel);
    for (const QString& nivel : faltan) {
        if (::mkdir(QFile::encodeName(nivel).constData(), 0755) != 0) return errno;
        Anotar(textos::CreadoDirectorio + ConBarra(nivel));
    }
    return 0;
}

void Instalacion::AnotarCarpetasCreadas() {
    const QStringList creadas = std::exchange(creadas_, {});
    for (const QString& c : creadas) Anotar(textos::CreadoDirectorio + c);
}

// ---------------------------------------------------------------------------------------
// Shortcuts and desktop integration

bool Instalacion::CrearAccesos() {
    QFile archivo(carpetaDestino_ + PlantillaEntrada);
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    const QString plantilla = QString::fromUtf8(archivo.readAll());
    const QString programa = carpetaDestino_ + ProgramaVisor;
    const QString icono = carpetaDestino_ + IconoPng;
    if (CrearNiveles(entorno_.escritorio) != 0 || CrearNiveles(entorno_.aplicaciones) != 0)
        return false;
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

void Instalacion::EnlazarOrdenes() {
    if (entorno_.ordenes.isEmpty()) return;
    // The command's name on the PATH, and the program it starts.
    static const std::pair<const char*, const char*> ordenes[] = {
        {"morvalet", "Morvalet"},           {"morvalet-indexar", "Indexar"},
        {"morva-indexar", "morva-indexar"}, {"morva-buscar", "morva-buscar"},
        {"morva-leer", "morva-leer"},       {"morva-importar", "morva-importar"},
    };
    for (const auto& [nombre, programa] : ordenes) {
        const QString destino = carpetaDestino_ + QLatin1String(programa);
        if (!QFileInfo(destino).isFile()) continue;
        const QString enlace = entorno_.ordenes + '/' + QLatin1String(nombre);
        const QFileInfo actual(enlace);
        if (actual.isSymLink()) {
            if (actual.symLinkTarget() == destino) continue;  // made by an earlier run
            // The link of an earlier installation elsewhere is replaced; anything else stays.
            if (QFileInfo(actual.symLinkTarget()).fileName() != QLatin1String(programa)) {
                Anotar(textos::NoCreadoEnlace + enlace + " [" + textos::MotivoEnlaceOcupado + ']');
                continue;
            }
            QFile::remove(enlace);
        } else if (actual.exists()) {
            Anotar(textos::NoCreadoEnlace + enlace + " [" + textos::MotivoEnlaceOcupado + ']');
            continue;
        }
        int numero = CrearNiveles(entorno_.ordenes);
        if (numero == 0 && ::symlink(QFile::encodeName(destino).constData(),
                                     QFile::encodeName(enlace).constData()) != 0)
            numero = errno;
        if (numero == 0)
            Anotar(textos::CreadoEnlace + enlace + QStringLiteral(" -> ") + destino);
        else
            Anotar(textos::NoCreadoEnlace + enlace + " [" + Motivo(numero) + ']');
    }
}

bool Instalacion::ColocarArchivo(const QString& origen, const QString& destino) {
    Estado(textos::EstadoCopiando + QFileInfo(origen).fileName());
    int numero = CrearNiveles(QFileInfo(destino).absolutePath());
    if (numero == 0) numero = CopiarArchivo(origen, destino);
    if (numero == 0) {
        Anotar(textos::CopiadoArchivo + destino);
        return true;
    }
    Anotar(textos::ErrorAlCopiar + destino + " [" + Motivo(numero) + ']');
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
    auto fallo = [this](int numero) {
        const bool seguir =
            Preguntar(textos::ErrorBiblioteca + archivoOrigen_ + textos::ErrorBibliotecaFin,
                      textos::TituloErrorCopia);
        Anotar(textos::ErrorAlCopiar + archivoOrigen_ +
               (numero ? " [" + Motivo(numero) + ']' : QString()));
        if (!seguir) Cancelar();
        return seguir;
    };
    auto conservar = [this] {
        Anotar(textos::Conservado + archivoOrigen_ + " [" + textos::MotivoConservado + ']');
    };

    // A library leaves the program folder only where the programs still find it.
    const bool sirve = SistemaSirveALosProgramas();
    auto retirar = [&] {
        if (!sirve) {
            conservar();
            return true;
        }
        if (QFile::remove(archivoOrigen_)) {
            Anotar(textos::Borrado + archivoOrigen_);
            return true;
        }
        return fallo(0);
    };

    for (const Biblioteca& b : tabla) {
        archivoOrigen_ = carpetaDestino_ + b.archivo;
        // No library folder (a plain user's installation): the library stays beside the
        // programs, which load it from there.
        if (entorno_.sistema.isEmpty()) {
            if (QFileInfo::exists(archivoOrigen_)) conservar();
            continue;
        }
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
        int numero = CrearNiveles(entorno_.sistema);
        if (numero == 0) numero = CopiarArchivo(archivoOrigen_, archivoDestino_);
        if (numero != 0) {
            // A library that could not be copied stays in the program folder, where the
            // programs still find it.
            if (!fallo(numero)) return false;
            continue;
        }
        Anotar(textos::CopiadoArchivo + archivoDestino_);
        ++copiadas_;

        if (!b.registrar || entorno_.registro.isEmpty()) {
            if (!retirar()) return false;
            continue;
        }
        // The program folder's copy goes only once the loader's cache holds the new one.
        Estado(textos::EstadoRegistrando + archivoDestino_);
        QString descripcion;
        numero = Registrar(&descripcion);
        if (numero == 0) {
            Anotar(textos::Registrado + archivoDestino_);
            ++registradas_;
            if (!retirar()) return false;
            continue;
        }
        const bool seguir =
            Preguntar(textos::ErrorRegistro + archivoOrigen_ + textos::FinLinea + textos::FinLinea +
                          textos::ErrorRegistroNumero + QString::number(numero) + textos::FinLinea +
                          QStringLiteral("= ") + descripcion + textos::ErrorRegistroFin,
                      textos::TituloErrorCopia);
        Anotar(textos::ErrorAlRegistrar + archivoOrigen_ + " [" + textos::ErrorRegistroNumero +
               QString::number(numero) + " = " + descripcion + ']');
        conservar();
        if (!seguir) {
            Cancelar();
            return false;
        }
    }
    return true;
}

int Instalacion::Registrar(QString* descripcion) {
    const QString programa = entorno_.registro.first();
    QProcess registro;
    registro.setProgram(programa);
    registro.setArguments(entorno_.registro.mid(1));
    registro.setStandardOutputFile(QProcess::nullDevice());
    registro.setStandardErrorFile(QProcess::nullDevice());
    registro.start();
    if (!registro.waitForStarted(30000)) {
        const QFileInfo info(programa);
        const int numero = !info.exists() ? ENOENT : !info.isExecutable() ? EACCES : ENOEXEC;
        *descripcion = Motivo(numero) + QStringLiteral(" (") + programa + ')';
        return numero;
    }
    if (!registro.waitForFinished(120000)) {
        registro.kill();
        registro.waitForFinished(1000);
        *descripcion = programa + QStringLiteral(" no ha terminado en dos minutos");
        return ETIMEDOUT;
    }
    if (registro.exitStatus() != QProcess::NormalExit) {
        *descripcion = programa + QStringLiteral(" se ha interrumpido");
        return EINTR;
    }
    if (registro.exitCode() != 0) {
        *descripcion = programa + QStringLiteral(" ha terminado con el estado ") +
                       QString::number(registro.exitCode());
        return registro.exitCode();
    }
    return 0;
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
