// The installation log "Instalac_MV.log".
//
// Plain text, UTF-8 (the paths it names are file names of this system), one entry per line,
// each line ended by CR LF. Opening the log appends to an older file of the same name (the
// log of an earlier run is never lost) and writes the header of this run:
//
//   ------------------------------------          36 hyphens
//   <date>    <time>                            the system's short date format, four blanks,
//                                               the time as HH:mm:ss
//   ------------------------------------
//
// The entries follow, one per step, each a fixed text (installer/textos.hpp) followed by a
// path, or a fixed text alone. Every line is flushed as it is written, so a log cut short
// still shows the steps done.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace morva::instalar {

class Registro {
  public:
    // Opens the log at ruta for appending and writes the header; false when it cannot be
    // opened.
    bool Abrir(const QString& ruta);
    bool Abierto() const { return archivo_.isOpen(); }
    // The path of the last log opened; empty until one is.
    const QString& Ruta() const { return ruta_; }
    // Writes one line; false when no log is open or the write failed.
    bool Escribir(const QString& linea);
    void Cerrar();

    // The three header lines for the given moment.
    static QStringList Cabecera(const QDateTime& momento,
                                const QLocale& locale = QLocale::system());
    // A file's date and time as the log shows it: short date, a blank, HH:mm:ss.
    static QString FechaHora(const QDateTime& momento, const QLocale& locale = QLocale::system());

  private:
    QFile archivo_;
    QString ruta_;
};

}  // namespace morva::instalar
