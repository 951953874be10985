/*
 * Drives the two installations, the program and the texts. Each asks for a destination through
 * dialogos_, checks it in DestinoValido and copies a folder of the distribution. The program
 * installation also writes the shortcuts, integrates with the desktop, links the commands and
 * installs the libraries. carpetaOrigen_ and carpetaDestino_ are set at the start of each
 * installation and read by the later copy, shortcut and link steps, so those steps depend on this
 * order. The log registro_ is opened for each program destination. Puntero keeps ocupado_ in step
 * with the window's pointer callback, and the dialog helpers lower it around each message.
 */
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
    // Resolves the links of the deepest existing level and appends the missing tail as written.
    // For "/home/u/Dist/ProgramaW98/nuevo" with "nuevo" missing, "/home/u/Dist/ProgramaW98" is
    // resolved and "/nuevo" is appended. When no level but the root exists, the loop empties the
    // path and "/" is resolved instead.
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
    // Both paths end in '/', so "/opt/Morvalet2/" does not count as inside "/opt/Morvalet/".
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

// Only "~" and "~/…" are expanded; "~user" stays relative, and DestinoValido then refuses it.
// Example: "  ~/Libros/ " becomes the home + "/Libros", and cleanPath plus ConBarra give it one
// trailing '/'.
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

// Terminada: the viewer is missing or a copy failed. Vuelta: the user cancelled or the destination
// was refused, and the window may try again. Detenida: the shortcuts failed. Hecha: every step
// finished.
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
    // Removing the path before appending it keeps each log path once, with the latest last.
    registros_.removeAll(rutaRegistro);
    registros_ << rutaRegistro;
    // comenzada runs only once the log is open, so a refused destination leaves the buttons as
    // they were.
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
    // The counters are cleared before the libraries are installed; the final message below chooses
    // registered over copied over "left in the program folder".
    registradas_ = copiadas_ = 0;
    if (!InstalarBibliotecas(tabla_)) return Resultado::Terminada;
    // Set only after the libraries succeed, so DestinoPredeterminadoTextos proposes this folder
    // only after a complete program installation.
    carpetaPrograma_ = carpetaDestino_;
    Estado(textos::EstadoFinPrograma);
    Puntero(false);
    Avisar(registradas_ > 0 ? textos::FinSegundaFase
           : copiadas_ > 0  ? textos::FinSegundaFaseCopiadas
                            : textos::FinSegundaFaseEnPrograma);
    return Resultado::Hecha;
}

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
    // copiandoTextos_ is true only while the copy runs. conservados_ is cleared before the copy
    // and read afterwards for the final message.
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
    // A cancelled dialog and a blank answer are both refused silently.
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
        // Walks up from the destination to the root, without checking "/" itself. Any existing
        // level that lacks the others' execute bit, such as a level with mode 0700, refuses the
        // destination.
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

void Instalacion::Avisar(const QString& texto) {
    // The earlier pointer state is restored after the message, so a message in the middle of a
    // copy leaves the pointer busy again.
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
    // The pointer goes busy again only when the user chooses to go on.
    if (seguir) Puntero(true);
    return seguir;
}

void Instalacion::Estado(const QString& texto) {
    if (ventana_.estado) ventana_.estado(texto);
}

void Instalacion::Puntero(bool ocupado) {
    // Repeated calls with the same state are dropped, so the callback sees only changes.
    if (ocupado == ocupado_) return;
    ocupado_ = ocupado;
    if (ventana_.puntero) ventana_.puntero(ocupado);
}

}  // namespace morva::instalar
