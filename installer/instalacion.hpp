// The program and text installations of MorvaInstal, without widgets.
//
// The distribution folder holds, beside the installer, "ProgramaW98/" (the programs, the
// templates, the icons and the desktop-integration files) and "Textos/" (the indexed sample
// texts). The program installation asks for a target folder, creates it, copies the whole
// "ProgramaW98/" tree into it, writes the two shortcuts (desktop entries), registers the
// ".mvi" file type and the icon with the desktop, moves the libraries of the runtime library
// table to DirectorioSistema when the system's copy is missing or older, and registers them.
// The text installation copies "Textos/" into a folder of the user's choice. Every step goes
// into the log "Instalac_MV.log" (installer/registro.hpp), one log per run: the texts are
// appended to the program's log when both are installed in one run.
//
// Questions and messages go through the dialogs given (scripted ones in tests); the window
// follows the installation through Ventana. None of the other programs is started.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "installer/bibliotecas.hpp"
#include "installer/entorno.hpp"
#include "installer/registro.hpp"
#include "platform/dialogos.hpp"

namespace morva::instalar {

// What the installation tells its window.
struct Ventana {
    std::function<void(const QString& texto)> estado;  // the status line Label3
    std::function<void(bool ocupado)> puntero;         // busy pointer on or off
    // The copy begins: the program installation disables both installation buttons, the
    // text installation its own; the focus goes to "Salir".
    std::function<void(bool programa)> comenzada;
};

enum class Resultado {
    Vuelta,     // back to the window with nothing done (no answer, a refused folder)
    Hecha,      // the installation ended with its closing message
    Detenida,   // stopped after its message (the shortcuts could not be made)
    Terminada,  // the installer ends; the exit message, when due, has been shown
};

class Instalacion {
  public:
    // carpetaInstalador: the folder of the distribution, with a trailing '/'.
    Instalacion(Entorno entorno, QString carpetaInstalador, plataforma::Dialogos& dialogos,
                Ventana ventana = {});
    ~Instalacion();
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    // Command1 and Command2.
    Resultado InstalarPrograma();
    Resultado InstalarTextos();
    // Command3: closes the log and names it (or says that nothing was installed).
    void Salir();

    // The steps, reachable by tests.

    // Folder creation: creates each missing level of the folder, at any depth, and notes
    // the ones it created (logged as "Creado directorio: " once a log is open). A folder
    // that exists or is made but cannot be written, or whose missing levels the user may
    // not create, is told as such and refused (false). A level that cannot be made for
    // another reason (a file in its place, say) asks whether to go on as if the folder
    // existed; false when the user answers Cancel.
    bool CrearCarpeta(const QString& carpeta);
    // Tree copy of a folder below CarpetaOrigen into CarpetaDestino. False when the run has
    // ended (the user cancelled after an error, or the folder could not be listed): the log
    // is closed and the exit message shown.
    bool CopiarCarpeta(const QString& carpeta);
    // The library phase over the given table; false when the run has ended as above.
    // A library is removed from the program folder only when SistemaSirveALosProgramas();
    // otherwise it stays there too (logged "Conservado archivo: "), where the programs load
    // it through their run path.
    bool InstalarBibliotecas(const std::vector<Biblioteca>& tabla);
    // Whether the programs of CarpetaDestino find a library in DirectorioSistema: when the
    // libraries are registered (root: the loader's cache, which holds /usr/local/lib), or
    // when DirectorioSistema is the program folder's "../lib", which their run path names.
    // A plain user's "~/.local/lib" is on no search path of the loader.
    bool SistemaSirveALosProgramas() const;
    // The two desktop entries; false when either cannot be written.
    bool CrearAccesos();
    // Links to the commands of the program folder in Entorno::ordenes (lower-case names:
    // morvalet, morvalet-indexar, morva-indexar, morva-buscar, morva-leer, morva-importar). A file
    // of that name that is not a link to a program of the same name is left alone and logged.
    void EnlazarOrdenes();
    // The ".mvi" file type, the icon and the menu's file associations; a missing tool or a
    // failed step is logged and the installation goes on.
    void IntegrarEscritorio();

