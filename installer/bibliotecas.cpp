/*
 * Installs each library of the table into the system library folder and decides, per library,
 * whether the program folder's copy may go. The program folder's copy and the system's copy are
 * compared by modification date: the file is copied only when the system's copy is missing or
 * older. When the table marks the library, the registration command in entorno_.registro is run
 * after the copy. The member fields archivoOrigen_ and archivoDestino_ hold the current library's
 * paths, and both the lambdas and the copy and registration steps read them. Each outcome is
 * logged. A failure asks the user whether to go on and cancels the installation on a no.
 */
#include "installer/bibliotecas.hpp"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>

#include "installer/instalacion.hpp"
#include "installer/registro.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

// Built once on the first call as a function-local static, so every caller gets the same vector.
// Its single entry has registrar set to true.
const std::vector<Biblioteca>& TablaBibliotecas() {
    // The file name comes from the build, which names the library by its SOVERSION.
    static const std::vector<Biblioteca> tabla = {
        {QStringLiteral(MORVA_BIBLIOTECA_PROPIA), true},
    };
    return tabla;
}

// ---------------------------------------------------------------------------------------
// The library phase of the program installation (Instalacion)

bool Instalacion::InstalarBibliotecas(const std::vector<Biblioteca>& tabla) {
    Estado(textos::EstadoBibliotecas);
    // Returns the user's answer, so a caller returns false when it is false. The reason goes into
    // the log only when numero is nonzero. retirar passes 0 because QFile::remove gives no errno.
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
    // Captures sirve and fallo by reference and reads archivoOrigen_, so it must run after that
    // field is set for the current library. When the system folder does not serve the programs,
    // the copy is only logged as kept, and that counts as success.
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
        // Set first, because conservar, fallo and retirar all log this path.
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
        // An equal date counts as up to date. CopiarArchivo gives the copy its source's
        // modification time, so a second run finds equal dates, copies nothing and only retires
        // the program folder's copy.
        if (sistema.exists() && !(sistema.lastModified() < origen.lastModified())) {
            Anotar(textos::NoCopiado + archivoOrigen_ + " [" +
                   Registro::FechaHora(origen.lastModified()) + ']');
            Anotar(textos::Sobre + archivoDestino_ + " [" +
                   Registro::FechaHora(sistema.lastModified()) + ']');
            if (!retirar()) return false;
            continue;
        }

        Estado(textos::EstadoCopiando + archivoOrigen_);
        // Both calls return 0 or an errno value, so the copy runs only once every missing level of
        // the system folder exists. If neither file exists, the copy is still tried, and open's
        // ENOENT reaches fallo.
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

        // Libraries that the table does not mark, or a setup with no registration command, skip
        // registration. Their copy in the system folder is already in place.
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
        // On a registration failure the copy in the system folder stays and stays counted in
        // copiadas_. The program folder's copy is kept, so the programs can still load it from
        // there.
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

// entorno_.registro must not be empty: its first item is the program and the rest are its
// arguments. The caller checks this before calling. Output is discarded, and only the exit state
// is used.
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
        // When the program cannot be started, the program file itself is examined to choose a
        // number. A missing file gives ENOENT, a file that is not executable gives EACCES, and
        // anything else gives ENOEXEC.
        const int numero = !info.exists() ? ENOENT : !info.isExecutable() ? EACCES : ENOEXEC;
        *descripcion = Motivo(numero) + QStringLiteral(" (") + programa + ')';
        return numero;
    }
    if (!registro.waitForFinished(120000)) {
        registro.kill();
        registro.waitForFinished(1000);
        *descripcion = programa + QStringLiteral(" no ha terminado en dos minutos");
        // After the two-minute limit the process is killed, and a short wait reaps it before
        // ETIMEDOUT is returned.
        return ETIMEDOUT;
    }
    if (registro.exitStatus() != QProcess::NormalExit) {
        *descripcion = programa + QStringLiteral(" se ha interrumpido");
        return EINTR;
    }
    if (registro.exitCode() != 0) {
        *descripcion = programa + QStringLiteral(" ha terminado con el estado ") +
                       QString::number(registro.exitCode());
        // A nonzero exit code is returned as it is. The caller shows it as a number beside the
        // description, so exit 2 appears as 2.
        return registro.exitCode();
    }
    return 0;
}

// True whenever a registration command exists. Otherwise the system folder must be the lib folder
// beside the program folder. canonicalFilePath is empty for a path that does not exist, so such
// paths fall back to cleanPath. Example: with carpetaDestino_ "/opt/m/bin/", "/opt/m/bin/../lib"
// equals a system folder "/opt/m/lib".
bool Instalacion::SistemaSirveALosProgramas() const {
    if (!entorno_.registro.isEmpty()) return true;
    auto canonica = [](const QString& ruta) {
        const QString real = QFileInfo(ruta).canonicalFilePath();
        return real.isEmpty() ? QDir::cleanPath(ruta) : real;
    };
    return canonica(carpetaDestino_ + QStringLiteral("../lib")) == canonica(entorno_.sistema);
}

}  // namespace morva::instalar
