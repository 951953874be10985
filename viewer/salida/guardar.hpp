// Saving the source text of the open text, copying it under another name, and keeping the
// indexed set in step with it.
//
// A save never truncates the old file first: the new text goes to a new file in the same
// folder, which is flushed and synced and then renamed over the old one (QSaveFile), with
// the old file's permissions. A save that fails at any point leaves the old file byte for
// byte. The text is written in Windows-1252, one byte per character of the view.
//
// After a save the word index, the chapter store and the topic file describe the old text.
// The search core's IndiceDesfasado tells when a set is in that state; ReindexarTexto runs
// the indexing core again on it, with the title and options it was indexed with.
#pragma once

#include <QString>
#include <cstdint>

#include "indexar/indexador.hpp"

namespace morva::salida {

// The two ways a write can fail, each with its message.
enum class FalloEscritura {
    Ninguno,
    // The disk or the file is write-protected or full: no permission (EACCES, EPERM), a
    // read-only file system (EROFS), no space or quota left (ENOSPC, EDQUOT).
    DiscoLlenoOProtegido,
    Otro,  // any other failure
};

inline const QString kMensajeDiscoLlenoOProtegido =
    QStringLiteral("ERROR: disco lleno o protegido contra escritura");
inline const QString kMensajeErrorEscritura = QStringLiteral("Error en la escritura del fichero");

// Which failure a system error number is.
FalloEscritura FalloDeErrno(int numeroError);
// The message of a failure ("" for Ninguno).
QString MensajeFallo(FalloEscritura fallo);

struct ResultadoEscritura {
    FalloEscritura fallo = FalloEscritura::Ninguno;
    int numeroError = 0;  // errno of the failing call, 0 when unknown
    QString detalle;      // the system's own description, for a log or a test
    bool Correcto() const { return fallo == FalloEscritura::Ninguno; }
};

// The message shown for a failed write of the file ruta: the failure's own message, then
// on a line of its own the file and the reason ("" when the write succeeded).
QString MensajeFallo(const ResultadoEscritura& r, const QString& ruta);

// Writes the text (one character per byte, Windows-1252) to ruta, replacing the file,
// with a carriage return and line feed after it when it does not end with a line end
// already (an empty text stays empty): a text read from a file and saved unchanged gives
// the same bytes.
ResultadoEscritura GuardarTexto(const QString& ruta, const QString& texto);
// The same for bytes written as they are (print files).
ResultadoEscritura EscribirBytes(const QString& ruta, const QByteArray& bytes);
// Copies the file origen, as it is on disk, to destino (replacing it).
ResultadoEscritura CopiarArchivo(const QString& origen, const QString& destino);

struct ResultadoReindexado {
    indexar::Estado estado = indexar::Estado::Completo;
    QString error;                    // Spanish message when estado is Fallido
    bool soloPrimeraPalabra = false;  // the option the run used
    bool conTemas = false;            // a topic file was built
    bool temasQuitados = false;       // the old topic file was removed: the text has no
                                      // topic lines any more
    indexar::ResultadoIndexado indexado;
};

// Indexes the set at rutaTexto (base path without extension) again from its source text,
// with the title of its descriptor (line 1 as stored; line 2 kept), the paragraph-title
// option it was indexed with (read from its chapter store: only first words when no
// paragraph title holds a blank), and a topic file when it had one.
//
// The new files are made in a folder of their own beside the text and moved over the old
// ones only when the whole run has succeeded, the descriptor last; a failed or cancelled
// run leaves the old set as it was. rutaPrograma is the folder of the templates, with a
// trailing '/'. Progress goes through avisos (a false answer cancels).
ResultadoReindexado ReindexarTexto(const QString& rutaTexto, const QString& rutaPrograma,
                                   const indexar::Avisos& avisos = {});

}  // namespace morva::salida