    // The table used by InstalarPrograma (TablaBibliotecas() unless a test sets another).
    void EstablecerTablaBibliotecas(std::vector<Biblioteca> tabla) { tabla_ = std::move(tabla); }

    // Copies a file into place with the source's permissions plus the owner's read and
    // write, and the source's date. The copy is written beside the target, flushed to the
    // disk and renamed over it, so the target is always the old file or the whole new one
    // (a program or library in use is replaced, never rewritten where it runs). Returns 0,
    // or the system's error number.
    static int CopiarArchivo(const QString& origen, const QString& destino);
    // The answer of the input box as a target folder: trimmed, "~" expanded, cleaned and
    // ending in '/'; empty for a blank answer. A relative answer stays relative.
    static QString PrepararDestino(const QString& respuesta, const QString& carpetaPersonal);
    // Default answers of the two prompts.
    QString DestinoPredeterminadoPrograma() const;
    QString DestinoPredeterminadoTextos() const;

    const Entorno& EntornoActual() const { return entorno_; }
    const QString& CarpetaOrigen() const { return carpetaOrigen_; }
    const QString& CarpetaDestino() const { return carpetaDestino_; }
    const QString& ArchivoOrigen() const { return archivoOrigen_; }
    const QString& ArchivoDestino() const { return archivoDestino_; }
    // The log of the run; empty until one is opened.
    const QString& RutaRegistro() const { return registro_.Ruta(); }
    bool RegistroAbierto() const { return registro_.Abierto(); }

  private:
    // Writes a log line, opening CarpetaDestino + "Instalac_MV.log" first when no log is open.
    void Anotar(const QString& linea);
    void Avisar(const QString& texto);
    // An OK/Cancel question with the critical icon; true for OK.
    bool Preguntar(const QString& texto, const QString& titulo);
    void Estado(const QString& texto);
    void Puntero(bool ocupado);
    // The user cancelled after an error: logged, the log closed and named.
    void Cancelar();
    // Checks an answer of the input box; empty (after telling why) when it cannot be used.
    QString DestinoValido(const std::optional<QString>& respuesta);
    bool CopiarArchivos(const QString& carpeta);
    // The Spanish reason for a system error number of a copy.
    static QString Motivo(int numeroError);
    // Logs the folders created since the last call.
    void AnotarCarpetasCreadas();
    // Makes the missing levels of a folder outside the program folder, logging each one;
    // 0 or the system's error number.
    int CrearNiveles(const QString& carpeta);
    // Runs the registration command and waits for it; 0, or an error number (the
    // system's when it cannot start, else the command's exit status) with its description.
    int Registrar(QString* descripcion);
    // A file of the desktop integration: copied and logged, or its error logged.
    bool ColocarArchivo(const QString& origen, const QString& destino);
    // Runs a desktop tool and waits for it; logs the result against archivo.
    void Herramienta(const QString& nombre, const QStringList& argumentos, const QString& archivo);
    QString Relativa(const QString& ruta) const { return ruta.mid(carpetaOrigen_.size()); }

    Entorno entorno_;
    QString carpetaInstalador_;
    plataforma::Dialogos& dialogos_;
    Ventana ventana_;
    std::vector<Biblioteca> tabla_;

    QString carpetaOrigen_;
    QString carpetaDestino_;
    QString archivoOrigen_;
    QString archivoDestino_;
    QString carpetaPrograma_;  // where the program was installed in this run
    QStringList creadas_;      // folders created and not logged yet
    bool copiandoTextos_ = false;
    int conservados_ = 0;
    int copiadas_ = 0, registradas_ = 0;  // libraries of the last library phase  // target files
                                          // kept by the text copy, newer than the distribution's
    Registro registro_;
    QStringList registros_;  // every log written in this run
    bool ocupado_ = false;
};

}  // namespace morva::instalar
